/*
 * Builds a pop-up column of tiles from a table and opens the screen whose tile was released. A
 * release runs from the tile's handler to MouseUp, which looks up the screen name, hides the menu,
 * notifies the owner and passes the name to OpenMenuScreen.
 */
#include "uSubMenu.h"

#include "uMenuTile.h"
#include "uShellLook.h"

#include "foundation/uMessageBoxes.h"
#include "uikit/uChildForms.h"
#include "uikit/uColorConverter.h"
#include "uikit/uScreenMetrics.h"

void OpenMenuScreen(const std::optional<QString> &formName)
{
    // No name and an empty name differ: no name changes nothing, while an empty one still closes
    // the other screens but opens none.
    if (!formName)
        return;
    // Classes are registered with a leading T, so frmX is looked up as TfrmX. The check precedes
    // the closing, so an unregistered name leaves the open screens alone.
    if (!formName->isEmpty() && !IsChildFormClassRegistered(QLatin1Char('T') + *formName)) {
        ShowMessage(QStringLiteral("준비중인 화면입니다.\\n다음 업데이트에서 제공될 예정입니다."), 0, 0);
        return;
    }
    CloseChildFormsExcept(*formName);
    if (!formName->isEmpty())
        CreateChildForm(*formName, false);
}

TfrmSubMenu::TfrmSubMenu(QWidget *parent, const QString &objectName, const QList<TTileDef> &tiles,
                         std::function<std::optional<QString>(int)> screenOf)
    : QWidget(parent), m_screenOf(std::move(screenOf))
{
    setObjectName(objectName);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#%1 { background: white; border: 1px solid #C9C9C9; }").arg(objectName));
    for (const TTileDef &def : tiles) {
        auto *tile = new TMenuTile(this, def.Tag, def.Caption, def.Glyph);
        tile->setVisible(!def.Hidden);
        tile->OnEnter = [](TMenuTile *t) { t->SetColor(AdjustLuminance(clWhite, 95)); };
        tile->OnLeave = [](TMenuTile *t) { t->SetColor(clWhite); };
        tile->OnRelease = [this](TMenuTile *t) { MouseUp(t->Tag()); };
        m_tiles << tile;
    }
    hide();
}

TMenuTile *TfrmSubMenu::Tile(int tag) const
{
    for (TMenuTile *tile : m_tiles)
        if (tile->Tag() == tag)
            return tile;
    return nullptr;
}

void TfrmSubMenu::FormRealign()
{
    const int w = ScaleWidth(290), h = ScaleHeight(49);
    // One pixel stays free on each side for the frame. Three visible rows of height 49 start at 1,
    // 50 and 99, and the menu becomes 149 high.
    int y = 1;
    for (TMenuTile *tile : std::as_const(m_tiles)) {
        if (tile->isHidden())
            continue;
        tile->setGeometry(1, y, w - 2, h);
        y += h;
    }
    resize(w, y + 1);
}

void TfrmSubMenu::Show(int ALeft, int ATop)
{
    FormRealign();
    // Needs the height FormRealign has just set. With height 149, an ATop of 400 puts the top at
    // 251, while 100 would give -49 and is held at 0.
    move(ALeft, qMax(0, ATop - height()));
    show();
    raise();
}

void TfrmSubMenu::MouseUp(int tag)
{
    const std::optional<QString> formName = m_screenOf(tag);
    hide();
    if (formName && OnScreenChosen)
        OnScreenChosen();
    OpenMenuScreen(formName);
}
