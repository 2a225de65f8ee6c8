#pragma once

// What parlun does on the user's desktop (the clipboard, the tray icon) lives in a module of its
// own beside the program, libparlun_desktop.so (QtGui and the X server's protocols), loaded the
// first time a run asks for it: a run that only speaks or writes a file never loads QtGui.

// The module's function of that name, or nullptr when the module or the function is missing.
void *DesktopFunction(const char *name);
