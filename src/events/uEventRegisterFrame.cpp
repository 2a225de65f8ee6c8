/*
 * Edits one event: its name, period, weekdays, options and the goods it prices. GoodTreeSelect
 * loads the goods into m_tree, which prices rows and finds tree nodes, so it has to run before
 * SelectEvent. A checked good and a grid row stand for each other, and nodeCheckChanged and
 * RemoveGoodRecord keep them in step. Header() gathers the controls into the record that
 * calculation and saving use. m_filling mutes the tree and rate handlers while code fills the
 * controls, and ARun blocks clicks while a save or status change runs. Both end in afterChange.
 */
#include "uEventRegisterFrame.h"

#include "uEventNotify.h"

#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uNumberRanges.h"
#include "goods/uEditListGrid.h"
#include "routines/uFunctionCharge.h"
#include "routines/uFunctionConfig.h"
#include "shell/uShellLook.h"
#include "uikit/uCalendar02.h"
#include "uikit/uColorConverter.h"
#include "uikit/uCss.h"
#include "uikit/uImeMode.h"
#include "uikit/uNumberBox.h"
#include "uikit/uNumberKeyboard.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uCellKeyboard.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QTreeWidget>

using namespace EventData;
using namespace ScreenLook;

namespace {

const QString kUnit = QStringLiteral("TfrmEventRegister");
constexpr TColor kToggleUp = 0xBBBBBB;
constexpr TColor kToggleDown = 0x5B5FEE; // #EE5F5B
constexpr TColor kStateColor = 0xD69030; // #3090D6
constexpr TColor kTreeTitle = 0xBE774B;  // #4B77BE
constexpr TColor kOptionBar = 0xF1ECE9;  // #E9ECF1
// Data kept on each tree node: level 0 is the root, 1 a group, 2 a good. The good's key is 0 on
// root and groups, and the group's key is also stored on its goods, so a good node alone is enough
// to look it up in m_tree.
constexpr int kLevelRole = Qt::UserRole;
constexpr int kIdxRole = Qt::UserRole + 1;
constexpr int kGroupRole = Qt::UserRole + 2;

const char *const kWeekdayCaptions[7] = {"일", "월", "화", "수", "목", "금", "토"};
const char *const kGradeBands[4] = {"일반가격", "고급가격", "명품가격", "아동가격"};

// The three services an event prices, with the names of the code table.
QList<QPair<QVariant, QString>> serviceChoices()
{
    static const char *const fallback[3] = {"드라이", "물세탁", "다림질"};
    QList<QPair<QVariant, QString>> choices;
    for (int i = 0; i < 3; ++i) {
        const QString code = QStringLiteral("0%1").arg(i);
        const QString name = FindCodeName(QStringLiteral("01"), code);
        // An empty name from the code table is replaced by the built-in one, so a service never
        // appears blank in the boxes.
        choices.append({code, name.isEmpty() ? QString::fromUtf8(fallback[i]) : name});
    }
    return choices;
}

QList<QPair<QVariant, QString>> kindChoices()
{
    return {{kKindRate, QStringLiteral("할인율")}, {kKindPrice, QStringLiteral("가격")}};
}

QLabel *barLabel(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

TVoButton *glyphButton(QWidget *parent, const QString &name, ushort glyph)
{
    auto *button = new TVoButton(parent, QString(QChar(glyph)));
    button->setObjectName(name);
    button->SetUpColor(clWhite);
    button->SetHoverColor(clWhite);
    button->SetDownColor(clWhite);
    button->SetUpFontColor(0xFFAE48);    // #48AEFF
    button->SetHoverFontColor(0x0080FF); // #FF8000
    button->SetUpBorderColor(kBorderColor);
    button->SetHoverBorderColor(kBorderColor);
    button->SetFocusEnable(false);
    return button;
}

qint64 numberOf(const QLineEdit *edit)
{
    return AmountToInt(edit->text(), 0);
}

} // namespace

// Decides cell by cell what can be typed. A row of the rate kind takes a rate and has its event
// prices calculated; a row of the price kind takes event prices and leaves the rate locked.
Qt::ItemFlags TEventGoodsModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = TEditListModel::flags(index);
    if (!index.isValid() || index.row() >= Count())
        return f;
    const bool rate = At(index.row()).Discount_Div == kKindRate;
    const int column = index.column();
    // List and event prices alternate from cxCharge01 on. Counted from cxDiscountCharge01, offsets
    // 0, 2, 4 and 6 are the event prices of the four grades and 1, 3 and 5 the list prices between
    // them.
    const bool eventPrice = column >= TfrmEventRegister::cxDiscountCharge01 && (column - TfrmEventRegister::cxDiscountCharge01) % 2 == 0;
    if ((column == TfrmEventRegister::cxDiscountRate && !rate) || (eventPrice && rate))
        f &= ~Qt::ItemIsEditable;
    return f;
}

