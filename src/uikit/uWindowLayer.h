#pragma once

class QWidget;

// The layer a window manager keeps a shown window in. A window made to stay on top is kept above
// every other window, the program's own dialogs too; `KeepAbove` takes a shown window out of that
// layer and puts it back, in place: the toolkit's own flag, changed, makes the window again at its
// next showing, under another native id. The window's flag is left as made, so every showing
// starts on top again. With no window manager there is no layer: the order is the order raised.
namespace WindowLayer {

void KeepAbove(QWidget *window, bool above);

// The window a window manager keeps a shown window above, as its owner: `owner`, whatever window
// the toolkit ties it to for its input (a window manager keeps a window above the one the toolkit
// names, a modal dialog too, and the toolkit names it again at every showing).
void OwnedBy(QWidget *window, QWidget *owner);

} // namespace WindowLayer
