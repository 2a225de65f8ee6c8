/*
 * Runs the dialog that registers or changes one pick-up or delivery request, combining a calendar
 * with customer, type, time and memo rows. The form starts from cleared fields and is then filled
 * either from gArgs when first shown or by a direct call to SetData. ADeliveryIdx, ACustomerId and
 * ACidIdx hold the identity behind the visible fields until btnOkClick gathers everything into one
 * request, has it checked and saves it. The form closes with mrOk only after a successful save,
 * and the caller-ID pop-up relies on that result to refresh the main window's counts.
 */
#include "uCalendar04.h"

#include "uCustomersLook.h"
#include "uDeliveryData.h"

#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uShellMessages.h"
#include "foundation/uWindowMessage.h"
#include "routines/uFunctionCustomer.h"
#include "shell/uCidPopup.h"
#include "shell/uCustomerPickList.h"
#include "uikit/uCalendarFrame.h"
#include "uikit/uChildForms.h"
#include "uikit/uColorConverter.h"
#include "uikit/uFormStyle.h"
#include "uikit/uCellKeyboard.h"
#include "uikit/uKeyboard.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>

TfCalendar04 *fCalendar04 = nullptr;

namespace {
// The caller-ID pop-up's "수거/배달 등록" opens this dialog for the call it put into gArgs; a
// request written there counts at once in the main window's pick-up and delivery figures.
const bool kPopupRequestDialog = [] {
    // Registration happens during static initialization, before main runs, so only a callback is
    // stored here. The form itself is built on the first call, because a widget can't be created
    // before the QApplication exists.
    TfCidPopup::SetDeliveryRequestDialog([] {
        if (!fCalendar04)
            fCalendar04 = new TfCalendar04;
        if (fCalendar04->exec() == mrOk)
            PostWindowMessage(MainForm(), UM_DELIVERY_COUNT_REFRESH);
    });
    // The value carries no information; the constant exists so that its initializer runs once at
    // start-up.
    return true;
}();
} // namespace

using namespace CustomersLook;
using namespace ScreenLook;

namespace {

const QString kUnit = QStringLiteral("TfCalendar04");
constexpr int kRowHeight = 39;

} // namespace

