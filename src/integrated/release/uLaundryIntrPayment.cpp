/*
 * Shows the customers of a release list in a grid, takes the payment choice for each and the
 * options for slips, messages and mileage, then runs the release. The caller passes the list to
 * SetData and opens the dialog; FirstShow sets default options and lays the loaded settings over
 * them. Grid and header clicks change the model m_rows, while the option buttons keep their own
 * state until Options() reads them for the run. While ARun is set, grid choices, the OK button and
 * done() have no effect. A run that ends calls OnRunEnded, then closes with mrOk.
 */
#include "uLaundryIntrPayment.h"

#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uTolviaError.h"
#include "uikit/uChildForms.h"
#include "uikit/uColorConverter.h"
#include "uikit/uCss.h"
#include "uikit/uDeviceLook.h"
#include "uikit/uGridDraw.h"
#include "uikit/uGridStyles.h"
#include "uikit/uGridView.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QHeaderView>
#include <QPainter>

using namespace IntrRelease;
using namespace DeviceLook;

// Set by the constructor and reset by the destructor. The release list makes a new dialog when it
// finds null here, so the pointer must not outlive the object.
TfLaundryIntrPayment *fLaundryIntrPayment = nullptr;

namespace {

// A TColor keeps blue in its high byte and red in its low byte: 0x5B5FEE is red 0xEE (238), green
// 0x5F (95) and blue 0x5B (91).
constexpr TColor kRed = 0x5B5FEE;       // RGB(238, 95, 91)
constexpr TColor kCloseGrey = 0x958E8A; // RGB(138, 142, 149)
constexpr TColor kCuttingGrey = 0xCCCCCC;
constexpr int kAlertError = 1;

// A choice cell: the shared fill, a check box, and the choice's name beside it.
class TChoiceCell : public TGridCellDelegate
{
public:
    using TGridCellDelegate::TGridCellDelegate;
    // Draws in two passes: the shared grid routine paints the cell without its text, then the
    // check box and the text go on top. The checked state comes from the model's CheckStateRole,
    // so a changed choice shows at the next repaint.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        TGridCellPaint cell = CellPaint(option, index);
        const QString text = cell.Text;
        // The text is taken out before the shared drawing, which would otherwise place it where
        // the check box goes.
        cell.Text.clear();
        GridCustomDrawCell(*painter, cell);
        painter->save();
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        // The box leaves 4 pixels above and below but stops growing at 18: a row 24 high gives 16,
        // a row 30 high gives 18.
        const int side = std::min(option.rect.height() - 8, 18);
        const QRect box(option.rect.left() + 3, option.rect.center().y() - side / 2, side, side);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QColor(0xBB, 0xBB, 0xBB));
        painter->setBrush(checked ? QColor(0xEE, 0x5F, 0x5B) : QColor(Qt::white));
        painter->drawRoundedRect(box, 2, 2);
        if (checked) {
            painter->setPen(Qt::white);
            painter->setFont(IconFont(GetFontSize(11, 11, 12)));
            painter->drawText(box, Qt::AlignCenter, QString(QChar(kGlyphCheck)));
        }
        // The text is drawn here by hand, so its font has to follow the same odd and even row
        // styles as the rest of the grid.
        const TGridStyle &style = cell.RecordIndex % 2 == 0 ? GridStyles().cxContent : GridStyles().cxContentOdd;
        painter->setFont(style.Font);
        painter->setPen(Qt::black);
        // The box begins 3 pixels in and is side wide, so starting the text at side + 8 leaves a
        // gap of 5 pixels.
        painter->drawText(option.rect.adjusted(side + 8, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        painter->restore();
    }
};

// The header of the three choice columns holds a " 전체선택" button, 3 pixels inside the
// header cell, in the header's font and colour, its caption orange while it is pressed.
class TChoiceAllHeader : public TGridHeaderView
{
public:
    using TGridHeaderView::TGridHeaderView;

