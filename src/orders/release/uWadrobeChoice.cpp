/*
 * Draws a grid of numbered slots and ends the modal call once one is picked. The table model and
 * the cell painter keep no slot data: both ask the dialog, which gets numbers from
 * WadrobeChoiceData and piece counts from its own hash. FirstShow fills that hash and then has the
 * model reset, so counts appear only after it. A click, Enter in the search field and the number
 * pad all end in choose(), which stores the slot and closes with mrOk. ChooseWardrobe runs the
 * dialog and copies the number out for its caller.
 */
#include "uWadrobeChoice.h"

#include "uWadrobeChoiceData.h"

#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "uikit/uRunGuard.h"
#include "uikit/uCss.h"
#include "uikit/uFormStyle.h"
#include "uikit/uImeMode.h"
#include "uikit/uCellKeyboard.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>
#include <QTableView>

// Set by the constructor and cleared by the destructor, so it is non-null just while a dialog
// exists.
TfWadrobeChoice *fWadrobeChoice = nullptr;

namespace {

// TColor keeps blue in the high byte and red in the low one: 0x5752EA is red EA, green 52, blue
// 57.
constexpr TColor kTitleColor = 0x68574F;   // #4F5768
constexpr TColor kStoredColor = 0x5752EA;  // #EA5257
constexpr TColor kFreeColor = 0x52B284;    // #84B252
constexpr TColor kCancelColor = 0x958E8A;  // #8A8E95

class SlotModel : public QAbstractTableModel
{
public:
    // QObject needs a non-const parent, hence the cast; as the parent, the dialog also deletes the
    // model.
    SlotModel(const TfWadrobeChoice *owner) : QAbstractTableModel(const_cast<TfWadrobeChoice *>(owner)), m_owner(owner) {}
    int rowCount(const QModelIndex &parent) const override
    {
        // Table cells have no children, so a valid parent has no rows.
        return parent.isValid() ? 0 : WadrobeChoiceData::RowCount(m_owner->SlotCount());
    }
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : WadrobeChoiceData::kColumns; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const int slot = m_owner->SlotAt(index.row(), index.column());
        if (role != Qt::DisplayRole || slot == 0)
            return {};
        const qint64 pieces = m_owner->PiecesOf(slot);
        // Slot 12 with 3 pieces reads "12" over "(3)"; a free slot shows its number alone.
        return pieces > 0 ? QStringLiteral("%1\n(%2)").arg(slot).arg(pieces) : QString::number(slot);
    }
    void Refresh()
    {
        // The counts change in the dialog, out of the model's sight, so a full reset is what makes
        // the view read every cell again. Call it after the hash has been replaced.
        beginResetModel();
        endResetModel();
    }

private:
    const TfWadrobeChoice *m_owner;
};

// The whole cell is painted here: white around a tile inset by 5, red for a slot with pieces
// (or the focused one), green for a free one, the text white and bold.
class SlotDelegate : public QStyledItemDelegate
{
public:
    SlotDelegate(TfWadrobeChoice *owner) : QStyledItemDelegate(owner), m_owner(owner) {}
    // The base paint is not called, so no standard selection or focus marks appear. The save and
    // restore pair keeps the pen and font set here from reaching the next cell.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->save();
        painter->fillRect(option.rect, Qt::white);
        const int slot = m_owner->SlotAt(index.row(), index.column());
        if (slot > 0) {
            const QRect tile = option.rect.adjusted(5, 5, -5, -5);
            const bool stored = m_owner->PiecesOf(slot) > 0;
            // A focused free slot turns red as well; it still lacks the bracketed count of an
            // occupied one.
            const bool focused = option.state & QStyle::State_HasFocus;
            painter->fillRect(tile, ToQColor(stored || focused ? kStoredColor : kFreeColor));
            painter->setPen(Qt::white);
            painter->setFont(TextFont(gFontConfig.FontName, ScaleFontSize(gFontConfig.ContentFontSize), true));
            painter->drawText(tile, Qt::AlignCenter, index.data().toString());
        }
        painter->restore();
    }

