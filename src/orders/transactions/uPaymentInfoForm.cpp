/*
 * Builds one payment dialog out of a TPaymentInfoKind table and keeps its widgets in step with a
 * TPaymentAmount model. The constructor creates the rows, FirstShow places and empties them, and
 * Load then brings in the target, the base amount, the setup and the customer. After that, input
 * runs one way: a box, a button or the number keyboard changes the model, and ShowAmounts redraws
 * from it. RunAction hands the model and the switches to the payment action and closes the dialog
 * by its outcome. ARun marks the dialog busy throughout, and while it is set neither a new action
 * nor a close goes through.
 */
#include "uPaymentInfoForm.h"

#include "uCashReceiptType.h"

#include "uikit/uDeviceLook.h"
#include "foundation/uFunctionText.h"

#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uNumberEntry.h"
#include "foundation/uParams.h"
#include "uikit/uColorConverter.h"
#include "uikit/uCss.h"
#include "uikit/uDisabledLook.h"
#include "uikit/uFormStyle.h"
#include "uikit/uCellKeyboard.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoEditPanel.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <tuple>

using namespace DeviceLook;

namespace {

// Design lengths for the 1024 x 768 window.
constexpr int kFormWidth = 1014;
constexpr int kPadding = 10, kGap = 5;
constexpr int kLeftWidth = 260, kCentreWidth = 464;
constexpr int kRowHeight = 45;
constexpr int kCaptionWidth = 100;
constexpr int kEditWidth = 140;
constexpr int kKindGap = 3;
constexpr int kCheckSide = 30, kChoiceTextWidth = 40;
constexpr int kUseButtonWidth = 60;
constexpr int kBottomHeight = 40, kActionWidth = 170;

constexpr TColor kKindUpColor = 0xCCCCCC;
// Colour values are written blue, green, red from the high byte down, so the low byte here is the
// red part.
constexpr TColor kDueColor = 0x0000FF; // red

int captionPoints() { return GetFontSize(15, 15, 16); }

// Groups of the switches; each row's buttons release one another.
enum Group : int { gPayKind = 1, gVat, gMsgSend, gMileageSave, gPrintCount, gPrintList };

// The stored values start at 0 to agree with the caption "0", so a label read before the first
// setAmount gives the number it shows.
TVoStaticText *amountLabel(QWidget *parent, const QString &name, TColor fontColor = clBlack)
{
    auto *label = new TVoStaticText(parent, QStringLiteral("0"));
    label->setObjectName(name);
    label->SetAutoSize(false);
    label->SetAlignment(taRightJustify);
    label->SetColor(clWhite);
    label->SetFontColor(fontColor);
    label->SetPadding(QMargins(0, 0, 6, 0));
    label->setFont(TextFont(QStringLiteral("맑은 고딕"), captionPoints(), true));
    label->Value1 = 0;
    label->Value2 = 0;
    label->Value3 = 0;
    return label;
}

TVoStaticText *choiceText(QWidget *parent, const QString &text)
{
    auto *label = new TVoStaticText(parent, text);
    label->SetAutoSize(false);
    label->SetColor(clWhite);
    label->setFont(TextFont(QStringLiteral("맑은 고딕"), TextPoints()));
    return label;
}

// Keeps the raw numbers on the label beside the formatted caption. With showDifference the caption
// is value1 less value2: 5000 with 2000 in use shows 3000 while Value1 stays 5000. Without it,
// value2 is stored but does not affect the text.
void setAmount(TVoStaticText *label, qint64 value1, qint64 value2 = 0, bool showDifference = false)
{
    label->Value1 = value1;
    label->Value2 = value2;
    label->SetCaption(FormatAmount(showDifference ? value1 - value2 : value1));
}

// The button holds a separate caption for its up, down and hover states; setting one alone would
// make the text change under the mouse or on a press.
void setCaptions(TVoButton *button, const QString &caption)
{
    button->SetUpCaption(caption);
    button->SetDownCaption(caption);
    button->SetHoverCaption(caption);
}

// Swaps the first character of the form name for "Tf", so a name such as "XPay" would give
// "TfPay". Load passes the result on as the unit under which failed lookups are logged.
QString unitOf(const TPaymentInfoKind &kind)
{
    return QStringLiteral("Tf") + kind.FormName.mid(1);
}

// The shapes of the form: a row is a panel with its caption on the left.
struct RowMaker
{
    QWidget *parent;
    // The object names matter: FormRealign finds a row by its name and the caption by that name
    // plus "Caption", so a row with an unexpected name is never given a place. captionPanel hands
    // back the caption for rows whose wording changes later.
    TVoShapePanel *row(const QString &name, const QString &caption, bool bordered, TVoShapePanel **captionPanel = nullptr)
    {
        auto *panel = new TVoShapePanel(parent);
        panel->setObjectName(name);
        panel->SetColor(clWhite);
        // A row without a border still gets one of the same width, drawn in the background white,
        // so both sorts have the same room inside.
        panel->SetBorderColor(bordered ? 0xC9C9C9 : clWhite);
        panel->SetBorderWidth(1);
        TVoShapePanel *cap = RowCaption(panel, name + QStringLiteral("Caption"), caption);
        cap->setFont(TextFont(QStringLiteral("맑은 고딕"), captionPoints(), false));
        if (captionPanel)
            *captionPanel = cap;
        return panel;
    }
};

// What the amount of a box is called in its refusal.
QString amountName(const QLineEdit *edit)
{
    // Goes by the object names the constructor gives the boxes. A name other than the two tested
    // here is taken for the top-up box, so a renamed box would be refused under the wrong wording.
    const QString name = edit->objectName();
    return name == u"edDCharge" ? QStringLiteral("할인금액") : name == u"edPCharge" ? QStringLiteral("결제금액") : QStringLiteral("잔액장적립");
}

} // namespace

