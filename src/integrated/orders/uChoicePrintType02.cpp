/*
 * Hands three captions to the shared choice dialog, which answers with the position of the button
 * pressed; the list order in the constructor therefore fixes what print kinds 0, 1 and 2 mean.
 */
#include "uChoicePrintType02.h"

#include "uikit/uDeviceLook.h"

TfChoicePrintType02::TfChoicePrintType02()
    : TfChoicePrintType(QStringLiteral("fChoicePrintType02"),
                        {{"btnCustNameOrderPrint", QStringLiteral("고객이름순\n인쇄"), DeviceLook::kBlueColor},
                         {"btnTagNoOrderPrint", QStringLiteral("택번호순\n인쇄"), DeviceLook::kBlueColor},
                         {"btnGoodListPrint", QStringLiteral("상품리스트만\n인쇄"), DeviceLook::kBlueColor}})
{
    btnCustNameOrderPrint = Buttons().at(0);
    btnTagNoOrderPrint = Buttons().at(1);
    btnGoodListPrint = Buttons().at(2);
}

int ChooseChoicePrintType02()
{
    return TfChoicePrintType::Ask(new TfChoicePrintType02);
}
