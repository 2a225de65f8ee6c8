#pragma once

#include "uCalendarDialog.h"

class QComboBox;
class QPlainTextEdit;
class TVoEditPanel;

// A date, an hour and a minute, and optionally a memo ("배달 요청"); returns
// "yyyy-mm-dd hh:nn".
class TfCalendar03 : public TCalendarDialog
{
    Q_OBJECT
public:
    TfCalendar03();
    ~TfCalendar03() override;
    void SetData(const QString &AChoiceDate, const QString &AComment, bool ShowMemo);
    QString GetDate() const;
    QString GetComment() const;

    TVoShapePanel *pDayTitle, *pTimeTitle, *pMemoTitle;
    TfrmCalendar *frmCalendar;
    TVoEditPanel *epTime, *epMinute, *pEdit;
    QComboBox *cbTime, *cbMinute;
    QPlainTextEdit *edMemo;
    TVoButton *btnMemo;

protected:
    bool CanAccept() override;

private:
    void FormRealign();
    bool AShowMemo = false;
};

extern TfCalendar03 *fCalendar03;