// Only widgets are made here. MakeTarget and SetLaundryAmount are supplied by the derived form,
// which does not exist yet while this constructor runs, so they wait for Load. The model keeps a
// reference to the table, which therefore has to outlive the dialog.
TPaymentInfoForm::TPaymentInfoForm(const TPaymentInfoKind &kind)
    : TVoDialog(kind.FormName, kind.Title), m_amount(kind, gSystemConfig.PayDiv), m_kind(kind)
{
    pTitle->SetCaption(kind.Title);
    RowMaker rows{pClient};

    // Centre column.
    TVoShapePanel *c1 = rows.row(QStringLiteral("pCentreRow1"), kind.BaseCaption, true);
    lblRCharge = amountLabel(c1, kind.BaseName);
    TVoShapePanel *c2 = rows.row(QStringLiteral("pCentreRow2"), QStringLiteral("할인금액"), true);
    // The numbers 1, 2 and 3 given to the three edit panels match the cases in ShowNumberKeyboard;
    // a changed number would send the keyboard's amount to another box.
    pDCharge = EditPanel(c2, QStringLiteral("pDCharge"), edDCharge, 1, true);
    edDCharge->setObjectName(QStringLiteral("edDCharge"));
    TVoShapePanel *c3 = rows.row(QStringLiteral("pCentreRow3"), QStringLiteral("결제예정금액"), true);
    lblPCharge = amountLabel(c3, QStringLiteral("lblPCharge"), kDueColor);
    TVoShapePanel *c4 = rows.row(QStringLiteral("pCentreRow4"), QStringLiteral("결제금액"), true);
    pPCharge = EditPanel(c4, QStringLiteral("pPCharge"), edPCharge, 2, true);
    edPCharge->setObjectName(QStringLiteral("edPCharge"));
    const auto kindButton = [&](const QString &name, const QString &caption) {
        auto *button = new TVoButton(c4, caption);
        button->setObjectName(name);
        button->setFont(TextFont(QStringLiteral("맑은 고딕"), TextPoints(), true));
        setCaptions(button, caption);
        button->SetUpColor(kKindUpColor);
        button->SetUpFontColor(clBlack);
        button->SetHoverColor(AdjustLuminance(kKindUpColor, 90));
        button->SetHoverFontColor(clBlack);
        button->SetDownColor(kBlueColor);
        button->SetDownFontColor(clWhite);
        button->SetUpBorderColor(AdjustLuminance(kKindUpColor, 95));
        button->SetHoverBorderColor(AdjustLuminance(kKindUpColor, 95));
        button->SetDownBorderColor(AdjustLuminance(kBlueColor, 95));
        button->SetBorderWidth(1);
        button->SetRadius(2);
        button->SetGroupIndex(gPayKind);
        button->OnChange = [this](TVoButton *sender) { PayDivChange(sender); };
        return button;
    };
    btnCash = kindButton(QStringLiteral("btnCash"), QStringLiteral("현금"));
    btnCard = kindButton(QStringLiteral("btnCard"), QStringLiteral("신용카드"));
    btnCashReceipt = kindButton(QStringLiteral("btnCashReceipt"), QStringLiteral("현금영수증"));
    // Without a card terminal card and cash receipt cannot be chosen, and look so.
    GreyWhenDisabled(btnCard);
    GreyWhenDisabled(btnCashReceipt);
    // This row holds two sets of widgets in the same place: the change for cash, and the VAT
    // switches with the VAT amount for card and cash receipt. ApplyPayKindLook shows one set and
    // hides the other, and needs the caption panel to change the wording.
    TVoShapePanel *c5 = rows.row(QStringLiteral("pCentreRow5"), QStringLiteral("거스름돈"), true, &pRow5Caption);
    lblMCharge = amountLabel(c5, QStringLiteral("lblMCharge"));
    btnVat01 = Toggle(c5, QStringLiteral("btnVat01"), QString(), kBlueColor, false, gVat);
    btnVat02 = Toggle(c5, QStringLiteral("btnVat02"), QString(), kBlueColor, false, gVat);
    choiceText(c5, QStringLiteral("포함"))->setObjectName(QStringLiteral("lblVat01"));
    choiceText(c5, QStringLiteral("별도"))->setObjectName(QStringLiteral("lblVat02"));
    lblVat = amountLabel(c5, QStringLiteral("lblVat"));
    // One handler serves the pair. The two buttons release one another, so pressing the second
    // changes the first as well: first down means VAT included, first up means VAT separate.
    btnVat01->OnChange = [this](TVoButton *) {
        m_amount.SetVatSeparate(!btnVat01->Down());
        ShowAmounts();
    };
    // Shared like the row above: the top-up box for cash, the total for card and cash receipt.
    TVoShapePanel *c6 = rows.row(QStringLiteral("pCentreRow6"), QStringLiteral("잔액장적립"), true, &pRow6Caption);
    pBalanceSaveAmt = EditPanel(c6, QStringLiteral("pBalanceSaveAmt"), edBalanceSaveAmt, 3, true);
    edBalanceSaveAmt->setObjectName(QStringLiteral("edBalanceSaveAmt"));
    lblTotalAmt = amountLabel(c6, QStringLiteral("lblTotalAmt"));
    const auto cancelButton = [](QWidget *parent, const QString &name) {
        auto *button = new TVoButton(parent, QString(QChar(kGlyphClose)));
        button->setObjectName(name);
        StyleDialogButton(button, kRedColor, TextPoints(), false);
        button->setFont(IconFont(GetFontSize(15, 15, 16)));
        // Stays hidden until ShowAmounts finds a use above 0, since before that there is nothing
        // to cancel.
        button->hide();
        return button;
    };
    TVoShapePanel *c7 = rows.row(QStringLiteral("pCentreRow7"), QStringLiteral("마일리지사용"), true);
    lblMileageUseAmt = amountLabel(c7, QStringLiteral("lblMileageUseAmt"));
    btnMileageUseAmt = cancelButton(c7, QStringLiteral("btnMileageUseAmt"));
    TVoShapePanel *c8 = rows.row(QStringLiteral("pCentreRow8"), QStringLiteral("잔액장사용"), true);
    lblBalanceUseAmt = amountLabel(c8, QStringLiteral("lblBalanceUseAmt"));
    btnBalanceUseAmt = cancelButton(c8, QStringLiteral("btnBalanceUseAmt"));
    onClick(btnMileageUseAmt, &TPaymentAmount::CancelMileageUse);
    onClick(btnBalanceUseAmt, &TPaymentAmount::CancelBalanceUse);

    // Left column.
    if (kind.OutstandingRows) {
        const auto toggleRow = [&](const QString &name, const QString &caption, const QString &label, const QString &button) {
            TVoShapePanel *row = rows.row(name, caption, false);
            TVoStaticText *amount = amountLabel(row, label);
            TVoButton *toggle = Toggle(row, button, QString(), kBlueColor, true);
            // FormRealign finds this word by the button's name plus "Text"; the label has no
            // member of its own.
            choiceText(row, QStringLiteral("결제"))->setObjectName(button + QStringLiteral("Text"));
            // Disabled until Load knows what the customer owes. If the dialog goes on without a
            // customer, the toggle stays that way.
            toggle->setEnabled(false);
            GreyWhenDisabled(toggle); // nothing outstanding to pay, and drawn so
            return std::pair{amount, toggle};
        };
        std::tie(lblInAmt, btnInAmt) = toggleRow(QStringLiteral("pLeftRow1"), QStringLiteral("전일미수금"), QStringLiteral("lblInAmt"), QStringLiteral("btnInAmt"));
        std::tie(lblOutamt, btnOutAmt) = toggleRow(QStringLiteral("pLeftRow2"), QStringLiteral("출고미수금"), QStringLiteral("lblOutamt"), QStringLiteral("btnOutAmt"));
        // The click runs before the toggle changes its own state.
        onClick(btnInAmt, &TPaymentAmount::ToggleIn);
        onClick(btnOutAmt, &TPaymentAmount::ToggleOut);
    }
    const auto storeRow = [&](const QString &name, const QString &caption, const QString &label, const QString &button) {
        TVoShapePanel *row = rows.row(name, caption, false);
        TVoStaticText *amount = amountLabel(row, label);
        TVoButton *use = ActionButton(row, button, QStringLiteral("사용"), kBlueColor);
        return std::pair{amount, use};
    };
    std::tie(lblMileage, btnMileage) = storeRow(QStringLiteral("pLeftRow7"), QStringLiteral("누적마일리지"), QStringLiteral("lblMileage"), QStringLiteral("btnMileage"));
    std::tie(lblBalance, btnBalance) = storeRow(QStringLiteral("pLeftRow8"), QStringLiteral("누적잔액장"), QStringLiteral("lblBalance"), QStringLiteral("btnBalance"));
    // The flag selects the store: false for mileage, true for the balance.
    btnMileage->OnClick = [this](TVoButton *) { UseStore(false); };
    btnBalance->OnClick = [this](TVoButton *) { UseStore(true); };

    // Right column.
    const auto choiceRow = [&](const QString &name, const QString &caption, int group, const QString &first,
                               const QString &firstText, const QString &second, const QString &secondText) {
        TVoShapePanel *row = rows.row(name, caption, false);
        TVoButton *a = Toggle(row, first, QString(), kBlueColor, false, group);
        choiceText(row, firstText)->setObjectName(first + QStringLiteral("Text"));
        TVoButton *b = Toggle(row, second, QString(), kBlueColor, false, group);
        choiceText(row, secondText)->setObjectName(second + QStringLiteral("Text"));
        return std::pair{a, b};
    };
    std::tie(btnMsgSend01, btnMsgSend02) = choiceRow(QStringLiteral("pRightRow1"), QStringLiteral("문자발송"), gMsgSend,
                                                     QStringLiteral("btnMsgSend01"), QStringLiteral("전송"),
                                                     QStringLiteral("btnMsgSend02"), QStringLiteral("안함"));
    std::tie(btnMileageSave01, btnMileageSave02) = choiceRow(QStringLiteral("pRightRow2"), QStringLiteral("마일리지"), gMileageSave,
                                                             QStringLiteral("btnMileageSave01"), QStringLiteral("적립"),
                                                             QStringLiteral("btnMileageSave02"), QStringLiteral("안함"));
    std::tie(btnPrintCount01, btnPrintCount02) = choiceRow(QStringLiteral("pRightRow3"), QStringLiteral("인쇄매수"), gPrintCount,
                                                           QStringLiteral("btnPrintCount01"), QStringLiteral("1매"),
                                                           QStringLiteral("btnPrintCount02"), QStringLiteral("2매"));
    // Both variants use the name pRightRow4 and so the same place on the form. The buttons of the
    // variant not built stay null, which is why later code tests them before use.
    if (kind.GoodListRow) {
        std::tie(btnPrintList01, btnPrintList02) = choiceRow(QStringLiteral("pRightRow4"), QStringLiteral("상품목록"), gPrintList,
                                                             QStringLiteral("btnPrintList01"), QStringLiteral("인쇄"),
                                                             QStringLiteral("btnPrintList02"), QStringLiteral("미인쇄"));
    } else {
        pRightRow4 = rows.row(QStringLiteral("pRightRow4"), QStringLiteral("배달요청"), false);
        btnDeliveryReqDate = ActionButton(pRightRow4, QStringLiteral("btnDeliveryReqDate"), QStringLiteral("날짜선택"), kGreyColor);
    }

    // The action buttons.
    btnOk = ActionButton(pBottom, QStringLiteral("btnOk"), kind.CashOkCaption, kBlueColor);
    btnClose = ActionButton(pBottom, QStringLiteral("btnClose"), QStringLiteral("미인쇄"), kGreyColor);
    btnOk->OnClick = [this](TVoButton *) { RunAction(TPaymentAction::Button::Main); };
    btnClose->OnClick = [this](TVoButton *) { RunAction(TPaymentAction::Button::Second); };

    for (TVoEditPanel *panel : {pDCharge, pPCharge, pBalanceSaveAmt})
        panel->OnEditButtonClick = [this](TVoEditPanel *sender, QObject *) { ShowNumberKeyboard(sender); };
    for (QLineEdit *edit : {edDCharge, edPCharge, edBalanceSaveAmt}) {
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edit->setFont(TextFont(QStringLiteral("맑은 고딕"), captionPoints(), true));
        edit->setText(QStringLiteral("0"));
        edit->installEventFilter(this);
        // textEdited is emitted for the user's changes but not for setText, so amounts written by
        // ShowAmounts do not come back as new input.
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { AmountEdited(edit); });
    }

    // The deferred payment's own run, once the dialog's loop has started: at the loop's first
    // turn, with no wait of its own (the clerk waits for the reception to be saved).
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(0);
    connect(Timer1, &QTimer::timeout, this, &TPaymentInfoForm::Timer1Timer);

    // Has to run last, because it positions the widgets through their members and looks others up
    // by object name.
    FormRealign();
}

