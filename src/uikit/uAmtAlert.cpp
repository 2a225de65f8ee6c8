/*
 * Shows two outstanding amounts in boxes side by side and records which one the user wants to look
 * into. SetAmt stores each amount twice, as a number in Value1 for the decision and as a caption
 * for display, then runs FormRealign. A view button passes its label and type to view, which sets
 * AViewType and closes; the caller reads the type afterwards. FormRealign places everything from
 * the design sizes it saved on its first run, so it can be repeated after each change of text.
 */
#include "uAmtAlert.h"

#include "foundation/uFunctionText.h"
#include "foundation/uMessageBoxes.h"
#include "uChildForms.h"
#include "uColorConverter.h"
#include "uCss.h"
#include "uFormStyle.h"
#include "uScreenMetrics.h"
#include "uUiFonts.h"
#include "uVoButton.h"
#include "uVoShapePanel.h"
#include "uVoStaticText.h"

TfAmtAlert *fAmtAlert = nullptr;

namespace {

const TColor kAmountColor = 0x5344DA;
const TColor kViewColor = 0xBE774B;
const TColor kCloseColor = 0x5B5FEE;

// Design sizes of the boxes and their parts, for the 1024 x 768 window.
const int kBoxWidth = 220, kBoxHeight = 170;
const int kCaptionHeight = 35, kAmountLineHeight = 55, kSpacerHeight = 12;
const int kViewWidth = 110, kViewHeight = 35;
const int kCloseWidth = 125;

// A main form that does not exist yet counts as not showing.
bool mainFormShowing()
{
    QWidget *main = MainForm();
    return main && main->isVisible();
}

TVoShapePanel *amountBox(QWidget *parent, const char *name)
{
    auto *box = new TVoShapePanel(parent);
    box->setObjectName(QLatin1String(name));
    box->SetColor(clWhite);
    box->SetBorderType(btRect);
    box->SetAlign(alLeft);
    box->resize(kBoxWidth, kBoxHeight);
    return box;
}

TVoShapePanel *amountLine(QWidget *parent, const char *name)
{
    auto *line = new TVoShapePanel(parent);
    line->setObjectName(QLatin1String(name));
    line->SetColor(clWhite);
    line->SetBorderType(btNone);
    line->SetSingleLine(true);
    line->SetLayout(tlBottom);
    line->SetAlign(alTop);
    line->resize(kBoxWidth, kAmountLineHeight);
    return line;
}

TVoStaticText *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new TVoStaticText(parent, text);
    l->setObjectName(QLatin1String(name));
    l->SetColor(clWhite);
    return l;
}

