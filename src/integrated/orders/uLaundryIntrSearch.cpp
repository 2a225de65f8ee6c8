/*
 * Adds one condition row to the shared order screen: process switches, a staff combo and the
 * message button. The base class reads that row through the ProcFilter and StaffId overrides and
 * leaves room for it through LayoutOwnRows. The staff names are read in FirstShow, so until then
 * the combo holds its one entry for everybody. A touch in the grid either opens a garment's photos
 * or changes the choice in the shared rows.
 */
#include "uLaundryIntrSearch.h"

#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "orders/modify/uLaundryListControls.h"
#include "orders/reception/uLaundry01Look.h"
#include "shell/uLoginCheck.h"
#include "uikit/uChildForms.h"
#include "uikit/uCss.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QComboBox>

CHILD_FORM_CLASS(TfLaundryIntrSearch);

TfLaundryIntrSearch *fLaundryIntrSearch = nullptr;

using namespace LaundryList;

namespace {

constexpr int kAlertError = 1; // the error style of the alert box

constexpr TColor kSearchRed = 0x5B5FEE; // RGB(238, 95, 91)
// Red is the lowest byte, so this is RGB(115, 176, 66).
constexpr TColor kMsgGreen = 0x42B073; // BGR as the look's colours

} // namespace

TfLaundryIntrSearch::TfLaundryIntrSearch(QWidget *parent) : TfLaundryIntrOrders(parent, TIntrScreen::Search)
{
    fLaundryIntrSearch = this;
    spCond03 = MakeSearchRow(QStringLiteral("spCond03"));
    pCond03L = LaundryLook::CaptionCell(spCond03, QStringLiteral("pCond03L"), QStringLiteral("조회(처리)"));
    MakeProcessRow(spCond03, [this](QWidget *parent, const QString &name, int group) {
        return MakeCheck(parent, name, group, true, kSearchRed);
    });
    lblUserId = MakeLabel(spCond03, QStringLiteral("lblUserId"), QStringLiteral("담당자"));
    cbUserId = new QComboBox(spCond03);
    cbUserId->setObjectName(QStringLiteral("cbUserId"));
    // Entry 0 stands for everybody and carries an empty id; StaffId relies on that position.
    cbUserId->addItem(QStringLiteral("전체"), QString());
    btnMsgSend = LaundryLook::FlatButton(spCond03, QStringLiteral("btnMsgSend"), QStringLiteral("문자전송"), kMsgGreen,
                                         GetFontSize(13, 13, 15), true);
    btnMsgSend->OnClick = [this](TVoButton *) { btnMsgSendClick(); };
}

TfLaundryIntrSearch::~TfLaundryIntrSearch()
{
    // A newer instance may have taken over the pointer, and it must not be cleared under that one.
    if (fLaundryIntrSearch == this)
        fLaundryIntrSearch = nullptr;
}

void TfLaundryIntrSearch::InitSearchCondition()
{
    TfLaundryIntrOrders::InitSearchCondition();
    for (TVoButton *button : btnProc)
        button->SetDown(true);
    btnHurry->SetDown(false);
    cbUserId->setCurrentIndex(0);
}

void TfLaundryIntrSearch::FirstShow()
{
    RunGuard running(ARun);
    ShowIngBox(QString());
    SelectUser();
    CloseIngBox();
}

void TfLaundryIntrSearch::SelectUser()
{
    try {
        const TDBHashMapList users = TLoginCheck::SelectAllUsers();
        // Cleared after the query has returned: if it throws, the old entries stay usable.
        cbUserId->clear();
        cbUserId->addItem(QStringLiteral("전체"), QString());
        for (const TDBHashMap &user : users)
            cbUserId->addItem(user.GetStringDef(QStringLiteral("User_Name"), QString()),
                              user.GetStringDef(QStringLiteral("User_Id"), QString()));
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::UserSelect, UnitName(), QStringLiteral("SelectUser"), 0, e);
    }
    // Runs after a failure too, so the combo ends on the entry for everybody either way.
    cbUserId->setCurrentIndex(0);
}

TLaundryProcFilter TfLaundryIntrSearch::ProcFilter() const
{
    return ProcessFilter();
}

QString TfLaundryIntrSearch::StaffId() const
{
    // Index 0 is everybody and -1 is no selection; both give an empty id.
    return cbUserId->currentIndex() > 0 ? cbUserId->currentData().toString() : QString();
}

void TfLaundryIntrSearch::GridMouseUp(int record, int column, const QPoint &at)
{
    // The picture is tested before the choice, and the return keeps a touch on it from also
    // toggling the garment.
    if (column == cxGoodName && cxGrid01->InMark(record, cxGoodName, 0, at)) {
        ChangeGoodPhoto(record);
        return;
    }
    m_rows.ToggleGroupChoice(record, column);
}

void TfLaundryIntrSearch::btnMsgSendClick()
{
    if (ARun)
        return;
    QList<TMsgSendList> recipients = IntrMsgRecipients(m_rows);
    if (recipients.isEmpty()) {
        ShowMessage(QStringLiteral("문자발송이 가능한 고객이 없습니다.\\n조회된 고객목록 전체가 휴대폰 번호가 없거나 "
                                   "문자수신을 거부한 고객목록입니다."),
                    kAlertError, 0);
        return;
    }
    OpenMsgSendWith(recipients);
}

int TfLaundryIntrSearch::LayoutOwnRows(int y, int width)
{
    const int rowHeight = ScaleHeight(39);
    const int caption = ScaleWidth(90);
    const int inner = rowHeight - 8;
    spCond03->setGeometry(0, y, width, rowHeight);
    pCond03L->setGeometry(0, 0, caption, rowHeight);
    const QFontMetrics metrics(lblProc[0]->font());
    PlaceProcessRow(caption + 6, rowHeight);
    // Measured from the hurry label, so PlaceProcessRow must have placed it first.
    int x = lblHurry->geometry().right() + 12;
    lblUserId->setGeometry(x, 4, metrics.horizontalAdvance(lblUserId->Caption()) + 8, inner);
    x = lblUserId->geometry().right() + 4;
    cbUserId->setFont(TextFont(GetFontSize(13, 13, 15)));
    cbUserId->setGeometry(x, 4, ScaleWidth(140), inner);
    const int msgWidth = ScaleWidth(80);
    btnMsgSend->setGeometry(width - 5 - msgWidth, 4, msgWidth, inner);
    // One pixel less than the row's height lets the next row overlap this border: with y 0 and a
    // height of 39 it starts at 38.
    return y + rowHeight - 1;
}