TfCalendar04::TfCalendar04()
    : TVoDialog(QStringLiteral("fCalendar04"), QStringLiteral("수거/배달 요청"))
{
    // The global is set here too, so the form is reachable through fCalendar04 whoever constructs
    // it.
    fCalendar04 = this;
    pTitle->SetCaption(QStringLiteral("수거/배달 요청"));
    frmCalendar = new TfrmCalendar(pClient);
    frmCalendar->setObjectName(QStringLiteral("frmCalendar"));
    // Builds one captioned row and appends it to m_rows. The order of the calls is the order on
    // screen, and FormRealign treats the last row as the memo row, so a new row must be added
    // before that one. The object name lblCaption is how FormRealign finds the caption again.
    const auto row = [this](const QString &caption) {
        auto *r = new TVoShapePanel(pClient);
        r->SetColor(clWhite);
        r->SetBorderColor(kBorder);
        CaptionPanel(r, caption, ScaleWidth(100), ScaleHeight(kRowHeight))->setObjectName(QStringLiteral("lblCaption"));
        m_rows.append(r);
        return r;
    };
    QWidget *r = row(QStringLiteral("선택고객"));
    epCustomerName = new TEditBox(r, QStringLiteral("edCustomerName"), char16_t(0xF002), kGlyphClose);
    edCustomerName = epCustomerName->edit;
    edCustomerName->setReadOnly(true);
    edCustomerName->setPlaceholderText(QStringLiteral("고객을 선택해 주세요"));
    // The name box is read-only, so a click in it is free to start a search; eventFilter picks
    // that click up.
    edCustomerName->installEventFilter(this);
    btnCustomerFind = epCustomerName->button;
    btnCustomerDel = epCustomerName->secondButton;
    r = row(QStringLiteral("요청구분"));
    btnDeliveryDiv01 = OptionButton(r, QStringLiteral("btnDeliveryDiv01"), QStringLiteral("수거"), false);
    btnDeliveryDiv02 = OptionButton(r, QStringLiteral("btnDeliveryDiv02"), QStringLiteral("배달"), false);
    r = row(QStringLiteral("시간선택"));
    cbTime = ListCombo(r, QStringLiteral("cbTime"));
    // The hours are added from 0 to 23, so an item's index equals its hour, which SetRequestTime
    // and FieldsClear depend on. Hours 0 and 12 both show as 12: 0 gives "오전 12 시", 12 gives "오후
    // 12 시" and 13 gives "오후 1 시".
    for (int hour = 0; hour < 24; ++hour)
        cbTime->addItem(QStringLiteral("%1 %2 시").arg(hour < 12 ? QStringLiteral("오전") : QStringLiteral("오후")).arg(hour % 12 == 0 ? 12 : hour % 12),
                        hour);
    cbMinute = ListCombo(r, QStringLiteral("cbMinute"));
    // Six steps of ten minutes, so the index is the minute divided by 10. The text is padded to
    // two digits, while the item data keeps the plain number that GetDate reads.
    for (int minute = 0; minute < 60; minute += 10)
        cbMinute->addItem(QStringLiteral("%1 분").arg(minute, 2, 10, QLatin1Char('0')), minute);
    r = row(QStringLiteral("요청사항"));
    edMemo = new QPlainTextEdit(r);
    edMemo->setObjectName(QStringLiteral("edMemo"));
    edMemo->setFont(TextFont(FontPoints()));
    btnMemoKeyboard = new TVoButton(r, QString(QChar(kGlyphKeyboard)));
    btnMemoKeyboard->setObjectName(QStringLiteral("btnMemoKeyboard"));
    btnMemoKeyboard->setFont(IconFont(FontPoints() + 2));
    btnMemoKeyboard->SetBorderType(btNone);
    // Loops over three setter pointers to give the button the same white in its normal, pressed
    // and hover states, so that hovering changes just the colour of the glyph.
    for (auto set : {&TVoButton::SetUpColor, &TVoButton::SetDownColor, &TVoButton::SetHoverColor})
        (btnMemoKeyboard->*set)(clWhite);
    btnMemoKeyboard->SetUpFontColor(Rgb(0x48AEFF));
    btnMemoKeyboard->SetHoverFontColor(Rgb(0xFF8000));

    btnOk = ActionButton(pBottom, QStringLiteral("btnOk"), QStringLiteral("등록"), kRed);
    btnClose = ActionButton(pBottom, QStringLiteral("btnClose"), QStringLiteral("취소"), kGrey);
    btnOk->OnClick = [this](TVoButton *) { btnOkClick(); };
    btnClose->OnClick = [this](TVoButton *) { CloseWith(mrCancel); };
    // Both buttons inside the name box report here. The delete button empties the customer, and
    // any other child starts a search.
    epCustomerName->OnEditButtonClick = [this](TVoEditPanel *, QObject *child) {
        if (child == btnCustomerDel)
            SetCustomer(0, QString());
        else
            SearchCustomer();
    };
    btnMemoKeyboard->OnClick = [this](TVoButton *) {
        EditMemoOnKeyboard(edMemo, imSHanguel);
    };
    FormRealign();
    FieldsClear();
}

TfCalendar04::~TfCalendar04()
{
    // Clears the global only while it still points at this form, so destroying an older instance
    // can't drop a newer one.
    if (fCalendar04 == this)
        fCalendar04 = nullptr;
}

