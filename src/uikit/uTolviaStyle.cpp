#include "uTolviaStyle.h"

#include "uGridDraw.h"
#include "uGridStyles.h"
#include "uScreenLook.h"
#include "uUiFonts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QComboBox>
#include <QStyleFactory>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTableView>

#include <algorithm>

namespace {

// The frame of a combo box's drop-down list, which Qt makes a frame of its own class.
bool isComboPopupFrame(const QWidget *widget)
{
    return widget && widget->inherits("QComboBoxPrivateContainer");
}

// A list or tree, whose rows take the height their items ask for (a grid's rows take its design's).
bool isRowList(const QWidget *widget)
{
    return qobject_cast<const QAbstractItemView *>(widget) && !qobject_cast<const QTableView *>(widget);
}

// A scroll bar of a list, tree or grid (the area holds it in a container of its own). Not of a
// drop-down's list, which is only as wide as its box and whose rows a finger taps.
bool isListScrollBar(const QWidget *widget)
{
    if (!qobject_cast<const QScrollBar *>(widget))
        return false;
    for (const QWidget *up = widget->parentWidget(); up; up = up->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(up))
            return !isComboPopupFrame(up->parentWidget());
        else if (up->isWindow())
            break;
    return false;
}

// A drop-down's list that the screen's edge made lower than its rows is cut to its whole rows at
// the side away from its box, so no row shows half.
void showWholeRows(QWidget *frame)
{
    auto *list = frame->findChild<QAbstractItemView *>();
    auto *box = qobject_cast<QComboBox *>(frame->parentWidget());
    if (!list || !box || box->count() == 0)
        return;
    const int row = list->sizeHintForRow(0);
    const int shown = list->viewport()->height();
    if (row <= 0 || box->count() * row <= shown || shown % row == 0 || shown < row)
        return;
    QRect at = frame->geometry();
    if (at.center().y() < box->mapToGlobal(box->rect().center()).y())
        at.setTop(at.top() + shown % row); // opened above its box
    else
        at.setBottom(at.bottom() - shown % row);
    frame->setGeometry(at);
}

// The check box drawn in a row's finger-wide tap area.
constexpr int kRowCheckSide = 20;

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
    if (element == PE_IndicatorItemViewItemCheck && option->rect.width() > kRowCheckSide) {
        QStyleOption box = *option;
        box.rect = QRect(0, 0, kRowCheckSide, kRowCheckSide);
        box.rect.moveCenter(option->rect.center());
        QProxyStyle::drawPrimitive(element, &box, painter, widget);
        return;
    }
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
    // A finger taps a row's check box anywhere in a finger's width, drags a list's scroll bar.
    if ((metric == PM_IndicatorWidth || metric == PM_IndicatorHeight) && isRowList(widget))
        return ScreenLook::kFingerSize;
    if (metric == PM_ScrollBarExtent && isListScrollBar(widget))
        return std::max(ScreenLook::kFingerSize, QProxyStyle::pixelMetric(metric, option, widget));
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize TTolviaStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                     const QWidget *widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    // A drop-down's rows (drawn as menu items) and the rows of lists and trees.
    if ((type == CT_MenuItem && qobject_cast<const QComboBox *>(widget)) || (type == CT_ItemViewItem && isRowList(widget)))
        result.setHeight(std::max(result.height(), ScreenLook::kFingerSize));
    return result;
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
    if (isComboPopupFrame(widget))
        widget->installEventFilter(this);
}

bool TTolviaStyle::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show)
        if (auto *frame = qobject_cast<QWidget *>(watched); frame && isComboPopupFrame(frame))
            showWholeRows(frame);
    return QProxyStyle::eventFilter(watched, event);
}

void ApplySkin()
{
    CalStyle();
    QApplication::setStyle(new TTolviaStyle);
}
