#pragma once

#include "uikit/uVoDialog.h"

class QLineEdit;
class TfKeyPad;
class TVoEditPanel;

// "숫자입력" for a garment line: a number typed on the pad or the keyboard, and what it means:
// the line's quantity under one tag number, or that many further copies each with a tag of its own.
class TfGoodCountInputKeyboard : public TVoDialog
{
    Q_OBJECT
public:
    TfGoodCountInputKeyboard();
    ~TfGoodCountInputKeyboard() override;

    void SetData(const QString &ANumber);
    // The box as a whole number; 0 when empty, fractional or too large.
    int GetInputData() const;
    // 0 quantity change, 1 repeat add.
    int GetTagDiv() const { return ATagDiv; }

    TVoEditPanel *pInput;
    QLineEdit *edInput;
    TfKeyPad *fNumPad;
    TVoButton *btnCountChange; // "수량변경\n(단일택번호)"
    TVoButton *btnRepeatAdd;   // "반복추가\n(개별택번호)"

protected:
    void FirstShow() override;
    void PlaceFrame() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CloseWithTagDiv(int tagDiv);
    void FormRealign();

    int ATagDiv = 0;
};

extern TfGoodCountInputKeyboard *fGoodCountInputKeyboard;

// Opens the quantity input on the line's quantity; on mrOk `count` is the typed number and
// `tagDiv` 0 (change the quantity) or 1 (add that many copies).
int ShowGoodCountInput(const QString &number, int &count, int &tagDiv);
