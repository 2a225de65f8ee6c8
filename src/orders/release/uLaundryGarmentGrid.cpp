/*
 * Shows the garments of a list in a grid and turns clicks on it into signals. The model holds the
 * data and the choice; the delegate paints each cell straight from the model's row, and the grid
 * rebuilds its merged cells when the model reports new rows, a new layout or changed data. A left
 * click is passed on through AfterEvent and ends as either a photo click or a cell click, decided
 * by the same rectangle that the painting uses for the photo button. The list of reception fields
 * belongs to the grid and is read by the delegate at paint time. The functions at the end serve
 * the search bar beside the grid: keypad entry, Enter, fonts and placement.
 */
#include "uLaundryGarmentGrid.h"

#include "foundation/uLog.h"
#include "foundation/uLogOnce.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "uikit/uColorConverter.h"
#include "uikit/uCss.h"
#include "uikit/uGarmentCellPaint.h"
#include "uikit/uGridStyles.h"
#include "uikit/uGridView.h"
#include "uikit/uCellKeyboard.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QSet>
#include <QTimer>

namespace {

// TColor keeps blue in the high byte and red in the low one, the reverse of the web notation:
// 0xB77A33 is red 33, green 7A, blue B7.
constexpr TColor kLineColor = 0xE4E4E4;       // #E4E4E4
constexpr TColor kGradeColor = 0xB77A33;      // #337AB7
constexpr TColor kTieColor = 0x5CB85C;        // #5CB85C
constexpr TColor kEmphasisColor = 0x5344DA;   // #DA4453
constexpr TColor kStatusReleased = 0xFF0000;  // blue
constexpr TColor kStatusCompleted = 0x0000FF; // red
constexpr TColor kStatusClaimed = 0x800080;   // purple

// A colour kept as six hex digits in blue-green-red order, as the tables store it.
QColor storedColor(const QString &hex, const QColor &fallback)
{
    // Text that is empty or not hexadecimal gives the fallback. The digits are already in TColor's
    // byte order, so "FF0000" becomes blue without any swapping.
    bool ok = false;
    const uint value = hex.trimmed().toUInt(&ok, 16);
    return ok && !hex.trimmed().isEmpty() ? ToQColor(TColor(value)) : fallback;
}

// The square stands at the cell's left edge, centred in height: with a side of 27 in a cell 60
// high it starts 16 below the top. Painting and hit testing both call this with the cell less one
// pixel at the right and bottom; a different rectangle in one of them would move the clickable
// area off the picture.
QRect photoButton(const QRect &cell)
{
    const int side = ScaleWidth(27);
    return QRect(cell.left(), cell.top() + (cell.height() - side) / 2, side, side);
}

// Paints the cells from the model's rows. It keeps a reference to the grid's own list of reception
// fields, so a new list takes effect at the next paint, and the delegate must not be used after
// the grid is gone.
class GarmentCellDelegate : public TGridCellDelegate
{
public:
    GarmentCellDelegate(QTableView *view, const TLaundryGarmentModel *model, const QList<TGarmentField> &receptionFields)
        : TGridCellDelegate(view), m_model(model), m_receptionFields(receptionFields)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Checked before Row() is called, so an index past the model's rows paints nothing.
        if (index.row() >= m_model->RowCount())
            return;
        const TLaundryGarmentRow &row = m_model->Row(index.row());
        const TGarmentField field = m_model->Column(index.column()).Field;
        TGridCellPaint cell = CellPaint(option, index);
        // The highlight comes from the garment's Check, because the view's own selection is
        // switched off.
        cell.Selected = row.Check;
        cell.Focused = false;
        cell.Alignment = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
        const bool reception = m_receptionFields.contains(field);
        const bool custom = reception || field == TGarmentField::GoodName || field == TGarmentField::TagNo
                            || field == TGarmentField::ColorRgb || field == TGarmentField::LaundryStatus;
        // The text is emptied for the cells drawn below; otherwise it would be painted twice, the
        // second time at another place or in another colour.
        if (custom)
            cell.Text.clear();
        GridCustomDrawCell(*painter, cell);
        if (!custom)
            return;

