#pragma once

#include "uikit/uVoDialog.h"

#include <QList>

class TCurrencyEdit;
class TfKeyPad;
class TVoEditPanel;
class TVoStaticText;

// The frame of the two charge dialogs of a garment line: option rows on the left (each a framed
// row of check buttons with their labels and, where it has one, a price), the charge box over
// the number pad on the right, the re-laundry and hurry toggles in the last row, and "취소" and
// "적용". The pad types into the charge box, which keeps the focus; Enter there accepts.
class TChargePadDialog : public TVoDialog
{
    Q_OBJECT
public:
    TChargePadDialog(const QString &formName, const QString &title);

    // The charge box as a whole number.
    qint64 ChargeValue() const;
    // "적용" and Enter: closes with mrOk when the charge box holds an amount within the shop's
    // range; else its refusal is shown and the dialog stays.
    void Accept();

    TVoEditPanel *pCharge;
    TCurrencyEdit *edCharge;
    TfKeyPad *fNumPad;
    TVoButton *btnReLaundary, *btnHurryYn;
    TVoButton *btnOk, *btnClose;

protected:
    struct TOptionRow
    {
        TVoShapePanel *Panel = nullptr;
        QList<TVoButton *> Checks;
        QList<TVoStaticText *> Labels;
        TVoStaticText *Price = nullptr;
    };
    // A framed row of the left column, with a price label when it is given a name.
    TOptionRow &AddRow(const QString &priceName = QString());
    // A check button with its label in the row.
    TVoButton *AddCheck(TOptionRow &row, const QString &name, const QString &caption, int groupIndex, bool allowUp);
    // The last row: "재세탁" and "급세탁".
    void AddFlagRow();
    // Sizes the dialog to its pad and rows; the subclass calls it once its rows are added.
    void FormRealign();
    void FirstShow() override;
    void PlaceFrame() override;

    QList<TOptionRow> m_rows;
};
