#pragma once

#include "uChoicePrintType.h"

// "인쇄유형 선택" of "조회인쇄" ("fChoicePrintType02"): the searched list ordered by customer name
// (0, "고객이름순\n인쇄"), by tag number (1, "택번호순\n인쇄"), or only the goods list (2,
// "상품리스트만\n인쇄"); otherwise as the dialog of "선택인쇄".
class TfChoicePrintType02 : public TfChoicePrintType
{
    Q_OBJECT
public:
    TfChoicePrintType02();

    TVoButton *btnCustNameOrderPrint = nullptr;
    TVoButton *btnTagNoOrderPrint = nullptr;
    TVoButton *btnGoodListPrint = nullptr;
};

// Asks "조회인쇄"'s kind; -1 when the dialog was closed without a choice.
int ChooseChoicePrintType02();
