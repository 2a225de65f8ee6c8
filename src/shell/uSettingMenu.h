#pragma once

#include "uSubMenu.h"

// The settings sub-menu of the main menu's "환경설정" tile.
class TfrmSettingMenu : public TfrmSubMenu
{
    Q_OBJECT
public:
    explicit TfrmSettingMenu(QWidget *parent);
};