        // Both ways out from here, the early return of the reception cells and the end of the
        // method, must restore the painter, or pen, font and hints leak into the next cell.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setFont(option.font);
        const QRect client = option.rect.adjusted(0, 0, -1, -1);
        const QRect textArea = option.rect.adjusted(3, 1, -3, -1);
        const int alignment = index.data(Qt::TextAlignmentRole).toInt();
        const QString text = index.data().toString();
        // Side of the colour squares, taken from the height of digits in the current font. The
        // column width calculation measures the same text, so the two must change together.
        const int chip = painter->fontMetrics().boundingRect(QStringLiteral("0123")).height() + 4;
        painter->setPen(ToQColor(gFontConfig.ContentFontColor));
        if (reception) {
            // The reception cells show the reception's choice as a whole.
            const TGridStyleRepository &styles = GridStyles();
            TColor fill = index.row() % 2 ? styles.cxContentOdd.Color : styles.cxContent.Color;
            // Covers the highlight drawn above from this one row's Check, which says nothing about
            // the reception's other garments.
            if (m_model->ReceptionChosen(index.row()))
                fill = styles.cxDefaultSelection.Color;
            painter->fillRect(client, ToQColor(fill));
            painter->drawText(textArea, alignment, text);
            painter->restore();
            return;
        }
        switch (field) {
        case TGarmentField::ColorRgb:
            // A garment without a colour gets no square at all, while a colour that cannot be read
            // gets a white one with a border.
            if (!row.ColorRgb.trimmed().isEmpty()) {
                const QRect swatch(client.center().x() - chip / 2, client.top() + (client.height() - chip) / 2, chip, chip);
                painter->fillRect(swatch, storedColor(row.ColorRgb, Qt::white));
                painter->setPen(ToQColor(kLineColor));
                painter->drawRect(swatch);
            }
            break;
        case TGarmentField::TagNo: {
            QRect area = textArea;
            if (!row.TagNo.isEmpty()) {
                const QRect box(client.left() + 2, client.top() + (client.height() - chip) / 2, chip, chip);
                painter->fillRect(box, storedColor(row.TagColor, Qt::white));
                painter->setPen(ToQColor(kLineColor));
                painter->drawRect(box);
                painter->setPen(ToQColor(gFontConfig.ContentFontColor));
                // Only the left edge moves, so the number keeps its right edge and is aligned
                // within what the square leaves free. Without a tag number there is no square and
                // the text has the whole cell.
                area.setLeft(box.right() + 2);
            }
            painter->drawText(area, alignment, text);
            break;
        }
        case TGarmentField::LaundryStatus: {
            TColor color = gFontConfig.ContentFontColor;
            // The codes are compared as text, with their leading zero; a status other than these
            // three keeps the normal content colour.
            if (row.LaundryStatus == QLatin1String("04"))
                color = kStatusReleased;
            else if (row.LaundryStatus == QLatin1String("03"))
                color = kStatusCompleted;
            else if (row.LaundryStatus == QLatin1String("06"))
                color = kStatusClaimed;
            painter->setPen(ToQColor(color));
            painter->drawText(textArea, Qt::AlignCenter, text);
            break;
        }
        case TGarmentField::GoodName: paintGoods(*painter, row, client, textArea, Qt::Alignment(alignment)); break;
        default: break;
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The width stays as the base class measures it; the height is the one refreshSpans sets
        // for the rows.
        QSize size = TGridCellDelegate::sizeHint(option, index);
        size.setHeight(TGrid::GetMaxRowHeight());
        return size;
    }

private:
    // Lays the cell out from left to right: photo button, dividing line, badges, then the name in
    // the room that remains.
    void paintGoods(QPainter &painter, const TLaundryGarmentRow &row, const QRect &client, const QRect &textArea,
                    Qt::Alignment alignment) const
    {
        const QRect button = photoButton(client);
        painter.setPen(ToQColor(kLineColor));
        painter.drawLine(button.right() + 2, client.top(), button.right() + 2, client.bottom());
        const int textHeight = painter.fontMetrics().height();
        // Right edge of what is drawn so far. With the cell at 0 and a button of 27, QRect's right
        // is 26 and this starts at 28; a badge 20 wide then covers 30 to 49, and the name begins
        // at 53, or at 32 without badges.
        int right = button.right() + 2;
        struct Badge { bool shown; QString text; TColor color; };
        // Indexed by GoodDiv. Index 0 is a filler, and only 1 to 3 may reach the array, hence the
        // range test inside the text expression as well as in the shown flag.
        static const QString grades[] = {QString(), QStringLiteral("고급"), QStringLiteral("명품"), QStringLiteral("아동")};
        // The order of this list is the order on screen. Hidden badges take no room, so later ones
        // move up.
        const Badge badges[] = {
            {row.GoodDiv >= 1 && row.GoodDiv <= 3, row.GoodDiv >= 1 && row.GoodDiv <= 3 ? grades[row.GoodDiv] : QString(), kGradeColor},
            {row.HurryYn != 0, QStringLiteral("급"), kEmphasisColor},
            {row.TieGroupIdx > 0, QStringLiteral("묶음"), kTieColor},
            {row.ReRecv != 0, QStringLiteral("재"), kEmphasisColor},
        };
        for (const Badge &badge : badges) {
            if (!badge.shown)
                continue;
            const int w = painter.fontMetrics().horizontalAdvance(badge.text) + 4;
            const QRect r(right + 2, textArea.top() + (textArea.height() - textHeight - 4) / 2, w, textHeight + 4);
            QPainterPath path;
            path.addRoundedRect(QRectF(r), 2, 2);
            painter.fillPath(path, ToQColor(badge.color));
            painter.setPen(Qt::white);
            painter.drawText(r, Qt::AlignCenter, badge.text);
            right = r.right();
        }
        painter.setPen(ToQColor(gFontConfig.ContentFontColor));
        // Badges can use up a narrow column; the lower limit of 0 keeps the width from going
        // negative.
        const QRect nameArea(right + 4, textArea.top(), std::max(textArea.right() - right - 4, 0), textArea.height());
        painter.drawText(nameArea, int(alignment),
                         painter.fontMetrics().elidedText(row.GoodName, Qt::ElideRight, nameArea.width()));
        // The side asked for is the button's width, so the picture fills the button exactly. If
        // there is none, the button's place stays empty beside its line.
        const QImage image = LaundryGroupPicture(TLaundryGarmentModel::GoodImageName(row), button.width());
        if (!image.isNull()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(button.topLeft(), image);
        }
    }

