#pragma once

#include "uikit/uGridView.h"

class TStatisticGrid;
class TStatisticModel;

// The garment cells of a statistics goods grid, drawn as every garment list draws them: the tag
// colour square before the tag number ("cxTagNo", colour from the hidden "cxTagColor"), the
// grade, "급", "재" and "묶음" marks before the goods name ("cxGoodName", from the hidden
// "cxGoodDiv", "cxHurryYn", "cxReRecv" and "cxTieGroupIdx") and the status name in its status's
// colour ("cxLaundryStatus", code from the hidden "cxStatusCode"). A grid without one of these
// columns draws that cell as any other.
class TStatisticGarmentDelegate : public TGridCellDelegate
{
public:
    // With untaggedSquare an untagged garment keeps its (white) square beside "사용안함".
    TStatisticGarmentDelegate(QAbstractItemView *view, const TStatisticModel *model, bool untaggedSquare);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QVariant value(int row, const QString &column) const;

    const TStatisticModel *m_model;
    bool m_untaggedSquare;
};

// The grid of a customer's garments beside a statistics list: no bands, the garment cells drawn
// as above, no footer.
TStatisticGrid *GarmentGrid(QWidget *parent, const QString &name, TStatisticModel *model, bool untaggedSquare = false);
