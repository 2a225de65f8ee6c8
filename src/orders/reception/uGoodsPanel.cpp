/*
 * Builds a tabbed panel of goods buttons and reports clicks on them to its owner. The constructor
 * creates the whole stock of buttons once; SetGoodGroupButtons and SetTieGroupButtons later put
 * captions and keys on them, and a click passes the key held in Value1 to one of the On...
 * callbacks. Positions come from FormRealign alone, which also refits the name fonts and, in the
 * wide design, redraws the pictures from the remembered file names. m_wide is fixed at
 * construction and decides whether m_groupName or m_groupPicture is filled; the other array stays
 * null.
 */
#include "uGoodsPanel.h"

#include "uLaundry01Look.h"

#include "foundation/uLog.h"
#include "foundation/uLogOnce.h"
#include "foundation/uParams.h"
#include "uikit/uColorConverter.h"
#include "uikit/uCss.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoPngButton.h"
#include "uikit/uVoShapePanel.h"

#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>
#include <QStackedWidget>
#include <QTabBar>

using namespace LaundryLook;

namespace {

const QString kUnit = QStringLiteral("TfrmLaundryRegisterFrame");
const TColor kTileColor = RGBColor(82, 95, 110);
const TColor kWideNameColor = RGBColor(242, 242, 242);
const QString kEmptyCaption = QStringLiteral("상품추가");
// Four rows of kPerRow tiles. Button index 41 falls on page 41 / 32 = 1 in slot 41 % 32 = 9, which
// is the second row, second column.
constexpr int kPerPage = 32;
constexpr int kPerRow = 8;

void setCaptions(TVoButton *button, const QString &caption)
{
    button->SetUpCaption(caption);
    button->SetDownCaption(caption);
    button->SetHoverCaption(caption);
}

// A goods group's name under its picture: the screen's text size, a point smaller at a time (not
// under 7) where a long name needs it, so that the whole name shows on the tile.
void fitNameFont(TVoButton *button)
{
    // Starting from the full size on each call lets a button shrunk for a long name grow back for
    // a shorter one. The result depends on the button's present width, so FormRealign fits again
    // after it has set the geometry.
    int points = FontPoints();
    button->setFont(TextFont(points));
    while (points > 7 && button->TextWidth() > button->TextRect().width())
        button->setFont(TextFont(--points));
}

void styleTileButton(TVoButton *button, bool wide)
{
    const TColor face = wide ? kWideNameColor : kTileColor;
    button->setFont(TextFont(FontPoints()));
    for (auto set : {&TVoButton::SetUpColor, &TVoButton::SetDownColor, &TVoButton::SetHoverColor})
        (button->*set)(face);
    for (auto set : {&TVoButton::SetUpBorderColor, &TVoButton::SetDownBorderColor, &TVoButton::SetHoverBorderColor})
        (button->*set)(kBorderColor);
    button->SetUpFontColor(wide ? clBlack : clWhite);
    button->SetDownFontColor(wide ? clBlack : clWhite);
    button->SetHoverFontColor(kHoverFontColor);
    button->SetRadius(2);
    button->SetBorderWidth(1);
    // Wide buttons may take several lines, which the line breaks from wideSetCaption need.
    button->SetSingleLine(!wide);
}

// The wide design shows a set name of more than five characters on up to three lines.
QString wideSetCaption(const QString &name)
{
    // A name of 12 characters gives lines of 5, 5 and 2; the third line takes whatever is left, so
    // 18 characters give 5, 5 and 8.
    QString caption = name.left(5);
    if (name.size() > 5)
        caption += QStringLiteral("\r\n") + name.mid(5, 5);
    if (name.size() > 10)
        caption += QStringLiteral("\r\n") + name.mid(10);
    return caption;
}

} // namespace