    const TLaundryGarmentModel *m_model;
    const QList<TGarmentField> &m_receptionFields;
};

} // namespace

// Returns the picture scaled to a square, or a null image for an empty name or an unreadable file.
// Results are kept until the program ends, so a file replaced on disk under the same name keeps
// its old picture. The static containers have no lock, so calls must come from one thread.
QImage LaundryGroupPicture(const QString &fileName, int side)
{
    static QHash<QString, QImage> cache;
    static QSet<QString> missing;
    if (fileName.isEmpty())
        return {};
    // Folder and name are joined as they are, so ImageFolder must end with its separator.
    const QString path = gSystemConfig.ImageFolder + fileName;
    // The side is part of the key because the scaled image is what is kept: one file at 27 and at
    // 40 makes two entries.
    const QString key = path + u'@' + QString::number(side);
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    // Failures are remembered by path alone, whatever the side, so repainting does not go to the
    // disk again for a file that could not be read.
    if (missing.contains(path))
        return {};
    QImage image(path);
    if (image.isNull()) {
        missing.insert(path);
        WriteWarningOnce(QStringLiteral("Cannot read %1").arg(path), QStringLiteral("TLaundryGarmentGrid"), QStringLiteral("DrawGoodImage"));
        return {};
    }
    // The proportions are not kept: a picture of 200 by 100 is squeezed into the square.
    image = image.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    cache.insert(key, image);
    return image;
}