TPaymentInfoForm::~TPaymentInfoForm() = default;

// Binds a button to a model action that takes no argument. The redraw follows at once, because an
// action may move several amounts: a cancelled use changes what is left in the store and can
// change the amount due.
void TPaymentInfoForm::onClick(TVoButton *button, void (TPaymentAmount::*action)())
{
    button->OnClick = [this, action](TVoButton *) {
        (m_amount.*action)();
        ShowAmounts();
    };
}

THashMap TPaymentInfoForm::PaymentData() const
{
    // Before Load has created the action there is no payment, and the caller gets an empty map.
    return m_action ? m_action->PaymentData() : THashMap();
}

bool TPaymentInfoForm::ApprovalStands() const
{
    // True while the action still holds something standing. done() tests the same condition and
    // releases it when the dialog closes with a result other than mrOk.
    return m_action && m_action->Standing().has_value();
}

// ---------------------------------------------------------------- layout

void TPaymentInfoForm::FormRealign()
{
    StyleTitleBand(pTitle, btnSysClose, kBlueColor, ScaleHeight(35));
    pClient->SetBorderColor(0x464646);
    pBottom->SetBorderColor(0x464646);
    const int width = ScaleWidth(kFormWidth);
    const int pad = ScaleWidth(kPadding), gap = ScaleWidth(kGap);
    const int rowHeight = ScaleHeight(kRowHeight), rowGap = ScaleHeight(kGap);
    const int leftWidth = ScaleWidth(kLeftWidth), centreWidth = ScaleWidth(kCentreWidth);
    // The right column takes what remains, so rounding in the scaled widths cannot make the
    // columns miss the form's edge. At design size this is 1014 - 20 - 260 - 464 - 10 = 260.
    const int rightWidth = width - 2 * pad - leftWidth - centreWidth - 2 * gap;
    const int columns[] = {pad, pad + leftWidth + gap, pad + leftWidth + gap + centreWidth + gap};
    const int widths[] = {leftWidth, centreWidth, rightWidth};
    const char *prefixes[] = {"pLeftRow", "pCentreRow", "pRightRow"};
    const int captionWidth = ScaleWidth(kCaptionWidth);
    const int inner = rowHeight - ScaleHeight(10);
    const int top = pad;

    for (int column = 0; column < 3; ++column) {
        // The number in the name fixes the height of a row, and a number without a row leaves its
        // slot empty. Left rows 7 and 8 thus stay level with centre rows 7 and 8 even when left
        // rows 1 and 2 are not built. At design size row 7 begins at 10 + 6 * 50 = 310.
        for (int r = 1; r <= 8; ++r) {
            auto *row = pClient->findChild<TVoShapePanel *>(QString::fromLatin1(prefixes[column]) + QString::number(r),
                                                           Qt::FindDirectChildrenOnly);
            if (!row)
                continue;
            row->setGeometry(columns[column], top + (r - 1) * (rowHeight + rowGap), widths[column], rowHeight);
            if (auto *caption = row->findChild<TVoShapePanel *>(row->objectName() + QStringLiteral("Caption")))
                caption->setGeometry(0, 0, captionWidth, rowHeight);
        }
    }
    const int contentLeft = captionWidth + gap;
    const int middle = (rowHeight - inner) / 2;
    // Places one widget and returns where the next one starts. A full widget fills the row inside
    // its one-pixel border (43 of 45 at design size); the others get the inner height, centred: 35
    // high, 5 from the top.
    const auto place = [&](QWidget *w, int x, int wWidth, bool full = false) {
        if (full)
            w->setGeometry(x, 1, wWidth, rowHeight - 2);
        else
            w->setGeometry(x, middle, wWidth, inner);
        return x + wWidth + gap;
    };
    const int editWidth = ScaleWidth(kEditWidth);
    const int check = std::min(ScaleHeight(kCheckSide), inner);
    const int textWidth = ScaleWidth(kChoiceTextWidth);

    // Centre: the amounts end where the discount edit ends.
    place(lblRCharge, contentLeft, editWidth, true);
    place(pDCharge, contentLeft, editWidth);
    place(lblPCharge, contentLeft, editWidth, true);
    int x = place(pPCharge, contentLeft, editWidth);
    const int kindGap = ScaleWidth(kKindGap);
    // Divides what is left beside the payment box among the three buttons. At design size x is 105
    // + 140 + 5 = 250, which leaves (464 - 250 - 5 - 6) / 3 = 67 for a button. The gap between
    // them is narrower than the usual one, so x is advanced by hand below instead of by place.
    const int kindWidth = (centreWidth - x - gap - 2 * kindGap) / 3;
    for (TVoButton *b : {btnCash, btnCard, btnCashReceipt}) {
        place(b, x, kindWidth);
        x += kindWidth + kindGap;
    }
    place(lblMCharge, contentLeft, editWidth, true);
    // Starts again at contentLeft, on top of the change label. The overlap is intended, as the two
    // are never visible together.
    x = place(btnVat01, contentLeft, check);
    x = place(lblMCharge->parentWidget()->findChild<QWidget *>(QStringLiteral("lblVat01")), x, textWidth, true);
    x = place(btnVat02, x, check);
    x = place(lblMCharge->parentWidget()->findChild<QWidget *>(QStringLiteral("lblVat02")), x, textWidth, true);
    place(lblVat, x, centreWidth - x - gap, true);
    place(pBalanceSaveAmt, contentLeft, editWidth);
    place(lblTotalAmt, contentLeft, editWidth, true);
    x = place(lblMileageUseAmt, contentLeft, editWidth, true);
    place(btnMileageUseAmt, x, inner);
    x = place(lblBalanceUseAmt, contentLeft, editWidth, true);
    place(btnBalanceUseAmt, x, inner);

    // Left: amount, then the toggle and its word, or the use button.
    const int leftAmount = leftWidth - contentLeft - gap - check - gap - textWidth - gap;
    for (auto [label, toggle] : {std::pair{lblInAmt, btnInAmt}, std::pair{lblOutamt, btnOutAmt}}) {
        // Null in a dialog whose table has no outstanding rows; the toggle is then missing too.
        if (!label)
            continue;
        x = place(label, contentLeft, leftAmount, true);
        x = place(toggle, x, check);
        place(toggle->parentWidget()->findChild<QWidget *>(toggle->objectName() + QStringLiteral("Text")), x, textWidth, true);
    }
    const int useWidth = ScaleWidth(kUseButtonWidth);
    for (auto [label, use] : {std::pair{lblMileage, btnMileage}, std::pair{lblBalance, btnBalance}}) {
        x = place(label, contentLeft, leftWidth - contentLeft - gap - useWidth - gap, true);
        place(use, x, useWidth);
    }

    // Right: two choices, or the delivery request.
    for (auto [a, b] : {std::pair{btnMsgSend01, btnMsgSend02}, std::pair{btnMileageSave01, btnMileageSave02},
                        std::pair{btnPrintCount01, btnPrintCount02}, std::pair{btnPrintList01, btnPrintList02}}) {
        if (!a)
            continue;
        QWidget *row = a->parentWidget();
        x = place(a, contentLeft, check);
        x = place(row->findChild<QWidget *>(a->objectName() + QStringLiteral("Text")), x, textWidth, true);
        x = place(b, x, check);
        place(row->findChild<QWidget *>(b->objectName() + QStringLiteral("Text")), x, textWidth, true);
    }
    if (btnDeliveryReqDate)
        place(btnDeliveryReqDate, contentLeft, rightWidth - contentLeft - gap);

    // Height: the title, the eight rows, the bottom bar and the paddings.
    const int titleHeight = ScaleHeight(35);
    // Counts eight row slots whether or not a column fills them. At design size that is 10 + 360 +
    // 35 + 10 = 415, and with the title of 35 and the bottom bar of 60 the form is 510 high.
    const int clientHeight = top + 8 * rowHeight + 7 * rowGap + pad;
    const int bottomHeight = ScaleHeight(kBottomHeight) + 2 * ScaleHeight(kPadding);
    pTitle->setFixedHeight(titleHeight);
    pBottom->resize(width, bottomHeight);
    const int actionWidth = ScaleWidth(kActionWidth);
    // Centres the two buttons as a pair: (1014 - 340 - 5) / 2 gives 334 on the left at design
    // size.
    const int spacer = (width - 2 * actionWidth - gap) / 2;
    btnOk->setGeometry(spacer, ScaleHeight(kPadding), actionWidth, ScaleHeight(kBottomHeight));
    btnClose->setGeometry(spacer + actionWidth + gap, ScaleHeight(kPadding), actionWidth, ScaleHeight(kBottomHeight));
    resize(width, titleHeight + clientHeight + bottomHeight);
    LayoutFrame(titleHeight, bottomHeight);
}

