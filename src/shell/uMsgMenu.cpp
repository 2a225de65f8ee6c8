/*
 * Supplies the four rows of the messaging sub-menu and their lookup function; each row's number
 * must match a case in TMenuScreens::MsgMenu.
 */
#include "uMsgMenu.h"

#include "uMenuScreens.h"

TfrmMsgMenu::TfrmMsgMenu(QWidget *parent)
    : TfrmSubMenu(parent, QStringLiteral("frmMsgMenu"),
                  {{1, QStringLiteral("문자보내기"), 0xF1D8},
                   {2, QStringLiteral("보낸메세지"), 0xF0E0},
                   {3, QStringLiteral("설정"), 0xF013},
                   {4, QStringLiteral("고객마케팅"), 0xF0A1}},
                  &TMenuScreens::MsgMenu)
{
}
