#pragma once

#include <QString>

// The start-up sequence of the main program, from the settings to the shown main window, in
// the steps the program and the screen tests share.
namespace TStartup {
// Reads the settings, opens the log, makes the data module and the main window, checks that the
// shop folder can be written, checks the database (a new one gets its first data), and loads the
// shop configuration, the drawer settings, the hot keys and the codes. False: the program ends;
// the reason was shown and logged and everything opened so far is closed again.
bool OpenShop();
// Shows the login dialog; true when a user logged in.
bool Login();
// After the login: the grid styles, the main window's layout, the caller-ID pop-up and the home
// screen, then the main window is shown.
void ShowMainWindow();
// Closes the main window before it has shown (so without its local backup) and every
// connection of the data module.
void OrderlyStop();

// The lock that keeps a second copy from running on the same shop: a file in the shop folder,
// named after the start token.
QString RunningCopyLockName(const QString &token);
// The folder of the shop's database is written by every save: empty when it can be written,
// else the folder that cannot.
QString UnwritableShopFolder();
void ShowUnwritableFolder(const QString &folder);
}
