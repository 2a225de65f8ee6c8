#pragma once

#include "uImeMode.h"
#include "uVoDialog.h"

class QLineEdit;
class QPlainTextEdit;
class TVoEditPanel;
class TVoStaticText;

// One line of text under the caller's title; Enter or "적용" accepts. The keyboard button opens
// the on-screen keyboard with the field's text.
class TfInputBox : public TVoDialog
{
    Q_OBJECT
public:
    TfInputBox();
    ~TfInputBox() override;
    void SetData(const QString &ATitle, const QString &AText, TImeMode imeMode);

    TVoEditPanel *pEdit;
    QLineEdit *edInputText;
    TVoButton *btnKeyboard;
    TVoButton *btnOk;
    TVoButton *btnClose;

protected:
    TfInputBox(const QString &formName, const QString &title, const QString &okCaption, bool password);
    void FirstShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    virtual void btnOkClick() { CloseWith(mrOkValue()); }
    static int mrOkValue();
    void FormRealign(int editTop);

private:
    void openKeyboard();
    bool m_password;
};

// A password, typed hidden; "확인" refuses a blank entry, Enter accepts whatever is typed.
class TfPwdInputBox : public TfInputBox
{
    Q_OBJECT
public:
    TfPwdInputBox();
    ~TfPwdInputBox() override;

    TVoStaticText *lblComment01;
    TVoStaticText *lblComment02;

protected:
    void btnOkClick() override;
};

// Several lines in a fixed-pitch font, the box as wide as the given number of characters;
// Enter starts a new line and only "적용" accepts.
class TfMemoBox : public TVoDialog
{
    Q_OBJECT
public:
    TfMemoBox();
    ~TfMemoBox() override;
    void SetData(const QString &ATitle, const QString &AText, TImeMode imeMode, int AColumnSize);

    TVoEditPanel *pEdit;
    QPlainTextEdit *edMemo;
    TVoButton *btnKeyboard;
    TVoButton *btnOk;
    TVoButton *btnClose;

private:
    void FormRealign();
    int AMaxColumnSize = 100;
};

extern TfInputBox *fInputBox;
extern TfPwdInputBox *fPwdInputBox;
extern TfMemoBox *fMemoBox;