// ---------------------------------------------------------------- the first show

void TPaymentInfoForm::FieldsClear()
{
    for (TVoStaticText *label : {lblRCharge, lblPCharge, lblMCharge, lblVat, lblTotalAmt, lblMileageUseAmt,
                                 lblBalanceUseAmt, lblMileage, lblBalance, lblInAmt, lblOutamt})
        if (label)
            setAmount(label, 0);
    // setAmount writes only Value1 and Value2, so Value3 has to be reset separately.
    lblPCharge->Value3 = 0;
    for (QLineEdit *edit : {edDCharge, edPCharge, edBalanceSaveAmt})
        SetEditValue(edit, 0);
    // The switches start from the same defaults a failed setup lookup would leave: no message, one
    // print. Load presses others afterwards where the settings say so.
    btnMsgSend02->SetDown(true);
    (MileagePreset(m_kind) ? btnMileageSave01 : btnMileageSave02)->SetDown(true);
    if (btnPrintList01)
        btnPrintList01->SetDown(true);
    btnCash->SetDown(true);
    btnPrintCount01->SetDown(true);
    btnVat01->SetDown(true);
}

// Centres the dialog across the reference form, or leaves its position alone when there is none.
// The fields are emptied before loading, so nothing undefined shows during the lookups, and
// loading is skipped if a run is already under way.
void TPaymentInfoForm::FirstShow()
{
    if (QWidget *reference = DialogReferenceForm(this)) {
        const QPoint origin = reference->mapToGlobal(QPoint(0, 0));
        move(origin.x() + (reference->width() - width()) / 2, origin.y() + ScaleHeight(35) + 10);
    }
    FieldsClear();
    gArgs.Apply = false;
    if (ARun)
        return;
    Load();
}