    // Used for drawing alone: the click is taken from sectionClicked, so a click on the 3-pixel
    // margin counts as well.
    static QRect ButtonRect(const QRect &section) { return section.adjusted(3, 3, -3, -3); }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        // The choice columns must stay the last ones of the model: an index from cxChoice01
        // upwards is treated as a choice column, here and in the sectionClicked handler.
        if (logicalIndex < TIntrPaymentModel::cxChoice01 || !rect.isValid()) {
            TGridHeaderView::paintSection(painter, rect, logicalIndex);
            return;
        }
        TGridHeaderPaint header = HeaderPaint(logicalIndex, rect);
        header.Caption.clear();
        // The header background stays unpressed, because the press is shown by the caption colour
        // of the button instead.
        header.Pressed = false;
        const TGridStyle &style = GridStyles().cxHeader;
        GridCustomDrawColumnHeader(*painter, header, style);
        // A header style without a colour of its own falls back to white text.
        const QColor text = style.TextColor.isValid() ? style.TextColor : QColor(Qt::white);
        const QRect button = ButtonRect(rect);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(ToQColor(AdjustLuminance(ColorToRGBValue(gStyleConfig.GridHeaderColor), 120)), 1));
        painter->setBrush(Qt::NoBrush);
        // The half-pixel inset puts the 1-pixel pen on pixel centres; with antialiasing on, the
        // line would otherwise smear over two pixels.
        painter->drawRoundedRect(QRectF(button).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        QFont font = style.Font;
        font.setFamily(gFontConfig.FontName);
        painter->setFont(font);
        painter->setPen(PressedSection() == logicalIndex ? QColor(0xFF, 0x80, 0x00) : text);
        painter->drawText(button, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral(" 전체선택"));
        painter->restore();
    }
};

} // namespace