private:
    TfWadrobeChoice *m_owner;
};

} // namespace

TfWadrobeChoice::TfWadrobeChoice() : TVoDialog(QStringLiteral("fWadrobeChoice"), QStringLiteral("옷장선택"))
{
    fWadrobeChoice = this;
    // A negative setting becomes 0, an empty grid. The count must be known before the model is
    // attached below, since the view asks it for rows.
    m_slotCount = qMax(0, gSystemConfig.WadrobeCount);
    pTitle->SetCaption(QStringLiteral("옷장선택"));
    cxTable01 = new QTableView(pClient);
    cxTable01->setObjectName(QStringLiteral("cxTable01"));
    cxTable01->setModel(new SlotModel(this));
    cxTable01->setItemDelegate(new SlotDelegate(this));
    cxTable01->horizontalHeader()->hide();
    cxTable01->verticalHeader()->hide();
    cxTable01->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    cxTable01->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    cxTable01->setShowGrid(false);
    cxTable01->setFrameShape(QFrame::NoFrame);
    cxTable01->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxTable01->setSelectionMode(QAbstractItemView::NoSelection);
    // Kept visible so the stretched columns have the same width whether or not the rows overflow.
    cxTable01->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cxTable01->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(cxTable01, &QTableView::clicked, this, [this](const QModelIndex &index) {
        choose(SlotAt(index.row(), index.column()));
    });

    lblSearch = new TVoStaticText(pBottom, QStringLiteral("옷장번호 검색"));
    lblSearch->setObjectName(QStringLiteral("lblSearch"));
    edSearchText = new QLineEdit(pBottom);
    edSearchText->setObjectName(QStringLiteral("edSearchText"));
    edSearchText->setMaxLength(100);
    SetImeMode(edSearchText, imSHanguel);
    // Lets eventFilter see Enter before the line edit and the dialog do.
    edSearchText->installEventFilter(this);
    btnKeyboard = new TVoButton(pBottom, QString(QChar(kGlyphKeyboard)));
    btnKeyboard->setObjectName(QStringLiteral("btnKeyboard"));
    btnKeyboard->OnClick = [this](TVoButton *) {
        if (EditFieldOnNumberKeyboard(edSearchText))
            SearchSlot(edSearchText->text());
    };
    btnCancel = new TVoButton(pBottom, QStringLiteral("취소"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->OnClick = [this](TVoButton *) { CloseWith(mrCancel); };
    // Comes last because it sizes and styles all the controls created above.
    FormRealign();
}

TfWadrobeChoice::~TfWadrobeChoice()
{
    // Clears the pointer only if it still names this dialog, so one registered later is left
    // alone.
    if (fWadrobeChoice == this)
        fWadrobeChoice = nullptr;
}

int TfWadrobeChoice::SlotAt(int row, int column) const
{
    return WadrobeChoiceData::SlotAt(row, column, m_slotCount);
}

void TfWadrobeChoice::choose(int slot)
{
    // Blank cells and unmatched texts arrive here as 0, and the dialog stays open.
    if (slot <= 0)
        return;
    // Stored before closing, because the handler in ChooseWardrobe reads it when the dialog
    // finishes.
    AWadrobeNo = slot;
    CloseWith(mrOk);
}

void TfWadrobeChoice::SearchSlot(const QString &text)
{
    if (text.trimmed().isEmpty())
        return;
    choose(WadrobeChoiceData::SlotOfText(text, m_slotCount));
}

void TfWadrobeChoice::FirstShow()
{
    // Starts at 0, so a cancel reports no slot.
    AWadrobeNo = 0;
    edSearchText->clear();
    SumWadrobeCount();
    edSearchText->setFocus();
}

void TfWadrobeChoice::SumWadrobeCount()
{
    RunGuard running(ARun);
    ShowIngBox(QString());
    try {
        // Assigned only when the read succeeds. On an error the hash keeps its earlier content,
        // the message is shown, and the wait box still closes below.
        AWadrobeCount = WadrobeChoiceData::SumWadrobeCount();
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, QStringLiteral("TfWadrobeChoice"), QStringLiteral("SumWadrobeCount"), 0, e);
    }
    CloseIngBox();
    running.Release();
    // The cast holds because the constructor installs a SlotModel and nothing here replaces it.
    static_cast<SlotModel *>(cxTable01->model())->Refresh();
}

bool TfWadrobeChoice::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edSearchText && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            SearchSlot(edSearchText->text());
            // The key is consumed, so Enter cannot also trigger a default button of the dialog.
            return true;
        }
    }
    return TVoDialog::eventFilter(watched, event);
}

