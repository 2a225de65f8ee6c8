#pragma once

#include <QString>

#include <exception>

// How the shared routines reach the alert, confirm and busy boxes. The UI kit installs the
// real dialogs; without one (tests, the console) nothing is shown and confirms answer cancel.
class TMessagePresenter
{
public:
    virtual ~TMessagePresenter() = default;
    virtual void ShowAlert(const QString &text, int style, int autoCloseMs) = 0;
    virtual int ShowConfirm(const QString &text) = 0; // a TModalResult value
    virtual void ShowBusy(const QString &text) = 0;   // blank keeps the shown text
    virtual void CloseBusy() = 0;
};

// The presenter stays owned by the caller; nullptr removes it.
void InstallMessagePresenter(TMessagePresenter *presenter);
TMessagePresenter *MessagePresenter();

// Results of a modal dialog.
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

void ShowMessage(const QString &text, int style = 0, int autoCloseMs = 0);
int ShowMsgBox(const QString &text);
void ShowIngBox(const QString &text);
void CloseIngBox();
void ShowErrorCode(int code, const QString &unit, const QString &routine, int autoCloseMs, const std::exception &e);
void ShowCodeMessage(int code, int style = 1, int autoCloseMs = 0);
void ShowErrorMessage(const QString &text, const QString &unit, const QString &routine, int autoCloseMs,
                      const std::exception &e);
void ShowErrorCodeMessage(int code, const QString &unit, const QString &routine, int autoCloseMs,
                          const QString &logText);