// Builds the widgets and wires their handlers; the options are set later, in FirstShow. The lists
// m_cells01, m_rowsOf02 and m_cells02 are filled in display order, since FormRealign places the
// rows by their index.
TfLaundryIntrPayment::TfLaundryIntrPayment() : TVoDialog(QStringLiteral("fLaundryIntrPayment"), QStringLiteral("통합출고"))
{
    fLaundryIntrPayment = this;
    setFont(TextFont(QStringLiteral("맑은 고딕"), TextPoints()));
    pTitle->SetCaption(QStringLiteral("통합출고"));

    cxTable01 = new TGridView(pClient, true);
    cxTable01->setObjectName(QStringLiteral("cxTable01"));
    cxTable01->setModel(&m_rows);
    cxTable01->SetNoRows(TGridNoRows::Centred);
    cxTable01->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The view does not take ownership of a column delegate, so the grid is passed as its parent
    // to have it deleted along with the grid.
    for (int column : {TIntrPaymentModel::cxChoice01, TIntrPaymentModel::cxChoice03, TIntrPaymentModel::cxChoice02})
        cxTable01->setItemDelegateForColumn(column, new TChoiceCell(cxTable01));
    auto *choiceHeader = new TChoiceAllHeader(cxTable01);
    cxTable01->setHorizontalHeader(choiceHeader);
    choiceHeader->setFixedHeight(TGrid::GetHeaderHeight());
    choiceHeader->setSectionsMovable(false);
    // A QHeaderView set in place of the table's own one is not clickable by default, and
    // sectionClicked would then not be emitted.
    cxTable01->horizontalHeader()->setSectionsClickable(true);
    connect(cxTable01->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section >= TIntrPaymentModel::cxChoice01)
            SetChoiceAll(TIntrPaymentModel::PayOf(section));
    });
    // The click is acted upon once the grid has finished its own handling of it.
    connect(cxTable01, &QTableView::clicked, this,
            [this](const QModelIndex &index) { cellClicked(index.row(), index.column()); }, Qt::QueuedConnection);

    // The cutting and print-form block, then the options block.
    pOptions01 = new TVoShapePanel(pClient);
    pOptions01->setObjectName(QStringLiteral("pOptions01"));
    pOptions01->SetColor(clWhite);
    pOptions01->SetBorderColor(kBorderColor);
    pOptions02 = new TVoShapePanel(pClient);
    pOptions02->setObjectName(QStringLiteral("pOptions02"));
    pOptions02->SetColor(clWhite);
    pOptions02->SetBorderColor(kBorderColor);

    // The last argument is the group number. Buttons that are alternatives to each other share
    // one: 11 for cutting, 12 for the print forms and 13 to 16 for the four option rows.
    btnCutting01 = Toggle(pOptions01, QStringLiteral("btnCutting01"), QStringLiteral("고객별컷팅"), kRed, false, 11);
    btnCutting02 = Toggle(pOptions01, QStringLiteral("btnCutting02"), QStringLiteral("컷팅안함"), kRed, false, 11);
    for (TVoButton *b : {btnCutting01, btnCutting02}) {
        b->SetUpColor(kCuttingGrey);
        b->SetHoverColor(AdjustLuminance(kCuttingGrey, 90));
        b->SetUpFontColor(clBlack);
        b->SetHoverFontColor(clBlack);
    }
    // Row 0 of this block holds two buttons, unlike the rows below with a button and a label;
    // FormRealign therefore places it separately and starts its loop at 1.
    m_cells01.append(QList<QWidget *>{btnCutting01, btnCutting02});
    // The table holds the addresses of the member pointers, so that the loop can store each new
    // button in its own member.
    const QList<std::pair<TVoButton **, const char *>> forms{{&btnPrintOption01, "고객+ 상품 + 수량"},
                                                             {&btnPrintOption02, "개별출고상품 동일폼"},
                                                             {&btnPrintOption03, "인쇄안함"}};
    for (int i = 0; i < forms.size(); ++i) {
        TVoButton *b = check(pOptions01, QStringLiteral("btnPrintOption%1").arg(i + 1, 2, 10, QChar(u'0')), 12);
        *forms[i].first = b;
        // The handler is attached before any default is set, so printOptionChanged has to cope
        // with calls made before the setup is loaded.
        b->OnChange = [this](TVoButton *sender) { printOptionChanged(sender); };
        m_cells01.append(QList<QWidget *>{b, label(pOptions01, QStringLiteral("lblPrintOption%1").arg(i + 1), QString::fromUtf8(forms[i].second))});
    }
    struct OptionRow
    {
        const char *caption;
        TVoButton **first;
        const char *firstText;
        TVoButton **second;
        const char *secondText;
        const char *name;
    };
    // One line per option row, giving its caption, the two members to fill and their texts. The
    // order here is the order on screen.
    const OptionRow rows[] = {{"문자발송", &btnMsgSend01, "전송", &btnMsgSend02, "안함", "MsgSend"},
                              {"마일리지", &btnMileage01, "적립", &btnMileage02, "안함", "Mileage"},
                              {"인쇄매수", &btnPrintCount01, "1매", &btnPrintCount02, "2매", "PrintCount"},
                              {"상품목록", &btnGoodList01, "인쇄", &btnGoodList02, "미인쇄", "GoodList"}};
    int group = 13;
    for (const OptionRow &row : rows) {
        const QString name = QString::fromLatin1(row.name);
        m_rowsOf02.append(RowCaption(pOptions02, QStringLiteral("p%1L").arg(name), QString::fromUtf8(row.caption)));
        *row.first = check(pOptions02, QStringLiteral("btn%101").arg(name), group);
        *row.second = check(pOptions02, QStringLiteral("btn%102").arg(name), group);
        // FormRealign relies on the order button, label, button, label: it steps through the row
        // by twos and casts the odd entries to TVoStaticText.
        m_cells02.append(QList<QWidget *>{*row.first, label(pOptions02, QStringLiteral("lbl%101").arg(name), QString::fromUtf8(row.firstText)),
                          *row.second, label(pOptions02, QStringLiteral("lbl%102").arg(name), QString::fromUtf8(row.secondText))});
        ++group;
    }

    btnOk = ActionButton(pBottom, QStringLiteral("btnOk"), QStringLiteral("통합출고완료"), kRed);
    btnClose = ActionButton(pBottom, QStringLiteral("btnClose"), QStringLiteral("닫기"), kCloseGrey);
    btnOk->OnClick = [this](TVoButton *) { btnOkClick(); };
    btnClose->OnClick = [this](TVoButton *) { CloseWith(mrCancel); };
    for (TVoButton *b : {btnOk, btnClose})
        b->SetFocusEnable(false);
    // Has to come last, as it places the widgets made above and reads the label texts to measure
    // them.
    FormRealign();
}

