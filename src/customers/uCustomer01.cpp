/*
 * Runs the customer list screen: the constructor builds the bars, the grid columns and the
 * handlers, and the first show fills the type list and the default conditions. A search collects
 * the conditions, has CustomerRegister turn them into parameters and puts the resulting rows into
 * Model. Actions on several customers start from the ticked rows, copied by TickedRows, and run
 * the search again after a change to the data. ARun is shared by these paths and marks that one is
 * in progress. Other screens get their input through gArgs and answer with window messages, which
 * event() unpacks.
 */
#include "uCustomer01.h"

#include "uCustomerTypeInputBox.h"
#include "uCustomersLook.h"
#include "uRowsGrid.h"

#include "foundation/uClock.h"
#include "foundation/uErrorCode.h"
#include "foundation/uGridValueRoles.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uShellMessages.h"
#include "foundation/uTolviaError.h"
#include "foundation/uFunctionPhone.h"
#include "shell/uShellLook.h"
#include "uikit/uChildForms.h"
#include "uikit/uCss.h"
#include "uikit/uFormStyle.h"
#include "uikit/uGridExport.h"
#include "uikit/uKeyboard.h"
#include "uikit/uNumberKeyboard.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"
#include "uikit/uCellKeyboard.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

TfCustomer01 *fCustomer01 = nullptr;
CHILD_FORM_CLASS(TfCustomer01);

using namespace CustomersLook;
using namespace ScreenLook;

namespace {

const QString kUnit = QStringLiteral("TfCustomer01");

// Reads a column as text; a missing value comes back as an empty string, so callers can join and
// format without checking.
QString text(const TDBHashMap &row, const char *key)
{
    return row.GetStringDef(QString::fromLatin1(key), QString());
}

// Adapts a function of the row alone to the two-argument form TRowColumn takes, dropping the int.
// The function is captured by value because the column outlives this call.
TRowColumn textColumn(const char *name, const char *caption, std::function<QVariant(const TDBHashMap &)> value, int width,
                      Qt::Alignment alignment = Qt::AlignLeft)
{
    return TRowColumn{QString::fromLatin1(name), QString::fromUtf8(caption),
                      [value](const TDBHashMap &row, int) { return value(row); }, {}, width, alignment};
}

// The lambda captures the key as a bare pointer, so the key has to live as long as the column
// does. String literals, as passed below, meet that.
TRowColumn phoneColumn(const char *name, const char *caption, const char *key, bool hidden = false)
{
    TRowColumn column = textColumn(name, caption, [key](const TDBHashMap &row) { return FormatPhoneNo(text(row, key)); }, 120);
    column.Hidden = hidden;
    return column;
}

TRowColumn timeColumn(const char *name, const char *caption, const char *key)
{
    TRowColumn column = KeyColumn(QString::fromLatin1(name), QString::fromUtf8(caption), QString::fromLatin1(key), 80, Qt::AlignCenter);
    column.Text = [](const QVariant &value, const TDBHashMap &) { return TimeCellText(value); };
    return column;
}

TRowColumn amountColumn(const char *name, const char *caption, const char *key, bool hidden = false)
{
    TRowColumn column = IntColumn(QString::fromLatin1(name), QString::fromUtf8(caption), QString::fromLatin1(key), 90);
    column.Text = [](const QVariant &value, const TDBHashMap &) { return AmountText(value); };
    column.Hidden = hidden;
    return column;
}

// Only a stored 1 reads as consent; 0, a missing value and every other number show as not agreed.
TRowColumn agreeColumn(const char *name, const char *caption, const char *key)
{
    TRowColumn column = IntColumn(QString::fromLatin1(name), QString::fromUtf8(caption), QString::fromLatin1(key), 70);
    column.Alignment = Qt::AlignCenter;
    column.Text = [](const QVariant &value, const TDBHashMap &) {
        return value.toInt() == 1 ? QStringLiteral("동의") : QStringLiteral("동의안함");
    };
    return column;
}

} // namespace

