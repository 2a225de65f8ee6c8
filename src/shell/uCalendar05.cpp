/*
 * Builds a modal dialog that turns a chosen day, hour and minute and a typed text into one print
 * job. The constructor creates the widgets, FieldsClear gives them their starting values and
 * FormRealign then sizes and places them once. A click on btnOk goes through btnOkClick, which
 * gets the time stamp from MemoDateText, hands it with the text to a short-lived printer object
 * and closes the dialog. ShowMemoPad reaches the dialog through the global fCalendar05, which the
 * destructor resets so that the next call builds a new one.
 */
#include "uCalendar05.h"

#include "devices/uPrinterControl.h"
#include "foundation/uClock.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "uikit/uCalendarFrame.h"
#include "uikit/uColorConverter.h"
#include "uikit/uCss.h"
#include "uikit/uCustomEditPopupWindowAccess.h"
#include "uikit/uFormStyle.h"
#include "uikit/uImeMode.h"
#include "uikit/uKeyboard.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uShadow.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoEditPanel.h"
#include "uikit/uVoShapePanel.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QShortcut>

TfCalendar05 *fCalendar05 = nullptr;

namespace {

// A TColor keeps blue in the high byte and red in the low one: 0x68574F is blue 0x68 (104), green
// 0x57 (87) and red 0x4F (79).
const TColor kTitleColor = 0x68574F;    // RGB(79, 87, 104)
const TColor kLabelColor = 0xBE774B;    // RGB(75, 119, 190)
const TColor kPrintColor = 0x5B5FEE;    // RGB(238, 95, 91)
const TColor kCancelColor = 0x958E8A;   // RGB(138, 142, 149)
const TColor kGlyphColor = 0xFFAE48;    // RGB(72, 174, 255)
const TColor kGlyphHover = 0x0080FF;    // RGB(255, 128, 0)
const int kRightPartWidth = 300;        // design width of the time and memo column

TVoShapePanel *labelPanel(QWidget *parent, const char *name, const QString &caption)
{
    auto *panel = new TVoShapePanel(parent);
    panel->setObjectName(QLatin1String(name));
    panel->SetCaption(caption);
    panel->SetBorderType(btRect);
    panel->SetAlignment(taCenter);
    return panel;
}

void styleLabelPanel(TVoShapePanel *panel)
{
    panel->setFont(TextFont(QStringLiteral("맑은 고딕"), GetFontSize(13, 13, 15), true));
    panel->SetColor(kLabelColor);
    panel->SetBorderColor(kLabelColor);
    panel->SetFontColor(clWhite);
}

// Pads with a leading zero to two places, so 7 gives "07" and 30 stays "30".
QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

TfCalendar05::TfCalendar05()
    : TVoDialog(QStringLiteral("fCalendar05"), QStringLiteral("메모장"))
{
    pTitle->SetCaption(QStringLiteral("메모장"));
    pDayTitle = labelPanel(pClient, "pDayTitle", QStringLiteral("일자선택"));
    frmCalendar = new TfrmCalendar(pClient);
    pTimeTitle = labelPanel(pClient, "pTimeTitle", QStringLiteral("시간선택"));

    cbTime = new QComboBox(pClient);
    cbTime->setObjectName(QStringLiteral("cbTime"));
    for (int hour = 0; hour < 24; ++hour) {
        // The list shows a 12-hour clock while the item data keeps the hour from 0 to 23: hour 0
        // shows as "오전 12 시", hour 13 as "오후 1 시". Code that needs the hour has to read the data,
        // not the text.
        const int shown = hour % 12 == 0 ? 12 : hour % 12;
        cbTime->addItem(QStringLiteral("%1 %2 시").arg(hour < 12 ? QStringLiteral("오전") : QStringLiteral("오후")).arg(shown), hour);
    }
    cbMinute = new QComboBox(pClient);
    cbMinute->setObjectName(QStringLiteral("cbMinute"));
    // Gives six entries, 0 to 50 in steps of ten, again with the plain number as item data.
    for (int minute = 0; minute < 60; minute += 10)
        cbMinute->addItem(QStringLiteral("%1 분").arg(twoDigits(minute)), minute);
    for (QComboBox *combo : {cbTime, cbMinute})
        TcxCustomEditPopupWindowAccess::OnComboboxPropertiesPopup(combo);

    pMemoTitle = labelPanel(pClient, "pMemoTitle", QStringLiteral("내용"));
    pEdit = new TVoEditPanel(pClient);
    pEdit->setObjectName(QStringLiteral("pEdit"));
    edMemo = new QPlainTextEdit(pEdit);
    edMemo->setObjectName(QStringLiteral("edMemo"));
    edMemo->setFrameShape(QFrame::NoFrame);
    // pEditEditButtonClick reads this mode back and passes it to EditOnKeyboard.
    SetImeMode(edMemo, imSHanguel);
    btnMemo = new TVoButton(pEdit, QString(QChar(kGlyphKeyboard)));
    btnMemo->setObjectName(QStringLiteral("btnMemo"));
    pEdit->OnEditButtonClick = [this](TVoEditPanel *, QObject *) { pEditEditButtonClick(); };

    btnOk = new TVoButton(pBottom, QStringLiteral("인쇄"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->OnClick = [this](TVoButton *) { btnOkClick(); };
    btnClose = new TVoButton(pBottom, QStringLiteral("취소"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->OnClick = [this](TVoButton *) { CloseWith(mrCancel); };
    // Escape closes the dialog even while the memo box has the focus.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The context counts focus in the dialog and its child widgets, but not in another top-level
    // window.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] { CloseWith(mrCancel); });

    FieldsClear();
    FormRealign();
}

// Resets the global only when it points to this object, so destroying another instance leaves it
// alone. Without the reset ShowMemoPad would call exec on a freed dialog.
TfCalendar05::~TfCalendar05()
{
    if (fCalendar05 == this)
        fCalendar05 = nullptr;
}

void TfCalendar05::FirstShow()
{
    AFirstResize = false;
}

// Today's date is set after the calendar frame has been cleared, so that the clearing does not
// undo it. The dialog therefore opens on today at 12:00 with an empty memo.
void TfCalendar05::FieldsClear()
{
    frmCalendar->FieldsClear();
    setResult(mrCancel);
    edMemo->clear();
    // The search goes by item data, so 12 finds noon ("오후 12 시") and not midnight, which also
    // shows a 12.
    cbTime->setCurrentIndex(cbTime->findData(12));
    cbMinute->setCurrentIndex(cbMinute->findData(0));
    frmCalendar->SetData(ClockToday().toString(QStringLiteral("yyyy-MM-dd")));
}

// Joins the day text and the item data of both boxes: "오후 2 시" holds 14, so with "30 분" the day is
// followed by " 14:30". A blank day gives an empty string, which btnOkClick takes as "nothing
// chosen".
QString TfCalendar05::MemoDateText() const
{
    const QString day = frmCalendar->GetDate();
    if (day.trimmed().isEmpty())
        return QString();
    return day + u' ' + twoDigits(cbTime->currentData().toInt()) + u':' + twoDigits(cbMinute->currentData().toInt());
}

void TfCalendar05::btnOkClick()
{
    // The test stands before the guard, which works on the same flag; the other way round a click
    // would be stopped by its own mark.
    if (ARun)
        return;
    RunGuard guard(ARun);
    const QString memoDate = MemoDateText();
    // Returns before a printer object exists and leaves the dialog open, so the typed memo is kept
    // while the operator picks a day.
    if (memoDate.isEmpty()) {
        ShowMessage(QStringLiteral("선택된 날짜가 없습니다.\\n날짜를 선택해주시기 바랍니다."), 1, 0);
        return;
    }
    {
        // The printer object reports its own failures (no printer, no link, a failed write).
        TPrinterControl printer;
        // The inner block ends the printer object's life before the dialog closes. An empty memo
        // is passed on as well; only the day is checked.
        printer.MemoPrint(memoDate, edMemo->toPlainText());
    }
    // The dialog closes whether or not the memo came out of the printer.
    CloseWith(mrCancel);
}

// Edits a copy and writes it back only when EditOnKeyboard returns true. Otherwise the box is
// untouched, including its cursor and undo history, which setPlainText would reset.
void TfCalendar05::pEditEditButtonClick()
{
    QString text = edMemo->toPlainText();
    if (EditOnKeyboard(text, ImeMode(edMemo)))
        edMemo->setPlainText(text);
}

// Places everything in order of dependence: the calendar sets the left column, the right column
// starts from its edge, the form size follows from both, and the bottom buttons follow from the
// form width. Moving a block up would make it read sizes that are not set yet. The flag lets the
// layout run once per dialog.
void TfCalendar05::FormRealign()
{
    if (!AFirstRealign)
        return;
    AFirstRealign = false;
    const int textPoints = GetFontSize(13, 13, 15);
    setFont(TextFont(QStringLiteral("맑은 고딕"), textPoints));
    StyleTitleBand(pTitle, btnSysClose, kTitleColor, ScaleHeight(35));
    btnSysClose->SetHoverFontColor(kGlyphHover);

    pClient->SetPadding(QMargins(ScaleWidth(10), ScaleHeight(10), ScaleWidth(10), ScaleHeight(10)));
    pClient->SetBorderColor(0x464646);
    pBottom->SetPadding(QMargins(ScaleWidth(10), ScaleHeight(10), ScaleWidth(10), ScaleHeight(10)));
    pBottom->SetBorderColor(0x464646);
    // Reads the padding set just above. The buttons placed at the end are also ScaleHeight(40)
    // high, so they fill the space between top and bottom padding.
    pBottom->setFixedHeight(ScaleHeight(40) + pBottom->Padding().top() + pBottom->Padding().bottom());
    StyleDialogButton(btnOk, kPrintColor, textPoints, false);
    StyleDialogButton(btnClose, kCancelColor, textPoints, false);

    const QMargins cp = pClient->Padding();
    // Lays out the calendar before its frame size and the height of pedYear are used below.
    frmCalendar->FormRealign();
    styleLabelPanel(pDayTitle);
    pDayTitle->setGeometry(cp.left(), cp.top(), frmCalendar->GetFrameWidth(), TGrid::GetHeaderHeight());
    // QRect::bottom() is the last row inside the rectangle, so the next free row is one further:
    // top 10 and height 30 give bottom 39 and the calendar starts at 40. The same + 1 appears
    // after right() and bottom() throughout.
    frmCalendar->setGeometry(cp.left(), pDayTitle->geometry().bottom() + 1, frmCalendar->GetFrameWidth(),
                             frmCalendar->GetFrameHeight());

    const int hGap = ScaleWidth(gStyleConfig.PaddingH3), vGap = ScaleHeight(gStyleConfig.PaddingV2);
    const int right = pDayTitle->geometry().right() + 1 + hGap;
    const int rightWidth = ScaleWidth(kRightPartWidth);
    styleLabelPanel(pTimeTitle);
    pTimeTitle->setGeometry(right, cp.top(), rightWidth, TGrid::GetHeaderHeight());
    const int comboHeight = frmCalendar->pedYear->height();
    // The division drops a remainder, and cbMinute is placed from the right edge, so the odd pixel
    // widens the gap: width 300 and gap 5 give two boxes of 147 with 6 between them.
    const int comboWidth = (rightWidth - hGap) / 2;
    for (QComboBox *combo : {cbTime, cbMinute})
        combo->setFont(TextFont(QStringLiteral("맑은 고딕"), textPoints));
    cbTime->setGeometry(right, pTimeTitle->geometry().bottom() + 1 + vGap, comboWidth, comboHeight);
    cbMinute->setGeometry(right + rightWidth - comboWidth, cbTime->y(), comboWidth, comboHeight);
    styleLabelPanel(pMemoTitle);
    pMemoTitle->setGeometry(right, cbTime->geometry().bottom() + 1 + vGap, rightWidth, TGrid::GetHeaderHeight());

    const int memoTop = pMemoTitle->geometry().bottom() + 1 + vGap;
    // The height is what remains down to the calendar's lower edge, so both columns end on the
    // same row.
    pEdit->setGeometry(right, memoTop, rightWidth, frmCalendar->geometry().bottom() + 1 - memoTop);
    pEdit->SetNormalBorderColor(0xC9C9C9);
    pEdit->SetFocusBorderColor(0x5A5AFF);
    pEdit->SetBorderType(btRgn);
    pEdit->SetRadius(2);
    edMemo->setFont(TextFont(QStringLiteral("맑은 고딕"), textPoints));
    QPalette palette = edMemo->palette();
    palette.setColor(QPalette::Text, Qt::black);
    edMemo->setPalette(palette);
    btnMemo->setFont(IconFont(GetFontSize(20, 20, 22)));
    btnMemo->SetBorderType(btNone);
    // The background stays white in the up, down and hover states; only the glyph colour changes
    // under the pointer.
    for (auto set : {&TVoButton::SetUpColor, &TVoButton::SetDownColor, &TVoButton::SetHoverColor})
        (btnMemo->*set)(clWhite);
    btnMemo->SetUpFontColor(kGlyphColor);
    btnMemo->SetDownFontColor(kGlyphColor);
    btnMemo->SetHoverFontColor(kGlyphHover);
    btnMemo->SetHoverCaption(btnMemo->UpCaption());
    btnMemo->SetDownCaption(btnMemo->UpCaption());
    const int glyph = ScaleHeight(35);
    // Uses the width pEdit got above. The button starts at width - glyph - 2 and the memo box ends
    // at width - glyph - 6, which leaves 4 pixels between them.
    btnMemo->setGeometry(pEdit->width() - glyph - 2, 2, glyph, glyph);
    edMemo->setGeometry(4, 4, pEdit->width() - glyph - 10, pEdit->height() - 8);

    const int formWidth = pTimeTitle->geometry().right() + 1 + cp.right();
    // frmCalendar->y() counts from the top of pClient and so already holds the top padding and the
    // day title.
    const int formHeight = frmCalendar->height() + pTitle->height() + frmCalendar->y() + cp.bottom() + pBottom->height();
    // The size has to be fixed before the buttons are placed, because btnClose is measured back
    // from width() and btnOk from btnClose. Centring comes last, when the size is final.
    setFixedSize(formWidth, formHeight);
    LayoutFrame(pTitle->height(), pBottom->height());
    const QMargins bp = pBottom->Padding();
    const int w = ScaleWidth(125), h = ScaleHeight(40);
    btnClose->setGeometry(width() - bp.right() - w, bp.top(), w, h);
    btnOk->setGeometry(btnClose->x() - gStyleConfig.ButtonGap - w, bp.top(), w, h);
    CentreOverReference(this);
}

// exec returns only after the dialog has closed, and the pointer is not used after that, since the
// dialog frees itself.
void ShowMemoPad()
{
    if (!fCalendar05)
        fCalendar05 = new TfCalendar05;
    fCalendar05->exec();
}
