// What the goods editor's files share: the unit named in its log lines, the face of the row
// buttons, the grade captions, the caption of an empty button, a rate's text, the refusal of a
// price too long, the buttons of a tab's bar, the fitting of a grid to its model, the goods
// grid's sorting and the goods grids' band header with the grade rates. Only the editor's own
// files include it; they read its names, the screen look's and the goods lists' unqualified.
#pragma once

#include "uEditListGrid.h"
#include "uGoodSetting.h"

#include "foundation/uFunctionText.h"
#include "foundation/uMoneyRound.h"
#include "foundation/uNumberRanges.h"
#include "uikit/uGridView.h"
#include "uikit/uScreenLook.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoStaticText.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace GoodSettingParts {

using namespace ScreenLook;
using namespace GoodPrices;
using namespace GoodTieSets;
using namespace GoodChargeLists;
using namespace GoodGroupSlots;

inline const QString kUnit = QStringLiteral("TfGoodSetting");
inline constexpr TColor kRowButton = 0xBAB513;        // #13B5BA
inline const QStringList kGradeCaptions{QStringLiteral("일반"), QStringLiteral("고급"), QStringLiteral("명품"), QStringLiteral("아동")};
inline const QString kPlaceholder = QStringLiteral("상품추가");

// The rate as its shortest decimal text: 150, 70, 12.5.
inline QString rateText(double rate)
{
    return QString::number(rate, 'g', 15);
}

// A price the grid does not take: longer than the amounts the shop prints.
inline QString priceRefusal()
{
    return QStringLiteral("금액 입력 오류입니다.\\n%1원 이하의 금액을 입력해 주시기 바랍니다.").arg(FormatAmount(NumberRanges::kScreenAmount.Max));
}

inline TVoButton *barButton(QWidget *parent, const char *name, const QString &caption, TColor face)
{
    TVoButton *button = ActionButton(parent, QString::fromLatin1(name), caption, face);
    button->SetFocusEnable(false);
    return button;
}

// A goods group's name in its slot: the screen's text size, a point smaller at a time (not under
// 7) where a long name needs it, so that the whole name shows in the slot.
inline void fitSlotName(TVoStaticText *label)
{
    int points = FontPoints();
    label->setFont(TextFont(points));
    while (points > 7 && label->TextWidth(QFontMetrics(label->font())) > label->width() - label->Padding().left() - label->Padding().right())
        label->setFont(TextFont(--points));
}

template <typename Model>
void fitGrid(TEditListGrid *grid, Model *model, const QList<TGridColumnWidth> &widths, TGridFit fit = TGridFit::Widen)
{
    grid->setModel(model);
    for (int c = 0; c < model->columnCount(); ++c)
        grid->setColumnHidden(c, model->ColumnAt(c).Hidden);
    grid->SetColumnWidths(widths, fit);
}

// The goods grid sorts by every column that shows a value (all but the delete marks); a new
// load shows the goods unsorted again.
inline void showUnsorted(TEditListGrid *grid)
{
    QList<int> columns;
    for (int c = TfGoodSetting::colName; c <= TfGoodSetting::colMileage; ++c)
        columns << c;
    grid->SetSortableColumns(columns);
}

} // namespace GoodSettingParts

using namespace GoodSettingParts;

// ---- the grade headers with their rate boxes

// The band header of a goods grid: over each grade's three service columns its caption with the
// grade's rate in a box and "%"; a click on the box of "고급", "명품" or "아동" edits the rate.
class TRateBandHeader : public TGridBandHeader
{
public:
    TRateBandHeader(QHeaderView *header, QWidget *parent, TfGoodSetting *owner)
        : TGridBandHeader(header, parent), m_owner(owner)
    {
        for (int grade = 0; grade < kGradeCount; ++grade)
            AddBand(QString(), TfGoodSetting::colCharge01 + grade * kServiceCount, kServiceCount);
        setMouseTracking(true);
    }
    std::function<void(int grade)> OnRateClick;

    QRect RateBox(int grade) const
    {
        const QRect band = ColumnsRect(TfGoodSetting::colCharge01 + grade * kServiceCount, kServiceCount);
        if (!band.isValid())
            return {};
        const QFontMetrics metrics(font());
        const QString rate = rateText(m_owner->ServiceRates()[grade]);
        const int boxWidth = metrics.horizontalAdvance(rate) + 20;
        const int total = metrics.horizontalAdvance(kGradeCaptions[grade]) + 2 + boxWidth + 2 + metrics.horizontalAdvance(u'%');
        const int left = band.center().x() - total / 2 + metrics.horizontalAdvance(kGradeCaptions[grade]) + 2;
        return QRect(left, 2, boxWidth, height() - 4);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        TGridBandHeader::paintEvent(event);
        QPainter painter(this);
        painter.setFont(font());
        const QFontMetrics metrics(font());
        for (int grade = 0; grade < kGradeCount; ++grade) {
            const QRect box = RateBox(grade);
            if (!box.isValid())
                continue;
            const QString caption = kGradeCaptions[grade];
            painter.setPen(Qt::white);
            painter.drawText(QRect(box.left() - 2 - metrics.horizontalAdvance(caption), 0, metrics.horizontalAdvance(caption), height()),
                             Qt::AlignCenter, caption);
            painter.fillRect(box, Qt::white);
            painter.setPen(ToQColor(kBorderColor));
            painter.drawRect(box.adjusted(0, 0, -1, -1));
            painter.setPen(Qt::black);
            painter.drawText(box, Qt::AlignCenter, rateText(m_owner->ServiceRates()[grade]));
            painter.setPen(Qt::white);
            painter.drawText(QRect(box.right() + 3, 0, metrics.horizontalAdvance(u'%') + 2, height()), Qt::AlignCenter, QStringLiteral("%"));
        }
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        setCursor(gradeAt(event->position().toPoint()) > 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        TGridBandHeader::mouseReleaseEvent(event);
        const int grade = gradeAt(event->position().toPoint());
        if (event->button() == Qt::LeftButton && grade > 0 && OnRateClick)
            QTimer::singleShot(0, this, [this, grade] { OnRateClick(grade); });
    }

private:
    // The editable grade whose rate box holds the point; 0 for none ("일반" never edits).
    int gradeAt(const QPoint &point) const
    {
        for (int grade = 1; grade < kGradeCount; ++grade)
            if (RateBox(grade).contains(point))
                return grade;
        return 0;
    }
    TfGoodSetting *m_owner;
};
