/*
 * Supplies the seven statistics tiles and the screen lookup to the shared sub-menu base, which
 * builds and handles them. The number that starts a tile is the tag the lookup receives when that
 * tile is released.
 */
#include "uSalesStatisticMenu.h"

#include "uMenuScreens.h"

TfrmSalesStatisticMenu::TfrmSalesStatisticMenu(QWidget *parent)
    : TfrmSubMenu(parent, QStringLiteral("frmSalesStatisticMenu"),
                  {{1, QStringLiteral("일일 영업 일보"), 0xF15C},
                   {2, QStringLiteral("기간별 매출"), 0xF073},
                   {3, QStringLiteral("상품별 매출"), 0xF080},
                   {4, QStringLiteral("출고율/입금율"), 0xF201},
                   {5, QStringLiteral("고객별 결제이력"), 0xF007},
                   {6, QStringLiteral("카드결제 이력"), 0xF09D},
                   {7, QStringLiteral("체류 세탁물"), 0xF017}},
                  &TMenuScreens::SalesStatisticMenu)
{
}
