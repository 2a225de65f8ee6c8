#pragma once

#include "uikit/uVoDialog.h"

class QComboBox;
class QPlainTextEdit;
class TfrmCalendar;
class TVoEditPanel;

// The memo pad: the operator picks a day, an hour and a minute, types a short text and prints
// it on the receipt printer. Nothing is stored; the memo exists only on paper. Every opening
// starts fresh, because the dialog frees itself when it closes.
class TfCalendar05 : public TVoDialog
{
    Q_OBJECT
public:
    TfCalendar05();
    ~TfCalendar05() override;

    // "yyyy-mm-dd hh:nn" of the chosen day, hour and minute; empty when no day is chosen.
    QString MemoDateText() const;

    TVoShapePanel *pDayTitle;
    TfrmCalendar *frmCalendar;
    TVoShapePanel *pTimeTitle;
    QComboBox *cbTime;
    QComboBox *cbMinute;
    TVoShapePanel *pMemoTitle;
    TVoEditPanel *pEdit;
    QPlainTextEdit *edMemo;
    TVoButton *btnMemo;
    TVoButton *btnOk;
    TVoButton *btnClose;

    // While the print runs, a second tap on "인쇄" does nothing.
    bool Running() const { return ARun; }

protected:
    void FirstShow() override;

private:
    void FieldsClear();
    void FormRealign();
    void btnOkClick();
    void pEditEditButtonClick();

    bool ARun = false;
    bool AFirstResize = true;
    bool AFirstRealign = true;
};

extern TfCalendar05 *fCalendar05;

// What the home screen's quick button and the main menu do: open the memo pad when none is open.
void ShowMemoPad();
