/*
 * Builds and runs the drop-down main menu. The constructor creates the column of buttons and tiles
 * and leaves the widget hidden; Show grabs the window area behind it, places everything and raises
 * it, and paintEvent draws that picture darkened. A released tile comes back with its number to
 * MouseUp, which looks up a screen name, hides the menu if there is one and passes the result on.
 * Hide drops the picture, so the next Show takes a fresh one.
 */
#include "uMainMenu.h"

#include "uCalendar05.h"

#include "uMenuScreens.h"
#include "uMenuTile.h"
#include "uRemoteSupport.h"
#include "uShellLook.h"
#include "uSubMenu.h"

#include "devices/uPrinterControl.h"
#include "foundation/uMessageBoxes.h"
#include "uikit/uChildForms.h"
#include "uikit/uColorConverter.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QMdiArea>
#include <QMouseEvent>
#include <QPainter>

namespace {

struct TTile
{
    int Tag;
    const char16_t *Caption;
    char16_t Glyph;
    bool Plus;
    quint32 Badge; // #RRGGBB, 0: none
};

// Row n must hold Tag n, since GetMainPanel finds a tile by position: tag 9 is read at index 8.
// The rows with Plus set, 7, 10 and 11, are those for which TMenuScreens::MainMenu has no screen.
const TTile kTiles[] = {
    {1, u"통합출고", 0xF0D1, false, 0x3090D6},
    {2, u"통합조회", 0xF002, false, 0},
    {3, u"통합수정", 0xF044, false, 0},
    {4, u"통합미수금관리", 0xF0D6, false, 0},
    {5, u"세탁물완성/옷장관리", 0xF00C, false, 0},
    {6, u"고객관리", 0xF0C0, false, 0},
    {7, u"문자서비스", 0xF0E0, true, 0},
    {8, u"이벤트관리", 0xF06B, false, 0x73B042},
    {9, u"발신자표시/수거배달", 0xF095, false, 0xE65C5C},
    {10, u"매출현황", 0xF080, true, 0},
    {11, u"환경설정", 0xF013, true, 0},
};

} // namespace

std::function<void()> &TfrmMainMenu::MemoPadOpener()
{
    // Created on the first call and returned by reference, so an assignment replaces the opener
    // for later callers too; an empty function makes btnMemoClick show its message instead.
    static std::function<void()> opener = ShowMemoPad;
    return opener;
}

TfrmMainMenu::TfrmMainMenu(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMainMenu"));
    pMainMenu = ShellPanel(this, QStringLiteral("pMainMenu"), clWhite, Hex(0xC9C9C9), true);
    pHeader = ShellPanel(pMainMenu, QStringLiteral("pHeader"), Hex(0x1B2C37));
    pHeader->installEventFilter(this);
    btnSafeBox = ShellButton(pHeader, QStringLiteral("btnSafeBox"), QStringLiteral("금고열기"), Hex(0x1B2C37), 10);
    btnMemo = ShellButton(pHeader, QStringLiteral("btnMemo"), QStringLiteral("메모장"), Hex(0x1B2C37), 10);
    btnShop = ShellButton(pHeader, QStringLiteral("btnShop"), QStringLiteral("쇼핑몰"), Hex(0x1B2C37), 10);
    for (const TTile &def : kTiles) {
        auto *tile = new TMenuTile(pMainMenu, def.Tag, QString::fromUtf16(def.Caption), def.Glyph, def.Plus,
                                   Hex(def.Badge), def.Badge != 0);
        tile->setObjectName(QStringLiteral("spTile%1").arg(def.Tag));
        tile->OnRelease = [this](TMenuTile *t) { MouseUp(t->Tag()); };
        m_tiles << tile;
    }
    pFooter = ShellPanel(pMainMenu, QStringLiteral("pFooter"), Hex(0xF1F3F5));
    pFooter->installEventFilter(this);
    btnAs = ShellButton(pFooter, QStringLiteral("btnAs"), QStringLiteral("원격A/S"), Hex(0x8A8E95), 10);
    btnHelp = ShellButton(pFooter, QStringLiteral("btnHelp"), QStringLiteral("도움말"), Hex(0x8A8E95), 10);
    btnSafeBox->OnClick = [this](TVoButton *) { btnSafeBoxClick(); };
    btnMemo->OnClick = [this](TVoButton *) { btnMemoClick(); };
    btnAs->OnClick = [this](TVoButton *) { btnAsClick(); };
    hide();
}

