/*
 * Lists the garments hanging in the wardrobe and moves them or takes their completion back.
 * AChoiceWadrobe carries the state: the two list buttons set it, 0 standing for all slots, and
 * SelectLaundry reads it for each load, including the reloads after a move, a cancellation or a
 * photo change. A search works on the listed model and leaves that slot as it is. The list buttons
 * and the search hold ARun themselves, while the two operations leave this to RunChosenOperation.
 */
#include "uLaundryIntrWadrobeFrame.h"

#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "orders/release/uWadrobeChoice.h"
#include "shell/uShellLook.h"
#include "uikit/uColorConverter.h"
#include "uikit/uCss.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

namespace {

using M = TIntrGarmentModel;

// A free function, because the columns are needed for the base class before any member of the
// frame exists. The wide design has 18 columns, the normal one 14: the four amounts are missing
// there and the last two columns change places.
QList<TIntrGridColumn> columnsOf(bool wide)
{
    QList<TIntrGridColumn> columns{{M::cxSeq, 50, 50},        {M::cxRecvTime, 65, 75},    {M::cxCompleteTime, 65, 81},
                                   {M::cxCustomerName, 114, 120}, {M::cxTagNo, 75, 93},   {M::cxGoodName, 131, 138},
                                   {M::cxProcName, 73, 62}};
    if (wide)
        columns += {{M::cxRCharge, 70, 70}, {M::cxDCharge, 70, 70}, {M::cxVat, 70, 70}, {M::cxIAmt, 70, 70}};
    columns += {{M::cxCount, 43, 43}, {M::cxColorRgb, 43, 43}, {M::cxPatternName, 43, 43}, {M::cxBrandName, 51, 51},
                {M::cxRemarkName, 68, 68}};
    if (wide)
        columns += {{M::cxLaundryIdx, 66, 66}, {M::cxWadrobeNo, 0, 0}};
    else
        columns += {{M::cxWadrobeNo, 0, 0}, {M::cxLaundryIdx, 66, 66}};
    return columns;
}

} // namespace

TfrmLaundryIntrWadrobeFrame::TfrmLaundryIntrWadrobeFrame(QWidget *parent, bool wide)
    : TfrmLaundryIntrGridFrame(parent, wide, TIntrTab::Wardrobe, columnsOf(wide))
{
    setObjectName(wide ? QStringLiteral("frmLaundryIntrWadrobeFrame_Wide") : QStringLiteral("frmLaundryIntrWadrobeFrame"));
    // The two designs swap places: the list buttons go to the top bar's condition box or the
    // search strip, the operation buttons to the search strip or the summary strip. The parents
    // must match the strips in which the base class and LayoutTabBars position them.
    QWidget *conditions = wide ? static_cast<QWidget *>(spCondBox) : pSearchBox;
    btnAllWadrobe = MakeButton(conditions, QStringLiteral("btnAllWadrobe"), wide ? QStringLiteral("전체옷장조회") : QStringLiteral("전체옷장 조회"),
                               Hex(0xEE5F5B), true);
    btnWadrobeChoice = MakeButton(conditions, QStringLiteral("btnWadrobeChoice"),
                                  wide ? QStringLiteral("선택옷장조회") : QStringLiteral("선택옷장 조회"),
                                  wide ? Hex(0x73B042) : Hex(0xEE5F5B), true);
    QWidget *operations = wide ? static_cast<QWidget *>(pSearchBox) : pSummery;
    const TColor operationFace = wide ? Hex(0xEE5F5B) : Hex(0x8A8E95);
    btnCancelComplete = MakeButton(operations, QStringLiteral("btnCancelComplete"),
                                   wide ? QStringLiteral("완성취소") : QStringLiteral("완성처리 취소"), operationFace, true);
    btnMoveWadrobe = MakeButton(operations, QStringLiteral("btnMoveWadrobe"),
                                wide ? QStringLiteral("옷장이동") : QStringLiteral("옷장번호 이동"), operationFace, true);
    btnAllWadrobe->OnClick = [this](TVoButton *) { btnAllWadrobeClick(); };
    btnWadrobeChoice->OnClick = [this](TVoButton *) { btnWadrobeChoiceClick(); };
    btnMoveWadrobe->OnClick = [this](TVoButton *) { btnMoveWadrobeClick(); };
    btnCancelComplete->OnClick = [this](TVoButton *) { btnCancelCompleteClick(); };
}

