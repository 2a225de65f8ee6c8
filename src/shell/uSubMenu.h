#pragma once

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class TMenuTile;

// Opens the screen a tile names: closes every screen but the home screen and the target, then
// opens the target by name. No value: nothing happens. A screen this build does not hold yet
// is announced instead of opening silently nothing.
void OpenMenuScreen(const std::optional<QString> &formName);

// A sub-menu of the main menu: a column of tiles next to the tile that unfolds it, growing
// upwards from that tile's bottom edge.
class TfrmSubMenu : public QWidget
{
    Q_OBJECT
public:
    struct TTileDef
    {
        int Tag;
        QString Caption;
        char16_t Glyph;
        bool Hidden = false;
    };
    TfrmSubMenu(QWidget *parent, const QString &objectName, const QList<TTileDef> &tiles,
                std::function<std::optional<QString>(int)> screenOf);

    // ALeft, ATop: the bottom-left corner in the parent's coordinates.
    void Show(int ALeft, int ATop);
    void Hide() { hide(); }
    TMenuTile *Tile(int tag) const;
    QList<TMenuTile *> Tiles() const { return m_tiles; }
    void MouseUp(int tag);
    // Runs when an entry that opens a screen is chosen, before the screen opens: the menu the
    // sub-menu unfolded from closes with it.
    std::function<void()> OnScreenChosen;

private:
    void FormRealign();
    QList<TMenuTile *> m_tiles;
    std::function<std::optional<QString>(int)> m_screenOf;
};
