#pragma once

#include "uSubMenu.h"

// The statistics sub-menu of the main menu's "매출현황" tile.
class TfrmSalesStatisticMenu : public TfrmSubMenu
{
    Q_OBJECT
public:
    explicit TfrmSalesStatisticMenu(QWidget *parent);
};
