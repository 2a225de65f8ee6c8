#pragma once

#include "uCalendarDialog.h"

// A period: a start and an end date side by side, start not after end.
class TfCalendar02 : public TCalendarDialog
{
    Q_OBJECT
public:
    TfCalendar02();
    ~TfCalendar02() override;
    void SetData(const QString &AStartDate, const QString &AEndDate);
    QString GetStartDate() const;
    QString GetEndDate() const;

    TVoShapePanel *pStartDayTitle, *pEndDayTitle;
    TfrmCalendar *frmCalendar1, *frmCalendar2;

protected:
    bool CanAccept() override;

private:
    void FormRealign();
};

extern TfCalendar02 *fCalendar02;

class QLineEdit;
// The period dialog on the dates of the two boxes: on mrOk they take the chosen start and end
// (true), otherwise they stay as they were.
bool EditPeriodOnCalendar(QLineEdit *from, QLineEdit *to);
