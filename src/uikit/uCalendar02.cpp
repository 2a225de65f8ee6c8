/*
 * Lets the user choose a period on two calendar frames side by side. SetData loads both frames,
 * the getters read them back, and CanAccept refuses a missing date or a reversed period.
 * EditPeriodOnCalendar wraps the whole exchange for a pair of edit boxes, sharing the one dialog
 * held in fCalendar02.
 */
#include "uCalendar02.h"

#include "foundation/uMessageBoxes.h"
#include "uCalendarFrame.h"
#include "uCss.h"
#include "uScreenMetrics.h"
#include "uUiFonts.h"
#include "uVoShapePanel.h"

#include <QLineEdit>

TfCalendar02 *fCalendar02 = nullptr;

namespace {

TVoShapePanel *dayTitle(QWidget *parent, const QString &caption)
{
    auto *title = new TVoShapePanel(parent);
    title->SetCaption(caption);
    return title;
}

void styleDayTitle(TVoShapePanel *title)
{
    title->setFont(TextFont(QStringLiteral("맑은 고딕"), GetFontSize(13, 13, 15), true));
    title->SetColor(0xBE774B);
    title->SetFontColor(0xFFFFFF);
    title->SetBorderType(btNone);
}

} // namespace

TfCalendar02::TfCalendar02()
    : TCalendarDialog(QStringLiteral("fCalendar02"), QStringLiteral("기간선택"))
{
    pStartDayTitle = dayTitle(pClient, QStringLiteral("시작일"));
    pEndDayTitle = dayTitle(pClient, QStringLiteral("종료일"));
    frmCalendar1 = new TfrmCalendar(pClient);
    frmCalendar2 = new TfrmCalendar(pClient);
    FormRealign();
    pTitle->SetCaption(TodayTitle());
    frmCalendar1->FieldsClear();
    frmCalendar2->FieldsClear();
}

TfCalendar02::~TfCalendar02()
{
    if (fCalendar02 == this)
        fCalendar02 = nullptr;
}

void TfCalendar02::SetData(const QString &AStartDate, const QString &AEndDate)
{
    frmCalendar1->SetData(AStartDate);
    frmCalendar2->SetData(AEndDate);
    FormRealign();
}

QString TfCalendar02::GetStartDate() const { return frmCalendar1->GetDate(); }
QString TfCalendar02::GetEndDate() const { return frmCalendar2->GetDate(); }

bool TfCalendar02::CanAccept()
{
    // Missing dates are ruled out before the comparison below: an empty start would pass it, and
    // an empty end would be reported as a reversed period.
    if (GetStartDate().trimmed().isEmpty())
        return Refuse(QStringLiteral("선택된 시작일이 없습니다.\\n시작일을 선택해주시기 바랍니다."));
    if (GetEndDate().trimmed().isEmpty())
        return Refuse(QStringLiteral("선택된 종료일이 없습니다.\\n종료일을 선택해주시기 바랍니다."));
    // Comparing the texts gives date order because year, month and day have fixed widths:
    // "2024-09-30" sorts before "2024-10-01". Equal dates pass, so a period of one day is allowed.
    if (GetEndDate() < GetStartDate())
        return Refuse(QStringLiteral("시작일이 종료일보다 큽니다.\\n시작일과 종료일을 정확하게 선택해주시기 바랍니다."));
    return true;
}

void TfCalendar02::FormRealign()
{
    StyleFrame(0);
    frmCalendar1->FormRealign();
    frmCalendar2->FormRealign();
    const int left = pClient->Padding().left(), top = ScaleHeight(5);
    const int titleHeight = TGrid::GetHeaderHeight();
    styleDayTitle(pStartDayTitle);
    styleDayTitle(pEndDayTitle);
    pStartDayTitle->setGeometry(left, top, frmCalendar1->GetFrameWidth(), titleHeight);
    pEndDayTitle->setGeometry(left + frmCalendar1->GetFrameWidth() + ScaleWidth(10), top, frmCalendar2->GetFrameWidth(), titleHeight);
    frmCalendar1->move(pStartDayTitle->x(), top + titleHeight);
    frmCalendar2->move(pEndDayTitle->x(), top + titleHeight);
    const int contentWidth = pEndDayTitle->x() + frmCalendar2->GetFrameWidth() - left;
    // Both sizes are measured from the inner edge of the padding, which is why left and the top
    // padding are subtracted.
    FinishLayout(contentWidth, frmCalendar1->GetFrameHeight() + top + titleHeight - pClient->Padding().top());
}

bool EditPeriodOnCalendar(QLineEdit *from, QLineEdit *to)
{
    // The dialog is created on first use and kept for later calls; its destructor resets the
    // global, so a destroyed one is created again here.
    if (!fCalendar02)
        fCalendar02 = new TfCalendar02;
    TfCalendar02 *calendar = fCalendar02;
    calendar->SetData(from->text(), to->text());
    QString start, end;
    // The callback copies both dates into locals, and the boxes are written only once the result
    // is known to be mrOk.
    if (calendar->ExecAndRead([&] {
            start = calendar->GetStartDate();
            end = calendar->GetEndDate();
        })
        != mrOk)
        return false;
    from->setText(start);
    to->setText(end);
    return true;
}
