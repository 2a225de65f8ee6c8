#pragma once

#include <functional>

class QWidget;

// Runs `action` on the next dialog shown modally, from inside the loop its exec runs, once the
// dialog is on the screen: a test answers a dialog that a routine opens and waits on.
void OnNextModal(std::function<void(QWidget *modal)> action);
// Drops the watches whose dialog never came, so that none outlives the test that set it (and
// what its action refers to).
void CancelModalWatches();
