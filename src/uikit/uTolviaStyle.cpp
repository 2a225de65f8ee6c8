#include "uTolviaStyle.h"

#include "uGridDraw.h"
#include "uGridStyles.h"
#include "uUiFonts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QComboBox>
#include <QStyleFactory>
#include <QStyleOptionHeader>

namespace {

// The frame of a combo box's drop-down list, which Qt makes a frame of its own class.
bool isComboPopupFrame(const QWidget *widget)
{
    return widget && widget->inherits("QComboBoxPrivateContainer");
}

} // namespace

TTolviaStyle::TTolviaStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
    setObjectName(QStringLiteral("QuarvelSkin"));
}

void TTolviaStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    if (element == CE_HeaderEmptyArea) {
        painter->fillRect(option->rect, ToQColor(gStyleConfig.GridHeaderColor));
        return;
    }
    if (element == CE_Header) {
        if (const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option);
            header && header->orientation == Qt::Horizontal) {
            TGridHeaderPaint paint;
            paint.Rect = header->rect;
            paint.Caption = header->text;
            paint.Pressed = header->state & State_Sunken;
            if (header->sortIndicator != QStyleOptionHeader::None)
                paint.Sort = header->sortIndicator == QStyleOptionHeader::SortUp ? smAscending : smDescending;
            GridCustomDrawColumnHeader(*painter, paint, GridStyles().cxHeader);
            return;
        }
    }
    if (element == CE_ShapedFrame && isComboPopupFrame(widget)) {
        painter->save();
        painter->setPen(ToQColor(kGridHeaderLineColor));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void TTolviaStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const
{
    if (element == PE_FrameFocusRect)
        return;
    if ((element == PE_FrameMenu || element == PE_PanelMenu) && isComboPopupFrame(widget)) {
        painter->fillRect(option->rect, Qt::white);
        painter->setPen(ToQColor(kGridHeaderLineColor));
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

int TTolviaStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    if (metric == PM_DefaultFrameWidth && isComboPopupFrame(widget))
        return 1;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int TTolviaStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                            QStyleHintReturn *returnData) const
{
    // A drop-down of more items than it shows at once (the birth years) drops a list of whole
    // items that scrolls; laid over the box as a short list does, it reached the screen's edge
    // and cut the item there.
    if (hint == SH_ComboBox_Popup)
        if (const auto *combo = qobject_cast<const QComboBox *>(widget); combo && combo->count() > combo->maxVisibleItems())
            return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void TTolviaStyle::polish(QPalette &palette)
{
    QProxyStyle::polish(palette);
    palette.setColor(QPalette::Highlight, ToQColor(GridStyles().cxDefaultSelection.Color));
    palette.setColor(QPalette::HighlightedText, Qt::black);
}

void TTolviaStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    // Qt decides a drop-down list's scroll bar once, when the box is made and still empty (so
    // shown as a short list, whose scroll bar it turns off); a box that fills later with more
    // items than it shows then scrolled only by dragging past the list's edge.
    if (auto *list = qobject_cast<QAbstractItemView *>(widget); list && isComboPopupFrame(list->parentWidget()))
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void ApplySkin()
{
    CalStyle();
    QApplication::setStyle(new TTolviaStyle);
}
