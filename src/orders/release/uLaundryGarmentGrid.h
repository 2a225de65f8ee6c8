#pragma once

#include "uLaundryGarmentModel.h"

#include "uikit/uGridView.h"

#include <QImage>

#include <functional>

class QComboBox;
class QEvent;
class QLineEdit;
class TVoButton;

// A goods-group picture of the images folder as a side-by-side thumbnail, read once; a picture
// that cannot be read is logged once under "DrawGoodImage" and then left out (a null image).
QImage LaundryGroupPicture(const QString &fileName, int side);

// The garment grid of the laundry tabs over a TLaundryGarmentModel: the shared cell painting with
// the choice in the selection colour, the reception, status, tag, colour and goods cells, cells
// merged over their reception or garment, hints, the hand cursor over a garment's photo button,
// and the click acted upon after the grid has finished its own handling of it.
class TLaundryGarmentGrid : public TGridView
{
    Q_OBJECT
public:
    TLaundryGarmentGrid(TLaundryGarmentModel *model, QWidget *parent = nullptr);

    TLaundryGarmentModel *Model() const { return m_model; }
    // The garment's photo button in the goods-name cell of the row, where the (merged) cell shows
    // now; empty when the tab shows no goods name or the row is not in view.
    QRect PhotoButtonRect(int row) const;
    // Scrolls one row up (steps < 0) or down per step.
    void ScrollSteps(int steps);
    // The columns whose cells show their reception's choice as a whole (the reception date and
    // number unless the screen says otherwise).
    void SetReceptionFields(QList<TGarmentField> fields);
    // How the columns take the grid's width (shared in proportion unless the tab says otherwise).
    void SetFit(TGridFit fit);

signals:
    // A left-button release over a data cell, delivered once the grid's own click handling is
    // over: on the photo button of a goods-name cell, or anywhere else in a cell.
    void PhotoButtonClicked(int row);
    void CellClicked(int row, int column);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool OverMark(const QPoint &point) const override;
    void changeEvent(QEvent *event) override;

private:
    void fitWidths();
    void refreshSpans();
    void gridMouseUp(int row, int column, const QPoint &at);

    TLaundryGarmentModel *m_model;
    TGridFit m_fit = TGridFit::Share;
    QList<TGarmentField> m_receptionFields{TGarmentField::RecvTime, TGarmentField::LaundryIdx};
};

// What the garment frames' search strips share.
namespace GarmentSearch {
// The number pad over the search box: the number typed replaces the box's text and runs the find.
void EditOnKeypad(QLineEdit *edit, const std::function<void()> &find);
// Enter or Return in the search box runs the find and takes the key; true when it did.
bool FindOnEnter(QObject *watched, QEvent *event, QLineEdit *edit, const std::function<void()> &find);
// The fonts of the frame, its search kind and box, and the grid's font and heights.
void Realign(QWidget *frame, QComboBox *kind, QLineEdit *edit, TLaundryGarmentGrid *grid);
// The kind, the box with its number-pad button at its right and the find button, from x at y, each
// height high and gap apart; returns the x where the find button ends.
int LayoutSearchBox(QComboBox *kind, QLineEdit *edit, TVoButton *keypad, TVoButton *find, int x, int y, int height,
                    int gap);
}