void TPaymentInfoForm::Load()
{
    bool found = true;
    {
        // Covers this block only. done() returns without closing while ARun is set, so the
        // message, the closing and the automatic run below must all come after the guard has
        // ended.
        RunGuard guard(ARun);
        ShowIngBox(QString());
        // The action is built on the target, so the target has to exist first and stay alive as
        // long as the action works with it.
        m_target = MakeTarget();
        m_action = std::make_unique<TPaymentAction>(m_kind, *m_target);
        m_action->AskCashReceiptKind = [] { return AskCashReceiptType(); };
        // The derived form puts its base amount and the chosen garments' amounts into the model
        // here, ahead of the customer row that SetCustomer adds further down.
        SetLaundryAmount();
        m_setup = LoadPaymentInfoSetup(m_kind, LookupCustomerId(), unitOf(m_kind));
        const bool terminal = m_setup.TerminalDiv != TerminalDiv::Off;
        for (TVoButton *button : {btnCard, btnCashReceipt}) {
            button->setEnabled(terminal);
            // The terminal setting is carried on the button. ApplyPayKindLook and RunAction read
            // it back from btnCard, so it must be set before the look is applied below.
            button->Value1 = m_setup.TerminalDiv;
        }
        // RunAction later takes the printer kind from btnOk; 0 stands for no printer.
        btnOk->Value1 = btnClose->Value1 = m_setup.PrinterKind;
        switch (m_setup.Message) {
        case TMessageChoice::Send: btnMsgSend01->SetDown(true); break;
        case TMessageChoice::DontSend: btnMsgSend02->SetDown(true); break;
        case TMessageChoice::None:
            // FieldsClear has pressed the second button, so both are released explicitly. Switches
            // then reports that no message is to be sent until the clerk presses the first one.
            btnMsgSend02->SetDown(false);
            btnMsgSend01->SetDown(false);
            break;
        }
        (m_setup.PrintCount == 2 ? btnPrintCount02 : btnPrintCount01)->SetDown(true);
        if (btnPrintList01)
            (m_setup.GoodListPrint ? btnPrintList01 : btnPrintList02)->SetDown(true);
        ACustomerData = m_setup.Customer;
        if (ACustomerData) {
            m_amount.SetCustomer(*ACustomerData);
            // The two toggles are created together, so testing one answers for both.
            if (btnInAmt) {
                btnInAmt->setEnabled(m_amount.InEnabled());
                btnOutAmt->setEnabled(m_amount.OutEnabled());
            }
        }
        // A missing customer is an error only where the table demands one; otherwise the dialog
        // goes on with no mileage, balance or outstanding amounts loaded.
        found = ACustomerData.has_value() || !m_kind.CustomerRequired;
        ApplyPayKindLook();
        ShowAmounts();
        CloseIngBox();
    }
    if (!found) {
        ShowCodeMessage(ErrorCode::NoCustomer, 1, 0);
        // Closed once the modal loop runs.
        QMetaObject::invokeMethod(this, [this] { CloseWith(mrCancel); }, Qt::QueuedConnection);
        return;
    }
    edPCharge->setFocus();
    // With the whole text selected, the first digit typed replaces the preset payment instead of
    // being added to it.
    edPCharge->selectAll();
    // Comes last on purpose: RunAction does nothing while ARun is set or m_action is missing, and
    // the automatic run needs the loaded terminal, printer and switches.
    if (AAutoExec != 0)
        Timer1->start();
}

