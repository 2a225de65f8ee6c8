#pragma once

#include <QString>

class QWidget;

// Saves what the clerk sees of the whole main window (or of `window`): the screens inside it and
// every dialog, dimmed background or menu over it, read back from the X server, to
// build/screenshots/<folder>/<name>.png. A widget that is not a shown window is rendered alone.
// Returns the file's path; empty when nothing was saved.
QString SaveWindowScreenshot(const QString &folder, const QString &name, QWidget *window = nullptr);

// "<base>/<width>x<height>" of the primary screen: the pictures of each screen size apart.
QString ScreenSizeFolder(const QString &base);
