#pragma once

#include "uVoDialog.h"

class TfrmCalendar;

// The shared look of the three date dialogs: title, "선택" and "취소" aligned to the right of
// the bottom bar.
class TCalendarDialog : public TVoDialog
{
    Q_OBJECT
public:
    TCalendarDialog(const QString &formName, const QString &caption);

    TVoButton *btnOk;
    TVoButton *btnClose;

protected:
    // Checks the choice; a refusal shows its message and keeps the dialog open.
    virtual bool CanAccept() = 0;
    void StyleFrame(int clientTopPadding);
    // "Today yyyy.mm.dd (요일)"
    static QString TodayTitle();
    // Sizes the form around a content of the given size and places the bar's buttons.
    void FinishLayout(int contentWidth, int contentHeight);
    // Refuses with the message in the error style, without automatic close.
    static bool Refuse(const QString &message);
};