// ---------------------------------------------------------------- showing the amounts

void TPaymentInfoForm::ShowAmounts()
{
    // Draws from the model and not from what was typed, so an amount the model has limited appears
    // corrected in its box. Callers therefore change the model first and call this afterwards.
    const TPaymentAmount &a = m_amount;
    setAmount(lblRCharge, a.Base());
    setAmount(lblPCharge, a.Due());
    setAmount(lblMCharge, a.Change());
    setAmount(lblVat, a.Vat());
    setAmount(lblTotalAmt, a.Total());
    setAmount(lblMileageUseAmt, a.MileageUse());
    setAmount(lblBalanceUseAmt, a.BalanceUse());
    // The two stores show what is left after the use, while the outstanding rows below keep
    // showing their full amount even when it is paid now.
    setAmount(lblMileage, a.Mileage(), a.MileageUse(), true);
    setAmount(lblBalance, a.Balance(), a.BalanceUse(), true);
    if (lblInAmt) {
        setAmount(lblInAmt, a.InAmt(), a.InPaid());
        setAmount(lblOutamt, a.OutAmt(), a.OutPaid());
    }
    btnMileageUseAmt->setVisible(a.MileageUse() > 0);
    btnBalanceUseAmt->setVisible(a.BalanceUse() > 0);
    // While this is set, AmountEdited ignores the boxes, so the redraw cannot feed amounts back
    // into the model.
    m_showing = true;
    const auto show = [this](QLineEdit *edit, qint64 value) {
        // The text is compared as well as the number: a freshly typed "1234" has the right value
        // but still lacks its separator. A box that already matches is left alone, which keeps its
        // caret and selection.
        if (EditValue(edit) != value || edit->text() != FormatAmount(value))
            SetEditValue(edit, value);
    };
    show(edDCharge, a.Discount());
    show(edPCharge, a.Payment());
    show(edBalanceSaveAmt, a.TopUp());
    m_showing = false;
}

void TPaymentInfoForm::PayDivChange(TVoButton *sender)
{
    // Runs for the button released and the one pressed; the pressed one counts.
    if (!sender->Down())
        return;
    // Changing the kind can also change the payment amount by the table's rule, so the captions
    // and the amounts are both refreshed after it.
    m_amount.SetPayKind(sender == btnCard ? TPayKind::Card : sender == btnCashReceipt ? TPayKind::CashReceipt : TPayKind::Cash);
    ApplyPayKindLook();
    ShowAmounts();
}

