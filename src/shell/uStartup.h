#pragma once

#include <QString>

// The start-up sequence of the main program, from the settings to the shown main window, in
// the steps the program and the screen tests share.
namespace TStartup {
// When the main window is made: with the shop, or once the login dialog has first been drawn,
// so that the dialog does not wait for a window it does not show.
enum class TMainWindowBuild { WithTheShop, OnceTheLoginIsDrawn };

// Reads the settings, opens the log, makes the data module (and the main window, unless it is
// left to the login), checks that the shop folder can be written, checks the database (a new one
// gets its first data), and loads the shop configuration, the drawer settings, the hot keys and
// the codes. False: the program ends; the reason was shown and logged and everything opened so
// far is closed again.
bool OpenShop(TMainWindowBuild build = TMainWindowBuild::WithTheShop);
// Shows the login dialog; true when a user logged in. A main window not yet made is made as soon
// as the dialog has been drawn, before anything can have been typed into it, and at the latest
// when the dialog closes: fMain stands once this returns.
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