// The widgets belong to their Qt parents and the arrays only point at them. Each callback is
// tested at the moment of the click, so the owner may assign it after construction or leave it
// empty.
TGoodsPanel::TGoodsPanel(bool wide, QWidget *parent) : QWidget(parent), m_wide(wide)
{
    setObjectName(QStringLiteral("cxPageControl1"));
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("cxPageControl1Tabs"));
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(false);
    for (const char *caption : {"상품 A", "상품 B", "묶음상품", "상품검색"})
        m_tabs->addTab(QString::fromUtf8(caption));
    m_tabs->setTabTextColor(pgSearch, wide ? QColor(255, 128, 0) : QColor(Qt::red));
    m_pages = new QStackedWidget(this);
    QWidget *pages[3];
    for (int p = 0; p < 3; ++p) {
        pages[p] = new QWidget(m_pages);
        pages[p]->setObjectName(QStringLiteral("cxTabSheet%1").arg(p + 1));
        pages[p]->setAutoFillBackground(true);
        m_pages->addWidget(pages[p]);
    }
    // An empty page, so that the stack has one page for each tab. pageChanging and SetPage both
    // turn pgSearch away before they touch the stack.
    auto *searchPage = new QWidget(m_pages);
    searchPage->setObjectName(QStringLiteral("cxTabSheet4"));
    m_pages->addWidget(searchPage);

    for (int i = 0; i < kGroupButtons; ++i) {
        const QString number = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        auto *panel = new TVoShapePanel(pages[i / kPerPage]);
        panel->setObjectName(QStringLiteral("pGoodGroup") + number);
        panel->SetColor(wide ? clWhite : kTileColor);
        panel->SetBorderColor(wide ? kBorderColor : AdjustLuminance(kTileColor, 95));
        panel->SetBorderType(btRgn);
        panel->SetRadius(2);
        m_groupPanel[size_t(i)] = panel;
        // In the wide design this button is the strip that carries the group's name under the
        // picture; in the normal one it is the arrow beside the name button. Both ask for the
        // group's list.
        auto *down = new TVoButton(panel, wide ? kEmptyCaption : QStringLiteral("▼"));
        down->setObjectName(QStringLiteral("btnGroupDown") + number);
        styleTileButton(down, wide);
        setCaptions(down, down->UpCaption());
        // Zero means no group. A click on such a tile still reaches the callback, so the receiver
        // has to expect the key 0.
        down->Value1 = 0;
        down->OnClick = [this](TVoButton *sender) {
            if (OnGroupList)
                OnGroupList(sender->Value1);
        };
        m_groupDown[size_t(i)] = down;
        if (wide) {
            auto *picture = new TPngButton(panel);
            picture->setObjectName(QStringLiteral("btnGroupName") + number);
            picture->Value1 = 0;
            picture->OnClick = [this](TPngButton *sender) {
                if (OnGroupClick)
                    OnGroupClick(sender->Value1);
            };
            picture->OnLongPress = [this](TPngButton *sender) {
                if (OnGroupList)
                    OnGroupList(sender->Value1);
            };
            m_groupPicture[size_t(i)] = picture;
        } else {
            auto *name = new TVoButton(panel, kEmptyCaption);
            name->setObjectName(QStringLiteral("btnGroupName") + number);
            styleTileButton(name, false);
            setCaptions(name, kEmptyCaption);
            name->Value1 = 0;
            name->OnClick = [this](TVoButton *sender) {
                if (OnGroupClick)
                    OnGroupClick(sender->Value1);
            };
            name->OnLongPress = [this](TVoButton *sender) {
                if (OnGroupList)
                    OnGroupList(sender->Value1);
            };
            m_groupName[size_t(i)] = name;
        }
    }
    for (int i = 0; i < kSetButtons; ++i) {
        auto *button = new TVoButton(pages[pgSets], QString());
        button->setObjectName(QStringLiteral("btnTieGroup%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        styleTileButton(button, wide);
        // A set button has no shape panel around it, so it takes the border colour of the group
        // panels itself.
        if (!wide)
            button->SetUpBorderColor(AdjustLuminance(kTileColor, 95));
        button->OnClick = [this](TVoButton *sender) {
            // A null key marks a button without a set, and its click does nothing.
            if (OnTieGroupClick && !sender->Value1.isNull())
                OnTieGroupClick(sender->Value1);
        };
        m_tieGroup[size_t(i)] = button;
    }
    // Connected last, because QTabBar already emits currentChanged when its first tab is added,
    // and pageChanging needs m_pages, which is created after the tabs.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) { pageChanging(index); });
}

void TGoodsPanel::pageChanging(int index)
{
    if (index == pgSearch) {
        // The search page never becomes the page: the previous page stays and the search opens.
        const QSignalBlocker block(m_tabs);
        // m_page still holds the tab that was left, as it is only written further down. The
        // blocker keeps this step back from running pageChanging a second time.
        m_tabs->setCurrentIndex(m_page);
        if (OnGoodsSearch)
            OnGoodsSearch();
        return;
    }
    m_page = index;
    m_pages->setCurrentIndex(index);
}

// Changes the page from code. With the tab bar's signal blocked pageChanging does not run, so the
// stack and m_page are set here by hand.
void TGoodsPanel::SetPage(int page)
{
    if (page == pgSearch)
        return;
    m_page = page;
    const QSignalBlocker block(m_tabs);
    m_tabs->setCurrentIndex(page);
    m_pages->setCurrentIndex(page);
}

int TGoodsPanel::Page() const
{
    return m_page;
}

// Draws the file centred on a white square and uses it for all three button states. With size 90 a
// picture of 200 x 100 is scaled to 90 x 45 and drawn at x 0, y 22. If the file cannot be read,
// the button keeps the picture it had.
void TGoodsPanel::setGroupImage(TPngButton *button, int size, const QString &fileName)
{
    QImage tile(size, size, QImage::Format_ARGB32);
    tile.fill(Qt::white);
    QImageReader reader(fileName);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        // Each load and each wide realign reads the file again, so a missing picture would
        // otherwise repeat its warning every time.
        WriteWarningOnce(QStringLiteral("%1: %2").arg(fileName, reader.errorString()), kUnit, QStringLiteral("SetGoodGroupImage"));
        return;
    }
    {
        // The inner block ends the painter before the tile is handed to the button.
        QPainter painter(&tile);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QImage scaled = picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawImage((size - scaled.width()) / 2, (size - scaled.height()) / 2, scaled);
    }
    button->SetUpPicture(tile);
    button->SetDownPicture(tile);
    button->SetHoverPicture(tile);
}