// Builds the widgets and wires them up but loads no data; that waits for the first showEvent. The
// object names set here matter, since FormRealign finds several captions and the total fields by
// name.
TfCustomer01::TfCustomer01()
{
    fCustomer01 = this;
    setObjectName(QStringLiteral("fCustomer01"));
    setWindowTitle(QStringLiteral("고객관리"));
    SetFormStyle(this);
    pTitle = TitleBand(this, QStringLiteral("고객관리"), kTitle, btnSysClose);

    // Search bar
    pSearchBox = new QWidget(this);
    pSearchBox->setObjectName(QStringLiteral("pSearchBox"));
    cbIntrSearchDiv = ListCombo(pSearchBox, QStringLiteral("cbIntrSearchDiv"));
    // The position in this list is what SelectCustomer passes on as SearchDiv, so reordering or
    // inserting an entry changes the meaning of a search.
    for (const char *kind : {"통합검색", "고객명", "고객번호", "전화번호", "택번호", "주소검색", "접수번호"})
        cbIntrSearchDiv->addItem(QString::fromUtf8(kind));
    epIntrSearch = new TEditBox(pSearchBox, QStringLiteral("edIntrSearchText"), kGlyphKeyboard);
    edIntrSearchText = epIntrSearch->edit;
    edIntrSearchText->setMaxLength(100);
    edIntrSearchText->setPlaceholderText(QStringLiteral("검색어를 입력 하시기 바랍니다"));
    btnNew = ActionButton(pSearchBox, QStringLiteral("btnNew"), QStringLiteral("신규고객추가"), kRed);

    // Condition bar
    pCondBox = new QWidget(this);
    pCondBox->setObjectName(QStringLiteral("pCondBox"));
    CaptionPanel(pCondBox, QStringLiteral("조회조건"), ScaleWidth(100), ScaleHeight(39))->setObjectName(QStringLiteral("lblCond"));
    epFrDate = new TEditBox(pCondBox, QStringLiteral("edFrDate"), kGlyphKeyboard);
    epToDate = new TEditBox(pCondBox, QStringLiteral("edToDate"), kGlyphKeyboard);
    edFrDate = epFrDate->edit;
    edToDate = epToDate->edit;
    for (QLineEdit *month : {edFrDate, edToDate}) {
        // A 0 in a Qt input mask allows a digit but doesn't demand one, so a half-filled month can
        // be left in the field. SearchParams is where such input is turned down.
        month->setInputMask(QStringLiteral("0000.00;_"));
        month->setAlignment(Qt::AlignCenter);
    }
    TextLabel(pCondBox, QStringLiteral("lblWave"), QStringLiteral("~"))->SetAlignment(taCenter);
    cbCustomerType = ListCombo(pCondBox, QStringLiteral("cbCustomerType"));
    cbRank = ListCombo(pCondBox, QStringLiteral("cbRank"));
    // Gives ten entries, 100 at index 0 down to 10 at index 9. The search sends the index and not
    // the rate stored as item data, so 70% travels as 3.
    for (int rate = 100; rate >= 10; rate -= 10)
        cbRank->addItem(QStringLiteral("매출상위 %1%").arg(rate), rate);
    cbVisit = ListCombo(pCondBox, QStringLiteral("cbVisit"));
    cbVisit->addItems({QStringLiteral("전체"), QStringLiteral("방문"), QStringLiteral("미방문")});
    btnSearch = ActionButton(pCondBox, QStringLiteral("btnSearch"), QStringLiteral("조회"), kRed);
    btnExcel = ActionButton(pCondBox, QStringLiteral("btnExcel"), QStringLiteral("엑셀저장"), kBlue);
    btnSmsSend = ActionButton(pCondBox, QStringLiteral("btnSmsSend"), QStringLiteral("문자전송"), kGreen);

    // Action bar
    pProcBox = new QWidget(this);
    pProcBox->setObjectName(QStringLiteral("pProcBox"));
    btnOut = ActionButton(pProcBox, QStringLiteral("btnOut"), QStringLiteral("고객탈퇴"), kGrey);
    btnChagenCustomerType = ActionButton(pProcBox, QStringLiteral("btnChagenCustomerType"), QStringLiteral("고객구분변경"), kSkyBlue);

    // The list
    QList<TRowColumn> columns;
    // The tick column has no value function, as no database field stands behind it. The ticks are
    // kept by the model and read back through CheckedRows.
    TRowColumn choice{QStringLiteral("cxChoice"), QStringLiteral("선택"), {}, {}, 40, Qt::AlignCenter};
    choice.Kind = gkCheckBox;
    columns << choice;
    columns << TRowColumn{QStringLiteral("cxModiButton"), QStringLiteral("수정"),
                          [](const TDBHashMap &, int) { return QVariant(QStringLiteral("수정")); }, {}, 60, Qt::AlignCenter};
    columns << SeqColumn(QStringLiteral("cxSeq"), QStringLiteral("순번"), 50);
    columns << timeColumn("cxRegTime", "가입일", "Reg_Time") << timeColumn("cxLastVisitTime", "최근방문", "Last_VisitTime");
    TRowColumn id = IntColumn(QStringLiteral("cxId"), QStringLiteral("고객번호"), QStringLiteral("Id"), 70);
    // Hidden because the name column already shows the number.
    id.Hidden = true;
    columns << id;
    TRowColumn status = IntColumn(QStringLiteral("cxStatus"), QStringLiteral("상태"), QStringLiteral("Status"), 50);
    status.Alignment = Qt::AlignCenter;
    // 9 is withdrawn and 0 is joined; any other status leaves the cell blank.
    status.Text = [](const QVariant &value, const TDBHashMap &) {
        return value.toInt() == 9 ? QStringLiteral("탈퇴") : value.toInt() == 0 ? QStringLiteral("가입") : QString();
    };
    columns << status;
    TRowColumn type = IntColumn(QStringLiteral("cxCustomerType"), QStringLiteral("고객구분"), QStringLiteral("Customer_Type"), 70);
    type.Alignment = Qt::AlignCenter;
    // Looks the name up through this whenever the text is made, since ATypeNames is still empty
    // while the columns are being built. A type that isn't in the hash shows as blank.
    type.Text = [this](const QVariant &value, const TDBHashMap &) { return ATypeNames.value(value.toLongLong()); };
    columns << type;
    TRowColumn name = KeyColumn(QStringLiteral("cxName"), QStringLiteral("고객명"), QStringLiteral("Name"), 110);
    // The number is taken from the row, not from the cell value: customer 57 shows the name with
    // "(57)" on the line below. This is why the rows need two lines of height.
    name.Text = [](const QVariant &value, const TDBHashMap &row) {
        return value.toString() + QStringLiteral("\r\n(") + QString::number(row.GetIntDef(QStringLiteral("Id"), 0)) + u')';
    };
    columns << name;
    columns << phoneColumn("cxPhoneNo", "휴대폰", "Phone_No");
    // Trimmed so that an address with one of its two parts missing keeps no stray space from the
    // join.
    columns << textColumn("cxAddress", "주소", [](const TDBHashMap &row) {
        return (text(row, "Zip_Address") + u' ' + text(row, "Address")).trimmed();
    }, 200);
    columns << KeyColumn(QStringLiteral("cxComment"), QStringLiteral("특이사항"), QStringLiteral("Comment"), 150);
    columns << IntColumn(QStringLiteral("cxLank"), QStringLiteral("매출순위"), QStringLiteral("Amt_Rank"), 70);
    TRowColumn rate = IntColumn(QStringLiteral("cxLankRate"), QStringLiteral("매출상위"), QStringLiteral("Amt_Rank_Rate"), 70);
    rate.Text = [](const QVariant &value, const TDBHashMap &) { return AmountText(value) + QStringLiteral(" %"); };
    // A rate in whole percents, written as the fraction its percent format shows.
    rate.NumberFormat = QString::fromLatin1(GridValueRole::kRateFormat);
    // A rate of 30 goes into the workbook as 0.3, while the grid text keeps the whole number.
    rate.WorkbookValue = [](const QVariant &value) { return QVariant(value.toDouble() / 100.0); };
    columns << rate;
    columns << IntColumn(QStringLiteral("cxVisitCount"), QStringLiteral("방문횟수"), QStringLiteral("Visit_Count"), 70);
    columns << amountColumn("cxTotalAmt", "총매출액", "Total_Amt") << amountColumn("cxStayCount", "체류", "Stay_Count")
            << amountColumn("cxInAmt", "전일미수", "In_Amt", true) << amountColumn("cxOutAmt", "출고미수", "Out_Amt", true);
    // Worked out from the two amounts in the hidden columns before it: 3000 and 5000 give 8000. A
    // missing amount counts as 0.
    TRowColumn outstanding{QStringLiteral("cxOutstandingAmt"), QStringLiteral("총미수금"),
                           [](const TDBHashMap &row, int) {
                               return QVariant(row.GetIntDef(QStringLiteral("In_Amt"), 0) + row.GetIntDef(QStringLiteral("Out_Amt"), 0));
                           },
                           [](const QVariant &value, const TDBHashMap &) { return AmountText(value); }, 90, Qt::AlignRight};
    columns << outstanding;
    columns << amountColumn("cxBalance", "잔액장", "Balance") << amountColumn("cxMileage", "마일리지", "Mileage");
    columns << agreeColumn("cxSmsAgree", "문자수신", "Sms_RecvAgree") << agreeColumn("cxAdvAgree", "광고수신", "Adv_RecvAgree");
    TRowColumn prop = IntColumn(QStringLiteral("cxCustomerProp"), QStringLiteral("고객성향"), QStringLiteral("Customer_Prop"), 70);
    prop.Alignment = Qt::AlignCenter;
    // Maps 1, 2 and 3 to A, B and C: for 2 the sum is 'A' + 2 - 1, which is B. Values outside that
    // range stay blank.
    prop.Text = [](const QVariant &value, const TDBHashMap &) {
        const int v = value.toInt();
        return v >= 1 && v <= 3 ? QString(QChar(u'A' + v - 1)) : QString();
    };
    columns << prop;
    columns << KeyColumn(QStringLiteral("cxBirthDate"), QStringLiteral("생년월일"), QStringLiteral("Birth_Date"), 90, Qt::AlignCenter);
    columns << phoneColumn("cxTelNo02", "전화번호1", "Tel_No02", true) << phoneColumn("cxTelNo01", "전화번호2", "Tel_No01", true)
            << phoneColumn("cxTelNo03", "전화번호3", "Tel_No03", true);
    TRowColumn discount{QStringLiteral("cxDiscountRate"), QStringLiteral("할인율"),
                        [](const TDBHashMap &row, int) { return QVariant(row.GetDoubleDef(QStringLiteral("Discount_Rate"), 0)); },
                        [](const QVariant &value, const TDBHashMap &) { return QString::number(value.toDouble(), 'f', 2); },
                        60, Qt::AlignRight};
    columns << discount;
    columns << timeColumn("cxOutTime", "탈퇴일", "Out_Time");

    cxBand01 = new TGridView(this);
    cxBand01->setObjectName(QStringLiteral("cxBand01"));
    Model = new TRowsModel(columns, this);
    // The delegate needs the index of the button column, so the model has to exist first. Asking
    // by name keeps this right when columns are moved.
    ModiButtons = new TButtonCellDelegate(cxBand01, Model->ColumnOf(QStringLiteral("cxModiButton")), kSkyBlue, QMargins(2, 5, 2, 5));
    SetUpRowsGrid(cxBand01, Model, true, ModiButtons);
    // Every row shows the name over its number: two lines at the larger row height.
    cxBand01->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    cxBand01->verticalHeader()->setDefaultSectionSize(TGrid::GetMaxRowHeight());
    // Customers are chosen with the tick boxes alone, so the grid's own selection is switched off.
    cxBand01->setSelectionMode(QAbstractItemView::NoSelection);
    cxBand01->horizontalHeader()->setStretchLastSection(false);
    WatchGridButtons(cxBand01, ModiButtons, this);
    // The columns up to the name stay in place while the rest scrolls sideways.
    int band = 0;
    // Hidden columns are left out of the count: nine columns run up to the name, cxId is hidden,
    // and 8 are frozen.
    for (int c = 0; c <= Model->ColumnOf(QStringLiteral("cxName")); ++c)
        band += Model->Column(c).Hidden ? 0 : 1;
    cxBand01->SetFrozenColumns(band);

    pTotal = new QWidget(this);
    pTotal->setObjectName(QStringLiteral("pTotal"));
    // Makes a caption and a read-only field as a pair. mid(2) drops the "ed", so edSearchCount
    // gets the caption lblSearchCount, and FormRealign relies on both names to find them.
    const auto total = [this](const QString &name, const QString &caption) {
        CaptionPanel(pTotal, caption, ScaleWidth(80), ScaleHeight(35))->setObjectName(QStringLiteral("lbl") + name.mid(2));
        auto *edit = new QLineEdit(pTotal);
        edit->setObjectName(name);
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edit->setFont(TextFont(FontPoints()));
        return edit;
    };
    edSearchCount = total(QStringLiteral("edSearchCount"), QStringLiteral("조회고객"));
    edChoiceCount = total(QStringLiteral("edChoiceCount"), QStringLiteral("선택고객"));

    const auto closeScreen = [this](TVoButton *) { close(); };
    btnSysClose->OnClick = closeScreen;
    btnSearch->OnClick = [this](TVoButton *) { btnSearchClick(); };
    connect(edIntrSearchText, &QLineEdit::returnPressed, this, [this] { btnSearchClick(); });
    // activated is sent only when the user picks an entry, so the setCurrentIndex call in
    // InitSearchCondition doesn't pull the focus.
    connect(cbIntrSearchDiv, qOverload<int>(&QComboBox::activated), this, [this] { edIntrSearchText->setFocus(); });
    epIntrSearch->OnEditButtonClick = [this](TVoEditPanel *, QObject *) {
        EditFieldOnKeyboard(edIntrSearchText, imSHanguel);
    };
    epFrDate->OnEditButtonClick = [this](TVoEditPanel *, QObject *) { ShowMonthKeyboard(edFrDate); };
    epToDate->OnEditButtonClick = [this](TVoEditPanel *, QObject *) { ShowMonthKeyboard(edToDate); };
    btnNew->OnClick = [this](TVoButton *) { btnNewClick(); };
    btnChagenCustomerType->OnClick = [this](TVoButton *) { btnChagenCustomerTypeClick(); };
    btnOut->OnClick = [this](TVoButton *) { btnOutClick(); };
    btnSmsSend->OnClick = [this](TVoButton *) { btnSmsSendClick(); };
    btnExcel->OnClick = [this](TVoButton *) { btnExcelClick(); };
    // Keeps both totals in step with the model, as SetChoiceCount reads the row count as well as
    // the ticks.
    connect(Model, &TRowsModel::ChoiceChanged, this, [this] { SetChoiceCount(); });
    connect(cxBand01->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { HeaderClick(column); });
    ClearCount();
}

