/*
 * Shows the stored colours as tiles in a scroll area and writes back what was changed. The tiles
 * themselves are the data: adding, recolouring, renaming and removing touch only the widgets and
 * ADelList, until btnOKClick collects every tile and saves all of it in one transaction. ARun
 * blocks adding, recolouring, removing and a second save while one runs. After the commit the new
 * marks and ADelList are cleared, the laundry screens are told and OnSaved is called.
 */
#include "uColorSettingFrame.h"

#include "uColorBox.h"
#include "uGoodsChanged.h"

#include "foundation/uErrorCode.h"
#include "foundation/uLog.h"
#include "foundation/uTolviaError.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uTextLengths.h"
#include "uikit/uColorConverter.h"
#include "uikit/uImeMode.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uCellKeyboard.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

using namespace ScreenLook;

namespace {
const QString kUnit = QStringLiteral("TfrmColorSettingFrame");

TColor toTColor(const QColor &color)
{
    return RGBColor(color.red(), color.green(), color.blue());
}

// "BBGGRR" as a colour.
QColor colorOfHex(const QString &hex)
{
    // Blue comes first in the text: "FF8000" gives blue 255, green 128 and red 0. The parse is not
    // checked here, because AttributeLists::SelectColor passes on only texts of six hexadecimal
    // digits.
    const TColor value = hex.toUInt(nullptr, 16);
    return QColor(GetRValue(value), GetGValue(value), GetBValue(value));
}

QString hexOfColor(const QColor &color)
{
    // Padded to six digits, as IsColorHex asks: pure red is the number FF and has to be written
    // "0000FF".
    return QStringLiteral("%1").arg(toTColor(color), 6, 16, QLatin1Char('0')).toUpper();
}
} // namespace

// ---- tile

TfColorFrame::TfColorFrame(QWidget *parent, qint64 key, const QColor &color, const QString &name, bool isNew)
    : QWidget(parent), m_key(key), m_new(isNew)
{
    // Keys below 1000 are padded to three digits: key 7 gives "fColorFrame007".
    setObjectName(key < 1000 ? QStringLiteral("fColorFrame%1").arg(key, 3, 10, QLatin1Char('0')) : QStringLiteral("fColorFrame%1").arg(key));
    btnColor = new TVoButton(this);
    btnColor->setObjectName(QStringLiteral("btnColor"));
    btnColor->SetRadius(2);
    btnColor->SetFocusEnable(false);
    btnColor->setCursor(Qt::PointingHandCursor);
    edInputText = new QLineEdit(this);
    edInputText->setObjectName(QStringLiteral("edInputText"));
    // A name stored longer than a shop may type (converted from the older product) is kept whole.
    edInputText->setMaxLength(std::max(TextLengths::kColorName, int(name.size())));
    // Set after the maximum length, because QLineEdit cuts a text to the limit in force.
    edInputText->setText(name);
    edInputText->setFont(TextFont(FontPoints()));
    SetImeMode(edInputText, imSHanguel);
    btnKeyboard = new TVoButton(this, QString(QChar(kGlyphKeyboard)));
    btnKeyboard->setObjectName(QStringLiteral("btnKeyboard"));
    btnKeyboard->setFont(IconFont(FontPoints()));
    btnKeyboard->SetUpColor(clWhite);
    btnKeyboard->SetHoverColor(clWhite);
    btnKeyboard->SetUpFontColor(0xFFAE48); // #48AEFF
    btnKeyboard->SetHoverFontColor(0x0080FF); // #FF8000
    btnKeyboard->SetFocusEnable(false);
    btnKeyboard->OnClick = [this](TVoButton *) {
        EditFieldOnKeyboard(edInputText, imSHanguel);
    };
    btnDel = new TVoButton(this, QString(QChar(kGlyphClose)));
    btnDel->setObjectName(QStringLiteral("btnDel"));
    btnDel->setFont(IconFont(FontPoints()));
    btnDel->SetUpColor(clWhite);
    btnDel->SetHoverColor(clWhite);
    btnDel->SetUpFontColor(0x5344DA);
    btnDel->SetHoverFontColor(AdjustLuminance(0x5344DA, 90));
    btnDel->SetFocusEnable(false);
    btnDel->OnClick = [this](TVoButton *) {
        // Removing deletes this tile and its button with it, so it waits for the event loop until
        // the button's click handler has returned. With `this` as context the call is dropped if
        // the tile is gone by then.
        if (OnRemove)
            QTimer::singleShot(0, this, [this] { OnRemove(this); });
    };
    SetColor(color);
}

void TfColorFrame::SetColor(const QColor &color)
{
    m_color = color;
    const TColor face = toTColor(color);
    btnColor->SetUpColor(face);
    btnColor->SetDownColor(face);
    btnColor->SetHoverColor(AdjustLuminance(ColorToRGBValue(face), 95));
    btnColor->SetUpBorderColor(AdjustLuminance(ColorToRGBValue(face), 95));
    btnColor->SetDownBorderColor(AdjustLuminance(ColorToRGBValue(face), 95));
    btnColor->update();
}

