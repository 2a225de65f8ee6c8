/*
 * Shows a card approval and returns which kind of cancellation the operator chose.
 * ShowCardCancelConfirm passes the row to SetData, which fills the captions and decides whether
 * the approval itself can still be cancelled. Each action button stores its kind in ACancelDiv and
 * closes with mrOk; the finished signal then copies the kind out for the caller. Any other way of
 * closing leaves the caller's kind at its default.
 */
#include "uCardCancelConfirm.h"

#include "uCardCancelData.h"
#include "uikit/uDeviceLook.h"

#include "foundation/uClock.h"
#include "foundation/uMessageBoxes.h"
#include "uikit/uColorConverter.h"
#include "uikit/uDisabledLook.h"
#include "uikit/uFormStyle.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

TfCardCancelConfirm *fCardCancelConfirm = nullptr;

using namespace DeviceLook;

namespace {

// Design sizes for the 1024 x 768 window.
constexpr int kCellWidth = 120, kCellHeight = 35;
constexpr int kCautionHeight = 35;
constexpr int kButtonWidth = 150, kButtonHeight = 55;
constexpr int kToggleSide = 30;

} // namespace

TfCardCancelConfirm::TfCardCancelConfirm() : TVoDialog(QStringLiteral("fCardCancelConfirm"), QStringLiteral("입금취소"))
{
    pTitle->SetCaption(QStringLiteral("입금취소"));
    pBottom->hide();
    spCaution = Cell(pClient, QStringLiteral("spCaution"), QStringLiteral("주의사항 : 해당 상품은 카드결제로 진행한 상품입니다."), true);
    spCaution->SetBorderColor(0x5A5AFF); // #FF5A5A
    spCaution->SetBorderType(btRgn);
    spCaution->SetRadius(2);
    const char *headers[] = {"승인일자", "카드종류", "승인금액", "승인번호", "취소가능여부"};
    for (int i = 0; i < 5; ++i)
        spHeader[size_t(i)] = RowCaption(pClient, QStringLiteral("spHeader%1").arg(i + 1), QString::fromUtf8(headers[i]));
    spAppDate = Cell(pClient, QStringLiteral("spAppDate"), QStringLiteral("0000-00-00"), true);
    spCardDiv = Cell(pClient, QStringLiteral("spCardDiv"), QString(), true);
    spAppAmt = Cell(pClient, QStringLiteral("spAppAmt"), QString(), true);
    spAppNo = Cell(pClient, QStringLiteral("spAppNo"), QString(), true);
    spCancelDiv = Cell(pClient, QStringLiteral("spCancelDiv"), QString(), true);
    btnCardCancel01 = ActionButton(pClient, QStringLiteral("btnCardCancel01"), QStringLiteral("카드승인취소\n입금취소"), kRedColor);
    btnCardCancel02 = ActionButton(pClient, QStringLiteral("btnCardCancel02"), QStringLiteral("카드승인유지\n입금만취소"), kGreyColor);
    btnSaveBalance = Toggle(pClient, QStringLiteral("btnSaveBalance"), QString(), kRedColor, true, 1, true);
    lblSaveBalance = new TVoStaticText(pClient, QStringLiteral("잔액장적립"));
    lblSaveBalance->setObjectName(QStringLiteral("lblSaveBalance"));
    lblSaveBalance->SetColor(clWhite);
    lblSaveBalance->setFont(TextFont(QStringLiteral("맑은 고딕"), TextPoints(), true));

    btnCardCancel01->OnClick = [this](TVoButton *) {
        // The kind must be stored before CloseWith, because the finished handler reads it while
        // the dialog closes.
        ACancelDiv = ccCancelApproval;
        CloseWith(mrOk);
    };
    btnCardCancel02->OnClick = [this](TVoButton *) {
        // The balance toggle is read at the moment of the click and settles which of the two kinds
        // that keep the approval is returned.
        ACancelDiv = KeepApprovalCancelDiv(btnSaveBalance->Down());
        CloseWith(mrOk);
    };
    // Both calls use all the controls, so they come after the last one is created.
    FieldsClear();
    FormRealign();
}

TfCardCancelConfirm::~TfCardCancelConfirm()
{
    if (fCardCancelConfirm == this)
        fCardCancelConfirm = nullptr;
}

// Until a row is loaded the dialog stands at cancelled, with cancelling the approval disabled.
// ACancelDiv nevertheless holds the kind of that button, so it means something only together with
// mrOk.
void TfCardCancelConfirm::FieldsClear()
{
    setResult(mrCancel);
    ACancelDiv = ccCancelApproval;
    spAppDate->SetCaption(QString());
    spCardDiv->SetCaption(QString());
    spAppNo->SetCaption(QString());
    spAppAmt->SetCaption(QStringLiteral("0"));
    spCancelDiv->SetCaption(QStringLiteral("불가능"));
    btnSaveBalance->SetDown(true);
    SetCancelApprovalEnabled(false);
}

