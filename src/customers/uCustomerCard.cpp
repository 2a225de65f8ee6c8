/*
 * Builds and runs the customer entry card that two screens derive from. The constructor lays out
 * the rows and wires the controls; the first show clears the fields, takes the opener's arguments,
 * loads the type list and lets the derived screen load a customer. Data then moves both ways:
 * ShowCustomerData() puts a stored row into the fields, and Card() turns the fields into the
 * record that FieldsCheck() tests before a save. ARun marks a running load or save and holds back
 * the close buttons. The mileage and balance boxes exist on the edit screen alone and are null
 * elsewhere.
 */
#include "uCustomerCard.h"

#include "uCustomersLook.h"

#include "foundation/uClock.h"
#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uFunctionPhone.h"
#include "uikit/uColorConverter.h"
#include "uikit/uFormStyle.h"
#include "uikit/uImeMode.h"
#include "uikit/uKeyboard.h"
#include "uikit/uNumberBox.h"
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
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

using namespace CustomersLook;
using namespace ScreenLook;

namespace {

constexpr int kRowHeight = 39;
constexpr int kCaptionWidth = 150;

double numberOf(const QLineEdit *edit)
{
    return QString(edit->text()).remove(u',').trimmed().toDouble();
}

// The rate box's value; a text that is no number (pasted) is not a rate, and the save refuses it
// rather than storing 0. An empty box is 0.
double rateOf(const QLineEdit *edit)
{
    const QString text = QString(edit->text()).remove(u',').trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const double rate = text.toDouble(&ok);
    return ok ? rate : std::nan("");
}

// One button of a choice row. The group number ties the buttons of a row together, so each row
// needs its own: 1 and 2 are the agreements, 3 the A/B/C row.
TVoButton *option(QWidget *row, const QString &name, const QString &caption, int group)
{
    TVoButton *button = OptionButton(row, name, caption, false);
    button->SetGroupIndex(group);
    button->setFixedSize(ScaleWidth(90), ScaleHeight(kRowHeight) - 8);
    return button;
}

} // namespace

