#pragma once

// The toolkit's own texts (the file dialog's buttons and labels, the text boxes' context menus,
// the standard buttons) in Korean, as the rest of the program speaks: Qt's Korean translation
// (qt_ko.qm, from the system's Qt translations or a translations/ folder beside the program)
// installed on the application. Called once at start by every program that shows dialogs;
// false when no translation was found (the toolkit's texts then stay English).
bool InstallToolkitLanguage();