TfLaundryIntrPayment::~TfLaundryIntrPayment()
{
    // The test keeps a dialog that is no longer the current one from clearing the pointer to its
    // successor.
    if (fLaundryIntrPayment == this)
        fLaundryIntrPayment = nullptr;
}

// Makes an option button without a caption; its text is a separate label beside it.
TVoButton *TfLaundryIntrPayment::check(QWidget *parent, const QString &name, int group)
{
    TVoButton *button = Toggle(parent, name, QString(), kRed, false, group);
    button->SetFocusEnable(false);
    return button;
}

TVoStaticText *TfLaundryIntrPayment::label(QWidget *parent, const QString &name, const QString &text)
{
    auto *l = new TVoStaticText(parent, text);
    l->setObjectName(name);
    // FormRealign sets the size from the measured text, so the label must not size itself.
    l->SetAutoSize(false);
    l->SetColor(clWhite);
    l->SetFontColor(clBlack);
    l->setFont(TextFont(QStringLiteral("맑은 고딕"), TextPoints()));
    return l;
}

void TfLaundryIntrPayment::SetData(const QList<TReleaseCustomer> &ALaundryList)
{
    m_rows.SetList(ALaundryList);
}

// Picks one button in each group, so that Options() has a definite answer even when the setup
// gives no value. Mileage follows the system setting: saved when MileageDiv is 1, otherwise not.
void TfLaundryIntrPayment::SetDefaultOption()
{
    btnCutting01->SetDown(true);
    btnPrintOption01->SetDown(true);
    btnMsgSend01->SetDown(true);
    (gSystemConfig.MileageDiv == 1 ? btnMileage01 : btnMileage02)->SetDown(true);
    btnPrintCount01->SetDown(true);
    btnGoodList01->SetDown(true);
}

// Defaults first, then the loaded values: the reverse order would overwrite the shop's settings.
// The guard lasts to the end of the method, so the dialog can be neither closed nor run while its
// setup is loading.
void TfLaundryIntrPayment::FirstShow()
{
    SetDefaultOption();
    RunGuard running(ARun);
    ShowIngBox(QString());
    m_setup = LoadReleaseSetup();
    m_setupLoaded = true;
    // What could not be read leaves the choice made above.
    if (m_setup.PrinterKind == 0)
        btnPrintOption03->SetDown(true);
    // An empty value keeps the default. A value of 2 chooses two copies; other values choose one.
    if (m_setup.PrintCount)
        (*m_setup.PrintCount == 2 ? btnPrintCount02 : btnPrintCount01)->SetDown(true);
    if (m_setup.GoodListPrint)
        (*m_setup.GoodListPrint ? btnGoodList01 : btnGoodList02)->SetDown(true);
    if (m_setup.MsgAutoSend)
        (*m_setup.MsgAutoSend ? btnMsgSend01 : btnMsgSend02)->SetDown(true);
    CloseIngBox();
    // Centres the dialog on the main window. With a main window of 1920 by 1080 at the origin and
    // a dialog of 900 by 500, the centres are (959, 539) and (449, 249), so it moves to (510,
    // 290).
    if (QWidget *main = MainForm(); main && main->isVisible())
        move(main->geometry().center() - rect().center());
}

void TfLaundryIntrPayment::printOptionChanged(TVoButton *button)
{
    // The button that is released when another is chosen needs no check.
    if (!button->Down())
        return;
    // Before the printer row is read, and when it could not be read, a print form is chosen
    // without an alert.
    if (button != btnPrintOption03 && m_setupLoaded && m_setup.PrinterKind == 0) {
        // Choosing btnPrintOption03 may call this handler again, but the test above lets that
        // button pass, so the alert is not repeated.
        ShowMessage(NoPrinter(), kAlertError);
        btnPrintOption03->SetDown(true);
    }
}