AttributeLists::TColorTile TfColorFrame::Tile() const
{
    // The name is read from the edit field at the moment of the call, so no second copy has to be
    // kept in step.
    return {m_key, hexOfColor(m_color), edInputText->text(), m_new};
}

void TfColorFrame::resizeEvent(QResizeEvent *)
{
    const int m = ScaleWidth(20), inputHeight = ScaleHeight(35);
    btnColor->setGeometry(m, m, width() - 2 * m, 2 * inputHeight);
    // QRect::bottom() is the last row inside the button, hence the + 1 before the margin.
    const int y = btnColor->geometry().bottom() + 1 + m;
    const int glyph = inputHeight;
    // The cross at the left of the name, the keyboard at its right.
    btnDel->setGeometry(m, y, glyph, inputHeight);
    edInputText->setGeometry(m + glyph, y, width() - 2 * m - 2 * glyph, inputHeight);
    btnKeyboard->setGeometry(width() - m - glyph, y, glyph, inputHeight);
}

// ---- the tiles with their buttons

TfrmColorSettingFrame::TfrmColorSettingFrame(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmColorSettingFrame"));
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    pTiles = new QWidget;
    pTiles->setObjectName(QStringLiteral("pTiles"));
    ScrollBox1->setWidget(pTiles);
    // The wheel events of the tile area arrive at the viewport, so the filter has to sit there and
    // not on the scroll area.
    ScrollBox1->viewport()->installEventFilter(this);
    btnColorAdd = ActionButton(this, QStringLiteral("btnColorAdd"), QStringLiteral("색상 추가"), 0x42B073);
    btnOK = ActionButton(this, QStringLiteral("btnOK"), QStringLiteral("저장"), kSaveColor);
    btnClose = ActionButton(this, QStringLiteral("btnClose"), QStringLiteral("닫기"), kCloseColor);
    btnColorAdd->OnClick = [this](TVoButton *) { btnColorAddClick(); };
    btnOK->OnClick = [this](TVoButton *) { btnOKClick(); };
    btnClose->OnClick = [this](TVoButton *) {
        if (OnClose)
            OnClose();
    };
}

QList<TfColorFrame *> TfrmColorSettingFrame::Tiles() const
{
    // Qt lists children in the order they were created, which makes this the order on screen and
    // in the save as well.
    return pTiles->findChildren<TfColorFrame *>(QString(), Qt::FindDirectChildrenOnly);
}

void TfrmColorSettingFrame::ClearScrollbox()
{
    // SelectColor only adds tiles, so a reload has to clear them first. The pending removals go
    // too, or the next save would still delete those rows.
    qDeleteAll(Tiles());
    ADelList.clear();
}

void TfrmColorSettingFrame::SelectColor()
{
    QList<AttributeLists::TColorTile> tiles;
    QString failure;
    try {
        AttributeLists::SelectColor(tiles, AUnshownKey);
    } catch (const std::exception &e) {
        // The text is kept because the exception ends with this block, while the error is shown
        // only after the tiles read so far have been laid out.
        failure = exceptionMessage(e);
    }
    // The colours read before a failure stay on the screen.
    for (const AttributeLists::TColorTile &tile : tiles)
        AddColor(colorOfHex(tile.Color), tile.Color_Name, false, tile.Idx);
    ScrollBoxRealign();
    if (!failure.isEmpty()) {
        CloseIngBox();
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SelectColor"), 0, TolviaError(failure));
    }
}

TfColorFrame *TfrmColorSettingFrame::AddColor(const QColor &color, const QString &name, bool isNew, qint64 key)
{
    // The parent has to be pTiles, since Tiles() finds the tiles as its direct children.
    auto *tile = new TfColorFrame(pTiles, key, color, name, isNew);
    tile->btnColor->OnClick = [this, tile](TVoButton *) { ChangeColor(tile); };
    tile->OnRemove = [this](TfColorFrame *t) { RemoveColor(t); };
    // Qt keeps a child added to an already visible parent hidden until it is shown.
    tile->show();
    return tile;
}

void TfrmColorSettingFrame::btnColorAddClick()
{
    if (ARun)
        return;
    QList<AttributeLists::TColorTile> tiles;
    for (TfColorFrame *tile : Tiles())
        tiles.append(tile->Tile());
    // With tiles 3 and 7 and an unshown key 12 the new tile gets 13; without an unshown key it
    // gets 8, and the next one 9. The key of a removed last tile can come up again and then stands
    // in ADelList too, which works because the save deletes before it inserts.
    AddColor(Qt::white, QString(), true, AttributeLists::NewColorKey(tiles, AUnshownKey));
    // The realign comes before the scrolling, because the maximum of the scroll bar depends on the
    // new height of pTiles.
    ScrollBoxRealign();
    ScrollBox1->verticalScrollBar()->setValue(ScrollBox1->verticalScrollBar()->maximum());
}

