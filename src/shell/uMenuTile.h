#pragma once

#include "foundation/uParams.h"

#include <QWidget>

#include <functional>

// One tile of the drop-down menus: a white row with a glyph, its caption, an optional "+"
// (it unfolds a sub-menu) and an optional counter badge. Its number (Tag) identifies it.
class TMenuTile : public QWidget
{
    Q_OBJECT
public:
    TMenuTile(QWidget *parent, int tag, const QString &caption, char16_t glyph, bool plus = false,
              TColor badgeColor = 0, bool badge = false);

    int Tag() const { return m_tag; }
    QString Caption() const { return m_caption; }
    void SetColor(TColor color);
    TColor Color() const { return m_color; }
    bool HasBadge() const { return m_badge; }
    void SetBadgeCount(int count);
    int BadgeCount() const { return m_count; }

    std::function<void(TMenuTile *)> OnEnter;
    std::function<void(TMenuTile *)> OnLeave;
    std::function<void(TMenuTile *)> OnRelease; // a left button released over the tile

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    // A tile takes its press, so the press does not travel on to the menu's dark background,
    // where a press closes the menu.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_tag;
    QString m_caption;
    char16_t m_glyph;
    bool m_plus;
    TColor m_badgeColor;
    bool m_badge;
    int m_count = 0;
    TColor m_color = 0xFFFFFF;
};
