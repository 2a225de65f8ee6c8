/*
 * Collects a delivery date, an hour, a minute in steps of ten and an optional memo. The
 * constructor presets today at 12:00; SetData then overrides whatever it can read from a stored
 * text and decides whether the memo is shown. The combo boxes keep the plain numbers as item data,
 * which SetData searches and GetDate formats, so the visible labels can change without affecting
 * the result. FormRealign places the time and memo column to the right of the calendar and applies
 * the memo's visibility.
 */
#include "uCalendar03.h"

#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "uCalendarFrame.h"
#include "uCss.h"
#include "uCellKeyboard.h"
#include "uScreenMetrics.h"
#include "uUiFonts.h"
#include "uVoButton.h"
#include "uVoEditPanel.h"
#include "uVoShapePanel.h"

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>

TfCalendar03 *fCalendar03 = nullptr;

namespace {

TVoShapePanel *sectionTitle(QWidget *parent, const QString &caption)
{
    auto *title = new TVoShapePanel(parent);
    title->SetCaption(caption);
    title->SetColor(0xBE774B);
    title->SetFontColor(0xFFFFFF);
    title->SetBorderType(btNone);
    return title;
}

} // namespace

TfCalendar03::TfCalendar03()
    : TCalendarDialog(QStringLiteral("fCalendar03"), QStringLiteral("배달 요청"))
{
    pTitle->SetCaption(QStringLiteral("배달 요청"));
    pDayTitle = sectionTitle(pClient, QStringLiteral("일자선택"));
    pTimeTitle = sectionTitle(pClient, QStringLiteral("시간선택"));
    pMemoTitle = sectionTitle(pClient, QStringLiteral("요청사항"));
    frmCalendar = new TfrmCalendar(pClient);
    epTime = new TVoEditPanel(pClient);
    cbTime = new QComboBox(epTime);
    // The label uses the 12-hour clock while the item data keeps 0 to 23: hour 0 reads "오전 12 시",
    // 12 reads "오후 12 시" and 13 reads "오후 1 시".
    for (int hour = 0; hour < 24; ++hour)
        cbTime->addItem(QStringLiteral("%1 %2 시").arg(hour < 12 ? "오전" : "오후").arg(hour % 12 == 0 ? 12 : hour % 12), hour);
    epMinute = new TVoEditPanel(pClient);
    cbMinute = new QComboBox(epMinute);
    for (int minute = 0; minute < 60; minute += 10)
        cbMinute->addItem(QStringLiteral("%1 분").arg(minute, 2, 10, QLatin1Char('0')), minute);
    pEdit = new TVoEditPanel(pClient);
    edMemo = new QPlainTextEdit(pEdit);
    edMemo->setFrameShape(QFrame::NoFrame);
    btnMemo = new TVoButton(pEdit, QString(QChar(kGlyphKeyboard)));
    btnMemo->setObjectName(QStringLiteral("btnMemo"));
    pEdit->OnEditButtonClick = [this](TVoEditPanel *, QObject *) {
        EditMemoOnKeyboard(edMemo, ImeMode(edMemo));
    };

    frmCalendar->FieldsClear();
    setResult(mrCancel);
    edMemo->clear();
    // Finds the item by its data, not its position, so the preset stays at noon if the list is
    // rearranged.
    cbTime->setCurrentIndex(cbTime->findData(12));
    cbMinute->setCurrentIndex(cbMinute->findData(0));
    frmCalendar->SetData(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    FormRealign();
}

TfCalendar03::~TfCalendar03()
{
    if (fCalendar03 == this)
        fCalendar03 = nullptr;
}

void TfCalendar03::SetData(const QString &AChoiceDate, const QString &AComment, bool ShowMemo)
{
    // Stored first, because FormRealign at the end uses it to show or hide the memo.
    AShowMemo = ShowMemo;
    if (!AChoiceDate.trimmed().isEmpty()) {
        // Each step stands on its own: what was set before a failing step stays.
        // The forms the shop's data holds: a stored time with or without seconds and milliseconds,
        // or a date alone (midnight).
        QDateTime when;
        // fromString needs the whole text to match the format, so a time with seconds fails the
        // first entry and is caught by the second. A date alone gives midnight, which selects hour
        // 0.
        for (const QString &format : {QStringLiteral("yyyy-MM-dd hh:mm"), QStringLiteral("yyyy-MM-dd hh:mm:ss"),
                                      QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"), QStringLiteral("yyyy-MM-dd")}) {
            when = QDateTime::fromString(AChoiceDate.trimmed(), format);
            if (when.isValid())
                break;
        }
        // A text that fits none of the formats leaves the date and time as they were.
        if (when.isValid()) {
            frmCalendar->SetData(when.date().toString(QStringLiteral("yyyy-MM-dd")));
            const int hour = cbTime->findData(when.time().hour());
            if (hour >= 0) {
                cbTime->setCurrentIndex(hour);
                // Only multiples of ten have an item. For 14:35 the hour becomes 14, and the
                // minute box keeps its previous choice.
                const int minute = cbMinute->findData(when.time().minute());
                if (minute >= 0)
                    cbMinute->setCurrentIndex(minute);
            }
        }
    }
    // The memo is replaced even when no date was given, so an empty comment clears it.
    edMemo->setPlainText(AComment);
    FormRealign();
}

QString TfCalendar03::GetDate() const
{
    // Gives a form that SetData can read back, such as "2024-05-03 14:00", with hour and minute
    // padded to two digits.
    return frmCalendar->GetDate() + QStringLiteral(" %1:%2")
                                        .arg(cbTime->currentData().toInt(), 2, 10, QLatin1Char('0'))
                                        .arg(cbMinute->currentData().toInt(), 2, 10, QLatin1Char('0'));
}

QString TfCalendar03::GetComment() const
{
    return edMemo->toPlainText();
}

bool TfCalendar03::CanAccept()
{
    // Asks the frame and not this class's GetDate, which appends the time and so is never blank.
    if (frmCalendar->GetDate().trimmed().isEmpty())
        return Refuse(QStringLiteral("선택된 날짜가 없습니다.\\n날짜를 선택해주시기 바랍니다."));
    return true;
}

void TfCalendar03::FormRealign()
{
    StyleFrame(ScaleHeight(5));
    const int font = GetFontSize(13, 13, 15);
    for (TVoShapePanel *title : {pDayTitle, pTimeTitle, pMemoTitle})
        title->setFont(TextFont(QStringLiteral("맑은 고딕"), font, true));
    frmCalendar->FormRealign();
    const QMargins cp = pClient->Padding();
    const int titleHeight = TGrid::GetHeaderHeight();
    pDayTitle->setGeometry(cp.left(), cp.top(), frmCalendar->GetFrameWidth(), titleHeight);
    frmCalendar->move(cp.left(), cp.top() + titleHeight);
    const int x = pDayTitle->x() + pDayTitle->width() + ScaleWidth(gStyleConfig.PaddingH2);
    const int v = ScaleHeight(gStyleConfig.PaddingV2);
    pTimeTitle->setGeometry(x, cp.top(), ScaleWidth(182), titleHeight);
    // Read after the frame's own FormRealign, so the combo boxes match the year box at its current
    // size.
    const int comboHeight = frmCalendar->pedYear->height();
    epTime->setGeometry(x, pTimeTitle->y() + titleHeight + v, ScaleWidth(99), comboHeight);
    // Aligned to the right end of the time title: with widths of 182, 99 and 80 the gap between
    // the two boxes is 3 at design size.
    epMinute->setGeometry(pTimeTitle->x() + pTimeTitle->width() - ScaleWidth(80), epTime->y(), ScaleWidth(80), comboHeight);
    for (TVoEditPanel *panel : {epTime, epMinute, pEdit}) {
        panel->SetNormalBorderColor(0xC9C9C9);
        panel->SetFocusBorderColor(0x5A5AFF);
        panel->SetBorderType(btRgn);
        panel->SetRadius(2);
    }
    cbTime->setFont(TextFont(QStringLiteral("맑은 고딕"), font));
    cbMinute->setFont(TextFont(QStringLiteral("맑은 고딕"), font));
    cbTime->setGeometry(2, 2, epTime->width() - 4, comboHeight - 4);
    cbMinute->setGeometry(2, 2, epMinute->width() - 4, comboHeight - 4);
    pMemoTitle->setGeometry(x, epTime->y() + comboHeight + v, ScaleWidth(182), titleHeight);
    const int editTop = pMemoTitle->y() + titleHeight + v;
    // The memo stretches down to the lower edge of the calendar but is at least 40 high, even if
    // that takes it past the edge.
    pEdit->setGeometry(x, editTop, ScaleWidth(182), std::max(40, frmCalendar->y() + frmCalendar->GetFrameHeight() - editTop));
    edMemo->setFont(TextFont(QStringLiteral("맑은 고딕"), font));
    btnMemo->setFont(IconFont(GetFontSize(20, 20, 22)));
    btnMemo->SetUpFontColor(0xFFAE48);
    btnMemo->SetBorderType(btNone);
    btnMemo->SetUpColor(0xFFFFFF);
    btnMemo->SetHoverColor(0xFFFFFF);
    btnMemo->SetDownColor(0xFFFFFF);
    btnMemo->setGeometry(pEdit->width() - 34, 2, 32, 32);
    // The 38 is made up of 2 at the left, 34 for the button with its right margin, and a gap of 2
    // between them.
    edMemo->setGeometry(2, 2, pEdit->width() - 38, pEdit->height() - 4);
    // The memo parts are placed even when hidden, and GetComment still returns their text. The
    // casts give the list a single element type, which the braced loop needs.
    for (QWidget *memoPart : {static_cast<QWidget *>(pMemoTitle), static_cast<QWidget *>(pEdit)})
        memoPart->setVisible(AShowMemo);
    // The width ends at the time title, which is as wide as the memo column, so hiding the memo
    // does not change the window size.
    const int contentWidth = pTimeTitle->x() + pTimeTitle->width() - cp.left();
    FinishLayout(contentWidth, frmCalendar->y() + frmCalendar->GetFrameHeight() - cp.top());
}
