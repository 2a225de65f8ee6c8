#pragma once

// The X display of a screen-test program, claimed before the QApplication is made.
//
// Under CTest the run's Xvfb servers are listed in TOLVIA_XVFB_DIR (tests/support/xvfb-pool):
// the program takes the first free one for its whole life (a lock per server), so programs
// running side by side never share a screen or the input focus. Run by hand without that list
// and without a DISPLAY, the program starts an Xvfb of its own. TOLVIA_TEST_SCREEN picks the
// server's screen: 0 is 1366x768 (the default), 1 is 1920x1080.
// With `withWindowManager` the program always starts an Xvfb of its own and openbox on it (never
// on the run's shared servers), for what only a window manager brings: windows placed, framed and
// activated in its own time.
// Returns false with the reason on standard error when no display can be had.
bool ClaimTestDisplay(bool withWindowManager = false);
