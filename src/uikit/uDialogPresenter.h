#pragma once

// Installs the presenter through which ShowMessage, ShowMsgBox, ShowIngBox and CloseIngBox
// reach the alert, confirm and busy boxes. The program calls it once at start-up.
void InstallDialogPresenter();
