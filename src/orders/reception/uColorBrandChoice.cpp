/*
 * Lets the clerk pick a colour, pattern, brand and remarks for a garment line and returns them as
 * Idx values plus texts. The constructor fills four tables from the master data, SetChoiceData
 * lays the line's present values over them, and GetChoiceData reads the result on closing. Pattern
 * and brand keep their Idx in the table's current row and their name in the edit box; remarks are
 * marks on the rows, kept in step with a text. ARun tells the edit handlers that a text change
 * comes from the code and not from typing.
 */
#include "uColorBrandChoice.h"

#include "uReceptionChoices.h"
#include "uReceptionLook.h"

#include "foundation/uMessageBoxes.h"
#include "orders/reception/uReceptionReads.h"
#include "uikit/uRunGuard.h"
#include "uikit/uGridStyles.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoEditPanel.h"
#include "uikit/uVoShapePanel.h"

#include <QHeaderView>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QTableWidget>

// The open dialog, or null. The constructor sets it and the destructor clears it, so
// ShowColorBrandChoice can tell whether to create one.
TfColorBrandChoice *fColorBrandChoice = nullptr;

using namespace ReceptionLook;

namespace {

const QString kUnit = QStringLiteral("TfColorBrandChoice");
// A private-use code point, so it has to be drawn with the icon font.
constexpr QChar kGlyphCircledX = QChar(0xF057);

int colorSquareSide()
{
    return ScaleHeight(55);
}

// A colour cell: its square of the colour (or the circled cross of the "none" cell) with the
// name under it, on white or, for the focused cell, the selection colour.
class ColorCellDelegate : public QStyledItemDelegate
{
public:
    explicit ColorCellDelegate(QTableWidget *view) : QStyledItemDelegate(view), m_view(view) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->save();
        const QVariant idx = index.data(TfColorBrandChoice::IdxRole);
        // The current cell counts as focused even when it is not selected.
        const bool focused = index == m_view->currentIndex() || (option.state & QStyle::State_Selected);
        painter->fillRect(option.rect, focused && idx.isValid() ? ToQColor(GridStyles().cxDefaultSelection.Color) : QColor(Qt::white));
        // Cells after the last colour carry no Idx. They stay plain white, even when focused, and
        // the painter is restored on this early way out too.
        if (!idx.isValid()) {
            painter->restore();
            return;
        }
        const int side = colorSquareSide();
        const QRect square(option.rect.left() + (option.rect.width() - side) / 2, option.rect.top() + 3, side, side);
        painter->setRenderHint(QPainter::Antialiasing, false);
        if (idx.toInt() == 0) {
            painter->setFont(IconFont(ScaleFontSize(30)));
            painter->setPen(ToQColor(gFontConfig.ContentFontColor));
            painter->drawText(square, Qt::AlignCenter, QString(kGlyphCircledX));
        } else {
            bool ok = false;
            // The colour text is hexadecimal in BBGGRR order, so "0000FF" is read as 255 and means
            // red. A text that does not parse is painted white.
            const TColor color = index.data(TfColorBrandChoice::RgbRole).toString().toUInt(&ok, 16);
            painter->fillRect(square, ToQColor(ok ? color : 0xFFFFFF));
            painter->setPen(ToQColor(gStyleConfig.BorderColor));
            // A one-pixel pen draws a rectangle's right and bottom edges one pixel outside it, so
            // the outline is shrunk by one to stay on the square.
            painter->drawRect(square.adjusted(0, 0, -1, -1));
        }
        painter->setFont(m_view->font());
        painter->setPen(Qt::black);
        // The name takes what is left under the square, down to the cell's last pixel. In a cell
        // 93 high starting at 0, a square of 55 covers 3 to 57 and the name gets 61 to 92.
        const QRect name(option.rect.left(), square.bottom() + 4, option.rect.width(), option.rect.bottom() - square.bottom() - 3);
        painter->drawText(name, Qt::AlignHCenter | Qt::AlignTop, index.data(TfColorBrandChoice::NameRole).toString());
        painter->restore();
    }

private:
    QTableWidget *m_view;
};

