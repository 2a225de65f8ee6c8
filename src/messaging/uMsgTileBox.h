#pragma once

#include <QList>
#include <QSize>
#include <QWidget>

class QScrollBar;

// The template area of the messaging screens: tiles of one size placed left to right in rows,
// sorted by their key, scrolled by a bar at the right edge and by the wheel a page at a time.
class TMsgTileBox : public QWidget
{
    Q_OBJECT
public:
    explicit TMsgTileBox(QWidget *parent = nullptr);

    // The widget the tiles are children of.
    QWidget *Content() const { return m_content; }
    // At most this many tiles a row (0: as many as fit, at least one).
    void SetMaxColumns(int columns) { m_maxColumns = columns; }
    void SetTileSize(const QSize &size) { m_tileSize = size; }
    // Places the visible tiles in key order (their "key" property) and sets the bar's range; the
    // content keeps its scroll position as far as the new range allows.
    void Realign();
    int Position() const;
    void ScrollTo(int position);
    QScrollBar *Bar() const { return m_bar; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void turnPage(int delta);

    QWidget *m_viewport;
    QWidget *m_content;
    QScrollBar *m_bar;
    QSize m_tileSize{169, 145};
    int m_maxColumns = 0;
};