// Places everything from the calendar outwards: the rows start to its right, and the form's size
// follows from the calendar and the rows together. Title height and calendar size are therefore
// settled first, and the bottom buttons come last because they are measured from the final width.
void TfCalendar04::FormRealign()
{
    StyleTitleBand(pTitle, btnSysClose, kTitle, ScaleHeight(35));
    frmCalendar->FormRealign();
    const int margin = 10, row = ScaleHeight(kRowHeight), caption = ScaleWidth(100), fieldWidth = ScaleWidth(280);
    frmCalendar->setGeometry(margin, margin, frmCalendar->GetFrameWidth(), frmCalendar->GetFrameHeight());
    const int left = frmCalendar->geometry().right() + 1 + margin;
    const int columnWidth = caption + fieldWidth;
    int top = margin;
    for (QWidget *r : m_rows) {
        const bool memo = r == m_rows.last();
        // The memo row stretches down to the calendar's lower edge but never below one row's
        // height. With unscaled rows of 39 its top is 124; a calendar 300 high, placed at 10, ends
        // at 310, so the memo row becomes 186 high. The + 1 is needed because QRect::bottom() is
        // the last pixel inside the rectangle.
        const int height = memo ? std::max(row, frmCalendar->geometry().bottom() + 1 - top) : row;
        r->setGeometry(left, top, columnWidth, height);
        r->findChild<QWidget *>(QStringLiteral("lblCaption"))->setGeometry(0, 0, caption, height);
        // Rows overlap by one pixel so that neighbouring borders fall on the same line instead of
        // doubling.
        top += row - 1;
    }
    epCustomerName->setGeometry(caption + 4, 4, fieldWidth - 8, row - 8);
    // Two equal fields with gaps of 4 before, between and after them: an unscaled width of 280
    // gives 134 each, as 4 + 134 + 4 + 134 + 4 = 280.
    const int half = (fieldWidth - 12) / 2;
    btnDeliveryDiv01->setGeometry(caption + 4, 4, half, row - 8);
    btnDeliveryDiv02->setGeometry(caption + 8 + half, 4, half, row - 8);
    cbTime->setGeometry(caption + 4, 4, half, row - 8);
    cbMinute->setGeometry(caption + 8 + half, 4, half, row - 8);
    QWidget *memoRow = m_rows.last();
    const int glyph = row - 8;
    btnMemoKeyboard->setGeometry(columnWidth - 4 - glyph, 4, glyph, glyph);
    edMemo->setGeometry(caption + 4, 4, fieldWidth - 12 - glyph, memoRow->height() - 8);
    // Uses whichever reaches lower, since the rows can extend past a short calendar.
    const int clientHeight = std::max(frmCalendar->geometry().bottom(), memoRow->geometry().bottom()) + 1 + margin;
    const int width = left + columnWidth + margin, bar = ScaleHeight(40);
    // The extra margin stays empty under the buttons, which sit at the top of the bar.
    pBottom->setFixedHeight(bar + margin);
    setFixedSize(width, pTitle->height() + clientHeight + pBottom->height());
    LayoutFrame(pTitle->height(), pBottom->height());
    btnSysClose->setGeometry(width - pTitle->height(), 0, pTitle->height(), pTitle->height());
    const int button = ScaleWidth(125);
    btnClose->setGeometry(width - margin - button, 0, button, bar);
    btnOk->setGeometry(btnClose->x() - 5 - button, 0, button, bar);
}