TfCustomer01::~TfCustomer01()
{
    PostWindowMessage(DefaultMessageTarget(this), UM_CHILD_CLOSED);
    // Cleared only while it still points here, so a newer instance that has taken over the pointer
    // keeps it.
    if (fCustomer01 == this)
        fCustomer01 = nullptr;
}

// Lays out the whole screen from its current size, from the top down and with the totals at the
// bottom. It runs on each resize and is also handed to ScreenMessage in event().
void TfCustomer01::FormRealign()
{
    const int w = width(), margin = ScaleWidth(10), row = ScaleHeight(39), gap = 5;
    pTitle->setGeometry(0, 0, w, ScaleHeight(35));
    btnSysClose->setGeometry(w - pTitle->height(), 0, pTitle->height(), pTitle->height());
    int top = pTitle->height() + margin;
    const int inner = w - 2 * margin;
    // Gives a bar its full-width row and moves top below it, so the order of the place calls is
    // the order of the bars on screen. After the last call top is where the grid starts.
    const auto place = [&](QWidget *bar) {
        bar->setGeometry(margin, top, inner, row);
        top += row + gap;
    };
    place(pSearchBox);
    const int button = ScaleWidth(125);
    cbIntrSearchDiv->setGeometry(0, 2, ScaleWidth(120), row - 4);
    btnNew->setGeometry(inner - button, 0, button, row);
    // The search field takes whatever is left between the combo box and the button, so both must
    // have been placed already.
    epIntrSearch->setGeometry(cbIntrSearchDiv->geometry().right() + gap, 0,
                              btnNew->x() - gap - cbIntrSearchDiv->geometry().right() - 2 * gap, row);
    place(pCondBox);
    int x = 0;
    // Sets widgets side by side from the left, moving x on by the width and the gap. Combo boxes
    // are inset by 2 pixels above and below within the row.
    const auto put = [&](QWidget *widget, int width) {
        const bool combo = qobject_cast<QComboBox *>(widget);
        widget->setGeometry(x, combo ? 2 : 0, width, combo ? row - 4 : row);
        x += width + gap;
    };
    put(pCondBox->findChild<QWidget *>(QStringLiteral("lblCond")), ScaleWidth(100));
    put(epFrDate, ScaleWidth(110));
    put(pCondBox->findChild<QWidget *>(QStringLiteral("lblWave")), ScaleWidth(15));
    put(epToDate, ScaleWidth(110));
    put(cbCustomerType, ScaleWidth(110));
    put(cbRank, ScaleWidth(120));
    put(cbVisit, ScaleWidth(80));
    const int small = ScaleWidth(90);
    btnSmsSend->setGeometry(inner - small, 0, small, row);
    btnExcel->setGeometry(btnSmsSend->x() - gap - small, 0, small, row);
    btnSearch->setGeometry(btnExcel->x() - gap - small, 0, small, row);
    place(pProcBox);
    btnOut->setGeometry(0, 0, button, row);
    btnChagenCustomerType->setGeometry(button + gap, 0, button, row);
    const int totalHeight = ScaleHeight(35) + ScaleHeight(10);
    // Anchored to the bottom edge and placed before the grid, whose height is worked out from this
    // panel's y.
    pTotal->setGeometry(margin, height() - margin - totalHeight, inner, totalHeight);
    int tx = 0;
    for (const char *name : {"SearchCount", "ChoiceCount"}) {
        QWidget *label = pTotal->findChild<QWidget *>(QStringLiteral("lbl") + QLatin1String(name));
        QWidget *edit = pTotal->findChild<QWidget *>(QStringLiteral("ed") + QLatin1String(name));
        // Each pair is split 4 to 6: a panel 200 wide gives the caption 80 and the field 120.
        const int panel = ScaleWidth(200);
        label->setGeometry(tx, ScaleHeight(5), panel * 4 / 10, ScaleHeight(35));
        edit->setGeometry(tx + panel * 4 / 10, ScaleHeight(5), panel * 6 / 10, ScaleHeight(35));
        tx += panel + 5;
    }
    cxBand01->setGeometry(margin, top, inner, pTotal->y() - gap - top);
}