void TPaymentInfoForm::ApplyPayKindLook()
{
    const bool byCard = m_amount.ByCard();
    // Until Load has set it, the button carries no terminal value, and the terminal then counts as
    // off.
    const TActionCaptions captions = ActionCaptions(m_kind, m_amount.PayKind(), btnCard->Value1.isValid() ? btnCard->Value1.toInt() : int(TerminalDiv::Off));
    setCaptions(btnOk, captions.Ok);
    setCaptions(btnClose, captions.Close);
    pRow5Caption->SetCaption(byCard ? QStringLiteral("부가세") : QStringLiteral("거스름돈"));
    pRow6Caption->SetCaption(byCard ? QStringLiteral("총 결제금액") : QStringLiteral("잔액장적립"));
    QWidget *row5 = lblMCharge->parentWidget();
    for (QWidget *w : {static_cast<QWidget *>(btnVat01), static_cast<QWidget *>(btnVat02), static_cast<QWidget *>(lblVat),
                       row5->findChild<QWidget *>(QStringLiteral("lblVat01")), row5->findChild<QWidget *>(QStringLiteral("lblVat02")),
                       static_cast<QWidget *>(lblTotalAmt)})
        w->setVisible(byCard);
    lblMCharge->setVisible(!byCard);
    pBalanceSaveAmt->setVisible(!byCard);
}

// Collects the digits and ignores separators, so "1,234" gives 1234 and an empty box gives 0. Only
// the first 12 digits count, which keeps the conversion well inside 64 bits however long the text
// is.
qint64 TPaymentInfoForm::EditValue(const QLineEdit *edit) const
{
    QString digits;
    for (const QChar c : edit->text())
        if (c.isDigit())
            digits += c;
    return digits.isEmpty() ? 0 : digits.left(12).toLongLong();
}

// A zero is left selected so that the next digit replaces it: typing 5 gives 5 and not 05. Any
// other amount puts the caret at the end, which AmountEdited then corrects while the clerk is
// typing.
void TPaymentInfoForm::SetEditValue(QLineEdit *edit, qint64 value)
{
    edit->setText(FormatAmount(value));
    if (value == 0)
        edit->selectAll();
    else
        edit->setCursorPosition(int(edit->text().size()));
}

// ---------------------------------------------------------------- number entry

bool TPaymentInfoForm::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (edit && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Only single printable characters are checked. Backspace, arrows and shortcuts carry no
        // printable text and pass through; pasted text does not come as a key press of its own
        // characters and is checked in AmountEdited.
        if (text.size() == 1 && text[0].isPrint()) {
            const QChar c = text[0];
            if (!c.isDigit())
                return true; // "-" and every other character never reach an amount
            // Stops leading zeros: a 0 typed while the amount is already 0, or in front of the
            // first digit. With part of a non-zero amount selected, the 0 is let through because
            // it replaces the selection.
            if (c == u'0'
                && (EditValue(edit) == 0
                    || (!edit->text().isEmpty() && edit->cursorPosition() == 0 && !edit->hasSelectedText())))
                return true;
        }
    }
    return TVoDialog::eventFilter(watched, event);
}

// Hands the value to the model by box; a box that is neither the discount nor the payment is the
// top-up. The full redraw is needed because one amount moves others, as a discount changes the
// amount due.
void TPaymentInfoForm::SetAmountOf(QLineEdit *edit, qint64 value)
{
    if (edit == edDCharge)
        m_amount.SetDiscount(value);
    else if (edit == edPCharge)
        m_amount.SetPayment(value);
    else
        m_amount.SetTopUp(value);
    ShowAmounts();
}

void TPaymentInfoForm::AmountEdited(QLineEdit *edit)
{
    if (m_showing)
        return;
    // Keep the caret before the same digits once the separators are redrawn.
    int digitsAfter = 0;
    for (int i = edit->cursorPosition(); i < edit->text().size(); ++i)
        if (edit->text()[i].isDigit())
            ++digitsAfter;
    // An amount beyond what the shop stores, typed, pasted or dropped, is refused and the box
    // shows the amount it had.
    QString digits;
    for (const QChar c : edit->text())
        if (c.isDigit())
            digits += c;
    // An emptied box counts as 0. Digits that do not make a whole number give no value and are
    // tested as -1, so the range must exclude -1: *whole is read below on the strength of that
    // test.
    const std::optional<qint64> whole = digits.isEmpty() ? std::optional<qint64>(0) : NumberEntry::WholeNumberOf(digits);
    if (!NumberEntry::Accepts(whole.value_or(-1), NumberRanges::kScreenAmount, amountName(edit))) {
        ShowAmounts();
        return;
    }
    const qint64 value = *whole;
    SetAmountOf(edit, value);
    // Reads the box again after the redraw, since the model may have cut the entry down, for
    // instance to the amount due with a card.
    if (EditValue(edit) == 0) {
        edit->selectAll();
        return;
    }
    // Walks back from the end until as many digits lie behind the caret as before. Typing 9 after
    // the 2 of "1,234" gives "1,2934" with two digits behind; redrawn as "12,934", the caret stops
    // at position 4, again just after the 9.
    int position = int(edit->text().size());
    for (int seen = 0; position > 0 && seen < digitsAfter; --position)
        if (edit->text()[position - 1].isDigit())
            ++seen;
    edit->setCursorPosition(position);
}

namespace {

// The number keyboard's input as a whole amount: 0 when it is no number or below zero.
qint64 WholeAmount(const QString &typed)
{
    bool ok = false;
    const qint64 value = typed.toLongLong(&ok);
    return ok && value > 0 ? value : 0;
}

} // namespace

void TPaymentInfoForm::ShowNumberKeyboard(TVoEditPanel *panel)
{
    QLineEdit *edit = nullptr;
    switch (panel->Value1.toInt()) {
    case 1: edit = edDCharge; break;
    case 2: edit = edPCharge; break;
    case 3: edit = edBalanceSaveAmt; break;
    default: return;
    }
    // The keyboard takes and gives plain digits, so an unchanged confirmation keeps the value;
    // the amount goes in only while the dialog is still open, and one beyond what the shop stores
    // is refused with the amount as it was.
    const std::optional<QString> typed = AskOnNumberKeyboard(this, QString::number(EditValue(edit)));
    if (!typed)
        return;
    // A confirmed but empty entry means 0, unlike a missing answer, which leaves the amount alone.
    // As in AmountEdited, a text that is no whole number is tested as -1 and must fall outside the
    // range.
    const QString text = typed->trimmed();
    const std::optional<qint64> value = text.isEmpty() ? std::optional<qint64>(0) : NumberEntry::WholeNumberOf(text);
    if (NumberEntry::Accepts(value.value_or(-1), NumberRanges::kScreenAmount, amountName(edit)))
        SetAmountOf(edit, *value);
}

