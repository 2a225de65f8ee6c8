#pragma once

#include "foundation/uParams.h"
#include "uikit/uVoDialog.h"

#include <QList>
#include <QString>

class QKeyEvent;
class TVoButton;

// "인쇄유형 선택" of "선택인쇄" ("fChoicePrintType"): the reception slips themselves (0,
// "접수증\n인쇄") or only the goods list (1, "상품리스트만\n인쇄"). A choice closes the dialog
// with mrOk; the close glyph with mrCancel; Esc does nothing. The dialog prints nothing itself
// and frees itself once closed, so each print asks a fresh one whose choice starts at 0.
class TfChoicePrintType : public TVoDialog
{
    Q_OBJECT
public:
    TfChoicePrintType();

    int GetPrintType() const { return APrintType; }
    // Shows the dialog modally; the kind chosen, -1 when it was closed without one.
    static int Ask(TfChoicePrintType *dialog);
    QList<TVoButton *> Buttons() const { return m_buttons; }

    TVoButton *btnOk = nullptr;
    TVoButton *btnClose = nullptr;

protected:
    // One choice button, left to right in the order given: its name, its two-line caption, its
    // face colour; pressing it chooses its position.
    struct TChoice
    {
        const char *Name;
        QString Caption;
        TColor Face;
    };
    TfChoicePrintType(const QString &formName, const QList<TChoice> &choices);

    void FirstShow() override;
    void PlaceFrame() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormRealign();

    QList<TVoButton *> m_buttons;
    int APrintType = 0;
    bool AFirstAlign = true;
};

// Asks "선택인쇄"'s kind; -1 when the dialog was closed without a choice.
int ChooseChoicePrintType();