void TfCustomer01::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormRealign();
}

void TfCustomer01::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The setup runs once per screen. Showing the window again later keeps the conditions and the
    // list as the user left them.
    if (AFirst) {
        AFirst = false;
        FormActivate();
    }
}

void TfCustomer01::FormActivate()
{
    InitSearchCondition();
    ClearCount();
    RunWithIngBox(ARun, [this] {
        SelectCustomerType();
        edIntrSearchText->setFocus();
    });
    // Emptied when the setup is done, because gArgs is shared between screens. btnNewClick sets
    // just two of its fields, and values left in the others would end up on the new customer's
    // card.
    ClearArgs(gArgs);
}

void TfCustomer01::InitSearchCondition()
{
    cbIntrSearchDiv->setCurrentIndex(0);
    cbRank->setCurrentIndex(0);
    cbVisit->setCurrentIndex(0);
    edIntrSearchText->clear();
    // Both ends of the period start at the current month, so the default range covers that one
    // month.
    const QString month = CustomerRegister::MonthText(ClockToday());
    edFrDate->setText(month);
    edToDate->setText(month);
}

// Fills the combo box and ATypeNames together, so that the filter and the grid column use the same
// names. The item data is the type's Idx, with 0 in front standing for all types.
void TfCustomer01::SelectCustomerType()
{
    cbCustomerType->clear();
    cbCustomerType->addItem(QStringLiteral("전체"), 0);
    ATypeNames.clear();
    try {
        for (const TDBHashMap &type : CustomerRegister::SelectCustomerTypes()) {
            const qint64 idx = type.GetIntDef(QStringLiteral("Idx"), 0);
            ATypeNames.insert(idx, type.GetStringDef(QStringLiteral("Name"), QString()));
            cbCustomerType->addItem(ATypeNames.value(idx), idx);
        }
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SelectCustomerType"), 0, e);
    }
    // These two are states, not stored types, and carry negative codes to stay apart from them.
    // They are added after the try block, so they are offered even when loading the types fails.
    cbCustomerType->addItem(QStringLiteral("정상회원"), -2);
    cbCustomerType->addItem(QStringLiteral("탈퇴회원"), -1);
    cbCustomerType->setCurrentIndex(0);
}

