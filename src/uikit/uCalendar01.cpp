/*
 * Lets the user pick one date, leaving the selection itself to a calendar frame. SetData loads the
 * frame, GetDate reads it back, and CanAccept refuses while the date is blank. FormRealign lays
 * out the frame first, because the window is then sized from the frame's width and height.
 */
#include "uCalendar01.h"

#include "uCalendarFrame.h"
#include "uScreenMetrics.h"
#include "uVoShapePanel.h"

TfCalendar01 *fCalendar01 = nullptr;

TfCalendar01::TfCalendar01()
    : TCalendarDialog(QStringLiteral("fCalendar01"), QStringLiteral("달력"))
{
    frmCalendar = new TfrmCalendar(pClient);
    FormRealign();
    pTitle->SetCaption(TodayTitle());
    frmCalendar->FieldsClear();
}

TfCalendar01::~TfCalendar01()
{
    if (fCalendar01 == this)
        fCalendar01 = nullptr;
}

void TfCalendar01::SetData(const QString &AValue)
{
    frmCalendar->SetData(AValue);
    FormRealign();
}

QString TfCalendar01::GetDate() const
{
    return frmCalendar->GetDate();
}

bool TfCalendar01::CanAccept()
{
    if (GetDate().trimmed().isEmpty())
        return Refuse(QStringLiteral("선택된 날짜가 없습니다.\\n날짜를 선택해주시기 바랍니다."));
    return true;
}

void TfCalendar01::FormRealign()
{
    StyleFrame(0);
    frmCalendar->FormRealign();
    frmCalendar->move(pClient->Padding().left(), pClient->Padding().top());
    FinishLayout(frmCalendar->GetFrameWidth(), frmCalendar->GetFrameHeight());
}