void TfCardCancelConfirm::SetCancelApprovalEnabled(bool enabled)
{
    // Drawn disabled while the approval is too old to be cancelled at the terminal.
    btnCardCancel01->setEnabled(enabled);
    // The colour is set for both states, so a button disabled by FieldsClear gets its red back
    // when SetData enables it.
    StyleDialogButton(btnCardCancel01, enabled ? kRedColor : kToggleUpColor, TextPoints(), true);
    GreyWhenDisabled(btnCardCancel01);
}

// An empty list changes nothing: a new dialog then keeps the cleared captions and the disabled
// approval button.
void TfCardCancelConfirm::SetData(const TDBHashMapList &AVanLogList)
{
    if (AVanLogList.isEmpty())
        return;
    // Only the first row counts, and its age is judged against the clock at this call, not again
    // while the dialog is open.
    const TCardCancelView view = CardCancelView(AVanLogList.first(), ClockNow());
    spAppDate->SetCaption(view.AppDate);
    spCardDiv->SetCaption(view.CardDiv);
    spAppAmt->SetCaption(view.AppAmt);
    spAppNo->SetCaption(view.AppNo);
    spCancelDiv->SetCaption(view.CancelText());
    btnSaveBalance->SetDown(true);
    SetCancelApprovalEnabled(view.CanCancel);
}

// Works downwards from the caution line, then sizes the dialog to what it placed. Unscaled, the
// five columns of 120 span 10 to 610, the headers start at 45, the values at 80, the buttons at
// 120 and the toggle at 180, which gives a width of 620 and a height of 220 below the title.
void TfCardCancelConfirm::FormRealign()
{
    const int titleHeight = StyleDialogFrame(pTitle, btnSysClose, pClient);
    const int left = ScaleWidth(10), top = 5, bottom = ScaleHeight(10);
    const int cellWidth = ScaleWidth(kCellWidth), cellHeight = ScaleHeight(kCellHeight);
    const int rowWidth = 5 * cellWidth;
    spCaution->setGeometry(left, top, rowWidth, ScaleHeight(kCautionHeight));
    // QRect's bottom() is the last row inside, so 1 is added before the gap of 5: a line at 5 with
    // height 35 ends at 39 and the next starts at 45.
    int y = spCaution->geometry().bottom() + 1 + 5;
    TVoShapePanel *values[] = {spAppDate, spCardDiv, spAppAmt, spAppNo, spCancelDiv};
    for (int i = 0; i < 5; ++i) {
        spHeader[size_t(i)]->setGeometry(left + i * cellWidth, y, cellWidth, cellHeight);
        values[i]->setGeometry(left + i * cellWidth, y + cellHeight, cellWidth, cellHeight);
    }
    y += 2 * cellHeight + 5;
    const int right = left + rowWidth;
    const int buttonWidth = ScaleWidth(kButtonWidth), buttonHeight = ScaleHeight(kButtonHeight);
    // The buttons are placed from the right edge inwards, so the second needs its place before the
    // first.
    btnCardCancel02->setGeometry(right - buttonWidth, y, buttonWidth, buttonHeight);
    btnCardCancel01->setGeometry(btnCardCancel02->x() - 5 - buttonWidth, y, buttonWidth, buttonHeight);
    y += buttonHeight + 5;
    const int side = ScaleHeight(kToggleSide);
    // The label must have its final size first, since its width sets its own position and that of
    // the toggle. A label 70 wide starts at 540 and puts a toggle of 30 at 505.
    lblSaveBalance->adjustSize();
    lblSaveBalance->move(right - lblSaveBalance->width(), y + (side - lblSaveBalance->height()) / 2);
    btnSaveBalance->setGeometry(lblSaveBalance->x() - 5 - side, y, side, side);
    y += side + bottom;
    resize(right + left, titleHeight + y);
    AFirstRealign = false;
}

void TfCardCancelConfirm::PlaceFrame()
{
    LayoutFrame(pTitle->height(), 0); // no button bar
}

int ShowCardCancelConfirm(const TDBHashMapList &AVanLogList, int &ACancelDiv)
{
    ACancelDiv = ccCancelApproval;
    if (!fCardCancelConfirm)
        fCardCancelConfirm = new TfCardCancelConfirm;
    TfCardCancelConfirm *dialog = fCardCancelConfirm;
    dialog->SetData(AVanLogList);
    int chosen = ccCancelApproval;
    // The kind is fetched during the signal, while the dialog certainly exists; after exec() the
    // dialog is not touched again.
    QObject::connect(dialog, &QDialog::finished, [&chosen, dialog] { chosen = dialog->GetCancelDiv(); });
    const int result = dialog->exec();
    // A cancelled dialog returns the preset kind, which is also a real choice, so the caller has
    // to test the result before acting on it.
    if (result == mrOk)
        ACancelDiv = chosen;
    return result;
}
