/*
 * Lays tiles out in a clipped area and scrolls them by moving one content widget up and down
 * behind it. The bar's value is the single scroll position: wheel turns and ScrollTo only set that
 * value, and its change signal moves the content. Realign derives everything else from the current
 * size and tiles, so it has to run again after tiles are added, hidden or rekeyed, or after the
 * tile size or column limit changes; a resize runs it by itself.
 */
#include "uMsgTileBox.h"

#include "uMsgSendData.h"

#include "foundation/uLog.h"
#include "foundation/uTolviaError.h"

#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

TMsgTileBox::TMsgTileBox(QWidget *parent) : QWidget(parent)
{
    m_viewport = new QWidget(this);
    m_viewport->setObjectName(QStringLiteral("ScrollBox1"));
    m_content = new QWidget(m_viewport);
    m_content->setObjectName(QStringLiteral("pTiles"));
    m_bar = new QScrollBar(Qt::Vertical, this);
    m_bar->setObjectName(QStringLiteral("VerticalScrollbar"));
    connect(m_bar, &QScrollBar::valueChanged, this, [this](int value) { m_content->move(0, -value); });
}

int TMsgTileBox::Position() const
{
    return m_bar->value();
}

void TMsgTileBox::ScrollTo(int position)
{
    m_bar->setValue(std::clamp(position, m_bar->minimum(), m_bar->maximum()));
}

void TMsgTileBox::Realign()
{
    try {
        const int barWidth = m_bar->sizeHint().width();
        m_viewport->setGeometry(0, 0, width() - barWidth, height());
        m_bar->setGeometry(width() - barWidth, 0, barWidth, height());

        QList<QWidget *> tiles;
        for (QWidget *child : m_content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!child->isHidden())
                tiles << child;
        // Tiles with equal keys keep their child order, and a tile without the property counts as
        // key 0.
        std::stable_sort(tiles.begin(), tiles.end(), [](QWidget *a, QWidget *b) {
            return a->property("key").toLongLong() < b->property("key").toLongLong();
        });
        int columns = TileColumns(m_viewport->width(), m_tileSize.width());
        if (m_maxColumns > 0)
            columns = std::min(columns, m_maxColumns);
        int bottom = 0;
        const QList<QPoint> positions = TilePositions(int(tiles.size()), columns, m_tileSize, bottom);
        for (int i = 0; i < tiles.size(); ++i)
            tiles[i]->setGeometry(QRect(positions[i], m_tileSize));
        // The wheel anywhere over the tiles turns the area's pages, not a tile's text.
        for (QWidget *inner : m_content->findChildren<QWidget *>())
            inner->installEventFilter(this);
        // The content is never shorter than the viewport, so the range cannot turn negative.
        // Viewport 400 and bottom 600 give content 620 and range 0 to 220; bottom 300 gives range
        // 0 to 0.
        const int contentHeight = std::max(m_viewport->height(), bottom + 20);
        m_content->resize(m_viewport->width(), contentHeight);
        const int position = m_bar->value();
        m_bar->setRange(0, contentHeight - m_viewport->height());
        m_bar->setPageStep(m_viewport->height());
        m_bar->setSingleStep(std::max(1, m_tileSize.height() / 4));
        m_bar->setValue(std::min(position, m_bar->maximum()));
        m_content->move(0, -m_bar->value());
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), QStringLiteral("TMsgTileBox"), QStringLiteral("ScrollboxRealign"));
    }
}

void TMsgTileBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Realign();
}

void TMsgTileBox::wheelEvent(QWheelEvent *event)
{
    turnPage(event->angleDelta().y());
    event->accept();
}

// Returning true keeps the wheel from the child under the pointer. A widget added later is covered
// from the next Realign on.
bool TMsgTileBox::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        turnPage(static_cast<QWheelEvent *>(event)->angleDelta().y());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TMsgTileBox::turnPage(int delta)
{
    if (delta < 0)
        ScrollTo(m_bar->value() + m_bar->pageStep());
    else if (delta > 0)
        ScrollTo(m_bar->value() - m_bar->pageStep());
}