// Builds the controls group by group, all owned through their Qt parents. The order matters where
// one needs another: the model exists before the grid, the grid before the bands over it, and the
// boxes of the band row are children of bands. FieldsClear closes the constructor, as it fills the
// combos and reaches the state button created near the end.
TfrmEventRegister::TfrmEventRegister(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmEventRegister"));
    setAutoFillBackground(true);

    // ---- top bar: name, period, weekdays
    pTop = ShellPanel(this, QStringLiteral("pTop"), clWhite, kBorderColor, true);
    // Holds the key of the event being edited and is kept hidden. Empty text means a new event:
    // Header then leaves Idx without a value and the state button stays hidden.
    edEventIdx = new QLineEdit(this);
    edEventIdx->setObjectName(QStringLiteral("edEventIdx"));
    edEventIdx->hide();
    edEventIdx->setEnabled(false);
    lblName = barLabel(pTop, QStringLiteral("이벤트명"));
    edEventName = new QLineEdit(pTop);
    edEventName->setObjectName(QStringLiteral("edEventName"));
    edEventName->setPlaceholderText(QStringLiteral("이벤트명을 입력하세요"));
    edEventName->setMaxLength(100);
    SetImeMode(edEventName, imSHanguel);
    btnKeyboard = glyphButton(pTop, QStringLiteral("btnKeyboard"), kGlyphKeyboard);
    btnKeyboard->OnClick = [this](TVoButton *) {
        EditFieldOnKeyboard(edEventName, imSHanguel);
    };
    lblPeriod = barLabel(pTop, QStringLiteral("이벤트기간"));
    edFrDate = new QLineEdit(pTop);
    edFrDate->setObjectName(QStringLiteral("edFrDate"));
    edFrDate->setPlaceholderText(QStringLiteral("시작일자"));
    lblTilde = barLabel(pTop, QStringLiteral("~"));
    edToDate = new QLineEdit(pTop);
    edToDate->setObjectName(QStringLiteral("edToDate"));
    edToDate->setPlaceholderText(QStringLiteral("종료일자"));
    for (QLineEdit *date : {edFrDate, edToDate}) {
        // The dates can't be typed, so their format rests on the calendar and on the stored event;
        // a click is caught by eventFilter and opens the calendar.
        date->setReadOnly(true);
        date->setAlignment(Qt::AlignCenter);
        date->installEventFilter(this);
    }
    btnCalendar = glyphButton(pTop, QStringLiteral("btnCalendar"), 0xF073);
    btnCalendar->OnClick = [this](TVoButton *) { DateClick(); };
    lblWeekday = barLabel(pTop, QStringLiteral("적용요일"));
    static const char *const weekdayNames[7] = {"btnSunday", "btnMonday", "btnTuesday", "btnWednesday",
                                                "btnThursday", "btnFriday", "btnSaturday"};
    // btnWeekday is filled Sunday first, like TEventHeader::Days, so SetEventData and Header can
    // copy between them index by index.
    for (int d = 0; d < 7; ++d) {
        TVoButton *day = OptionButton(pTop, QString::fromLatin1(weekdayNames[d]), QString::fromUtf8(kWeekdayCaptions[d]), true);
        day->SetGroupIndex(2);
        day->SetUpColor(kToggleUp);
        day->SetHoverColor(AdjustLuminance(kToggleUp, 95));
        day->SetDownColor(kToggleDown);
        day->SetUpBorderColor(AdjustLuminance(kToggleUp, 95));
        day->SetDownBorderColor(AdjustLuminance(kToggleDown, 95));
        day->SetUpFontColor(clWhite);
        day->SetHoverFontColor(clWhite);
        day->SetDownFontColor(clWhite);
        day->SetFocusEnable(false);
        btnWeekday[size_t(d)] = day;
    }

    // ---- goods tree
    pLeftTitle = ShellPanel(this, QStringLiteral("pLeftTitle"), kTreeTitle, kTreeTitle, false);
    pLeftTitle->SetCaption(QStringLiteral("처리내용선택"));
    pLeftTitle->SetFontColor(clWhite);
    cxTreeList1 = new QTreeWidget(this);
    cxTreeList1->setObjectName(QStringLiteral("cxTreeList1"));
    cxTreeList1->setHeaderHidden(true);
    cxTreeList1->setColumnCount(1);
    cxTreeList1->setStyleSheet(QStringLiteral("QTreeWidget { border: 1px solid #C9C9C9; }"));
    // Qt sends itemChanged for each node whose data changes, including goods that change because
    // their group or the root was ticked. That is how ticking a group adds all its goods.
    connect(cxTreeList1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int) { nodeCheckChanged(item); });

    // ---- price grid with its bands
    QList<TEventGoodsModel::Column> columns;
    // The order of these appends has to match the Column enumerators, by which the flags, choices,
    // pads, bands and widths address the columns.
    columns.append({QStringLiteral("삭제"), [](const TEventGoodRow &) { return QVariant(); }, {}, Qt::AlignCenter});
    columns.append({QStringLiteral("상품명"), [](const TEventGoodRow &r) { return QVariant(r.Name); }});
    TEventGoodsModel::Column service{QStringLiteral("처리"), [](const TEventGoodRow &r) { return QVariant(r.Service_Code); },
                                     [](TEventGoodRow &r, const QVariant &v) { r.Service_Code = v.toString(); }, Qt::AlignCenter};
    for (const auto &choice : serviceChoices())
        service.Choices.append({choice.first, choice.second});
    columns.append(service);
    TEventGoodsModel::Column kind{QStringLiteral("유형"), [](const TEventGoodRow &r) { return QVariant(r.Discount_Div); },
                                  [](TEventGoodRow &r, const QVariant &v) { r.Discount_Div = v.toInt() == kKindPrice ? kKindPrice : kKindRate; },
                                  Qt::AlignCenter};
    for (const auto &choice : kindChoices())
        kind.Choices.append({choice.first, choice.second});
    columns.append(kind);
    // A typed rate is held between 0 and 100: 150 becomes 100 and -5 becomes 0.
    TEventGoodsModel::Column rate{QStringLiteral("할인율(%)"), [](const TEventGoodRow &r) { return QVariant(r.Discount_Rate); },
                                  [](TEventGoodRow &r, const QVariant &v) { r.Discount_Rate = ClampRate(v.toLongLong()); },
                                  Qt::AlignRight | Qt::AlignVCenter, true};
    columns.append(rate);
    for (int grade = 0; grade < kGradeCount; ++grade) {
        const size_t g = size_t(grade);
        columns.append({QStringLiteral("정상금액"), [g](const TEventGoodRow &r) { return QVariant(r.Charge[g]); }, {},
                        Qt::AlignRight | Qt::AlignVCenter, true});
        // The list price gets no setter, so only the event price can be written from a cell; a
        // negative entry is stored as 0.
        columns.append({QStringLiteral("이벤트"), [g](const TEventGoodRow &r) { return QVariant(r.DCharge[g]); },
                        [g](TEventGoodRow &r, const QVariant &v) { r.DCharge[g] = std::max<qint64>(0, v.toLongLong()); },
                        Qt::AlignRight | Qt::AlignVCenter, true});
    }
    model = new TEventGoodsModel(columns, this);
    cxBand01 = new TEditListGrid(this, QStringLiteral("cxBand01"));
    cxBand01->SetDeleteColumn(cxRemove);
    cxBand01->SetChoices(cxProcName, serviceChoices());
    cxBand01->SetChoices(cxDiscountDiv, kindChoices());
    cxBand01->SetPad(cxDiscountRate, TEditListGrid::padNumber);
    // An event price is an amount the shop prints: its cells stop at the amounts' digits.
    for (int grade = 0; grade < kGradeCount; ++grade) {
        cxBand01->SetPad(cxDiscountCharge01 + 2 * grade, TEditListGrid::padNumber);
        cxBand01->SetMaxDigits(cxDiscountCharge01 + 2 * grade, NumberRanges::kScreenAmount.MaxDigits,
                               NumberRanges::kScreenAmount.Refusal(QStringLiteral("이벤트금액")));
    }
    cxBand01->setModel(model);
    cxBand01->SetNoRows(TGridNoRows::Centred);
    cxBand01->IsBusy = [this] { return ARun; };
    cxBand01->OnRemove = [this](int row) { RemoveGoodRecord(row); };
    // The remove, name, service, kind and rate columns stay in place while the prices scroll
    // sideways; the rows sort by the goods name.
    cxBand01->SetFrozenColumns(cxDiscountRate + 1);
    cxBand01->horizontalHeader()->setSectionsClickable(true);
    cxBand01->SetSortableColumns({cxGoodName});
    model->OnEdited = [this](int row, int column) {
        // A changed service, kind or rate prices the row again; a typed event price stays.
        if (column != cxProcName && column != cxDiscountDiv && column != cxDiscountRate)
            return;
        // Runs from the event loop once the edit in progress has returned, and reads the rounding
        // only then. CalcRecordCharges replaces the four event prices of the row.
        QTimer::singleShot(0, this, [this, row] {
            const TEventHeader h = Header();
            model->Change(row, [&](TEventGoodRow &r) { CalcRecordCharges(r, m_tree, h.Round_Div01, h.Round_Div02); });
        });
    };

    bands = new TGridBandHeader(cxBand01->horizontalHeader(), this);
    bands->setObjectName(QStringLiteral("cxBand01Bands"));
    bands->installEventFilter(this);
    // The bands without a caption carry controls of their own: the remove-all button, the two
    // combos and the rate box, which placeBandControls lays over them.
    bands->AddBand(QString(), cxRemove, 1);
    bands->AddBand(QStringLiteral("상품명"), cxGoodName, 1);
    bands->AddBand(QString(), cxProcName, 1);
    bands->AddBand(QString(), cxDiscountDiv, 1);
    bands->AddBand(QString(), cxDiscountRate, 1);
    for (int grade = 0; grade < kGradeCount; ++grade)
        bands->AddBand(QString::fromUtf8(kGradeBands[grade]), cxCharge01 + 2 * grade, 2);
    btnRemoveAll = new TVoButton(bands, QString(QChar(kGlyphClose)));
    btnRemoveAll->setObjectName(QStringLiteral("btnRemoveAll"));
    btnRemoveAll->SetUpColor(kTreeTitle);
    btnRemoveAll->SetHoverColor(kTreeTitle);
    btnRemoveAll->SetDownColor(kTreeTitle);
    btnRemoveAll->SetUpFontColor(clWhite);
    btnRemoveAll->SetHoverFontColor(0x0080FF);
    btnRemoveAll->SetFocusEnable(false);
    btnRemoveAll->OnClick = [this](TVoButton *) {
        if (ARun)
            return;
        // Each pass takes the first row, so the loop ends when none is left. Going through
        // RemoveGoodRecord also unticks the good in the tree, which emptying the model would not
        // do.
        while (model->Count() > 0)
            RemoveGoodRecord(0);
    };
    cbServiceCode = new QComboBox(bands);
    cbServiceCode->setObjectName(QStringLiteral("cbServiceCode"));
    // activated is sent for a choice made by the user, not for setCurrentIndex, so loading a
    // stored event does not run applyService and overwrite the services of its rows.
    connect(cbServiceCode, &QComboBox::activated, this, [this] { applyService(); });
    cbDiscountDiv = new QComboBox(bands);
    cbDiscountDiv->setObjectName(QStringLiteral("cbDiscountDiv"));
    connect(cbDiscountDiv, &QComboBox::activated, this, [this] { applyKind(); });
    edDiscountRate = NumberField(bands, QStringLiteral("edDiscountRate"));
    MakeNumberBox(edDiscountRate);
    edDiscountRate->setMaxLength(3);
    // textChanged, unlike activated, is also sent when code sets the text. That is why applyRate
    // looks at m_filling.
    connect(edDiscountRate, &QLineEdit::textChanged, this, [this] { applyRate(); });
    edDiscountRate->installEventFilter(this);
    btnDiscountRateKeyboard = glyphButton(bands, QStringLiteral("btnDiscountRateKeyboard"), kGlyphKeyboard);
    btnDiscountRateKeyboard->OnClick = [this](TVoButton *) { NumberOnKeyboard(edDiscountRate); };
    lblPercent = barLabel(bands, QStringLiteral("%"));
    lblPercent->setStyleSheet(QStringLiteral("color: white;"));
    // The controls on the bands are placed by the grid's column positions, so they have to move
    // whenever a column is resized or the header is laid out again.
    connect(cxBand01->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placeBandControls(); });
    connect(cxBand01->horizontalHeader(), &QHeaderView::geometriesChanged, this, [this] { placeBandControls(); });

    // ---- option bar
    pEventChargeOption = ShellPanel(this, QStringLiteral("pEventChargeOption"), kOptionBar, kOptionBar, false);
    btnEventState = ActionButton(pEventChargeOption, QStringLiteral("btnEventState"), QStringLiteral("이벤트종료"), kStateColor);
    btnEventState->SetFocusEnable(false);
    btnEventState->OnClick = [this](TVoButton *) { btnEventStateClick(); };
    lblMinCharge = barLabel(pEventChargeOption, QStringLiteral("이벤트적용 최소금액 합계"));
    edMinCharge = NumberField(pEventChargeOption, QStringLiteral("edMinCharge"));
    MakeNumberBox(edMinCharge, NumberRanges::kScreenAmount.Refusal(QStringLiteral("최소금액")));
    edMinCharge->setMaxLength(NumberRanges::kScreenAmount.MaxDigits);
    edMinCharge->installEventFilter(this);
    btnMinChargeKeyboard = glyphButton(pEventChargeOption, QStringLiteral("btnMinChargeKeyboard"), kGlyphKeyboard);
    btnMinChargeKeyboard->OnClick = [this](TVoButton *) { NumberOnKeyboard(edMinCharge); };
    lblWon = barLabel(pEventChargeOption, QStringLiteral("원"));
    cbRoundDiv01 = new QComboBox(pEventChargeOption);
    cbRoundDiv01->setObjectName(QStringLiteral("cbRoundDiv01"));
    // The position of an entry is the value stored in Round_Div01, and likewise for Round_Div02
    // below. Reordering the texts would change the meaning of stored events.
    cbRoundDiv01->addItems({QStringLiteral("10원단위 표기"), QStringLiteral("100원단위 표기"), QStringLiteral("1000원단위 표기")});
    cbRoundDiv02 = new QComboBox(pEventChargeOption);
    cbRoundDiv02->setObjectName(QStringLiteral("cbRoundDiv02"));
    cbRoundDiv02->addItems({QStringLiteral("반올림"), QStringLiteral("올림"), QStringLiteral("버림")});
    connect(cbRoundDiv01, &QComboBox::activated, this, [this] { CalcAllRecords(); });
    connect(cbRoundDiv02, &QComboBox::activated, this, [this] { CalcAllRecords(); });

    // ---- bottom bar
    btnOk = ActionButton(this, QStringLiteral("btnOk"), QStringLiteral("저장"), kSaveColor);
    btnClose = ActionButton(this, QStringLiteral("btnClose"), QStringLiteral("전단계"), kCloseColor);
    btnOk->OnClick = [this](TVoButton *) { btnOkClick(); };
    btnClose->OnClick = [this](TVoButton *) {
        if (OnEventRegisterSuccess)
            OnEventRegisterSuccess();
    };
    FieldsClear();
}

