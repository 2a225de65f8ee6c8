#pragma once

#include "uSubMenu.h"

// The messaging sub-menu of the main menu's "문자서비스" tile.
class TfrmMsgMenu : public TfrmSubMenu
{
    Q_OBJECT
public:
    explicit TfrmMsgMenu(QWidget *parent);
};