// editScreen changes three things here: the phone boxes take 20 characters instead of 13, the
// contact boxes have no hint, and the mileage and balance row is added. AUnit becomes the class
// name for the error box: "T" + "fCustomer04" = "TfCustomer04".
TCustomerCardForm::TCustomerCardForm(const QString &formName, const QString &caption, bool editScreen)
    : AUnit(QLatin1Char('T') + formName), m_editScreen(editScreen)
{
    setObjectName(formName);
    setWindowTitle(caption);
    SetFormStyle(this);
    pTitle = TitleBand(this, caption, kTitle, btnSysClose);
    pCard = new QWidget(this);
    pCard->setObjectName(QStringLiteral("pCard"));
    auto *rows = new QVBoxLayout(pCard);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    edId = new QLineEdit(this);
    edId->setObjectName(QStringLiteral("edId"));
    edId->hide();
    const int phoneLength = editScreen ? 20 : 13;

    QWidget *row = addRow(QStringLiteral("고객명"));
    edName = addEdit(row, QStringLiteral("edName"), QString(), 100, kbLetters, 300)->edit;
    row = addRow(QStringLiteral("휴대폰"));
    edPhoneNo = addEdit(row, QStringLiteral("edPhoneNo"), QString(), phoneLength, kbPhone, 200)->edit;
    row = addRow(QStringLiteral("연락처"));
    for (int i = 0; i < 3; ++i) {
        edTelNo[i] = addEdit(row, QStringLiteral("edTelNo0%1").arg(i + 1), editScreen ? QString() : QStringLiteral("연락처%1").arg(i + 1),
                             phoneLength, kbPhone, 160)->edit;
        edTelNoComment[i] = addEdit(row, QStringLiteral("edTelNo0%1Comment").arg(i + 1), QStringLiteral("관계"), 20, kbLetters, 90)->edit;
    }
    row = addRow(QStringLiteral("주소"));
    edAddress = addEdit(row, QStringLiteral("edAddress"), QString(), 255, kbLetters, 700)->edit;
    row = addRow(QStringLiteral("특이사항"));
    edComment = addEdit(row, QStringLiteral("edComment"), QString(), 1000, kbLetters, 700)->edit;

    // Builds one agreement row and hands its two buttons back through yes and no. The name goes
    // into the object names: "Sms" gives btnSmsAgree01, btnSmsAgree02 and lblSmsAgree.
    const auto agreeRow = [&](const QString &title, const QString &name, const QString &note, int group, TVoButton *&yes,
                              TVoButton *&no) {
        QWidget *r = addRow(title);
        yes = option(r, QStringLiteral("btn%1Agree01").arg(name), QStringLiteral("동의"), group);
        no = option(r, QStringLiteral("btn%1Agree02").arg(name), QStringLiteral("동의안함"), group);
        r->layout()->addWidget(yes);
        r->layout()->addWidget(no);
        addNote(r, TextLabel(r, QStringLiteral("lbl%1Agree").arg(name), note));
    };
    agreeRow(QStringLiteral("문자수신동의"), QStringLiteral("Sms"), QStringLiteral("(세탁물 완성/수거/배달예정 등 정보수신)"), 1,
             btnSmsAgree01, btnSmsAgree02);
    agreeRow(QStringLiteral("광고수신동의"), QStringLiteral("Adv"), QStringLiteral("(상품정보/할인/이벤트기간 등 광고성 정보수신)"), 2,
             btnAdvAgree01, btnAdvAgree02);

    row = addRow(QStringLiteral("고객구분"));
    cbCustomerType = ListCombo(row, QStringLiteral("cbCustomerType"));
    cbCustomerType->setFixedWidth(ScaleWidth(160));
    row->layout()->addWidget(cbCustomerType);
    auto *rateCaption = CaptionPanel(row, QStringLiteral("할인율"), ScaleWidth(90), ScaleHeight(kRowHeight));
    rateCaption->setFixedSize(ScaleWidth(90), ScaleHeight(kRowHeight));
    row->layout()->addWidget(rateCaption);
    TEditBox *rate = addEdit(row, QStringLiteral("edDiscountRate"), QString(), 5, kbNumber, 80);
    edDiscountRate = rate->edit;
    edDiscountRate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Digits and the control keys only, so a whole number of at most five digits; a sixth digit is
    // refused with the rate's entry error.
    MakeNumberBox(edDiscountRate, CustomerCard::CheckMessage(CustomerCard::ckDiscountRate));
    addNote(row, TextLabel(row, QStringLiteral("lblPercent"), QStringLiteral("%")));

    row = addRow(QStringLiteral("성향"));
    for (int i = 0; i < 3; ++i) {
        btnCustomerProp[i] = option(row, QStringLiteral("btnCustomerProp0%1").arg(i + 1), QString(QChar(u'A' + i)), 3);
        row->layout()->addWidget(btnCustomerProp[i]);
    }
    row = addRow(QStringLiteral("생년월일"));
    cbBirthDay01 = ListCombo(row, QStringLiteral("cbBirthDay01"));
    cbBirthDay02 = ListCombo(row, QStringLiteral("cbBirthDay02"));
    cbBirthDay03 = ListCombo(row, QStringLiteral("cbBirthDay03"));
    for (QComboBox *box : {cbBirthDay01, cbBirthDay02, cbBirthDay03}) {
        box->setFixedWidth(ScaleWidth(box == cbBirthDay01 ? 100 : 70));
        row->layout()->addWidget(box);
    }
    if (editScreen) {
        row = addRow(QStringLiteral("마일리지"));
        edMileage = addEdit(row, QStringLiteral("edMileage"), QString(), 12, kbNumber, 150)->edit;
        auto *balanceCaption = CaptionPanel(row, QStringLiteral("잔액장"), ScaleWidth(90), ScaleHeight(kRowHeight));
        balanceCaption->setFixedSize(ScaleWidth(90), ScaleHeight(kRowHeight));
        row->layout()->addWidget(balanceCaption);
        edBalance = addEdit(row, QStringLiteral("edBalance"), QString(), 12, kbNumber, 150)->edit;
        for (QLineEdit *amount : {edMileage, edBalance})
            amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // The stretch goes in after the rows have their controls; added in addRow() it would sit
    // before them and push them to the right. The rows are found by the name addRow() gives them.
    for (QWidget *r : pCard->findChildren<QWidget *>(QStringLiteral("pRow"), Qt::FindDirectChildrenOnly))
        static_cast<QHBoxLayout *>(r->layout())->addStretch(1);
    rows->addStretch(1);

    btnOK = ActionButton(this, QStringLiteral("btnOK"), QStringLiteral("저장"), kRed);
    btnClose = ActionButton(this, QStringLiteral("btnClose"), QStringLiteral("닫기"), kGrey);
    // While a load or save runs the close buttons do nothing, so that they don't close the form
    // under it.
    const auto closeScreen = [this](TVoButton *) {
        if (!ARun)
            close();
    };
    btnClose->OnClick = closeScreen;
    btnSysClose->OnClick = closeScreen;
    connect(cbCustomerType, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { cbCustomerTypePropertiesChange(); });
    for (QLineEdit *phone : {edPhoneNo, edTelNo[0], edTelNo[1], edTelNo[2]})
        connect(phone, &QLineEdit::textChanged, this, [this, phone] { edPhoneNoPropertiesChange(phone); });
}

// Appends a captioned row to the card, so the order of the calls is the order on the screen. The
// row draws no top border of its own; the line there is the bottom one of the row above. The
// layout has to be a QHBoxLayout, as addNote() and the constructor cast to it.
QWidget *TCustomerCardForm::addRow(const QString &caption)
{
    auto *row = new TVoShapePanel(pCard);
    row->setObjectName(QStringLiteral("pRow"));
    row->SetColor(clWhite);
    row->SetBorderColor(kBorder);
    row->SetBorderView(bvLeft | bvRight | bvBottom);
    row->setFixedHeight(ScaleHeight(kRowHeight));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 4, 0);
    layout->setSpacing(4);
    auto *label = CaptionPanel(row, caption, ScaleWidth(kCaptionWidth), ScaleHeight(kRowHeight));
    label->setFixedSize(ScaleWidth(kCaptionWidth), ScaleHeight(kRowHeight));
    layout->addWidget(label);
    static_cast<QVBoxLayout *>(pCard->layout())->addWidget(row);
    return row;
}

