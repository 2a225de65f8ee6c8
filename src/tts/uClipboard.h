#pragma once

#include <QString>

// The clipboard's text when a display is there; empty otherwise or on any error.
QString ClipboardText(int argc, char **argv);
