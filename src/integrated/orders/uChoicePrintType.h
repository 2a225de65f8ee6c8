#pragma once

#include "uikit/uVoDialog.h"

#include <QList>
#include <QStringList>

class TVoButton;

// The print kinds of the shop-wide screens: "선택인쇄" asks between reception slips (0) and the
// goods list (1), "조회인쇄" between the customer-name order (0), the tag order (1) and the goods
// list (2). The answer is cancel unless a kind is pressed.
class TfChoicePrintType : public TVoDialog
{
    Q_OBJECT
public:
    TfChoicePrintType(const QString &formName, const QStringList &captions);

    int GetPrintType() const { return APrintType; }
    QList<TVoButton *> Buttons() const { return m_buttons; }

protected:
    void FirstShow() override;
    void PlaceFrame() override;

private:
    void FormRealign();

    QList<TVoButton *> m_buttons;
    int APrintType = 0;
};

// The dialog of "선택인쇄" ("fChoicePrintType") or "조회인쇄" ("fChoicePrintType02"), made on first
// use and kept; the chosen kind, -1 when cancelled.
int ChooseChoicePrintType();
int ChooseChoicePrintType02();