// Opens the helpers for fields that are filtered: a click on a date opens the calendar, a double
// click on the rate or minimum amount the number keyboard. Other events go on to the base class.
bool TfrmEventRegister::eventFilter(QObject *watched, QEvent *event)
{
    // A click on the "상품명" band sorts the rows as a click on its column's header does.
    if (watched == bands && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && bands->ColumnsRect(cxGoodName, 1).contains(mouse->position().toPoint()))
            emit cxBand01->horizontalHeader()->sectionClicked(cxGoodName);
        return false;
    }
    if (event->type() == QEvent::MouseButtonDblClick || (event->type() == QEvent::MouseButtonRelease && (watched == edFrDate || watched == edToDate))) {
        if (watched == edFrDate || watched == edToDate) {
            QTimer::singleShot(0, this, [this] { DateClick(); });
            return true;
        }
        if (watched == edDiscountRate || watched == edMinCharge) {
            NumberOnKeyboard(static_cast<QLineEdit *>(watched));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmEventRegister::NumberOnKeyboard(QLineEdit *edit)
{
    if (ARun)
        return;
    const bool rate = edit == edDiscountRate;
    // The lambda turns the keyed text into what the field may hold: for the rate 250 gives 100,
    // for the minimum amount a negative number gives 0.
    EditFieldOnNumberKeyboard(edit, [rate](const QString &text) {
        return QString::number(rate ? ClampRate(AmountToInt(text, 0)) : std::max<qint64>(0, AmountToInt(text, 0)));
    });
}

// ---- clearing and loading

void TfrmEventRegister::FieldsClear()
{
    // Setting the rate to 0 below sends textChanged; without the flag applyRate would write a rate
    // of 0 into all rows still in the grid. The flag is a plain bool, not a counter, so functions
    // that set it must not be nested.
    m_filling = true;
    cbServiceCode->clear();
    // Entry 0 is the placeholder. Header treats index 0 as no choice and applyService ignores it,
    // so it has to stay first.
    cbServiceCode->addItem(QStringLiteral("처리"), QString());
    for (const auto &choice : serviceChoices())
        cbServiceCode->addItem(choice.second, choice.first);
    cbDiscountDiv->clear();
    cbDiscountDiv->addItem(QStringLiteral("유형"), -1);
    for (const auto &choice : kindChoices())
        cbDiscountDiv->addItem(choice.second, choice.first);
    edEventName->clear();
    edFrDate->clear();
    edToDate->clear();
    edMinCharge->setText(QStringLiteral("0"));
    cbRoundDiv01->setCurrentIndex(1);
    cbRoundDiv02->setCurrentIndex(0);
    edDiscountRate->setText(QStringLiteral("0"));
    for (TVoButton *day : btnWeekday)
        day->SetDown(true);
    edEventIdx->clear();
    // Comes after the key is cleared, because SetEventState shows the button by whether edEventIdx
    // has text.
    SetEventState(kStatusRunning);
    m_filling = false;
}

// Empties the grid and reads the service names again. The ticks in the tree stay; TreeListUnCheck
// removes them.
void TfrmEventRegister::Table01Clear()
{
    cxBand01->SetChoices(cxProcName, serviceChoices());
    cxBand01->SetChoices(cxDiscountDiv, kindChoices());
    model->SetRows({});
    cxBand01->SetSortableColumns({cxGoodName});
}

void TfrmEventRegister::TreeListClear()
{
    m_filling = true;
    cxTreeList1->clear();
    m_tree.clear();
    m_filling = false;
}

void TfrmEventRegister::TreeListUnCheck()
{
    m_filling = true;
    // Unticking the root passes down to groups and goods through Qt's auto-tristate. With
    // m_filling set, nodeCheckChanged does not take this for the user's doing, so the rows in the
    // grid stay.
    if (QTreeWidgetItem *root = cxTreeList1->topLevelItem(0))
        root->setCheckState(0, Qt::Unchecked);
    m_filling = false;
}

void TfrmEventRegister::GoodTreeSelect()
{
    try {
        m_tree = EventData::GoodTreeSelect();
    } catch (const std::exception &e) {
        CloseIngBox();
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("GoodTreeSelect"), 0, e);
        // A failed load leaves the former tree in m_tree, so it is emptied; SetTreeList then shows
        // the root alone.
        m_tree.clear();
    }
    SetTreeList();
}

void TfrmEventRegister::SetTreeList()
{
    m_filling = true;
    cxTreeList1->clear();
    const auto checkable = [](QTreeWidgetItem *item, int level, qint64 idx, qint64 group) {
        // Auto-tristate makes a parent show a partial tick when only some of its goods are ticked,
        // and passes a tick on the parent down to them.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        item->setCheckState(0, Qt::Unchecked);
        item->setData(0, kLevelRole, level);
        item->setData(0, kIdxRole, idx);
        item->setData(0, kGroupRole, group);
    };
    auto *root = new QTreeWidgetItem(cxTreeList1, {QStringLiteral("전체상품선택")});
    checkable(root, 0, 0, 0);
    for (const TTreeGroup &group : m_tree) {
        auto *groupNode = new QTreeWidgetItem(root, {group.Name});
        checkable(groupNode, 1, 0, group.Group_Idx);
        for (const GoodPrices::TGoodPriceRow &good : group.Goods) {
            auto *goodNode = new QTreeWidgetItem(groupNode, {good.Name});
            checkable(goodNode, 2, good.Idx, group.Group_Idx);
        }
    }
    root->setExpanded(true);
    m_filling = false;
}

// Looks for the group first and for the good only inside it. Returns nullptr for an empty tree or
// a good the tree does not hold, so callers test the result.
QTreeWidgetItem *TfrmEventRegister::FindGoodNode(qint64 groupIdx, qint64 goodIdx) const
{
    QTreeWidgetItem *root = cxTreeList1->topLevelItem(0);
    if (!root)
        return nullptr;
    for (int g = 0; g < root->childCount(); ++g) {
        QTreeWidgetItem *group = root->child(g);
        if (group->data(0, kGroupRole).toLongLong() != groupIdx)
            continue;
        for (int i = 0; i < group->childCount(); ++i)
            if (group->child(i)->data(0, kIdxRole).toLongLong() == goodIdx)
                return group->child(i);
    }
    return nullptr;
}

// Compares the good's key alone, without its group, so a good has at most one row added from the
// tree. Returns -1 when it has none.
int TfrmEventRegister::FindGoodRecord(qint64 goodIdx) const
{
    for (int i = 0; i < model->Count(); ++i)
        if (model->At(i).Good_Idx == goodIdx)
            return i;
    return -1;
}

void TfrmEventRegister::RemoveGoodRecord(int row)
{
    if (row < 0 || row >= model->Count())
        return;
    const TEventGoodRow removed = model->At(row);
    // The row goes before the tick. Unticking calls nodeCheckChanged, which removes the good's row
    // if it still finds one; in the other order that would happen first, and Remove(row) would
    // then hit the following row.
    model->Remove(row);
    if (QTreeWidgetItem *node = FindGoodNode(removed.Good_Group_Idx, removed.Good_Idx))
        node->setCheckState(0, Qt::Unchecked);
}

void TfrmEventRegister::nodeCheckChanged(QTreeWidgetItem *item)
{
    if (m_filling || item->data(0, kLevelRole).toInt() != 2)
        return;
    const qint64 goodIdx = item->data(0, kIdxRole).toLongLong();
    const qint64 groupIdx = item->data(0, kGroupRole).toLongLong();
    const int record = FindGoodRecord(goodIdx);
    if (item->checkState(0) == Qt::Checked) {
        const GoodPrices::TGoodPriceRow *good = FindGood(m_tree, groupIdx, goodIdx);
        // Keeps a second row from being added for a good that has one, and adds nothing for a good
        // m_tree does not know.
        if (record >= 0 || !good)
            return;
        model->Insert(0, NewGoodRow(*good, Header(), m_tree));
        // A list sorted by name shows the new row in its place.
        cxBand01->setCurrentIndex(model->index(std::max(FindGoodRecord(goodIdx), 0), cxGoodName));
    } else if (item->checkState(0) == Qt::Unchecked && record >= 0) {
        model->Remove(record);
    }
}

// Fills the screen from a stored event, with m_tree already loaded. When the read fails or the
// event isn't found, controls and rows stay as they were. It does not write edEventIdx, on which
// the visibility of the state button and the update on saving depend.
void TfrmEventRegister::SelectEvent(qint64 eventIdx)
{
    TStoredEvent stored;
    try {
        stored = EventData::SelectEvent(eventIdx, m_tree);
    } catch (const std::exception &e) {
        CloseIngBox();
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SelectEvent"), 0, e);
        return;
    }
    if (!stored.Found)
        return;
    SetEventData(stored.Header);
    model->SetRows(stored.Rows);
    // Raised again here because SetEventData has lowered the flag on leaving. The rows are already
    // in the grid, so ticking their nodes must only change the tree.
    m_filling = true;
    for (const TEventGoodRow &row : stored.Rows)
        if (QTreeWidgetItem *node = FindGoodNode(row.Good_Group_Idx, row.Good_Idx))
            node->setCheckState(0, Qt::Checked);
    m_filling = false;
}

void TfrmEventRegister::SetEventData(const TEventHeader &h)
{
    // Setting the rate text would otherwise make applyRate put the header's rate on whatever rows
    // are in the grid.
    m_filling = true;
    edEventName->setText(h.Name);
    edFrDate->setText(h.Start_Date);
    edToDate->setText(h.End_Date);
    edMinCharge->setText(QString::number(h.Minimun_Amount));
    cbRoundDiv01->setCurrentIndex(std::clamp(h.Round_Div01, 0, 2));
    cbRoundDiv02->setCurrentIndex(std::clamp(h.Round_Div02, 0, 2));
    // A stored value no combo item has shows the placeholder.
    cbServiceCode->setCurrentIndex(std::max(0, h.Service_Code ? cbServiceCode->findData(*h.Service_Code) : 0));
    cbDiscountDiv->setCurrentIndex(std::max(0, h.Discount_Div ? cbDiscountDiv->findData(*h.Discount_Div) : 0));
    edDiscountRate->setText(QString::number(h.Discount_Rate));
    for (size_t d = 0; d < btnWeekday.size(); ++d)
        btnWeekday[d]->SetDown(h.Days[d]);
    SetEventState(h.Status);
    m_filling = false;
}

// The button itself carries the status, and Header and btnEventStateClick read it from there. The
// caption names what a click will do, not the present state.
void TfrmEventRegister::SetEventState(int status)
{
    btnEventState->Value1 = status;
    const QString caption = status == kStatusRunning ? QStringLiteral("이벤트종료") : QStringLiteral("이벤트시작");
    SetButtonCaption(btnEventState, caption);
    btnEventState->setVisible(!edEventIdx->text().trimmed().isEmpty());
}

// Takes a snapshot of the controls; the goods rows aren't part of it. Placeholders in the combos
// leave Service_Code and Discount_Div without a value.
TEventHeader TfrmEventRegister::Header() const
{
    TEventHeader h;
    bool ok = false;
    const qint64 idx = edEventIdx->text().trimmed().toLongLong(&ok);
    // Text that isn't a number gives key 0 rather than no key, so it does not count as a new
    // event.
    if (!edEventIdx->text().trimmed().isEmpty())
        h.Idx = ok ? idx : 0;
    h.Name = edEventName->text();
    h.Status = btnEventState->Value1.toInt();
    h.Start_Date = edFrDate->text();
    h.End_Date = edToDate->text();
    for (size_t d = 0; d < btnWeekday.size(); ++d)
        h.Days[d] = btnWeekday[d]->Down();
    if (cbServiceCode->currentIndex() > 0)
        h.Service_Code = cbServiceCode->currentData().toString();
    if (cbDiscountDiv->currentIndex() > 0)
        h.Discount_Div = cbDiscountDiv->currentData().toInt();
    h.Discount_Rate = ClampRate(numberOf(edDiscountRate));
    h.Minimun_Amount = std::max<qint64>(0, numberOf(edMinCharge));
    h.Round_Div01 = cbRoundDiv01->currentIndex();
    h.Round_Div02 = cbRoundDiv02->currentIndex();
    return h;
}

// ---- all rows at once

void TfrmEventRegister::CalcAllRecords()
{
    // Used when the rounding changes. All rows are priced anew, so event prices typed by hand are
    // replaced too.
    if (model->Count() == 0)
        return;
    const TEventHeader h = Header();
    model->ChangeAll([&](TEventGoodRow &r) { CalcRecordCharges(r, m_tree, h.Round_Div01, h.Round_Div02); });
}

void TfrmEventRegister::applyService()
{
    if (cbServiceCode->currentIndex() <= 0 || model->Count() == 0)
        return;
    const QString code = cbServiceCode->currentData().toString();
    const TEventHeader h = Header();
    model->ChangeAll([&](TEventGoodRow &r) {
        r.Service_Code = code;
        CalcRecordCharges(r, m_tree, h.Round_Div01, h.Round_Div02);
    });
}

void TfrmEventRegister::applyKind()
{
    // As in applyService, the placeholder changes nothing; any real kind also changes which cells
    // of a row can be edited, through TEventGoodsModel::flags.
    if (cbDiscountDiv->currentIndex() <= 0 || model->Count() == 0)
        return;
    const int kind = cbDiscountDiv->currentData().toInt();
    const TEventHeader h = Header();
    model->ChangeAll([&](TEventGoodRow &r) {
        r.Discount_Div = kind;
        CalcRecordCharges(r, m_tree, h.Round_Div01, h.Round_Div02);
    });
}

void TfrmEventRegister::applyRate()
{
    // The rate box takes 0 to 100 only.
    const qint64 typed = numberOf(edDiscountRate);
    // Checked before m_filling, so the box is held to 100 even while code fills it. Typing 150
    // sets the text to 100, the nested call prices the rows, and this one returns to avoid doing
    // it twice.
    if (typed > 100) {
        edDiscountRate->setText(QStringLiteral("100"));
        return; // the change of the text comes back here
    }
    if (m_filling || model->Count() == 0)
        return;
    const TEventHeader h = Header();
    model->ChangeAll([&](TEventGoodRow &r) {
        r.Discount_Rate = h.Discount_Rate;
        CalcRecordCharges(r, m_tree, h.Round_Div01, h.Round_Div02);
    });
}

void TfrmEventRegister::DateClick()
{
    if (ARun)
        return;
    EditPeriodOnCalendar(edFrDate, edToDate);
}

// ---- save, end and restart

void TfrmEventRegister::btnOkClick()
{
    if (ARun)
        return;
    // The guard covers only the inner block. The success message and afterChange come after it, so
    // the notification and the change of page do not run under ARun.
    bool saved = false;
    {
        RunGuard running(ARun);
        ShowIngBox(QString());
        // Takes over a cell that is still open in its editor, so the rows read below contain what
        // was typed last.
        cxBand01->PostEdit();
        const TEventHeader h = Header();
        const TEventCheck check = DateCheck(h, model->Count());
        if (check != TEventCheck::Ok) {
            CloseIngBox();
            ShowMessage(CheckMessage(check), 1);
            // Leads the user to the field that is wanting. The calendar is called directly, as
            // DateClick returns at once while ARun is set.
            if (check == TEventCheck::NoName)
                edEventName->setFocus();
            else if (check == TEventCheck::NoStartDate || check == TEventCheck::NoEndDate)
                EditPeriodOnCalendar(edFrDate, edToDate);
            return;
        }
        try {
            SaveEvent(h, model->Rows());
            saved = true;
        } catch (const std::exception &e) {
            CloseIngBox();
            ShowErrorCode(ErrorCode::Failed, kUnit, h.Idx ? QStringLiteral("UpdateEvent") : QStringLiteral("InsertEvent"), 0, e);
        }
        CloseIngBox();
    }
    if (!saved)
        return;
    ShowCodeMessage(ErrorCode::Success, 0);
    afterChange();
}

void TfrmEventRegister::btnEventStateClick()
{
    if (ARun || edEventIdx->text().trimmed().isEmpty())
        return;
    bool changed = false;
    {
        RunGuard running(ARun);
        ShowIngBox(QString());
        // Any status other than running is turned back to running, so the button switches between
        // 0 and 9.
        const int status = btnEventState->Value1.toInt() == kStatusRunning ? kStatusEnded : kStatusRunning;
        try {
            // Writes the status alone; other changes on the screen aren't saved, and afterChange
            // then leaves the page.
            UpdateEventState(Header().Idx.value_or(0), status);
            changed = true;
        } catch (const std::exception &e) {
            CloseIngBox();
            ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("UpdateEventState"), 0, e);
        }
        CloseIngBox();
    }
    if (!changed)
        return;
    ShowCodeMessage(ErrorCode::Success, 0);
    afterChange();
}

