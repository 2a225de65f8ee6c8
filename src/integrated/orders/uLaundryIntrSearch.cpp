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
constexpr TColor kMsgGreen = 0x42B073; // BGR as the look's colours

const char *const kProcCaptions[] = {"드라이", "물세탁", "다림질", "수선", "기술료"};

} // namespace

TfLaundryIntrSearch::TfLaundryIntrSearch(QWidget *parent) : TfLaundryIntrOrders(parent, TIntrScreen::Search)
{
    fLaundryIntrSearch = this;
    spCond03 = MakeRow(QStringLiteral("spCond03"));
    pCond03L = LaundryLook::CaptionCell(spCond03, QStringLiteral("pCond03L"), QStringLiteral("조회(처리)"));
    for (size_t i = 0; i < btnProc.size(); ++i) {
        const QString number = QStringLiteral("%1").arg(i + 1, 2, 10, QChar(u'0'));
        btnProc[i] = MakeCheck(spCond03, QStringLiteral("btnProc") + number, int(i) + 2, true, kSearchRed);
        lblProc[i] = MakeLabel(spCond03, QStringLiteral("lblProc") + number, QString::fromUtf8(kProcCaptions[i]));
    }
    spVerticalLine = new QWidget(spCond03);
    spVerticalLine->setObjectName(QStringLiteral("spVerticalLine"));
    spVerticalLine->setAutoFillBackground(true);
    QPalette line = spVerticalLine->palette();
    line.setColor(QPalette::Window, QColor(201, 201, 201));
    spVerticalLine->setPalette(line);
    btnHurry = MakeCheck(spCond03, QStringLiteral("btnHurry"), 7, true, kSearchRed);
    lblHurry = MakeLabel(spCond03, QStringLiteral("lblHurry"), QStringLiteral("급세탁 조회"));
    lblUserId = MakeLabel(spCond03, QStringLiteral("lblUserId"), QStringLiteral("담당자"));
    cbUserId = new QComboBox(spCond03);
    cbUserId->setObjectName(QStringLiteral("cbUserId"));
    cbUserId->addItem(QStringLiteral("전체"), QString());
    btnMsgSend = LaundryLook::FlatButton(spCond03, QStringLiteral("btnMsgSend"), QStringLiteral("문자전송"), kMsgGreen,
                                         GetFontSize(13, 13, 15), true);
    btnMsgSend->OnClick = [this](TVoButton *) { btnMsgSendClick(); };
}

TfLaundryIntrSearch::~TfLaundryIntrSearch()
{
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
        cbUserId->clear();
        cbUserId->addItem(QStringLiteral("전체"), QString());
        for (const TDBHashMap &user : users)
            cbUserId->addItem(user.GetStringDef(QStringLiteral("User_Name"), QString()),
                              user.GetStringDef(QStringLiteral("User_Id"), QString()));
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::UserSelect, UnitName(), QStringLiteral("SelectUser"), 0, e);
    }
    cbUserId->setCurrentIndex(0);
}

TLaundryProcFilter TfLaundryIntrSearch::ProcFilter() const
{
    TLaundryProcFilter filter;
    filter.Dry = btnProc[0]->Down();
    filter.WaterWashing = btnProc[1]->Down();
    filter.Iron = btnProc[2]->Down();
    filter.Repair = btnProc[3]->Down();
    filter.Technical = btnProc[4]->Down();
    filter.Hurry = btnHurry->Down();
    return filter;
}

QString TfLaundryIntrSearch::StaffId() const
{
    return cbUserId->currentIndex() > 0 ? cbUserId->currentData().toString() : QString();
}

void TfLaundryIntrSearch::GridMouseUp(int record, int column, const QPoint &at)
{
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
    // The message screen copies the list during its first show, inside the call.
    gArgs.Apply = true;
    gArgs.AObject01 = &recipients;
    CreateChildForm(QStringLiteral("fMsgSend"), true);
    if (gArgs.AObject01 == &recipients)
        gArgs.AObject01 = nullptr;
}

int TfLaundryIntrSearch::LayoutOwnRows(int y, int width)
{
    const int rowHeight = ScaleHeight(39);
    const int caption = ScaleWidth(90);
    const int inner = rowHeight - 8;
    const int check = inner - 6;
    spCond03->setGeometry(0, y, width, rowHeight);
    pCond03L->setGeometry(0, 0, caption, rowHeight);
    const QFontMetrics metrics(lblProc[0]->font());
    int x = LaundryListControls::PlaceChecks(btnProc, lblProc, caption + 6, rowHeight);
    spVerticalLine->setGeometry(x, 6, 1, rowHeight - 12);
    x += 8;
    btnHurry->setGeometry(x, (rowHeight - check) / 2, check, check);
    x += check + 3;
    lblHurry->setGeometry(x, 4, metrics.horizontalAdvance(lblHurry->Caption()) + 8, inner);
    x = lblHurry->geometry().right() + 12;
    lblUserId->setGeometry(x, 4, metrics.horizontalAdvance(lblUserId->Caption()) + 8, inner);
    x = lblUserId->geometry().right() + 4;
    cbUserId->setFont(TextFont(GetFontSize(13, 13, 15)));
    cbUserId->setGeometry(x, 4, ScaleWidth(140), inner);
    const int msgWidth = ScaleWidth(80);
    btnMsgSend->setGeometry(width - 5 - msgWidth, 4, msgWidth, inner);
    return y + rowHeight - 1;
}
