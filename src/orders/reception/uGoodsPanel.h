#pragma once

#include "foundation/uDBHashMap.h"

#include <QWidget>

#include <array>
#include <functional>

class QStackedWidget;
class QTabBar;
class TPngButton;
class TVoButton;
class TVoShapePanel;

// The goods panel of the reception tab (cxPageControl1): the goods groups on the pages
// "상품 A" and "상품 B" (32 each), the goods sets on "묶음상품" (32), and "상품검색", which opens
// the goods search instead of becoming the page. A group button adds the group's first goods,
// its list button (or a long press) opens the goods list of the group; a set button adds the
// set. In the wide design a group is a picture tile with the group name under it.
class TGoodsPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kGroupButtons = 64;
    static constexpr int kSetButtons = 32;
    enum Page { pgGoodsA, pgGoodsB, pgSets, pgSearch };

    TGoodsPanel(bool wide, QWidget *parent);

    // Fills the group buttons from the goods groups in their order (the first 64).
    void SetGoodGroupButtons(const TDBHashMapList &rows);
    // Fills the set buttons from the goods sets in their order (the first 32).
    void SetTieGroupButtons(const TDBHashMapList &rows);
    // Every group button back to "상품추가" with no group.
    void GoodGroupButtonClear();
    void SetPage(int page);
    int Page() const;
    // Lays the tiles out for the width and gives back the height the panel needs. The wide
    // design's tiles shrink below their designed size when four rows would not fit maxHeight,
    // their name strips first.
    int FormRealign(int width, int maxHeight = 0);
    // The wide design: the side of a picture tile and the width of eight tiles in a row.
    static int WideTile(int maxHeight);
    static int WideWidth(int maxHeight);

    // The group and set buttons, numbered from 1 as on the screen.
    TVoButton *GroupNameButton(int number) const { return m_groupName[size_t(number - 1)]; }
    TPngButton *GroupPictureButton(int number) const { return m_groupPicture[size_t(number - 1)]; }
    TVoButton *GroupDownButton(int number) const { return m_groupDown[size_t(number - 1)]; }
    TVoButton *TieGroupButton(int number) const { return m_tieGroup[size_t(number - 1)]; }
    QTabBar *Tabs() const { return m_tabs; }

    // What the buttons ask for; the group or set key travels in the button's Value1.
    std::function<void(const QVariant &groupIdx)> OnGroupClick;
    std::function<void(const QVariant &groupIdx)> OnGroupList;
    std::function<void(const QVariant &tieGroupIdx)> OnTieGroupClick;
    std::function<void()> OnGoodsSearch;

private:
    void pageChanging(int index);
    void setGroupImage(TPngButton *button, int size, const QString &fileName);

    bool m_wide;
    QTabBar *m_tabs;
    QStackedWidget *m_pages;
    int m_page = pgGoodsA;
    std::array<TVoShapePanel *, kGroupButtons> m_groupPanel{};
    std::array<TVoButton *, kGroupButtons> m_groupName{};   // normal design: the name button
    std::array<TPngButton *, kGroupButtons> m_groupPicture{}; // wide design: the picture tile
    std::array<TVoButton *, kGroupButtons> m_groupDown{};   // the list button
    std::array<TVoButton *, kSetButtons> m_tieGroup{};
    std::array<QString, kGroupButtons> m_imageNames;
};
