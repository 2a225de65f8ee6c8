#pragma once

#include <functional>

class QWidget;

// Runs `action` on the next dialog shown modally, from inside the loop its exec runs, once the
// dialog is on the screen: a test answers a dialog that a routine opens and waits on. The busy
// box, modal while its work runs, is passed over.
void OnNextModal(std::function<void(QWidget *modal)> action);
// Whether the modal window is the busy box, which no test answers.
bool IsBusyBox(const QWidget *modal);
// Drops the watches whose dialog never came, so that none outlives the test that set it (and
// what its action refers to).
void CancelModalWatches();