void TfCustomer01::ClearCount()
{
    edSearchCount->setText(QStringLiteral("0"));
    edChoiceCount->setText(QStringLiteral("0"));
}

void TfCustomer01::SetChoiceCount()
{
    edSearchCount->setText(AmountText(Model->rowCount()));
    edChoiceCount->setText(AmountText(qint64(Model->CheckedRows().size())));
}

// Shared by the search button, the Enter key in the search field and the UM_CUSTOMER_CHANGED
// message.
void TfCustomer01::btnSearchClick()
{
    RunWithIngBox(ARun, [this] { SelectCustomer(); });
}

// Runs the query without touching ARun or the busy box, so callers have to set up both around it.
// It returns false when the months are refused or the query throws; the user has been told by
// then.
bool TfCustomer01::SelectCustomer()
{
    CustomerRegister::TConditions conditions;
    conditions.SearchDiv = cbIntrSearchDiv->currentIndex();
    conditions.SearchText = edIntrSearchText->text();
    conditions.CustomerType = cbCustomerType->currentData().toInt();
    conditions.RankIndex = cbRank->currentIndex();
    conditions.VisitIndex = cbVisit->currentIndex();
    conditions.FrMonth = edFrDate->text();
    conditions.ToMonth = edToDate->text();
    TDBHashMap map;
    QString monthError;
    // On refusal the method leaves before the query, so the list and the caption of btnOut stay as
    // they were. The user gets a fixed text and the detail goes to the log.
    if (!CustomerRegister::SearchParams(conditions, map, &monthError)) {
        ShowMessage(QStringLiteral("조회기간을 정확하게 입력해 주시기 바랍니다."), 1);
        WriteLog(monthError, kUnit, QStringLiteral("DataCheck"));
        return false;
    }
    bool found = false;
    try {
        SetTableData(CustomerRegister::SelectCustomers(map));
        found = true;
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SelectCustomer"), 0, e);
    }
    // The caption carries the mode: btnOutClick reads it to choose between restoring and
    // withdrawing. It follows the type used for this search, not the one the combo box may show
    // later.
    SetButtonCaption(btnOut, conditions.CustomerType == -1 ? QStringLiteral("복원처리") : QStringLiteral("고객탈퇴"));
    return found;
}