void TCustomerCardForm::addNote(QWidget *row, QWidget *note)
{
    // As tall as the row's boxes and centred, so that its ground leaves the row's line drawn.
    note->setFixedHeight(ScaleHeight(kRowHeight) - 8);
    static_cast<QHBoxLayout *>(row->layout())->addWidget(note, 0, Qt::AlignVCenter);
}

// Adds a text box with its on-screen keyboard. The keyboard kind decides three things together:
// the glyph on the button, the input mode and the keyboard that the button opens.
TEditBox *TCustomerCardForm::addEdit(QWidget *row, const QString &name, const QString &hint, int maxLength,
                                     TKeyboard keyboard, int width)
{
    auto *box = new TEditBox(row, name, keyboard == kbLetters ? kGlyphKeyboard : char16_t(0xF1EC));
    box->edit->setPlaceholderText(hint);
    box->edit->setMaxLength(maxLength);
    SetImeMode(box->edit, keyboard == kbLetters ? imSHanguel : imSAlpha);
    box->SetDesignSize(ScaleWidth(width), ScaleHeight(kRowHeight) - 8);
    row->layout()->addWidget(box);
    QLineEdit *edit = box->edit;
    // The line edit and the keyboard kind are held by value, since the lambda runs after this call
    // has returned. On the number keyboard phone numbers go through FormatPhoneNo(), while other
    // numbers pass unchanged.
    box->OnEditButtonClick = [this, edit, keyboard](TVoEditPanel *, QObject *) {
        if (keyboard == kbLetters)
            EditFieldOnKeyboard(edit, imSHanguel);
        else
            EditFieldOnNumberKeyboard(edit, [keyboard](const QString &text) { return keyboard == kbPhone ? FormatPhoneNo(text) : text; });
    };
    // Enter moves on through the card; in the day box it saves.
    connect(edit, &QLineEdit::returnPressed, this, [this] {
        if (!m_editScreen)
            focusNextChild();
    });
    return box;
}

