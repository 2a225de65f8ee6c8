/*
 * Passes alerts, confirmations and busy boxes to the installed presenter and does nothing visible
 * without one. Alerts and confirmations first close the busy box. The error variants show the user
 * one text through ShowMessage and then write the detail to the log under the caller's unit and
 * routine.
 */
#include "uMessageBoxes.h"

#include "uErrorCode.h"
#include "uLog.h"
#include "uTolviaError.h"

#include <atomic>

namespace {

std::atomic<TMessagePresenter *> gPresenter{nullptr};

QString codeText(int code)
{
    // A failed lookup yields the exception's text instead of throwing, so the callers still show a
    // message and still write their log line.
    try {
        return gCodes.GetCodeName(code);
    } catch (const std::exception &e) {
        return exceptionMessage(e);
    }
}

} // namespace

void InstallMessagePresenter(TMessagePresenter *presenter)
{
    // Swaps only the pointer; a call already under way goes on with the presenter it loaded.
    gPresenter = presenter;
}

TMessagePresenter *MessagePresenter()
{
    return gPresenter;
}

void ShowMessage(const QString &text, int style, int autoCloseMs)
{
    try {
        CloseIngBox();
        // Loaded once into a local, so the null test and the call use the same pointer even if
        // another is installed in between.
        if (TMessagePresenter *presenter = gPresenter)
            presenter->ShowAlert(text, style, autoCloseMs);
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), QStringLiteral("uFunciton"), QStringLiteral("ShowMessage"));
    }
}

int ShowMsgBox(const QString &text)
{
    try {
        CloseIngBox();
        if (TMessagePresenter *presenter = gPresenter)
            return presenter->ShowConfirm(text);
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), QStringLiteral("uFunciton"), QStringLiteral("ShowMsgBox"));
    }
    // Reached without a presenter or after an exception, so a question that could not be asked
    // counts as declined.
    return mrCancel;
}

void ShowIngBox(const QString &text)
{
    try {
        if (TMessagePresenter *presenter = gPresenter) {
            QString shown = text;
            // Written backslash-n pairs become real line breaks here; ShowMessage and ShowMsgBox
            // pass their text on unchanged.
            shown.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
            presenter->ShowBusy(shown);
        }
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), QStringLiteral("uFunciton"), QStringLiteral("ShowIngBox"));
    }
}

void CloseIngBox()
{
    try {
        if (TMessagePresenter *presenter = gPresenter)
            presenter->CloseBusy();
    } catch (...) {
    }
}

void ShowErrorCode(int code, const QString &unit, const QString &routine, int autoCloseMs, const std::exception &e)
{
    ShowMessage(codeText(code), 1, autoCloseMs);
    WriteLog(exceptionMessage(e), unit, routine);
}

void ShowCodeMessage(int code, int style, int autoCloseMs)
{
    ShowMessage(codeText(code), style, autoCloseMs);
}

void ShowErrorMessage(const QString &text, const QString &unit, const QString &routine, int autoCloseMs,
                      const std::exception &e)
{
    ShowMessage(text, 1, autoCloseMs);
    WriteLog(exceptionMessage(e), unit, routine);
}

void ShowErrorCodeMessage(int code, const QString &unit, const QString &routine, int autoCloseMs,
                          const QString &logText)
{
    ShowMessage(codeText(code), 1, autoCloseMs);
    WriteLog(logText, unit, routine);
}