TLaundryGarmentGrid::TLaundryGarmentGrid(TLaundryGarmentModel *model, QWidget *parent) : TGridView(parent), m_model(model)
{
    setObjectName(QStringLiteral("cxGrid01"));
    setModel(model);
    setMouseTracking(true);
    SetCellDelegate(new GarmentCellDelegate(this, model, m_receptionFields));
    SetNoRows(TGridNoRows::Centred);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The choice lives in the model's rows; a selection in the view would be a second, competing
    // state.
    setSelectionMode(QAbstractItemView::NoSelection);
    setSortingEnabled(false);
    setWordWrap(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setTextElideMode(Qt::ElideRight);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fitWidths();
    // Connected after setModel, so the view's own handlers for these signals, connected earlier,
    // run first and the spans are set on rows it already knows.
    connect(model, &QAbstractItemModel::modelReset, this, &TLaundryGarmentGrid::refreshSpans);
    connect(model, &QAbstractItemModel::layoutChanged, this, &TLaundryGarmentGrid::refreshSpans);
    connect(model, &QAbstractItemModel::rowsInserted, this, &TLaundryGarmentGrid::refreshSpans);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &TLaundryGarmentGrid::refreshSpans);
    // A change of the choice alone leaves the merged cells as they are.
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                // An empty role list is Qt's way of saying that anything may have changed, so the
                // runs are worked out again. A change that names its roles skips this.
                if (roles.isEmpty())
                    refreshSpans();
            });
    // Choosing one garment can change the colour of its reception's cells on other rows, so the
    // whole viewport is repainted.
    connect(model, &TLaundryGarmentModel::ChoiceChanged, viewport(), qOverload<>(&QWidget::update));
}

// The fit is kept, since a later font change works the widths out again with it.
void TLaundryGarmentGrid::SetFit(TGridFit fit)
{
    m_fit = fit;
    fitWidths();
}

void TLaundryGarmentGrid::fitWidths()
{
    // Tag numbers, dates, status names and the names a shop types (a good's beside its photo
    // button, a service's, a customer's) show whole; the tag cell draws its colour square before
    // the number.
    const int tagSquare = fontMetrics().boundingRect(QStringLiteral("0123")).height() + 4 + 4;
    QList<TGridColumnWidth> widths;
    for (int column = 0; column < m_model->Columns().size(); ++column) {
        TGridColumnWidth width{column, ScaleWidth(m_model->Column(column).Width)};
        switch (m_model->Column(column).Field) {
        // Mark reserves the room of the square beside the text, and the fallthrough then asks for
        // the whole number to be shown as well.
        case TGarmentField::TagNo: width.Mark = tagSquare; [[fallthrough]];
        case TGarmentField::RecvTime:
        case TGarmentField::OutScheduleDate:
        case TGarmentField::OutTime:
        case TGarmentField::CompletionTime:
        case TGarmentField::LaundryStatus:
        case TGarmentField::ProcName:
        case TGarmentField::CustomerName: width.Whole = true; break;
        case TGarmentField::GoodName:
            width.Whole = true;
            width.Mark = GarmentCellPaint::GoodNameMark();
            break;
        default: break;
        }
        widths << width;
    }
    SetColumnWidths(widths, m_fit);
}

void TLaundryGarmentGrid::changeEvent(QEvent *event)
{
    TGridView::changeEvent(event);
    // The widths depend on measured text, so they are stale as soon as the font changes.
    if (event->type() == QEvent::FontChange)
        fitWidths();
}

void TLaundryGarmentGrid::refreshSpans()
{
    // Spans are rebuilt from nothing; old ones would otherwise stay over rows that now belong to
    // different garments.
    clearSpans();
    verticalHeader()->setDefaultSectionSize(TGrid::GetMaxRowHeight());
    for (int column = 0; column < m_model->columnCount(); ++column) {
        if (!m_model->IsMerged(column))
            continue;
        // A row joins the run that began at first while it is not past that run's end: if the run
        // from row 2 ends at 4, rows 2 to 4 become one cell and row 5 starts the next.
        MergeRuns(column, [this, column](int first, int row) { return row <= m_model->GroupRunEnd(first, column); });
    }
}

// Gives the button in viewport coordinates, valid until the next scroll. A missing goods-name
// column, a row out of range or a cell without a visible rectangle gives an empty rectangle, which
// contains no point, so callers need no test of their own.
QRect TLaundryGarmentGrid::PhotoButtonRect(int row) const
{
    const int column = m_model->ColumnOf(TGarmentField::GoodName);
    if (column < 0 || row < 0 || row >= m_model->RowCount())
        return {};
    // A merged goods-name cell is painted at the first row of its garment.
    const int first = m_model->GroupFirstRow(row, column);
    const QRect cell = visualRect(m_model->index(first, column));
    return cell.isValid() ? photoButton(cell.adjusted(0, 0, -1, -1)) : QRect();
}