// The widest the base layout makes the card: 1008 less a margin of 10 on both sides, so 988 at a
// scale of 1.
int TCustomerCardForm::CardWidth() const
{
    return ScaleWidth(1008) - 2 * ScaleWidth(10);
}

void TCustomerCardForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormRealign();
}

void TCustomerCardForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // AFirst falls before FirstShow() runs, so a show event that arrives during the load does not
    // start it a second time; later shows keep the fields as they are.
    if (AFirst) {
        AFirst = false;
        FirstShow();
    }
}

// The order matters. Clearing comes before TakeArgs(), or it would wipe what the opener passed.
// The type list comes before LoadCustomer(), because ShowCustomerData() looks the customer's type
// up in it, and because filling the list picks the first type and writes its rate, which would
// replace the customer's own.
void TCustomerCardForm::FirstShow()
{
    FieldsClear();
    if (gArgs.Apply)
        TakeArgs();
    if (ARun)
        return;
    RunGuard running(ARun);
    ShowIngBox(QString());
    SelectCustomerType();
    LoadCustomer();
    ClearArgs(gArgs);
    CloseIngBox();
}

// Places the controls by hand. At a scale of 1 and a width of 1008 the card runs from x 10 to 998,
// which puts btnClose at 998 - 125 = 873 and btnOK at 873 - 5 - 125 = 743. The card is as high as
// its rows ask for, and the buttons follow below it.
void TCustomerCardForm::FormRealign()
{
    const int margin = ScaleWidth(10);
    pTitle->setGeometry(0, 0, width(), ScaleHeight(35));
    btnSysClose->setGeometry(width() - pTitle->height(), 0, pTitle->height(), pTitle->height());
    const int rowsHeight = pCard->layout()->sizeHint().height();
    pCard->setGeometry(margin, pTitle->height() + margin, std::min(CardWidth(), width() - 2 * margin), rowsHeight);
    const int bar = ScaleHeight(40), button = ScaleWidth(125);
    const int top = pCard->geometry().bottom() + 1 + margin;
    btnClose->setGeometry(pCard->geometry().right() + 1 - button, top, button, bar);
    btnOK->setGeometry(btnClose->x() - 5 - button, top, button, bar);
}