void TfLaundryIntrPayment::cellClicked(int row, int column)
{
    // The click arrives through a queued connection, after the grid has dealt with it, so the row
    // is checked against the model as it is now.
    if (ARun || row < 0 || row >= m_rows.rowCount())
        return;
    // A card payment is refused when TerminalDiv is 2. A row that is already on card goes through
    // to the toggle, since that click does not newly ask for a card.
    if (column == TIntrPaymentModel::cxChoice03 && m_rows.Pay(row) != TReleasePay::Card && m_setup.TerminalDiv == 2) {
        ShowMessage(NoTerminal(), kAlertError);
        return;
    }
    m_rows.ToggleChoice(row, column);
}

// Applies one payment kind to the whole list, under the same terminal rule as a single cell. The
// refusal comes before the model is touched, so the earlier choices stay.
void TfLaundryIntrPayment::SetChoiceAll(TReleasePay pay)
{
    if (ARun)
        return;
    if (pay == TReleasePay::Card && m_setup.TerminalDiv == 2) {
        ShowMessage(NoTerminal(), kAlertError);
        return;
    }
    m_rows.SetChoiceAll(pay);
}

// Reads the buttons afresh at each call. Print, goods list and cutting are on unless their "no"
// button is down, whereas message and mileage are on only when their "yes" button is down.
TReleaseOptions TfLaundryIntrPayment::Options() const
{
    TReleaseOptions options;
    options.Print = !btnPrintOption03->Down();
    options.Individual = btnPrintOption02->Down();
    options.PrintCount = btnPrintCount02->Down() ? 2 : 1;
    options.GoodListPrint = !btnGoodList02->Down();
    options.Cutting = !btnCutting02->Down();
    options.SendMessage = btnMsgSend01->Down();
    options.MileageSave = btnMileage01->Down();
    // Stricter than the check in cellClicked: a card can be chosen unless TerminalDiv is 2, but
    // the terminal is used only when it is 0.
    options.CardTerminal = m_setup.TerminalDiv == 0;
    return options;
}

void TfLaundryIntrPayment::btnOkClick()
{
    if (ARun)
        return;
    // Stays false when the run throws. The exception is then logged, the dialog remains open and
    // OnRunEnded is not called.
    bool ended = false;
    TReleaseOutcome outcome;
    {
        // The guard lives in this inner block so that ARun is clear again before CloseWith below;
        // done() ignores a close while it is set.
        RunGuard running(ARun);
        try {
            TReleaseHooks hooks;
            // The run puts its questions through this hook; an answer other than mrOk means not to
            // go on.
            hooks.GoOn = [](const QString &question) { return ShowMsgBox(question) == mrOk; };
            outcome = RunRelease(m_rows.Lines(), Options(), hooks);
            ended = true;
        } catch (const std::exception &e) {
            CloseIngBox();
            WriteLog(exceptionMessage(e), QStringLiteral("TfLaundryIntrPayment"), QStringLiteral("btnOkClick"));
        }
    }
    if (!ended)
        return;
    // Called before closing, while the caller is still inside exec() and the variables its
    // callback refers to are alive.
    if (OnRunEnded)
        OnRunEnded(outcome);
    CloseWith(mrOk);
}

// QDialog sends accept() and reject() through done(), so this one test also covers the Esc key.
void TfLaundryIntrPayment::done(int result)
{
    if (ARun)
        return;
    TVoDialog::done(result);
}

void TfLaundryIntrPayment::PlaceFrame()
{
    LayoutFrame(pTitle->height(), pBottom->height());
}