// Works on a copy, because remove changes the string in place. "12,500" becomes "12500" and gives
// 12500; an empty text or one with a unit after the digits fails the conversion and gives 0, and
// the view button then records no type.
qint64 amountOf(const QString &text)
{
    bool ok = false;
    const qint64 value = QString(text).remove(u',').trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace

// Creates the parts at their design sizes only. Their positions come from FormRealign, which
// SetAmt runs, so the amounts have to be set before the dialog is shown.
TfAmtAlert::TfAmtAlert()
    : TVoDialog(QStringLiteral("fAmtAlert"), QStringLiteral("경고"), mainFormShowing())
{
    pTitle->SetCaption(QStringLiteral(" 미수금 알림"));
    pClient->SetBorderView(bvLeft | bvRight);

    spInAmt = amountBox(pClient, "spInAmt");
    Bevel1 = new QWidget(spInAmt);
    lblInAmtL = label(spInAmt, "lblInAmtL", QStringLiteral("전일미수금"));
    spAmt01 = amountLine(spInAmt, "spAmt01");
    Bevel5 = new QWidget(spAmt01);
    lblInAmt = label(spAmt01, "lblInAmt", QStringLiteral("0"));
    lblWon01 = label(spAmt01, "lblWon01", QStringLiteral(" 원"));
    btnInAmtView = new TVoButton(spInAmt, QStringLiteral("보기"));
    btnInAmtView->setObjectName(QStringLiteral("btnInAmtView"));
    btnInAmtView->OnClick = [this](TVoButton *) { view(lblInAmt, 1); };

    spOutAmt = amountBox(pClient, "spOutAmt");
    Bevel4 = new QWidget(spOutAmt);
    lblOutAmtL = label(spOutAmt, "lblOutAmtL", QStringLiteral("출고미수금"));
    spAmt02 = amountLine(spOutAmt, "spAmt02");
    Bevel6 = new QWidget(spAmt02);
    lblOutAmt = label(spAmt02, "lblOutAmt", QStringLiteral("0"));
    lblWon02 = label(spAmt02, "lblWon02", QStringLiteral(" 원"));
    btnOutAmtView = new TVoButton(spOutAmt, QStringLiteral("보기"));
    btnOutAmtView->setObjectName(QStringLiteral("btnOutAmtView"));
    btnOutAmtView->OnClick = [this](TVoButton *) { view(lblOutAmt, 2); };

    for (TVoStaticText *amount : {lblInAmt, lblOutAmt}) {
        amount->SetAlignment(taRightJustify);
        amount->SetFontColor(kAmountColor);
        // With 0 as the starting number, a view button records no type until SetAmt has supplied
        // an amount.
        amount->Value1 = 0;
    }
    for (TVoButton *button : {btnInAmtView, btnOutAmtView})
        button->resize(kViewWidth, kViewHeight);

    btnClose = new TVoButton(pBottom, QStringLiteral("닫기"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->resize(kCloseWidth, 40);
    btnClose->OnClick = [this](TVoButton *) {
        // Clears a type left by an earlier view click, so that a plain close reports neither
        // amount.
        AViewType = 0;
        CloseWith(mrOk);
    };
}

TfAmtAlert::~TfAmtAlert()
{
    if (fAmtAlert == this)
        fAmtAlert = nullptr;
}

// The texts are shown exactly as given, and only Value1 depends on their being numbers. The
// released orders' amount comes first here, although its view type is 2, so take care with the
// order of the arguments. The layout is redone because the new captions change the label widths
// that centre the amount.
void TfAmtAlert::SetAmt(const QString &OutAmt, const QString &InAmt)
{
    lblOutAmt->Value1 = amountOf(OutAmt);
    lblInAmt->Value1 = amountOf(InAmt);
    lblOutAmt->SetCaption(OutAmt);
    lblInAmt->SetCaption(InAmt);
    FormRealign();
}

void TfAmtAlert::SetAmt(qint64 OutAmt, qint64 InAmt)
{
    lblOutAmt->Value1 = OutAmt;
    lblInAmt->Value1 = InAmt;
    lblOutAmt->SetCaption(FormatAmount(OutAmt));
    lblInAmt->SetCaption(FormatAmount(InAmt));
    FormRealign();
}

// The type is recorded only for an amount above zero, but the dialog closes with mrOk in either
// case. The caller must therefore check GetViewType and not rely on the result alone.
void TfAmtAlert::view(TVoStaticText *amount, int viewType)
{
    if (amount->Value1.toLongLong() > 0)
        AViewType = viewType;
    CloseWith(mrOk);
}

void TfAmtAlert::FirstShow()
{
    btnClose->setFocus();
}

// The order matters: fonts are set before label widths are read, each part is placed below the one
// before it, and the window size follows from where the view button ends up.
void TfAmtAlert::FormRealign()
{
    setFont(TextFont(gFontConfig.FontName, ScaleFontSize(gFontConfig.ContentFontSize)));
    StyleTitleBand(pTitle, btnSysClose, kCloseColor, ScaleHeight(35));
    btnSysClose->SetHoverFontColor(0x0080FF);

    pClient->SetPadding(QMargins(ScaleHeight(10), ScaleHeight(10), ScaleHeight(10), ScaleHeight(10)));
    pClient->SetBorderColor(0x464646);
    pBottom->SetPadding(QMargins(ScaleHeight(10), 0, ScaleHeight(10), ScaleHeight(10)));
    pBottom->SetBorderColor(0x464646);
    // The scaled button height plus the padding: 40 + 0 + 10 = 50 at design size.
    pBottom->setFixedHeight(ScaleHeight(40) + pBottom->Padding().top() + pBottom->Padding().bottom());

    const int captionPoints = GetFontSize(15, 15, 16);
    const QMargins cp = pClient->Padding();
    int left = cp.left();
    // Boxes and lines keep their design sizes in MinWidth/MinHeight, so every run scales from them.
    struct Box { TVoShapePanel *box; QWidget *spacer; TVoStaticText *caption; TVoShapePanel *line; QWidget *lineSpacer;
                 TVoStaticText *amount; TVoStaticText *won; TVoButton *view; };
    for (const Box &b : {Box{spInAmt, Bevel1, lblInAmtL, spAmt01, Bevel5, lblInAmt, lblWon01, btnInAmtView},
                         Box{spOutAmt, Bevel4, lblOutAmtL, spAmt02, Bevel6, lblOutAmt, lblWon02, btnOutAmtView}}) {
        // The sizes are saved before anything is resized. Scaling the current width instead would
        // add up over repeated calls: at a factor of 1.5, 220 would become 330 and then 495.
        if (AFirstAlign) {
            b.box->SetMinWidth(b.box->width());
            b.box->SetMinHeight(b.box->height());
            b.line->SetMinHeight(b.line->height());
            b.view->SetMinWidth(b.view->width());
            b.view->SetMinHeight(b.view->height());
        }
        b.box->setGeometry(left, cp.top(), ScaleWidth(b.box->MinWidth()), ScaleHeight(b.box->MinHeight()));
        b.box->SetBorderColor(0xC9C9C9);
        left += b.box->width();

        for (TVoStaticText *text : {b.caption, b.won}) {
            text->setFont(TextFont(QStringLiteral("맑은 고딕"), captionPoints, true));
            text->SetFontColor(clBlack);
        }
        QFont amountFont = TextFont(QStringLiteral("맑은 고딕"), GetFontSize(35, 35, 35), true);
        b.amount->setFont(amountFont);

        const int captionHeight = ScaleHeight(kCaptionHeight);
        b.caption->SetAutoSize(false);
        b.caption->SetAlignment(taCenter);
        // The inset leaves the outermost pixel of the box uncovered at the left, top and right, so
        // the caption does not paint over the border.
        b.caption->setGeometry(1, 1, b.box->width() - 2, captionHeight);

        b.line->setFont(TextFont(QStringLiteral("맑은 고딕"), captionPoints, true));
        // bottom() of a QRect is the last row inside it, hence the + 1. A caption at y 1 with
        // height 35 has its bottom at 35, and the line starts at 36.
        b.line->setGeometry(1, b.caption->geometry().bottom() + 1, b.box->width() - 2, ScaleHeight(b.line->MinHeight()));
        // The labels show the amount; the line's own caption only carries the text.
        b.line->SetCaption(b.amount->Caption() + QStringLiteral(" 원"));
        // Text in the panel's own background colour stays invisible behind the labels.
        b.line->SetFontColor(b.line->Color());
        const int spacerWidth = (b.line->width() - b.amount->width() - b.won->width()) / 2;
        b.lineSpacer->setGeometry(0, 0, std::max(spacerWidth, 0), b.line->height());
        b.amount->move(b.lineSpacer->width(), b.line->height() - b.amount->height());
        // The smaller unit text is lifted by a quarter of the height difference, which brings it
        // closer to the foot of the large digits. With heights of 48 and 20 it sits 7 pixels above
        // the bottom.
        b.won->move(b.amount->geometry().right() + 1, b.line->height() - b.won->height() - (b.amount->height() - b.won->height()) / 4);

        b.spacer->setGeometry(0, b.line->geometry().bottom() + 1, b.box->width(), ScaleHeight(kSpacerHeight));

        StyleDialogButton(b.view, kViewColor, GetFontSize(13, 13, 15), false);
        b.view->resize(ScaleWidth(b.view->MinWidth()), ScaleHeight(b.view->MinHeight()));
        b.view->move((spInAmt->width() - b.view->width()) / 2, b.spacer->geometry().bottom() + 1);
    }

    StyleDialogButton(btnClose, kCloseColor, GetFontSize(13, 13, 15), true);
    if (AFirstAlign)
        btnClose->SetMinWidth(btnClose->width());

    const int bottomPadding = ScaleHeight(10);
    // The button's y is relative to its box, so the client padding is added separately. At design
    // size the button runs from 103 to 138, the box needs 148 and the client area 168, to which
    // the title and bottom bands are added.
    const int formHeight = pTitle->height() + pBottom->height() + btnInAmtView->y() + btnInAmtView->height() + bottomPadding
                           + cp.top() + cp.bottom();
    const int formWidth = spOutAmt->x() + spOutAmt->width() + cp.right();
    setFixedSize(formWidth, formHeight);
    LayoutFrame(pTitle->height(), pBottom->height());
    // The boxes end at the button and their bottom padding.
    for (TVoShapePanel *box : {spInAmt, spOutAmt})
        box->resize(box->width(), btnInAmtView->y() + btnInAmtView->height() + bottomPadding);
    // Centred on the width of pBottom, so this has to follow the new window size and LayoutFrame.
    btnClose->setGeometry((pBottom->width() - ScaleWidth(btnClose->MinWidth())) / 2, 0, ScaleWidth(btnClose->MinWidth()),
                          ScaleHeight(40));
    CentreOverReference(this);
    // Cleared only at the end, because both the loop and the close button above depend on it.
    AFirstAlign = false;
}