void TfCustomer01::SetTableData(const TDBHashMapList &rows)
{
    // Starts the header toggle afresh, so the first header click on a new list ticks all its rows.
    ACheckAll = false;
    Model->SetRows(rows);
}

// Flips between ticking all rows and none, on the check column only. ACheckAll remembers the last
// header click and isn't worked out from the ticks of the single rows.
void TfCustomer01::HeaderClick(int column)
{
    if (column != Model->ColumnOf(QStringLiteral("cxChoice")))
        return;
    ACheckAll = !ACheckAll;
    Model->SetHeaderCheck(ACheckAll);
    Model->SetAllChecked(ACheckAll);
}

// Copies what the bulk actions need out of the model, so the result stays valid when a later
// search replaces the rows.
QList<CustomerRegister::TTickedRow> TfCustomer01::TickedRows() const
{
    QList<CustomerRegister::TTickedRow> ticked;
    for (const int r : Model->CheckedRows()) {
        const TDBHashMap &row = Model->Row(r);
        CustomerRegister::TTickedRow t;
        t.Id = row.GetIntDef(QStringLiteral("Id"), 0);
        t.Name = text(row, "Name");
        t.Status = int(row.GetIntDef(QStringLiteral("Status"), 0));
        t.InAmt = row.GetIntDef(QStringLiteral("In_Amt"), 0);
        t.OutAmt = row.GetIntDef(QStringLiteral("Out_Amt"), 0);
        t.SmsAgree = int(row.GetIntDef(QStringLiteral("Sms_RecvAgree"), 0));
        t.AdvAgree = int(row.GetIntDef(QStringLiteral("Adv_RecvAgree"), 0));
        // Taken from the grid's text and therefore formatted by FormatPhoneNo, unlike the other
        // fields, which come from the row itself.
        t.PhoneNo = Model->Text(r, QStringLiteral("cxPhoneNo"));
        ticked.append(t);
    }
    return ticked;
}