// Returns the form to a new, empty request: today's date, no type chosen and all three ids 0. An
// ADeliveryIdx of 0 is what makes a later save count as an insert.
void TfCalendar04::FieldsClear()
{
    frmCalendar->FieldsClear();
    frmCalendar->SetData(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    ACustomerId = ADeliveryIdx = ACidIdx = 0;
    // Presets the result to cancel, so mrOk has to come from an actual save.
    setResult(mrCancel);
    edCustomerName->clear();
    btnDeliveryDiv01->SetDown(false);
    btnDeliveryDiv02->SetDown(false);
    edMemo->clear();
    // Index 12 is hour 12, so a new request proposes noon.
    cbTime->setCurrentIndex(12);
    cbMinute->setCurrentIndex(0);
    btnCustomerDel->hide();
    epCustomerName->Realign();
}

void TfCalendar04::SetRequestTime(const QString &requestTime)
{
    QString day;
    int hour = 0, minute = 0;
    if (!DeliveryRequest::SplitRequestTime(requestTime, day, hour, minute))
        return; // no date and time: the day and the time stay as they are
    frmCalendar->SetData(day);
    cbTime->setCurrentIndex(hour);
    // For example, minute 37 gives index 3, the "30 분" entry.
    cbMinute->setCurrentIndex(minute / 10); // a minute between the steps shows the step below it
}

// Fills the form from values the caller passes in, without going through gArgs. A type of 0
// selects pick-up and any other value delivery, matching the codes btnOkClick writes.
void TfCalendar04::SetData(int AIdx, int ACustomerId_, const QString &ACustomerName, const QString &ARequestTime,
                           int ADeliveryDiv, const QString &ADeliveryContent, int ACidIdx_)
{
    ADeliveryIdx = AIdx;
    ACustomerId = ACustomerId_;
    edCustomerName->setText(ACustomerName);
    ACidIdx = ACidIdx_;
    SetRequestTime(ARequestTime);
    (ADeliveryDiv == 0 ? btnDeliveryDiv01 : btnDeliveryDiv02)->SetDown(true);
    edMemo->setPlainText(ADeliveryContent);
    FormRealign();
}

// Takes over the call or request left in gArgs, and does nothing unless Apply is set. Etc1 is the
// request's index, Etc2 the memo, Etc3 the stored time, Etc5 the type and Etc6 the caller-ID
// index. With no request index, the day and time already on the form stay.
void TfCalendar04::FirstShow()
{
    if (!gArgs.Apply)
        return;
    ACidIdx = gArgs.Etc6;
    ADeliveryIdx = gArgs.Etc1;
    (gArgs.Etc5 == 0 ? btnDeliveryDiv01 : btnDeliveryDiv02)->SetDown(true);
    SetCustomer(gArgs.Customer_Id, gArgs.Customer_Name);
    edMemo->setPlainText(gArgs.Etc2);
    // A request being changed shows the time it was stored with.
    if (ADeliveryIdx > 0)
        SetRequestTime(gArgs.Etc3);
    // Has to come after the last read; clearing the arguments keeps a later opening from picking
    // up the same call again.
    ClearArgs(gArgs);
}

// Joins the calendar's day with the item data of both combos, not their displayed texts, so the
// hour passed on is the 0 to 23 value.
QString TfCalendar04::GetDate() const
{
    return DeliveryRequest::RequestTimeText(frmCalendar->GetDate(), cbTime->currentData().toInt(), cbMinute->currentData().toInt());
}

QString TfCalendar04::GetComment() const
{
    return edMemo->toPlainText();
}

void TfCalendar04::SetCustomer(int id, const QString &name)
{
    ACustomerId = id;
    edCustomerName->setText(name);
    // A name without an id can also be removed, so the delete button hides only when both are
    // empty.
    btnCustomerDel->setVisible(id != 0 || !name.isEmpty());
    epCustomerName->Realign();
}

// Asks for a search text on the on-screen keyboard and looks the customer up. No match shows a
// message and keeps the current customer, a single match is taken at once, and several go to the
// pick list, where anything but mrOk changes nothing.
void TfCalendar04::SearchCustomer()
{
    if (!fKeyboard)
        fKeyboard = new TfKeyboard;
    TfKeyboard *keyboard = fKeyboard;
    keyboard->SetData(QString(), imSHanguel, true);
    QString typed;
    int searchDiv = 0;
    const QPointer<TfCalendar04> alive(this); // the box may be closed under the keyboard
    // The text and search type are copied into locals inside the callback. The alive test must
    // precede any use of a member, because this form may have been destroyed while the keyboard
    // was open.
    if (keyboard->ExecAndRead([&] {
            typed = keyboard->edInputText->text();
            searchDiv = keyboard->SearchDiv();
        })
            != mrOk
        || !alive)
        return;
    TDBHashMapList rows;
    CustomerSearch(searchDiv, typed, QString(), QString(), rows);
    if (rows.isEmpty()) {
        ShowMessage(QStringLiteral("검색된 고객정보가 없습니다.\\n고객정보를 정확하게 입력하신 후 조회하시기 바랍니다."), 1);
        return;
    }
    if (rows.size() == 1) {
        SetCustomer(int(rows.first().GetIntDef(QStringLiteral("Id"), 0)), rows.first().GetStringDef(QStringLiteral("Name"), QString()));
        return;
    }
    if (!fCustomer03)
        fCustomer03 = new TfCustomer03;
    TfCustomer03 *pick = fCustomer03;
    pick->SetTableData(rows);
    int id = 0;
    QString name;
    if (pick->ExecAndRead([&] {
            id = pick->GetCustomerId();
            name = pick->GetCustomerName();
        })
        == mrOk)
        SetCustomer(id, name);
}

bool TfCalendar04::eventFilter(QObject *watched, QEvent *event)
{
    // A click on the name box searches as the find button does.
    if (watched == edCustomerName && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        SearchCustomer();
        // Returning true ends the handling here, so the edit box never receives this release.
        return true;
    }
    return TVoDialog::eventFilter(watched, event);
}

void TfCalendar04::btnOkClick()
{
    // A save already in progress makes further clicks do nothing; RunSave is handed the same flag.
    if (ARun)
        return;
    DeliveryRequest::TRequest request;
    request.Idx = ADeliveryIdx;
    request.CustomerId = ACustomerId;
    request.CidIdx = ACidIdx;
    // With neither button down the type becomes -1, so a missing choice reaches the check as such
    // instead of passing for pick-up.
    request.DeliveryDiv = btnDeliveryDiv01->Down() ? 0 : btnDeliveryDiv02->Down() ? 1 : -1;
    request.RequestTime = GetDate();
    request.Content = GetComment();
    // An empty result means the request is accepted; otherwise the text is the message to show,
    // and the form stays open with its input.
    const QString refusal = DeliveryRequest::Check(request, edCustomerName->text());
    if (!refusal.isEmpty()) {
        ShowMessage(refusal, 1);
        return;
    }
    const QString routine = request.Idx > 0 ? QStringLiteral("UpdateDeliveryInfo") : QStringLiteral("InsertDeliveryInfo");
    // When the save fails the form stays open, so the entries are kept and the result doesn't
    // become mrOk.
    if (!RunSave(ARun, kUnit, routine, [&] { DeliveryRequest::Save(request); }))
        return;
    ShowCodeMessage(ErrorCode::Success, 0);
    CloseWith(mrOk);
}