// Computes the layout from the left and the top: grid, option blocks beside it, then the button
// bar. The dialog's size is the result of these sums, so a changed row or block size carries
// through to the window.
void TfLaundryIntrPayment::FormRealign()
{
    const int titleHeight = StyleDialogFrame(pTitle, btnSysClose, pClient);
    const QMargins pad(ScaleWidth(10), ScaleHeight(5), ScaleWidth(10), ScaleHeight(10));
    const int rowHeight = ScaleHeight(39);
    const int gridWidth = ScaleWidth(580);
    const int caption = ScaleWidth(90);
    const int inner = rowHeight - 10;
    const QFontMetrics metrics(TextFont(QStringLiteral("맑은 고딕"), TextPoints()));

    // The first block: cutting, then the three print forms, each a row.
    const int blockWidth = ScaleWidth(260);
    const int x0 = pad.left() + gridWidth + ScaleWidth(10);
    pOptions01->setGeometry(x0, pad.top(), blockWidth, 4 * rowHeight + 1);
    // Takes off three margins of 5 pixels: a block 260 wide gives two buttons of 122, at 5 and at
    // 132.
    const int half = (blockWidth - 15) / 2;
    btnCutting01->setGeometry(5, 5, half, inner);
    btnCutting02->setGeometry(10 + half, 5, half, inner);
    for (int i = 1; i < m_cells01.size(); ++i) {
        const int y = i * rowHeight;
        m_cells01[i][0]->setGeometry(8, y + (rowHeight - inner) / 2 + 2, inner - 4, inner - 4);
        m_cells01[i][1]->setGeometry(8 + inner + 2, y + 5, blockWidth - inner - 14, inner);
    }
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 before the gap is added.
    const int y1 = pOptions01->geometry().bottom() + 1 + ScaleHeight(10);
    pOptions02->setGeometry(x0, y1, blockWidth, 4 * rowHeight + 1);
    for (int r = 0; r < m_rowsOf02.size(); ++r) {
        const int y = r * rowHeight;
        // One pixel higher than the row pitch, so neighbouring cells share a border line. Four
        // rows of 39 end at 157, which is the block height of 4 * rowHeight + 1.
        m_rowsOf02[r]->setGeometry(0, y, caption, rowHeight + 1);
        int x = caption + 8;
        for (int k = 0; k < 4; k += 2) {
            m_cells02[r][k]->setGeometry(x, y + (rowHeight - inner) / 2 + 2, inner - 4, inner - 4);
            x += inner;
            auto *text = static_cast<TVoStaticText *>(m_cells02[r][k + 1]);
            // Measured in the font the label was given, plus 12 pixels of room, so the second
            // button follows the actual text length.
            const int w = metrics.horizontalAdvance(text->Caption()) + 12;
            text->setGeometry(x, y + 5, w, inner);
            x += w + 6;
        }
    }
    // Comes to y1 plus the second block plus the bottom margin. Unscaled that is 172 + 157 + 10 =
    // 339, and the grid gets 339 - 5 - 10 = 324, ending level with the second block.
    const int clientHeight = pad.top() + y1 - pad.top() + pOptions02->height() + pad.bottom();
    cxTable01->setGeometry(pad.left(), pad.top(), gridWidth, clientHeight - pad.top() - pad.bottom());
    cxTable01->SetColumnWidths({{TIntrPaymentModel::cxSeq, ScaleWidth(45)},
                                {TIntrPaymentModel::cxCustomerName, ScaleWidth(120), false, true},
                                {TIntrPaymentModel::cxTotalCount, ScaleWidth(65)},
                                {TIntrPaymentModel::cxPCharge, ScaleWidth(85)},
                                {TIntrPaymentModel::cxChoice01, ScaleWidth(88)},
                                {TIntrPaymentModel::cxChoice03, ScaleWidth(88)},
                                {TIntrPaymentModel::cxChoice02, ScaleWidth(88)}},
                               TGridFit::Share);

    const int bottomHeight = ScaleHeight(5) + ScaleHeight(40) + ScaleHeight(10);
    const int width = x0 + blockWidth + pad.right();
    pBottom->setFixedHeight(bottomHeight);
    pBottom->SetBorderColor(kDialogBorderColor);
    const int buttonWidth = ScaleWidth(125);
    // The buttons are set from the right edge: at a width of 870, btnClose starts at 735 and btnOk
    // at 605.
    btnClose->setGeometry(width - pad.right() - buttonWidth, ScaleHeight(5), buttonWidth, ScaleHeight(40));
    btnOk->setGeometry(btnClose->x() - 5 - buttonWidth, ScaleHeight(5), buttonWidth, ScaleHeight(40));
    pTitle->setFixedHeight(titleHeight);
    resize(width, titleHeight + clientHeight + bottomHeight);
    // LayoutFrame takes the title and bottom heights, so it runs after both are fixed and the
    // dialog has its size.
    PlaceFrame();
}