void TfrmEventRegister::afterChange()
{
    NotifyEventsChanged();
    if (OnEventRegisterSuccess)
        OnEventRegisterSuccess();
}

// ---- layout

void TfrmEventRegister::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormRealign();
}

// Lays the remove-all button, combos and rate box over their bands. Needs bands at its final size
// and the column widths, so FormRealign calls it last.
void TfrmEventRegister::placeBandControls()
{
    const auto place = [this](QWidget *control, int column, int right = 0) {
        const QRect band = bands->ColumnsRect(column, 1);
        const int h = std::min(bands->height() - 4, ScaleHeight(26));
        // Leaves 5 pixels at each side and room for what follows on the right. A band of 85 with
        // 46 reserved leaves 85 - 10 - 46 = 29, and a band too narrow gives width 0 instead of a
        // negative one.
        control->setGeometry(band.left() + 5, (bands->height() - h) / 2, std::max(0, band.width() - 10 - right), h);
    };
    const QRect remove = bands->ColumnsRect(cxRemove, 1);
    const int glyph = std::min(remove.width(), bands->height()) - 4;
    btnRemoveAll->setGeometry(remove.center().x() - glyph / 2, (bands->height() - glyph) / 2, glyph, glyph);
    place(cbServiceCode, cxProcName);
    place(cbDiscountDiv, cxDiscountDiv);
    const int percent = QFontMetrics(font()).horizontalAdvance(u'%') + 4, key = std::min(bands->height() - 4, ScaleHeight(26));
    place(edDiscountRate, cxDiscountRate, percent + key + 2);
    btnDiscountRateKeyboard->setGeometry(edDiscountRate->geometry().right() + 2, edDiscountRate->y(), key, key);
    lblPercent->setGeometry(btnDiscountRateKeyboard->geometry().right() + 2, 0, percent, bands->height());
}

