#pragma once

#include "uVoDialog.h"

class QLineEdit;
class TfKeyPad;
class TVoEditPanel;

// The modal number entry: one right-aligned edit and the 3 x 4 number pad. The edit admits only
// digits, the decimal point and a few control characters; the caller converts the text.
class TfNumberKeyboard : public TVoDialog
{
    Q_OBJECT
public:
    TfNumberKeyboard();
    ~TfNumberKeyboard() override;

    void SetCaption(const QString &ACaption);
    void SetData(const QString &ANumber);
    QString Text() const;
    // Whether the edit admits a typed character.
    static bool CharAllowed(QChar c);

    TVoEditPanel *pInput;
    QLineEdit *edInput;
    TfKeyPad *fNumPad;
    TVoButton *btnOk;
    TVoButton *btnClose;

protected:
    void FirstShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormRealign();
};

extern TfNumberKeyboard *fNumberKeyboard;

// Shows the number keyboard (created when there is none) with the text; true with the typed
// input when accepted, the text untouched otherwise.
bool EditOnNumberKeyboard(QString &text);