// Row i goes to button i, and rows past the last button are dropped. Buttons beyond the last row
// are not touched, so call GoodGroupButtonClear first when a shorter list may replace a longer
// one.
void TGoodsPanel::SetGoodGroupButtons(const TDBHashMapList &rows)
{
    for (int i = 0; i < std::min<int>(int(rows.size()), kGroupButtons); ++i) {
        const TDBHashMap &row = rows[i];
        const QVariant idx = row.GetVariant(QStringLiteral("Idx"));
        const QString name = row.GetStringDef(QStringLiteral("Name"), QString());
        TVoButton *down = m_groupDown[size_t(i)];
        down->Value1 = idx;
        down->Value2 = QVariant();
        if (m_wide) {
            TPngButton *picture = m_groupPicture[size_t(i)];
            // Kept so that FormRealign can read the same file again for a new tile size.
            m_imageNames[size_t(i)] = row.GetStringDef(QStringLiteral("Image_Name"), QString()).trimmed();
            if (!m_imageNames[size_t(i)].isEmpty())
                setGroupImage(picture, std::max(1, std::min(picture->width(), picture->height())),
                              gSystemConfig.ImageFolder + m_imageNames[size_t(i)]);
            picture->Value1 = idx;
            picture->Value2 = QVariant();
            setCaptions(down, name);
            fitNameFont(down);
            down->setToolTip(name);
        } else {
            TVoButton *button = m_groupName[size_t(i)];
            setCaptions(button, name);
            // Beside its finger-wide drop button a long name takes a smaller size.
            fitNameFont(button);
            button->setToolTip(name);
            button->Value1 = idx;
            button->Value2 = QVariant();
        }
    }
}

