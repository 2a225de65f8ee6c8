/*
 * Supplies the settings tiles to the shared sub-menu base, with the function that turns a released
 * tile's tag into a screen name.
 */
#include "uSettingMenu.h"

#include "uMenuScreens.h"

// A trailing true hides tiles 8 and 9: they can still be found by tag, but the layout gives them
// no row, so tile 10 stands directly under tile 7.
TfrmSettingMenu::TfrmSettingMenu(QWidget *parent)
    : TfrmSubMenu(parent, QStringLiteral("frmSettingMenu"),
                  {{1, QStringLiteral("기본환경 설정"), 0xF013},
                   {2, QStringLiteral("프린터&인쇄"), 0xF02F},
                   {3, QStringLiteral("카드 단말기 설정"), 0xF09D},
                   {4, QStringLiteral("상품정보 수정"), 0xF07A},
                   {5, QStringLiteral("색상 설정"), 0xF1FC},
                   {6, QStringLiteral("무늬&브랜드&특이사항"), 0xF02C},
                   {7, QStringLiteral("발신자 표시기"), 0xF095},
                   {8, QStringLiteral("외주업체 관리"), 0xF0D1, true},
                   {9, QStringLiteral("프로그램 설정"), 0xF085, true},
                   {10, QStringLiteral("색상&무늬&브랜드"), 0xF0C5}},
                  &TMenuScreens::SettingMenu)
{
}