void TfrmEventRegister::FormRealign()
{
    const int w = width(), h = height();
    if (w <= 0 || h <= 0)
        return;
    const QFont font = TextFont(QStringLiteral("맑은 고딕"), GetFontSize(13, 13, 15));
    setFont(font);
    for (QWidget *child : findChildren<QWidget *>())
        if (!qobject_cast<TVoButton *>(child))
            child->setFont(font);
    const int top = ScaleHeight(10), barHeight = ScaleHeight(40), topBar = ScaleHeight(39);
    const int rowHeight = TGrid::GetRowHeight(), headerHeight = TGrid::GetHeaderHeight();

    // Top bar.
    pTop->setGeometry(0, top, w, topBar);
    const int field = topBar - 8, pad = ScaleWidth(10);
    int x = pad;
    const auto put = [&](QWidget *widget, int width) {
        widget->setGeometry(x, 4, width, field);
        x += width + 4;
    };
    put(lblName, ScaleWidth(70));
    put(edEventName, ScaleWidth(220));
    put(btnKeyboard, field);
    x += pad;
    put(lblPeriod, ScaleWidth(80));
    put(edFrDate, ScaleWidth(100));
    put(lblTilde, ScaleWidth(14));
    put(edToDate, ScaleWidth(100));
    put(btnCalendar, field);
    x += pad;
    put(lblWeekday, ScaleWidth(70));
    for (TVoButton *day : btnWeekday)
        put(day, field);

    // Bottom bar.
    const int bw = ScaleWidth(125);
    // Set from the right edge: with w 1000 and bw 125 the back button starts at 875 and the save
    // button at 745, 5 pixels apart.
    btnClose->setGeometry(w - bw, h - barHeight, bw, barHeight);
    btnOk->setGeometry(w - 2 * bw - 5, h - barHeight, bw, barHeight);

    // Goods tree at the left.
    const int bodyTop = top + topBar + 5;
    const int optionHeight = rowHeight + 2 * ScaleHeight(5);
    const int bodyBottom = h - barHeight - 5;
    const int leftWidth = ScaleWidth(235);
    pLeftTitle->setGeometry(0, bodyTop, leftWidth, 2 * headerHeight);
    cxTreeList1->setGeometry(0, bodyTop + 2 * headerHeight, leftWidth, bodyBottom - bodyTop - 2 * headerHeight);

    // Price grid, its bands and the option bar.
    const int gx = leftWidth + 5, gw = w - gx;
    bands->setGeometry(gx, bodyTop, gw, headerHeight);
    cxBand01->horizontalHeader()->setFixedHeight(headerHeight);
    cxBand01->verticalHeader()->setDefaultSectionSize(rowHeight);
    cxBand01->setGeometry(gx, bodyTop + headerHeight, gw, bodyBottom - bodyTop - headerHeight - optionHeight);
    // Widths are given only at the first layout, so later resizes don't undo widths changed by the
    // user.
    if (AFirstRealign) {
        AFirstRealign = false;
        // The kind column keeps room for its box to show "할인율" whole beside the box's arrow, the
        // service column for its box to show each service's name (of up to six letters) whole.
        QList<TGridColumnWidth> widths{{cxRemove, ScaleWidth(35), true},
                                       {cxGoodName, ScaleWidth(141), false, true},
                                       {cxProcName, ScaleWidth(85), false, false, 0, ComboBoxWidth(cbServiceCode) + 10},
                                       {cxDiscountDiv, ScaleWidth(89), false, false, 0, ComboBoxWidth(cbDiscountDiv, {QStringLiteral("할인율")}) + 10},
                                       {cxDiscountRate, ScaleWidth(85)}};
        for (int c = cxCharge01; c < kColumnCount; ++c)
            widths.append({c, ScaleWidth(70), false, true}); // a price shows whole, up to 999,999,999
        // Never narrower than designed: a narrow screen scrolls the prices under the band.
        cxBand01->SetColumnWidths(widths, TGridFit::Widen);
    }
    pEventChargeOption->setGeometry(gx, bodyBottom - optionHeight, gw, optionHeight);
    const int oh = optionHeight - 2 * ScaleHeight(5), oy = ScaleHeight(5);
    int ox = ScaleHeight(10);
    btnEventState->setGeometry(ox, oy, bw, oh);
    ox = gw - ScaleHeight(10);
    // Fills from the right edge leftward, so the calls below run in the reverse of the order on
    // screen.
    const auto putRight = [&](QWidget *widget, int width) {
        ox -= width;
        widget->setGeometry(ox, oy, width, oh);
        ox -= 5;
    };
    putRight(cbRoundDiv02, ScaleWidth(90));
    putRight(cbRoundDiv01, ScaleWidth(130));
    putRight(lblWon, ScaleWidth(20));
    putRight(btnMinChargeKeyboard, oh);
    putRight(edMinCharge, ScaleWidth(100));
    putRight(lblMinCharge, ScaleWidth(170));
    // Last, because it measures the bands placed above and uses the font set at the top.
    placeBandControls();
}