// Empty in the wide design, where LayoutTabBars places these two buttons in the condition box
// instead.
QList<TVoButton *> TfrmLaundryIntrWadrobeFrame::SearchStripLeadButtons() const
{
    return m_wide ? QList<TVoButton *>() : QList<TVoButton *>{btnAllWadrobe, btnWadrobeChoice};
}

int TfrmLaundryIntrWadrobeFrame::LayoutTabBars(int width)
{
    if (!m_wide)
        return 0;
    const int height = ScaleHeight(39);
    const int y = (spCondBox->height() - height) / 2;
    // Three gaps are taken off before halving, one at each side and one between. Unscaled, a box
    // 300 wide would allow 144 and is capped at 140, while one 200 wide gives 94.
    const int buttonWidth = qMin(ScaleWidth(140), (width - 3 * ScaleWidth(4)) / 2);
    btnAllWadrobe->setGeometry(ScaleWidth(4), y, buttonWidth, height);
    btnWadrobeChoice->setGeometry(btnAllWadrobe->geometry().right() + 1 + ScaleWidth(4), y, buttonWidth, height);
    return 0;
}

void TfrmLaundryIntrWadrobeFrame::SelectLaundry()
{
    // Copied so that the query captures a plain number and not the frame. If the query fails,
    // LoadList reports it and the old rows stay.
    const int wardrobe = AChoiceWadrobe;
    LoadList([wardrobe] { return IntrComplete::SelectLaundry(wardrobe); }, QStringLiteral("SelectLaundry"));
}

void TfrmLaundryIntrWadrobeFrame::btnAllWadrobeClick()
{
    if (ARun)
        return;
    RunGuard run(ARun);
    ShowIngBox(QString());
    // Must be set before SelectLaundry, which takes its slot from here.
    AChoiceWadrobe = 0;
    SelectLaundry();
    CloseIngBox();
}

void TfrmLaundryIntrWadrobeFrame::btnWadrobeChoiceClick()
{
    if (ARun)
        return;
    RunGuard run(ARun);
    // Chosen into a local first, so that leaving the dialog keeps the earlier slot for later
    // reloads.
    int wardrobe = 0;
    if (!ChooseWardrobe(wardrobe))
        return;
    AChoiceWadrobe = wardrobe;
    ShowIngBox(QString());
    SelectLaundry();
    CloseIngBox();
}

void TfrmLaundryIntrWadrobeFrame::btnFindClick()
{
    // ARun is tested first, so a search during a running operation ends silently instead of
    // showing the message about the missing number.
    if (ARun || !SearchTextAccepted())
        return;
    RunGuard run(ARun);
    ShowIngBox(QString());
    RunSearch(QStringLiteral("SelectLaundryAdd"));
    CloseIngBox();
}

void TfrmLaundryIntrWadrobeFrame::btnMoveWadrobeClick()
{
    // The reload asks for the slot being viewed, not the target: when slot 5 is listed and
    // garments move to 7, slot 5 is loaded again. After "all slots" it loads all again.
    RunChosenOperation(
        QStringLiteral("선택된 항목이 없습니다.\\n완성처리할 항목을 선택해 주시기 바랍니다."), true, QStringLiteral("MoveWadrobe"),
        [this](int wardrobeNo) { IntrComplete::MoveWadrobe(*Model(), wardrobeNo); }, {}, [this] { SelectLaundry(); });
}

void TfrmLaundryIntrWadrobeFrame::btnCancelCompleteClick()
{
    // No slot is asked for, so the lambda ignores its number. The empty function means there is
    // nothing to do between the operation and the success message.
    RunChosenOperation(
        QStringLiteral("선택된 항목이 없습니다.\\n완성취소할 항목을 선택해 주시기 바랍니다."), false,
        QStringLiteral("CancelCompletion"), [this](int) { IntrComplete::CancelCompletion(*Model()); }, {},
        [this] { SelectLaundry(); });
}