void TfCustomer01::GridMouseUp(int column, int row, const QPoint &pos)
{
    // Lets through only a release on the button itself. The row is also checked against the
    // current count, as the next step reads it from the model.
    if (ARun || column != ModiButtons->ButtonColumn() || !ModiButtons->Hit(row, pos) || row >= Model->rowCount())
        return;
    RunGuard running(ARun);
    gArgs.Apply = true;
    gArgs.Customer_Id = int(Model->Row(row).GetIntDef(QStringLiteral("Id"), 0));
    // The edit screen sends UM_CUSTOMER_CHANGED to this handle, which makes event() run the search
    // again.
    gArgs.EventHandler = HandleOf(this);
    CreateChildForm(QStringLiteral("fCustomer04"), false);
}

void TfCustomer01::btnNewClick()
{
    gArgs.Apply = true;
    gArgs.EventHandler = HandleOf(this);
    CreateChildForm(QStringLiteral("fCustomer02"), false);
}

void TfCustomer01::btnChagenCustomerTypeClick()
{
    if (ARun || Model->rowCount() == 0)
        return;
    const QList<CustomerRegister::TTickedRow> ticked = TickedRows();
    if (ticked.isEmpty()) {
        ShowMessage(QStringLiteral("선택된 고객이 없습니다.\\n수정하실 고객을 선택해 주시기 바랍니다."), 1);
        return;
    }
    // Created on first use and then kept in the global pointer for later calls.
    if (!fCustomerTypeInputBox)
        fCustomerTypeInputBox = new TfCustomerTypeInputBox;
    TfCustomerTypeInputBox *picker = fCustomerTypeInputBox;
    // Starts at 0, so confirming without a choice ends at the check below just as a cancel does.
    qint64 typeIdx = 0;
    if (picker->ExecAndRead([&] { typeIdx = picker->ChosenType(); }) != mrOk)
        return;
    if (typeIdx <= 0)
        return; // nothing chosen: as a cancel
    QList<qint64> ids;
    for (const auto &row : ticked)
        ids.append(row.Id);
    // RunSave is given ARun itself, so this method takes its own guard only afterwards, for the
    // reload. A failed save leaves the list and its ticks alone.
    if (!RunSave(ARun, kUnit, QStringLiteral("UpdateCustomerType"), [&] { CustomerRegister::ChangeCustomerType(ids, typeIdx); }))
        return;
    ShowCodeMessage(ErrorCode::Success, 0);
    RunGuard running(ARun);
    ShowIngBox(QString());
    SelectCustomer();
    CloseIngBox();
}