void TfrmColorSettingFrame::ChangeColor(TfColorFrame *tile)
{
    if (ARun)
        return;
    // A copy goes to the colour box, and the tile changes only after a confirmed choice.
    QColor color = tile->Color();
    if (ChooseColor(color))
        tile->SetColor(color);
}

void TfrmColorSettingFrame::RemoveColor(TfColorFrame *tile)
{
    if (ARun)
        return;
    // A tile never saved has no row to delete.
    if (!tile->IsNew())
        ADelList.insert(tile->Key());
    // Deleted at once and not with deleteLater, so that Tiles() no longer returns it and the
    // realign closes the gap.
    delete tile;
    ScrollBoxRealign();
}

bool TfrmColorSettingFrame::SaveColor()
{
    QList<AttributeLists::TColorTile> tiles;
    for (TfColorFrame *tile : Tiles())
        tiles.append(tile->Tile());
    try {
        AttributeLists::SaveColor(ADelList, tiles);
    } catch (const std::exception &e) {
        CloseIngBox();
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SaveColor"), 0, e);
        return false;
    }
    // Only after the commit: a tile still marked new would be inserted a second time by the next
    // save. After a failure the marks and ADelList stay, so pressing save again sends the same
    // changes.
    for (TfColorFrame *tile : Tiles())
        tile->SetNew(false);
    ADelList.clear();
    return true;
}

void TfrmColorSettingFrame::btnOKClick()
{
    if (ARun)
        return;
    // The guard lives only in the inner block and is gone before OnSaved, which may close the
    // screen that holds ARun.
    bool saved = false;
    {
        RunGuard guard(ARun);
        ShowIngBox(QString());
        saved = SaveColor();
        CloseIngBox();
    }
    if (!saved)
        return;
    NotifyLaundryScreens();
    ShowCodeMessage(ErrorCode::Success, 0);
    if (OnSaved)
        OnSaved();
}

bool TfrmColorSettingFrame::eventFilter(QObject *watched, QEvent *event)
{
    // Each wheel event scrolls a whole page, whatever the size of its delta; setValue keeps the
    // result within the range. The event is swallowed even with a delta of 0, so the scroll area
    // adds no step of its own.
    if (watched == ScrollBox1->viewport() && event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
        QScrollBar *bar = ScrollBox1->verticalScrollBar();
        if (delta != 0)
            bar->setValue(bar->value() + (delta > 0 ? -bar->pageStep() : bar->pageStep()));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmColorSettingFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormRealign();
}

void TfrmColorSettingFrame::ScrollBoxRealign()
{
    const int m = ScaleWidth(20);
    const int tileWidth = ScaleWidth(160) + 2 * m;
    // Two input heights for the colour button and one for the name row, with a margin above,
    // between and below: unscaled 3 * 35 + 3 * 20 = 165.
    const int tileHeight = 3 * ScaleHeight(35) + 3 * m;
    const int clientWidth = ScrollBox1->viewport()->width();
    // Unscaled tiles are 200 wide, so a viewport of 1100 takes 5 per row and centres them with 50
    // at the left. The tile at index 7 then stands in column 2 of row 1, at x = 450 and y = 165. A
    // viewport narrower than a tile still gets one per row.
    const int perRow = std::max(1, clientWidth / tileWidth);
    const int left = std::max(0, (clientWidth - perRow * tileWidth) / 2);
    const QList<TfColorFrame *> tiles = Tiles();
    for (int i = 0; i < tiles.size(); ++i)
        tiles[i]->setGeometry(left + (i % perRow) * tileWidth, (i / perRow) * tileHeight, tileWidth, tileHeight);
    // Rounded up: 11 tiles at 5 per row give (11 + 4) / 5 = 3 rows. The panel is at least as high
    // as the viewport, even without tiles.
    const int rows = (int(tiles.size()) + perRow - 1) / perRow;
    pTiles->resize(clientWidth, std::max(rows * tileHeight, ScrollBox1->viewport()->height()));
}

void TfrmColorSettingFrame::FormRealign()
{
    const int w = width(), h = height();
    const int barHeight = ScaleHeight(40), margin = 10, bw = ScaleWidth(125);
    ScrollBox1->setGeometry(0, 0, w, h - barHeight - margin);
    const int y = h - barHeight;
    btnClose->setGeometry(w - bw, y, bw, barHeight);
    btnOK->setGeometry(w - 2 * bw - 5, y, bw, barHeight);
    btnColorAdd->setGeometry(w - 3 * bw - 10, y, bw, barHeight);
    // Comes after ScrollBox1 has its new geometry, because the tiles per row are counted from the
    // viewport's width.
    ScrollBoxRealign();
}