// Offers the maximum as the preset, so a plain confirmation uses as much as possible: with 5000 in
// the balance and 3000 still due, 3000 is offered. An earlier use of the same store is replaced
// and not added to, which is why the maximum is worked out as if it were not there.
void TPaymentInfoForm::UseStore(bool balance)
{
    const qint64 maximum = balance ? m_amount.BalanceMaximum() : m_amount.MileageMaximum();
    const std::optional<QString> typed = AskOnNumberKeyboard(this, QString::number(maximum));
    if (!typed)
        return;
    const qint64 entered = WholeAmount(*typed);
    const bool used = balance ? m_amount.UseBalance(entered) : m_amount.UseMileage(entered);
    // On a refusal the model has not changed, so the screen is still right and the clerk only
    // needs to be told the maximum.
    if (!used) {
        ShowMessage(balance ? QStringLiteral("최대 사용가능한 잔액장을 초과했습니다.\\n최대 사용가능한 잔액장은 %1원 입니다.").arg(FormatAmount(maximum))
                            : QStringLiteral("최대 사용가능한 마일리지를 초과했습니다.\\n최대 사용가능한 마일리지는 %1원 입니다.").arg(FormatAmount(maximum)),
                    1, 0);
        return;
    }
    ShowAmounts();
}

// ---------------------------------------------------------------- the actions

TPaymentSwitches TPaymentInfoForm::Switches() const
{
    TPaymentSwitches switches;
    // With neither message button down this is false, so the undecided state sends nothing.
    switches.SendMessage = btnMsgSend01->Down();
    switches.MileageSave = btnMileageSave01->Down();
    switches.PrintCount = btnPrintCount02->Down() ? 2 : 1;
    // A dialog without the goods list row has no such button, and the switch is then true.
    switches.GoodListPrint = !(btnPrintList02 && btnPrintList02->Down());
    return switches;
}

void TPaymentInfoForm::RunAction(TPaymentAction::Button button)
{
    // A press still queued when the dialog has closed (the second click of a double click
    // after a save) is no new payment.
    if (ARun || !m_action || m_closed)
        return;
    TPaymentAction::Outcome outcome;
    {
        // The guard must end before the outcome is handled, because a close is ignored while ARun
        // is set. During the run it also turns away a second press of either button.
        RunGuard guard(ARun);
        outcome = m_action->Run(button, m_amount, btnCard->Value1.toInt(), btnOk->Value1.toInt(), Switches());
    }
    using O = TPaymentAction::Outcome;
    // A failed slip still closes with mrOk, because the payment has been saved and must not be
    // entered again. On another outcome the dialog stays open for the clerk to try again, except
    // in an automatic run, where it closes as cancelled.
    if (outcome == O::Saved || outcome == O::SavedSlipFailed)
        CloseWith(mrOk);
    else if (AAutoExec != 0)
        CloseWith(mrCancel);
}

void TPaymentInfoForm::Timer1Timer()
{
    Timer1->stop();
    if (AAutoExec == 0)
        return;
    // The deferred payment: nothing is paid now, the whole amount stays outstanding.
    m_amount.SetPayment(0);
    ShowAmounts();
    // A value of 1 presses the main button and any other non-zero value the second one. The
    // payment has to be zeroed before this call, because RunAction passes on the model as it
    // stands.
    RunAction(AAutoExec == 1 ? TPaymentAction::Button::Main : TPaymentAction::Button::Second);
}

// QDialog sends accept, reject and the window's close through done(), so the checks here hold for
// those ways out too.
void TPaymentInfoForm::done(int result)
{
    // Nothing closes the dialog while the terminal or the database is waited for.
    if (ARun)
        return;
    // Leaving without a saved payment first releases what the action still holds. The guard makes
    // a further close attempt during the release return at the test above.
    if (result != mrOk && m_action && m_action->Standing()) {
        RunGuard guard(ARun);
        m_action->ReleaseStanding();
    }
    // RunAction tests this flag, and stopping the timer keeps an automatic run that has not fired
    // yet from starting on a closed dialog.
    m_closed = true;
    Timer1->stop();
    TVoDialog::done(result);
}

// ---------------------------------------------------------------- chosen garments

TChosenGoodsPaymentForm::TChosenGoodsPaymentForm(const TPaymentInfoKind &kind, TChosenGoodsPaymentTarget::Operation operation)
    : TPaymentInfoForm(kind), m_operation(operation)
{
}

// Called from Load, so m_goods has to be filled before the dialog is first shown. SetBase comes
// second because it also sets the payment by the opening rule, and the chosen amounts are then
// already in the model.
void TChosenGoodsPaymentForm::SetLaundryAmount()
{
    m_amount.SetChosen(m_goods.InAmt, m_goods.OutAmt);
    m_amount.SetBase(m_goods.RCharge);
}

std::unique_ptr<TPaymentTarget> TChosenGoodsPaymentForm::MakeTarget()
{
    // Built from the same m_goods as the amounts above, so what is displayed and what is paid
    // concern the same garments.
    return std::make_unique<TChosenGoodsPaymentTarget>(m_operation, m_goods);
}

// Runs the dialog modally and returns its result; a null APaymentData means the caller does not
// want the map.
int RunPaymentDialog(TPaymentInfoForm *dialog, THashMap *APaymentData)
{
    // The map is fetched when the dialog finishes, while it still exists, so nothing has to be
    // read from it after exec() returns. This happens on a cancel as well, and APaymentData must
    // stay valid until then.
    if (APaymentData)
        QObject::connect(dialog, &QDialog::finished, [APaymentData, dialog] { *APaymentData = dialog->PaymentData(); });
    return dialog->exec();
}