void TLaundryGarmentGrid::mouseReleaseEvent(QMouseEvent *event)
{
    QTableView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    if (!index.isValid())
        return;
    // Plain numbers and the point are handed over instead of the model index, which a change of
    // the model could make invalid.
    AfterEvent([this, row = index.row(), column = index.column(), at] { gridMouseUp(row, column, at); });
}

void TLaundryGarmentGrid::gridMouseUp(int row, int column, const QPoint &at)
{
    // The row is checked again here because the list may have become shorter since the click.
    if (row < 0 || row >= m_model->RowCount())
        return;
    // Tested first, and followed by a return, so that a click on the photo does not also count as
    // a click on the cell.
    if (m_model->Column(column).Field == TGarmentField::GoodName && PhotoButtonRect(row).contains(at)) {
        emit PhotoButtonClicked(row);
        return;
    }
    emit CellClicked(row, column);
}

// True just where a left click would open the photo path; it uses the same rectangle as
// gridMouseUp.
bool TLaundryGarmentGrid::OverMark(const QPoint &point) const
{
    const QModelIndex index = indexAt(point);
    return index.isValid() && m_model->Column(index.column()).Field == TGarmentField::GoodName
           && PhotoButtonRect(index.row()).contains(point);
}

void TLaundryGarmentGrid::ScrollSteps(int steps)
{
    // The view scrolls per item, so a step is a row; positive steps go down, and the scroll bar
    // itself stops at both ends.
    verticalScrollBar()->setValue(verticalScrollBar()->value() + steps);
}

void TLaundryGarmentGrid::SetReceptionFields(QList<TGarmentField> fields)
{
    m_receptionFields = std::move(fields);
    // The delegate reads this list by reference and the model sends no signal for it, so the
    // repaint has to be asked for here.
    viewport()->update();
}

namespace GarmentSearch {

void EditOnKeypad(QLineEdit *edit, const std::function<void()> &find)
{
    // The box's screen searches only while the box is still there.
    if (EditFieldOnNumberKeyboard(edit))
        find();
}

// Meant for an event filter: true means the key is used up and does not reach the box. Both the
// main Return key and the number pad's Enter start the search; everything else passes.
bool FindOnEnter(QObject *watched, QEvent *event, QLineEdit *edit, const std::function<void()> &find)
{
    if (watched != edit || event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    find();
    return true;
}

void Realign(QWidget *frame, QComboBox *kind, QLineEdit *edit, TLaundryGarmentGrid *grid)
{
    const int points = GetFontSize(13, 13, 15);
    for (QWidget *w : {frame, static_cast<QWidget *>(kind), static_cast<QWidget *>(edit)})
        w->setFont(TextFont(QStringLiteral("맑은 고딕"), points));
    // The style's content font wins if it names a family. A font that differs from the present one
    // also makes the grid refit its columns through changeEvent.
    grid->setFont(GridStyles().cxContent.Font.family().isEmpty() ? TextFont(points) : GridStyles().cxContent.Font);
    grid->horizontalHeader()->setFixedHeight(TGrid::GetHeaderHeight());
    grid->verticalHeader()->setDefaultSectionSize(TGrid::GetMaxRowHeight());
}

// Places the four controls in a row and returns the x just after the last, with no gap added. The
// keypad button is a square joined to the text box. Unscaled, with x 10, gap 4 and height 40: kind
// at 10, text at 144, keypad at 314, find at 358, result 438.
int LayoutSearchBox(QComboBox *kind, QLineEdit *edit, TVoButton *keypad, TVoButton *find, int x, int y, int height,
                    int gap)
{
    kind->setGeometry(x, y, ScaleWidth(130), height);
    x += kind->width() + gap;
    edit->setGeometry(x, y, ScaleWidth(170), height);
    x += edit->width();
    keypad->setGeometry(x, y, height, height);
    x += height + gap;
    find->setGeometry(x, y, ScaleWidth(80), height);
    return x + find->width();
}

} // namespace GarmentSearch
