#pragma once

#include <QString>

#include <optional>

// Which screen each tile of the drop-down menus opens, by the tile's number. No value: the
// tile opens nothing; an empty name: the other screens close and none opens.
namespace TMenuScreens {
// Main menu tiles 1 to 11; the shop-wide release, outstanding and completion screens have a
// wide design (screenDesign 1).
std::optional<QString> MainMenu(int tag, int screenDesign);
std::optional<QString> SettingMenu(int tag);
std::optional<QString> SalesStatisticMenu(int tag);
std::optional<QString> MsgMenu(int tag);
}
