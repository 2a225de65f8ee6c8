#pragma once

#include "uImeMode.h"
#include "uVoDialog.h"

class QComboBox;
class QLineEdit;
class THangulComposer;
class TfKeyPad;
class TVoEditPanel;

// The modal on-screen keyboard: a large edit, mode keys for Hangul, upper and lower case
// letters and special characters, a number pad, eight hot-key texts in four tabs, and space,
// enter and close. Presses on the letter, Hangul and number pads are taken before any widget
// sees them, so the edit keeps the focus and the syllable being composed stays whole.
class TfKeyboard : public TVoDialog
{
    Q_OBJECT
public:
    TfKeyboard();
    ~TfKeyboard() override;

    void SetData(const QString &AText, TImeMode imeMode, bool ACustomerSearch);
    // The value of the chosen search kind (0 "통합검색" .. 6 "접수번호검색").
    int SearchDiv() const;
    THangulComposer *Composer() const { return m_composer; }

    TVoShapePanel *pTop;
    TVoEditPanel *pInputText;
    QLineEdit *edInputText;
    QComboBox *cbSearchDiv;
    TVoButton *btnClear;
    TVoButton *btnHan, *btnAlphaU, *btnAlphaL, *btnSpecial;
    TVoButton *btnTab1, *btnTab2, *btnTab3, *btnTab4;
    TfKeyPad *fHotKeyPad, *fNumPad, *fAlphaLPad, *fAlphaUPad, *fHanCPad, *fHanVPad, *fSpecialPad;
    TVoButton *btnSpace, *btnOk, *btnCancel;

protected:
    void FirstShow() override;
    void PlaceFrame() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormRealign();
    void ShowKeyPad();
    void HotKeyChange();
    void btnOkClick();
    bool padEvent(QWidget *receiver, QEvent *event);

    bool bMouseDown = false;
    THangulComposer *m_composer;
};

extern TfKeyboard *fKeyboard;

// Shows the on-screen keyboard (created when there is none) with the text; true with the new
// text when accepted, the text untouched otherwise. Its box stops at `maxLength` characters: a
// key past it types nothing (a text it opens with that is longer keeps its length).
bool EditOnKeyboard(QString &text, TImeMode mode, bool masked = false, int maxLength = kUnlimitedText);