// Takes the keys away and leaves m_imageNames alone, so a FormRealign after the clear still
// redraws the wide pictures.
void TGoodsPanel::GoodGroupButtonClear()
{
    for (int i = 0; i < kGroupButtons; ++i) {
        if (m_wide) {
            // The wide tiles keep the last load's pictures; their keys go, so they add nothing.
            m_groupPicture[size_t(i)]->Value1 = 0;
            m_groupPicture[size_t(i)]->Value2 = QVariant();
        } else {
            setCaptions(m_groupName[size_t(i)], kEmptyCaption);
            m_groupName[size_t(i)]->Value1 = 0;
            m_groupName[size_t(i)]->Value2 = QVariant();
        }
        m_groupDown[size_t(i)]->Value1 = 0;
        m_groupDown[size_t(i)]->Value2 = QVariant();
    }
}

// Empties all set buttons before filling, so a shorter list leaves no old set behind it.
void TGoodsPanel::SetTieGroupButtons(const TDBHashMapList &rows)
{
    for (TVoButton *button : m_tieGroup) {
        setCaptions(button, QString());
        button->Value1 = QVariant();
        button->Value2 = QVariant();
    }
    for (int i = 0; i < std::min<int>(int(rows.size()), kSetButtons); ++i) {
        const QString name = rows[i].GetStringDef(QStringLiteral("Name"), QString());
        TVoButton *button = m_tieGroup[size_t(i)];
        setCaptions(button, m_wide ? wideSetCaption(name) : name);
        button->Value1 = rows[i].GetVariant(QStringLiteral("Idx"));
        button->Value2 = QVariant();
    }
}

namespace {

struct WideMetrics {
    int tile, nameHeight, gap;
};

// The designed sizes, before any shrinking for the height.
WideMetrics wideMetrics()
{
    const bool large = gStyleConfig.AppWidth >= 1900;
    return {large ? 110 : 92, large ? 40 : 35, large ? 10 : 4};
}

// Four rows that do not fit maxHeight take the room from the name strips first, down to their
// text's height and five pixels above and below it, and then from the pictures.
WideMetrics wideMetricsAt(int maxHeight)
{
    WideMetrics m = wideMetrics();
    if (maxHeight <= 0)
        return m;
    // Height of one row without its gap, after the tab strip and the top margin of 10 are taken
    // off. With maxHeight 500, a tab height of 40 and a gap of 4 this is 450 / 4 - 4 = 108.
    const int row = (maxHeight - TGrid::GetTabHeight() - 10) / 4 - m.gap;
    // Capped at the designed height, because std::clamp needs its lower bound not to exceed the
    // upper one, which a large font could otherwise cause.
    const int leastName = std::min(QFontMetrics(TextFont(FontPoints())).height() + 2 * ScaleHeight(5), m.nameHeight);
    // Continuing with row 108, tile 92 and a least name height of 25: 108 - 92 = 16 is raised to
    // 25, and the picture then gets 108 - 25 = 83. The strip has to be settled first, as the next
    // line uses it.
    m.nameHeight = std::clamp(row - m.tile, leastName, m.nameHeight);
    // The picture stops at 48, so for a very small maxHeight the rows come out taller than the
    // limit.
    m.tile = std::clamp(row - m.nameHeight, 48, m.tile);
    return m;
}

} // namespace

int TGoodsPanel::WideTile(int maxHeight)
{
    return wideMetricsAt(maxHeight).tile;
}

int TGoodsPanel::WideWidth(int maxHeight)
{
    // Eight tiles, seven gaps and one pixel at either side, matching the x positions in
    // FormRealign: tile 92 and gap 4 give 736 + 28 + 2 = 766. The gap does not shrink with the
    // height.
    return 8 * WideTile(maxHeight) + 7 * wideMetrics().gap + 2;
}

