#pragma once

// The cash-drawer key: pressed anywhere in the program, the function key that the drawer
// settings name opens the drawer through the printer. The key is a Qt::Key value; keys other
// than F1..F12 do nothing. True when the drawer kick was sent.
bool CheckSafeBoxHotKey(int key);