// Entry 0 of each list is blank and means nothing chosen. Months and days have two digits, because
// ShowCustomerData() finds them by the text of a stored date: month 5 is "05". The day list runs
// to 31 whatever the month; a date such as 02-30 is turned down by Check().
void TCustomerCardForm::fillBirthDayLists()
{
    for (QComboBox *box : {cbBirthDay01, cbBirthDay02, cbBirthDay03}) {
        box->clear();
        box->addItem(QString());
    }
    for (int year = ClockToday().year(); year >= 1900; --year)
        cbBirthDay01->addItem(QString::number(year));
    for (int month = 1; month <= 12; ++month)
        cbBirthDay02->addItem(QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')));
    for (int day = 1; day <= 31; ++day)
        cbBirthDay03->addItem(QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')));
}

void TCustomerCardForm::FieldsClear()
{
    for (QLineEdit *edit : {edId, edName, edPhoneNo, edTelNo[0], edTelNo[1], edTelNo[2], edTelNoComment[0], edTelNoComment[1],
                            edTelNoComment[2], edAddress, edComment})
        edit->clear();
    btnSmsAgree01->SetDown(true);
    btnAdvAgree01->SetDown(true);
    edDiscountRate->setText(QStringLiteral("0"));
    btnCustomerProp[1]->SetDown(true);
    if (cbCustomerType->count() > 0)
        cbCustomerType->setCurrentIndex(0);
    // Filled anew with each clearing, so the newest year on the list is that of today's clock.
    fillBirthDayLists();
    if (edMileage)
        edMileage->setText(QStringLiteral("0"));
    if (edBalance)
        edBalance->setText(QStringLiteral("0"));
}

// Each entry carries a pair, the type's Idx and its rate; Card() reads the first and
// cbCustomerTypePropertiesChange() the second. Rates are rounded to whole numbers, which is what
// the rate box takes: 12.5 becomes 13.
void TCustomerCardForm::SelectCustomerType()
{
    try {
        const TDBHashMapList types = CustomerRegister::SelectCustomerTypes();
        // Silent while the list is rebuilt, as clear() and the first addItem() change the current
        // index and would write rates in passing.
        cbCustomerType->blockSignals(true);
        cbCustomerType->clear();
        cbCustomerType->addItem(QString(), QVariantList{0, 0});
        for (const TDBHashMap &type : types)
            cbCustomerType->addItem(type.GetStringDef(QStringLiteral("Name"), QString()),
                                    QVariantList{type.GetIntDef(QStringLiteral("Idx"), 0),
                                                 qint64(std::llround(type.GetDoubleDef(QStringLiteral("Discount_Rate"), 0)))});
        cbCustomerType->blockSignals(false);
        cbCustomerType->setCurrentIndex(cbCustomerType->count() > 1 ? 1 : 0);
        // Called by hand because no signal comes when the index stays the same, as when there are
        // no types and the blank entry remains chosen.
        cbCustomerTypePropertiesChange();
    } catch (const std::exception &e) {
        // A throw during the rebuild would otherwise leave the box without signals, and choosing a
        // type would no longer set the rate.
        cbCustomerType->blockSignals(false);
        ShowErrorCode(ErrorCode::Failed, AUnit, QStringLiteral("SelectCustomerType"), 0, e);
    }
}

// Overwrites the rate box with the chosen type's rate, also when the user had typed another. With
// no current entry the data is an empty list and the rate stays.
void TCustomerCardForm::cbCustomerTypePropertiesChange()
{
    const QVariantList entry = cbCustomerType->currentData().toList();
    if (entry.size() == 2)
        edDiscountRate->setText(QString::number(entry.at(1).toLongLong()));
}

// Runs on each change of a phone box. setText() fires textChanged again, and the nested call ends
// at the comparison once the text is in its formatted shape.
void TCustomerCardForm::edPhoneNoPropertiesChange(QLineEdit *edit)
{
    const QString formatted = FormatPhoneNo(edit->text());
    if (formatted == edit->text())
        return;
    edit->setText(formatted);
    if (edit->hasFocus())
        edit->setCursorPosition(int(formatted.size()));
}

// Copies the fields without judging them; Check() does that afterwards, and cardColumns() strips
// the phone numbers. On the new-customer screen mileage and balance keep TCard's own defaults.
CustomerCard::TCard TCustomerCardForm::Card() const
{
    CustomerCard::TCard card;
    card.Id = edId->text().toLongLong();
    card.Name = edName->text();
    card.PhoneNo = edPhoneNo->text();
    for (int i = 0; i < 3; ++i) {
        card.TelNo[i] = edTelNo[i]->text();
        card.TelComment[i] = edTelNoComment[i]->text();
    }
    card.Address = edAddress->text();
    card.Comment = edComment->text();
    card.SmsAgree = btnSmsAgree01->Down() ? 1 : 0;
    card.AdvAgree = btnAdvAgree01->Down() ? 1 : 0;
    const QVariantList entry = cbCustomerType->currentData().toList();
    card.CustomerType = entry.isEmpty() ? 0 : entry.at(0).toLongLong();
    card.DiscountRate = rateOf(edDiscountRate);
    // A, B and C are stored as 1, 2 and 3; with none of them down it stays 0.
    card.CustomerProp = 0;
    for (int i = 0; i < 3; ++i)
        if (btnCustomerProp[i]->Down())
            card.CustomerProp = i + 1;
    card.BirthDate = CustomerCard::BirthDateText(cbBirthDay01->currentText(), cbBirthDay02->currentText(), cbBirthDay03->currentText());
    if (edMileage)
        card.Mileage = numberOf(edMileage);
    if (edBalance)
        card.Balance = numberOf(edBalance);
    return card;
}

// Check() reports the first failure it meets, so one message is shown at a time. The balance and
// mileage codes come up on the edit screen alone, where those boxes exist, so setFocus() meets no
// null pointer. A wrong birth date shows its message without moving the focus.
bool TCustomerCardForm::FieldsCheck()
{
    const CustomerCard::TCheck check = CustomerCard::Check(Card(), m_editScreen);
    if (check == CustomerCard::ckOk)
        return true;
    // Focused before the alert, so that the screen gives the focus back to the field after it.
    if (check == CustomerCard::ckName)
        edName->setFocus();
    else if (check == CustomerCard::ckBalance || check == CustomerCard::ckBalanceOver)
        edBalance->setFocus();
    else if (check == CustomerCard::ckMileage || check == CustomerCard::ckMileageOver)
        edMileage->setFocus();
    else if (check == CustomerCard::ckDiscountRate)
        edDiscountRate->setFocus();
    ShowMessage(CustomerCard::CheckMessage(check), 1);
    return false;
}

void TCustomerCardForm::ShowCustomerData(const TDBHashMap &customer)
{
    const auto text = [&](const char *key) { return customer.GetStringDef(QString::fromLatin1(key), QString()); };
    edName->setText(text("Name"));
    edPhoneNo->setText(FormatPhoneNo(text("Phone_No")));
    for (int i = 0; i < 3; ++i) {
        // The temporary byte array lives to the end of the full expression, so the pointer stays
        // valid for the whole call.
        edTelNo[i]->setText(FormatPhoneNo(text(QStringLiteral("Tel_No0%1").arg(i + 1).toLatin1().constData())));
        edTelNoComment[i]->setText(text(QStringLiteral("Tel_No0%1_Comment").arg(i + 1).toLatin1().constData()));
    }
    // The address alone: the zip part of converted customers stays where it is.
    edAddress->setText(text("Address"));
    edComment->setText(text("Comment"));
    (customer.GetIntDef(QStringLiteral("Sms_RecvAgree"), 0) == 1 ? btnSmsAgree01 : btnSmsAgree02)->SetDown(true);
    (customer.GetIntDef(QStringLiteral("Adv_RecvAgree"), 0) == 1 ? btnAdvAgree01 : btnAdvAgree02)->SetDown(true);
    const qint64 type = customer.GetIntDef(QStringLiteral("Customer_Type"), 0);
    int entry = -1;
    for (int i = 0; i < cbCustomerType->count(); ++i)
        if (cbCustomerType->itemData(i).toList().value(0).toLongLong() == type)
            entry = i;
    if (entry < 0) {
        // A type removed since: kept as it is, so that a save does not change it.
        cbCustomerType->addItem(QStringLiteral("구분 %1").arg(type), QVariantList{type, 0});
        entry = cbCustomerType->count() - 1;
    }
    cbCustomerType->setCurrentIndex(entry);
    // Has to follow the choice of the type: that choice writes the type's rate into the box, and
    // here the customer's own stored rate replaces it. With a type at 10 and a customer at 15, the
    // box ends at 15.
    edDiscountRate->setText(QString::number(customer.GetDoubleDef(QStringLiteral("Discount_Rate"), 0)));
    const qint64 prop = customer.GetIntDef(QStringLiteral("Customer_Prop"), 0);
    for (int i = 0; i < 3; ++i)
        btnCustomerProp[i]->SetDown(prop == i + 1);
    // The date is cut by position: "1990-05-17" gives "1990", "05" and "17". A part that is not on
    // its list makes findText() return -1, which max() turns into the blank entry 0.
    const QString birth = text("Birth_Date");
    cbBirthDay01->setCurrentIndex(std::max(0, cbBirthDay01->findText(birth.mid(0, 4))));
    cbBirthDay02->setCurrentIndex(std::max(0, cbBirthDay02->findText(birth.mid(5, 2))));
    cbBirthDay03->setCurrentIndex(std::max(0, cbBirthDay03->findText(birth.mid(8, 2))));
    if (edMileage)
        edMileage->setText(QString::number(customer.GetIntDef(QStringLiteral("Mileage"), 0)));
    if (edBalance)
        edBalance->setText(QString::number(customer.GetIntDef(QStringLiteral("Balance"), 0)));
}