// In the wide design the tiles follow maxHeight and the width only sizes the tab strip and the
// pages; in the normal design the tiles follow the width and maxHeight is not used.
int TGoodsPanel::FormRealign(int width, int maxHeight)
{
    const int tabHeight = TGrid::GetTabHeight();
    QFont tabFont = TextFont(FontPoints());
    m_tabs->setFont(tabFont);
    m_tabs->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: %1px; height: %2px; }")
                              .arg(TGrid::GetTabWidth() - 2)
                              .arg(tabHeight - 2));
    m_tabs->setGeometry(0, 0, width, tabHeight);

    int pageHeight = 0;
    if (m_wide) {
        const WideMetrics m = wideMetricsAt(maxHeight);
        const int tile = m.tile;
        const int nameHeight = m.nameHeight;
        const int gap = m.gap;
        // The same 10 is subtracted in wideMetricsAt; change both together.
        const int top = 10;
        for (int i = 0; i < kGroupButtons; ++i) {
            const int slot = i % kPerPage;
            const int x = 1 + (slot % kPerRow) * (tile + gap);
            const int y = top + (slot / kPerRow) * (tile + nameHeight + gap);
            m_groupPanel[size_t(i)]->setGeometry(x, y, tile, tile + nameHeight);
            // Relative to the panel, and one pixel inside it so that its border stays visible.
            m_groupPicture[size_t(i)]->setGeometry(1, 1, tile - 2, tile - 2);
            m_groupDown[size_t(i)]->setGeometry(0, tile, tile, nameHeight);
            fitNameFont(m_groupDown[size_t(i)]);
        }
        for (int i = 0; i < kSetButtons; ++i) {
            const int x = 1 + (i % kPerRow) * (tile + gap);
            const int y = top + (i / kPerRow) * (tile + nameHeight + gap);
            m_tieGroup[size_t(i)]->setGeometry(x, y, tile, tile + nameHeight);
            m_tieGroup[size_t(i)]->setFont(TextFont(FontPoints()));
        }
        pageHeight = top + 4 * (tile + nameHeight + gap);
        // The pictures follow the tile size.
        for (int i = 0; i < kGroupButtons; ++i)
            if (!m_imageNames[size_t(i)].isEmpty())
                setGroupImage(m_groupPicture[size_t(i)], tile - 2, gSystemConfig.ImageFolder + m_imageNames[size_t(i)]);
    } else {
        // Eight tiles a row with a gap of 5 before, between and after them.
        const int panelWidth = (width - 5 * (kPerRow + 1)) / kPerRow;
        const int panelHeight = ScaleHeight(42);
        const int top = ScaleHeight(5);
        // The arrow, its padding and the button's border around its text (one pixel left, two right),
        // and never narrower than a finger.
        const int downWidth = std::max(ScreenLook::kFingerSize,
                                       ScaleWidth(6) + ScaleWidth(3) + 3 +
                                           QFontMetrics(TextFont(FontPoints())).horizontalAdvance(QStringLiteral("▼")));
        for (int i = 0; i < kGroupButtons; ++i) {
            const int slot = i % kPerPage;
            // For a width of 845 panelWidth is (845 - 45) / 8 = 100, which puts the columns at 5,
            // 110, 215 and so on.
            const int x = 5 + (slot % kPerRow) * (panelWidth + 5);
            const int y = top + (slot / kPerRow) * (panelHeight + 5);
            m_groupPanel[size_t(i)]->setGeometry(x, y, panelWidth, panelHeight);
            // The name gets what the arrow leaves; this has to be set before fitNameFont measures
            // against it.
            m_groupName[size_t(i)]->setGeometry(0, 0, panelWidth - downWidth, panelHeight);
            m_groupDown[size_t(i)]->setGeometry(panelWidth - downWidth, 0, downWidth, panelHeight);
            fitNameFont(m_groupName[size_t(i)]);
            m_groupDown[size_t(i)]->setFont(TextFont(FontPoints()));
            // The same paddings are counted in downWidth above.
            m_groupDown[size_t(i)]->SetPadding(QMargins(ScaleWidth(6), 0, ScaleWidth(3), 0));
        }
        for (int i = 0; i < kSetButtons; ++i) {
            const int x = 5 + (i % kPerRow) * (panelWidth + 5);
            const int y = top + (i / kPerRow) * (panelHeight + 5);
            m_tieGroup[size_t(i)]->setGeometry(x, y, panelWidth, panelHeight);
            m_tieGroup[size_t(i)]->setFont(TextFont(FontPoints()));
        }
        pageHeight = top + 4 * (panelHeight + 5);
    }
    m_pages->setGeometry(0, tabHeight, width, pageHeight);
    const int height = tabHeight + pageHeight;
    // The fixed height keeps a surrounding layout from stretching or squeezing the rows placed
    // here.
    setFixedHeight(height);
    return height;
}