// Withdraws or restores the ticked customers, depending on the caption the last search gave the
// button. Nothing is written until the user has confirmed.
void TfCustomer01::btnOutClick()
{
    if (ARun)
        return;
    // Taken before the first dialog and held to the end, so ARun covers the question, the change
    // and the reload alike.
    RunGuard running(ARun);
    if (Model->rowCount() == 0)
        return;
    const bool restore = btnOut->UpCaption() == QLatin1String("복원처리");
    const QList<CustomerRegister::TTickedRow> ticked = TickedRows();
    if (ticked.isEmpty()) {
        ShowMessage(restore ? QStringLiteral("선택된 고객이 없습니다.\\n복원처리하실 고객을 선택해 주시기 바랍니다.")
                            : QStringLiteral("선택된 고객이 없습니다.\\n탈퇴처리하실 고객을 선택해 주시기 바랍니다."),
                    1);
        return;
    }
    if (ShowMsgBox(restore ? QStringLiteral("선택하신 고객을 복원처리 하시겠습니까?")
                           : QStringLiteral("선택하신 고객을 탈퇴처리 하시겠습니까?\\n탈퇴 처리 후 복구가 불가능 합니다."))
        != mrOk)
        return;
    ShowIngBox(QString());
    const QString routine = restore ? QStringLiteral("CustomerRestore") : QStringLiteral("CustomerOut");
    bool done = false;
    try {
        // Only a withdrawal can be refused with a reason, which the callback shows. Any result
        // other than Done skips the success message and the reload.
        const auto result = restore ? CustomerRegister::RestoreCustomers(ticked)
                                    : CustomerRegister::WithdrawCustomers(ticked, [](const QString &refusal) {
                                          ShowMessage(refusal, 1);
                                      });
        done = result == CustomerRegister::TBulkResult::Done;
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, routine, 0, e);
    }
    if (done) {
        ShowCodeMessage(ErrorCode::Success, 0);
        ShowIngBox(QString());
        SelectCustomer();
        if (!restore)
            PostWindowMessage(DefaultMessageTarget(this), UM_JOB_LOG_CHANGED);
    }
    // Reached after a failure too, since the catch above doesn't return; otherwise the busy box
    // would stay open.
    CloseIngBox();
}

void TfCustomer01::btnSmsSendClick()
{
    if (ARun)
        return;
    // The check below is on the recipients and not on the ticks, so an empty result ends here
    // whatever the reason.
    QList<TMsgSendList> recipients = CustomerRegister::MessageRecipients(TickedRows());
    if (recipients.isEmpty()) {
        ShowMessage(QStringLiteral("선택된 고객이 없습니다.\\n문자를 발송하실 고객을 선택해 주시기 바랍니다."), 0);
        return;
    }
    OpenMsgSendWith(recipients);
}

void TfCustomer01::btnExcelClick()
{
    if (ARun || Model->rowCount() == 0)
        return;
    const QString fileName = AskExcelFileName(this, QString());
    // An empty name means no file was chosen, so nothing is written and nothing is reported.
    if (fileName.isEmpty())
        return;
    try {
        // The tick and button columns are left out by index, as they hold controls and no customer
        // data.
        ExportGridToExcel(cxBand01, fileName, QStringLiteral("고객관리"),
                          {Model->ColumnOf(QStringLiteral("cxChoice")), Model->ColumnOf(QStringLiteral("cxModiButton"))});
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("btnExcelClick"), 0, e);
        return;
    }
    ShowMessage(gCodes.GetCodeName(ErrorCode::Success) + QStringLiteral("\\n파일저장위치: ") + fileName, 0);
}

// Passes the digits without the dot as the starting text: 2030.05 becomes 203005. text() returns a
// copy, so the field itself isn't changed by the removal.
void TfCustomer01::ShowMonthKeyboard(QLineEdit *edit)
{
    EditFieldOnNumberKeyboard(edit, {}, edit->text().remove(u'.'));
}

bool TfCustomer01::event(QEvent *event)
{
    // A null result means the event is no screen message and goes on to QWidget. Each message that
    // does come back counts as handled, even when neither branch below matches it.
    if (TWindowMessageEvent *message = ScreenMessage(this, event, [this] { FormRealign(); })) {
        // The grid message packs two numbers into each parameter: column above row in WParam, y
        // above x in LParam. For example, WParam 65539 is 1 * 65536 + 3, so column 1 (the edit
        // button) in row 3.
        if (message->Message == UM_CUSTOMER_CHANGED)
            btnSearchClick();
        else if (message->Message == UM_GRID_MOUSE_UP)
            GridMouseUp(int(message->WParam >> 16), int(message->WParam & 0xFFFF),
                        QPoint(int(message->LParam & 0xFFFF), int(message->LParam >> 16)));
        return true;
    }
    return QWidget::event(event);
}
