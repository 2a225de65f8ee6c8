#pragma once

#include "TextFit.h"

class QWidget;

// Whether a finger hits what a screen offers to tap: every visible drop-down's rows, the rows of
// every visible list and tree, the check boxes of their rows and their scroll bars, and the
// buttons no design sizes (the goods groups' drop buttons, the period dots, the delete crosses of
// the list-editing dialogs) measured against the least a finger hits surely
// (`ScreenLook::kFingerSize`). Faults are reported as TextFit's are.
namespace TouchFit {

void Walk(QWidget *root, const QString &screen, TextFit::TReport &report);

} // namespace TouchFit