QTableWidget *nameList(QWidget *parent, const QString &name)
{
    QTableWidget *list = ChoiceList(parent, name, 1);
    AttachGridDrawing(list);
    list->horizontalHeader()->hide();
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    list->setShowGrid(false);
    return list;
}

QTableWidgetItem *nameItem(const QString &name, int idx)
{
    auto *item = new QTableWidgetItem(name);
    item->setData(TfColorBrandChoice::IdxRole, idx);
    // Leaving out the editable flag keeps the names read-only in the list.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

TfColorBrandChoice::TfColorBrandChoice()
    : TVoDialog(QStringLiteral("fColorBrandChoice"), QStringLiteral("색상/무늬/브랜드/특이사항 선택"))
{
    fColorBrandChoice = this;
    RunGuard running(ARun);
    StyleDialog(this, QStringLiteral("색상/무늬/브랜드/특이사항 선택"));

    cxTable04 = ChoiceList(pClient, QStringLiteral("cxTable04"), kColorCellsPerRow);
    cxTable04->horizontalHeader()->hide();
    cxTable04->verticalHeader()->hide();
    cxTable04->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    cxTable04->setShowGrid(false);
    cxTable04->setSelectionMode(QAbstractItemView::SingleSelection);
    cxTable04->setSelectionBehavior(QAbstractItemView::SelectItems);
    cxTable04->setItemDelegate(new ColorCellDelegate(cxTable04));
    cxTable01 = nameList(pClient, QStringLiteral("cxTable01"));
    cxTable02 = nameList(pClient, QStringLiteral("cxTable02"));
    cxTable03 = nameList(pClient, QStringLiteral("cxTable03"));
    // Remark rows are drawn as chosen by their ChosenRole mark, not by the table's selection,
    // because several can be chosen at once.
    cxTable03->setItemDelegate(new TChoiceCellDelegate(cxTable03, [this](int row) { return RemarkChosen(row); }));
    // PlaceFrame finds the titles again by these object names, so a name changed here must be
    // changed there as well.
    for (const auto &[caption, name] : {std::pair{"색상", "pColorTitle"}, std::pair{"무늬", "pPatternTitle"},
                                        std::pair{"브랜드", "pBrandTitle"}, std::pair{"특이사항", "pRemarkTitle"}})
        ListTitle(pClient, QString::fromUtf8(caption))->setObjectName(QString::fromLatin1(name));
    edPattern = KeyboardEdit(pClient, QStringLiteral("edPattern"), imSHanguel, pPattern);
    edBrand = KeyboardEdit(pClient, QStringLiteral("edBrand"), imSHanguel, pBrand);
    edRemark = KeyboardEdit(pClient, QStringLiteral("edRemark"), imSHanguel, pRemark);

    btnOk = DialogButton(pBottom, QStringLiteral("btnOk"), QStringLiteral("선택"), kOkFace);
    btnClose = DialogButton(pBottom, QStringLiteral("btnClose"), QStringLiteral("취소"), kCloseFace);
    btnOk->OnClick = [this](TVoButton *) { CloseWith(mrOk); };
    btnClose->OnClick = [this](TVoButton *) { CloseWith(mrCancel); };
    for (QLineEdit *edit : {edPattern, edBrand, edRemark})
        connect(edit, &QLineEdit::returnPressed, this, [this] { CloseWith(mrOk); });

    connect(cxTable04, &QTableWidget::currentCellChanged, this, &TfColorBrandChoice::ColorFocusMoved);
    connect(cxTable01, &QTableWidget::cellClicked, this, [this](int row) { NameListClick(cxTable01, edPattern, row); });
    connect(cxTable02, &QTableWidget::cellClicked, this, [this](int row) { NameListClick(cxTable02, edBrand, row); });
    connect(cxTable03, &QTableWidget::cellClicked, this, [this](int row) { RemarkListClick(row); });
    connect(edPattern, &QLineEdit::textChanged, this, [this] { NameEditChanged(cxTable01, edPattern); });
    connect(edBrand, &QLineEdit::textChanged, this, [this] { NameEditChanged(cxTable02, edBrand); });
    connect(edRemark, &QLineEdit::textChanged, this, [this] { RemarkEditChanged(); });

    setResult(mrCancel);
    // The slots are already connected, so filling the tables can call them. ColorFocusMoved does
    // not look at ARun and relies on its own checks instead.
    LoadLists();
    running.Release();
    FormRealign();
}

TfColorBrandChoice::~TfColorBrandChoice()
{
    if (fColorBrandChoice == this)
        fColorBrandChoice = nullptr;
}

void TfColorBrandChoice::LoadLists()
{
    // Emptied first, so that a list whose read fails stays at zero rows. The other methods cope
    // with such a list.
    for (QTableWidget *list : {cxTable04, cxTable01, cxTable02, cxTable03})
        list->setRowCount(0);
    ShowIngBox(QString());
    ReadStep(kUnit, QStringLiteral("ColorSelect"), [&] { FillColors(ReceptionReads::Colors()); });
    ReadStep(kUnit, QStringLiteral("PatternSelect"), [&] {
        FillNames(cxTable01, ReceptionReads::ActivePatterns(), QStringLiteral("Pattern_Name"));
    });
    ReadStep(kUnit, QStringLiteral("BrandSelect"), [&] {
        FillNames(cxTable02, ReceptionReads::ActiveBrands(), QStringLiteral("Brand_Name"));
    });
    ReadStep(kUnit, QStringLiteral("RemarkSelect"), [&] {
        FillNames(cxTable03, ReceptionReads::ActiveRemarks(), QStringLiteral("Remark_Name"));
        // FillNames sets no marks, so the "선택안함" row is marked here; with no remark chosen, that
        // is the state the click handler also returns to.
        SetRemarkChosen(0, true);
    });
    CloseIngBox();
}

void TfColorBrandChoice::FillColors(const TDBHashMapList &rows)
{
    cxTable04->setUpdatesEnabled(false);
    cxTable04->setRowCount(ColorRowCount(int(rows.size())));
    const auto put = [this](TColorCell at, int idx, const QString &rgb, const QString &name) {
        auto *item = new QTableWidgetItem;
        item->setData(IdxRole, idx);
        item->setData(RgbRole, rgb);
        item->setData(NameRole, name);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        cxTable04->setItem(at.Row, at.Cell, item);
    };
    // Idx 0 in the first cell means no colour. Its RGB text is empty, and the delegate draws the
    // cross on seeing the 0.
    put({0, 0}, 0, QString(), QStringLiteral("선택안함"));
    for (int k = 0; k < rows.size(); ++k)
        put(ColorCellOf(k), int(rows.at(k).GetIntDef(QStringLiteral("Idx"), 0)), rows.at(k).GetStringDef(QStringLiteral("Color"), QString()),
            rows.at(k).GetStringDef(QStringLiteral("Color_Name"), QString()));
    cxTable04->setCurrentCell(0, 0);
    cxTable04->setUpdatesEnabled(true);
}

void TfColorBrandChoice::FillNames(QTableWidget *list, const TDBHashMapList &rows, const QString &nameColumn)
{
    list->setUpdatesEnabled(false);
    // One row more than the data, for "선택안함" at row 0 with Idx 0. Three patterns make four rows,
    // and data row i lands in table row i + 1.
    list->setRowCount(int(rows.size()) + 1);
    list->setItem(0, 0, nameItem(QStringLiteral("선택안함"), 0));
    for (int i = 0; i < rows.size(); ++i)
        list->setItem(i + 1, 0,
                      nameItem(rows.at(i).GetStringDef(nameColumn, QString()), int(rows.at(i).GetIntDef(QStringLiteral("Idx"), 0))));
    list->setCurrentCell(0, 0);
    list->setUpdatesEnabled(true);
}

bool TfColorBrandChoice::HasColorValue(int row, int column) const
{
    // Negative positions do come in: the table reports -1 as the previous cell when there was
    // none.
    const QTableWidgetItem *item = row >= 0 && column >= 0 ? cxTable04->item(row, column) : nullptr;
    return item && item->data(IdxRole).isValid();
}

// Keeps the focus off the blank cells after the last colour. A move onto one goes back to the
// previous cell, or to "선택안함" when that has no value either. A table without rows is left alone,
// as there is no cell to go back to.
void TfColorBrandChoice::ColorFocusMoved(int row, int column, int previousRow, int previousColumn)
{
    if (HasColorValue(row, column) || cxTable04->rowCount() == 0)
        return;
    // Without the block, setting the cell back would call this slot again from within itself.
    const QSignalBlocker blocker(cxTable04);
    if (HasColorValue(previousRow, previousColumn))
        cxTable04->setCurrentCell(previousRow, previousColumn);
    else
        cxTable04->setCurrentCell(0, 0);
    cxTable04->viewport()->update();
}

void TfColorBrandChoice::NameListClick(QTableWidget *list, QLineEdit *edit, int row)
{
    if (row < 0 || row >= list->rowCount())
        return;
    // Held while the text is set, so NameEditChanged does not react to it. The rollback restores
    // the earlier value on leaving, which also keeps nested use correct.
    const QScopedValueRollback<bool> running(ARun, true);
    list->setCurrentCell(row, 0);
    // Row 0 stands for no choice, so it empties the box and its caption is not copied as a name.
    edit->setText(row == 0 ? QString() : list->item(row, 0)->text());
}

// Typing leaves the list's row where it is; a box cleared or left with just blanks moves it to
// "선택안함", so that no Idx remains behind an empty name. A list that failed to load has no row to
// move to.
void TfColorBrandChoice::NameEditChanged(QTableWidget *list, QLineEdit *edit)
{
    if (ARun || list->rowCount() == 0)
        return;
    if (edit->text().trimmed().isEmpty())
        list->setCurrentCell(0, 0);
}

bool TfColorBrandChoice::RemarkChosen(int row) const
{
    // A missing row counts as not chosen, so callers may ask about row 0 even when the remarks
    // failed to load.
    const QTableWidgetItem *item = row >= 0 ? cxTable03->item(row, 0) : nullptr;
    return item && item->data(ChosenRole).toBool();
}

void TfColorBrandChoice::SetRemarkChosen(int row, bool chosen)
{
    if (QTableWidgetItem *item = cxTable03->item(row, 0))
        item->setData(ChosenRole, chosen);
}

void TfColorBrandChoice::RemarkListClick(int row)
{
    if (row < 0 || row >= cxTable03->rowCount())
        return;
    // Without this, each change of the text would run RemarkEditChanged, which works out the marks
    // anew from the text while they are being set here.
    const QScopedValueRollback<bool> running(ARun, true);
    // "선택안함" excludes the rest: it clears the text and all other marks.
    if (row == 0) {
        edRemark->clear();
        for (int r = 0; r < cxTable03->rowCount(); ++r)
            SetRemarkChosen(r, r == 0);
    } else {
        const QString name = cxTable03->item(row, 0)->text();
        // A click toggles the row, and the text gains or loses its name to match.
        const bool chosen = !RemarkChosen(row);
        SetRemarkChosen(row, chosen);
        edRemark->setText(chosen ? AppendRemarkName(edRemark->text(), name) : RemoveRemarkName(edRemark->text(), name));
        // Row 0 is marked exactly when no remark is. Clicking row 2 on a fresh list unmarks row 0;
        // clicking it again leaves nothing chosen and marks row 0 again.
        bool any = false;
        for (int r = 1; r < cxTable03->rowCount(); ++r)
            any = any || RemarkChosen(r);
        SetRemarkChosen(0, !any);
    }
    cxTable03->viewport()->update();
}

// While the clerk types, the text decides the marks: each row, "선택안함" included, is matched anew
// against the names in it. Marks set earlier by clicks do not survive unless the text still
// matches them.
void TfColorBrandChoice::RemarkEditChanged()
{
    if (ARun)
        return;
    const QString text = edRemark->text();
    // A text of blanks gives an empty list of names, the same as an empty box.
    const QStringList tokens = text.trimmed().isEmpty() ? QStringList() : RemarkTokens(text);
    for (int r = 0; r < cxTable03->rowCount(); ++r)
        SetRemarkChosen(r, RemarkMatches(cxTable03->item(r, 0)->text(), tokens));
    cxTable03->viewport()->update();
}

// Expects lists as LoadLists leaves them, on "선택안함": an Idx of 0 moves nothing and resets nothing.
void TfColorBrandChoice::SetChoiceData(int AColorIdx, int APatternIdx, const QString &APatternName, int ABrandIdx,
                                       const QString &ABrandName, const QStringList &ARemarkIdxList,
                                       const QString &ARemarkName)
{
    // An Idx that is not in the list leaves the row where it was. The name passed with it still
    // goes into the edit box.
    const auto focusIdx = [](QTableWidget *list, int idx) {
        for (int r = 0; r < list->rowCount(); ++r)
            if (list->item(r, 0) && list->item(r, 0)->data(IdxRole).toInt() == idx) {
                list->setCurrentCell(r, 0);
                return;
            }
    };
    if (AColorIdx > 0) {
        bool found = false;
        // The found flag is in both loop conditions, as a break would leave just the inner loop.
        for (int r = 0; r < cxTable04->rowCount() && !found; ++r)
            for (int c = 0; c < kColorCellsPerRow && !found; ++c)
                if (HasColorValue(r, c) && cxTable04->item(r, c)->data(IdxRole).toInt() == AColorIdx) {
                    cxTable04->setCurrentCell(r, c);
                    found = true;
                }
    }
    if (APatternIdx > 0)
        focusIdx(cxTable01, APatternIdx);
    edPattern->setText(APatternName);
    if (ABrandIdx > 0)
        focusIdx(cxTable02, ABrandIdx);
    edBrand->setText(ABrandName);
    for (const QString &entry : ARemarkIdxList) {
        bool ok = false;
        const int idx = entry.toInt(&ok);
        // Entries that are not positive numbers are skipped. Idx 0 belongs to "선택안함", which is
        // also why the search starts at row 1.
        if (!ok || idx <= 0)
            continue;
        for (int r = 1; r < cxTable03->rowCount(); ++r)
            if (cxTable03->item(r, 0)->data(IdxRole).toInt() == idx) {
                SetRemarkChosen(r, true);
                SetRemarkChosen(0, false);
                break;
            }
    }
    // A text that differs from the box's runs RemarkEditChanged, which replaces the marks just set
    // from the Idx list with those matching the text. An empty text in an empty box signals no
    // change, and the Idx marks stand.
    edRemark->setText(ARemarkName);
    cxTable03->viewport()->update();
}

void TfColorBrandChoice::GetChoiceData(int &AColorIdx, QString &AColorRgb, QString &AColorName, int &APatternIdx,
                                       QString &APatternName, int &ABrandIdx, QString &ABrandName,
                                       QStringList &ARemarkIdxList, QString &ARemarkName) const
{
    AColorIdx = 0;
    AColorRgb.clear();
    AColorName.clear();
    APatternIdx = 0;
    ABrandIdx = 0;
    ARemarkIdxList.clear();
    // Without the colour list (its load failed) no colour is chosen.
    if (const QTableWidgetItem *cell = cxTable04->currentItem(); cell && cell->data(IdxRole).toInt() > 0) {
        AColorIdx = cell->data(IdxRole).toInt();
        AColorName = cell->data(NameRole).toString();
        AColorRgb = cell->data(RgbRole).toString();
    }
    // With no current row, item() gets -1 and returns null, so the Idx stays 0 while the typed
    // name below is still returned.
    if (const QTableWidgetItem *row = cxTable01->item(cxTable01->currentRow(), 0))
        APatternIdx = row->data(IdxRole).toInt();
    APatternName = edPattern->text();
    if (const QTableWidgetItem *row = cxTable02->item(cxTable02->currentRow(), 0))
        ABrandIdx = row->data(IdxRole).toInt();
    ABrandName = edBrand->text();
    // The Idx list holds marked rows; a typed remark that matches no row is returned in the text
    // alone.
    if (!RemarkChosen(0))
        for (int r = 1; r < cxTable03->rowCount(); ++r)
            if (RemarkChosen(r))
                ARemarkIdxList << QString::number(cxTable03->item(r, 0)->data(IdxRole).toInt());
    ARemarkName = edRemark->text();
}

void TfColorBrandChoice::FirstShow()
{
    activateWindow();
    edRemark->setFocus();
}

void TfColorBrandChoice::FormRealign()
{
    setFixedSize(ScaleWidth(1000), ScaleHeight(700));
    LayoutFrame(pTitle->height(), pBottom->height());
}

void TfColorBrandChoice::PlaceFrame()
{
    LayoutFrame(pTitle->height(), pBottom->height());
    PlaceBarButtons(this, {btnClose, btnOk});
    const int pad = ScaleWidth(10);
    const int gap = 5;
    const int titleHeight = ScaleHeight(35);
    const int editHeight = ScaleHeight(gStyleConfig.EditHeight);
    const int narrow = ScaleWidth(160);
    const QRect area = pClient->rect().adjusted(pad, pad, -pad, -pad);
    // The colours get the width the three narrow columns leave. At 1000 wide with a pad of 10, the
    // area is 980 and the colours get 980 - 3 * 165 = 485; the columns start at 500, 665 and 830,
    // and the last ends flush with the area.
    const int colorWidth = area.width() - 3 * (narrow + gap);
    const auto title = [this](const char *name) { return pClient->findChild<TVoShapePanel *>(QString::fromLatin1(name)); };

    title("pColorTitle")->setGeometry(area.left(), area.top(), colorWidth, titleHeight);
    cxTable04->setGeometry(area.left(), area.top() + titleHeight, colorWidth, area.height() - titleHeight);
    // Must leave room for what the delegate paints: the square, its 3 pixels on top and the name
    // below.
    cxTable04->verticalHeader()->setDefaultSectionSize(colorSquareSide() + ScaleHeight(35) + 3);
    int x = area.left() + colorWidth + gap;
    const struct { const char *title; QTableWidget *list; TVoEditPanel *edit; } columns[] = {
        {"pPatternTitle", cxTable01, pPattern}, {"pBrandTitle", cxTable02, pBrand}, {"pRemarkTitle", cxTable03, pRemark}};
    for (const auto &column : columns) {
        title(column.title)->setGeometry(x, area.top(), narrow, titleHeight);
        column.list->setGeometry(x, area.top() + titleHeight, narrow, area.height() - titleHeight - editHeight - gap);
        // QRect::bottom() is the last row inside the rectangle, so 1 is added to make the edit end
        // exactly on it.
        PlaceKeyboardEdit(column.edit, QRect(x, area.bottom() - editHeight + 1, narrow, editHeight));
        x += narrow + gap;
    }
}

int ShowColorBrandChoice(TColorBrandValues &values)
{
    if (!fColorBrandChoice)
        new TfColorBrandChoice;
    TfColorBrandChoice *dialog = fColorBrandChoice;
    dialog->SetChoiceData(values.ColorIdx, values.PatternIdx, values.PatternName, values.BrandIdx, values.BrandName,
                          values.RemarkIdxList, values.RemarkName);
    // The choice is read while the dialog closes and goes into a separate value, so that a cancel
    // leaves the caller's values untouched.
    TColorBrandValues chosen;
    const int result = ExecDialog(dialog, [&](int closed) {
        if (closed == mrOk)
            dialog->GetChoiceData(chosen.ColorIdx, chosen.ColorRgb, chosen.ColorName, chosen.PatternIdx,
                                  chosen.PatternName, chosen.BrandIdx, chosen.BrandName, chosen.RemarkIdxList,
                                  chosen.RemarkName);
    });
    if (result == mrOk)
        values = chosen;
    return result;
}