TMenuTile *TfrmMainMenu::GetMainPanel(int ATag) const
{
    return ATag >= 1 && ATag <= m_tiles.size() ? m_tiles.at(ATag - 1) : nullptr;
}

void TfrmMainMenu::FormRealign()
{
    const int columnWidth = qMin(ScaleWidth(290), width());
    const int tileHeight = ScaleHeight(49);
    const int barHeight = ScaleHeight(44);
    pMainMenu->setGeometry(0, 0, columnWidth, height());
    pHeader->setGeometry(1, 1, columnWidth - 2, barHeight);
    // Three buttons and four gaps of 6 fill the header. A column of 290 gives (290 - 2 - 24) / 3 =
    // 88, so the buttons start at 6, 100 and 194 and the last ends at 282, 6 short of the header's
    // 288.
    const int buttonWidth = (columnWidth - 2 - 4 * 6) / 3;
    int x = 6;
    for (TVoButton *button : {btnSafeBox, btnMemo, btnShop}) {
        button->setGeometry(x, 6, buttonWidth, barHeight - 12);
        x += buttonWidth + 6;
    }
    int y = 1 + barHeight;
    for (TMenuTile *tile : std::as_const(m_tiles)) {
        tile->setGeometry(1, y, columnWidth - 2, tileHeight);
        y += tileHeight;
    }
    // Takes the height left under the tiles, but at least one bar. Unscaled, the tiles end at 45 +
    // 11 * 49 = 584: a height of 700 leaves 115, while 600 would leave 15 and gets 44, cut off at
    // the bottom.
    pFooter->setGeometry(1, y, columnWidth - 2, qMax(barHeight, height() - y - 1));
    const int footerButton = (columnWidth - 2 - 3 * 6) / 2;
    btnAs->setGeometry(6, 6, footerButton, barHeight - 12);
    btnHelp->setGeometry(12 + footerButton, 6, footerButton, barHeight - 12);
}

void TfrmMainMenu::Show(int ALeft, int ATop, int AWidth, int AHeight)
{
    // If the menu is already open the old picture stays, because a new grab would contain the menu
    // itself.
    QWidget *window = parentWidget();
    // The picture under the menu, from the screens behind it, taken before the menu covers them.
    if (!isVisible())
        ABmp = window->grab(QRect(ALeft, ATop, AWidth, AHeight));
    // Keeps a half-placed menu from being painted; switching updates on again repaints the window.
    window->setUpdatesEnabled(false);
    setGeometry(ALeft, ATop, AWidth, AHeight);
    FormRealign();
    show();
    raise();
    window->setUpdatesEnabled(true);
}

void TfrmMainMenu::Hide()
{
    if (!isVisible())
        return;
    hide();
    ABmp = QPixmap();
}

void TfrmMainMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The picture drawn at 240/255, about 94 percent, lets a little of this black through, which
    // darkens it.
    painter.fillRect(rect(), Qt::black);
    painter.setOpacity(240.0 / 255.0);
    painter.drawPixmap(0, 0, ABmp);
}

bool TfrmMainMenu::eventFilter(QObject *watched, QEvent *event)
{
    // A release on the header's background opens the screen of tile 1; the footer's opens nothing.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == pHeader)
            MouseUp(1);
        else if (watched == pFooter)
            MouseUp(11);
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmMainMenu::MouseUp(int tag)
{
    // The design is read on each click, so a changed setting counts at once. Without a name the
    // menu stays open.
    const std::optional<QString> formName = TMenuScreens::MainMenu(tag, gSystemConfig.ScreenDesign);
    if (formName)
        Hide();
    OpenMenuScreen(formName);
}

void TfrmMainMenu::btnSafeBoxClick()
{
    TPrinterControl control;
    control.SafeBoxOpen(true);
}

void TfrmMainMenu::btnMemoClick()
{
    if (MemoPadOpener())
        MemoPadOpener()();
    else
        ShowMessage(QStringLiteral("메모장은 준비중입니다."), 0, 0);
}

void TfrmMainMenu::btnAsClick()
{
    // What the support program or its message shows stands over the screens, not over the menu:
    // the window is drawn without it before anything shows.
    Hide();
    // repaint draws immediately, whereas update would wait for the event loop.
    window()->repaint();
    StartRemoteSupport();
}