void TfWadrobeChoice::FormRealign()
{
    const int points = GetFontSize(13, 13, 15);
    setFont(TextFont(QStringLiteral("맑은 고딕"), points));
    StyleTitleBand(pTitle, btnSysClose, kTitleColor, ScaleHeight(35));
    btnSysClose->SetHoverFontColor(0x0080FF);
    pClient->SetPadding(QMargins(ScaleWidth(10), ScaleHeight(10), ScaleWidth(10), ScaleHeight(10)));
    pClient->SetBorderColor(0x464646);
    pBottom->SetPadding(QMargins(ScaleWidth(10), ScaleHeight(10), ScaleWidth(10), ScaleHeight(10)));
    pBottom->SetBorderColor(0x464646);
    const int rowHeight = ScaleHeight(40);
    // Unscaled this is 40 + 10 + 10 = 60: one row of controls and its padding.
    pBottom->setFixedHeight(rowHeight + pBottom->Padding().top() + pBottom->Padding().bottom());
    setFixedSize(ScaleWidth(900), ScaleHeight(700));
    // Needs the final window size and band heights from above, and must precede the table
    // geometry, which is taken from the client panel's size.
    LayoutFrame(pTitle->height(), pBottom->height());

    const QMargins cp = pClient->Padding();
    cxTable01->setGeometry(cp.left(), cp.top(), pClient->width() - cp.left() - cp.right(),
                           pClient->height() - cp.top() - cp.bottom());
    cxTable01->verticalHeader()->setDefaultSectionSize(ScaleHeight(50));

    const QMargins bp = pBottom->Padding();
    lblSearch->setFont(TextFont(QStringLiteral("맑은 고딕"), points, true));
    lblSearch->SetFontColor(0x000000);
    lblSearch->setGeometry(bp.left(), bp.top(), ScaleWidth(110), rowHeight);
    edSearchText->setFont(TextFont(QStringLiteral("맑은 고딕"), points));
    // right() is the last pixel inside a rectangle, so adding 5 leaves 4 free pixels: unscaled, a
    // label from 10 with width 110 ends at 119 and the field starts at 124.
    edSearchText->setGeometry(lblSearch->geometry().right() + 5, bp.top(), ScaleWidth(160), rowHeight);
    StyleDialogButton(btnKeyboard, kCancelColor, GetFontSize(19, 19, 21), false);
    btnKeyboard->setFont(IconFont(GetFontSize(19, 19, 21)));
    btnKeyboard->setGeometry(edSearchText->geometry().right() + 5, bp.top(), rowHeight, rowHeight);
    StyleDialogButton(btnCancel, kCancelColor, points, true);
    const int cancelWidth = ScaleWidth(125);
    // Aligned to the right edge: unscaled, 900 - 10 - 125 puts it at 765.
    btnCancel->setGeometry(width() - bp.right() - cancelWidth, bp.top(), cancelWidth, rowHeight);
    CentreOverReference(this);
}

bool ChooseWardrobe(int &wardrobeNo)
{
    auto *dialog = fWadrobeChoice ? fWadrobeChoice : new TfWadrobeChoice;
    // The dialog frees itself as the modal call returns: the slot is read as it finishes.
    int chosen = 0;
    // finished is emitted before exec() returns, while the dialog and the local variable both
    // still exist.
    QObject::connect(dialog, &QDialog::finished, dialog, [&chosen, dialog](int) { chosen = dialog->GetWardrobeNo(); });
    const int result = dialog->exec();
    if (result != mrOk || chosen <= 0)
        return false;
    wardrobeNo = chosen;
    return true;
}
