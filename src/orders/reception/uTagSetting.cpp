/*
 * Lets the user change one garment's tag number and colour and hands both back to the caller.
 * ShowTagSetting keeps a single dialog in fTagSetting, presets it through SetUserTagInfo and
 * copies the results out only on mrOk. Keyboard input passes eventFilter, which drops refused
 * characters, and then TagNumberChanged, which cuts the text to length. A palette click ends in
 * SetSwatch; the chosen colour stays in ASwatch and becomes the hex text Tag_Color only when
 * btnOkClick runs.
 */
#include "uTagSetting.h"

#include "uReceptionChoices.h"
#include "uReceptionLook.h"

#include "orders/reception/uReceptionReads.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uTagNumber.h"
#include "foundation/uFunctionText.h"
#include "uikit/uColorConverter.h"
#include "uikit/uImeMode.h"
#include "uikit/uKeyPad.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoEditPanel.h"
#include "uikit/uVoShapePanel.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

TfTagSetting *fTagSetting = nullptr;

using namespace ReceptionLook;

namespace {

constexpr int kPaletteSize = 11;
constexpr int kPalettePerRow = 5;

// The up colour doubles as the button's value: the click handler reads it back with UpColor() as
// the chosen tag colour, so it has to be the exact face and not a shaded one.
void colourButton(TVoButton *button, TColor face)
{
    button->SetUpColor(face);
    button->SetDownColor(face);
    button->SetHoverColor(AdjustLuminance(face, 90));
    button->SetUpBorderColor(AdjustLuminance(face, 95));
    button->SetDownBorderColor(AdjustLuminance(face, 95));
    button->SetHoverBorderColor(AdjustLuminance(face, 95));
}

} // namespace

TfTagSetting::TfTagSetting()
    : TVoDialog(QStringLiteral("fTagSetting"), QStringLiteral("택번호변경"))
{
    fTagSetting = this;
    StyleDialog(this, QStringLiteral("택번호 변경"));
    pTagColor = new TVoShapePanel(pClient);
    pTagColor->setObjectName(QStringLiteral("pTagColor"));
    pTagColor->SetBorderWidth(2);
    pTagColor->SetRadius(2);
    edTagNumber = new QLineEdit;
    pTagNumber = NumberBox(pClient, QStringLiteral("pTagNumber"), edTagNumber, QStringLiteral("edTagNumber"));
    edTagNumber->installEventFilter(this);
    connect(edTagNumber, &QLineEdit::textChanged, this, [this] { TagNumberChanged(); });
    for (int i = 1; i <= kPaletteSize; ++i) {
        auto *button = new TVoButton(pClient);
        button->setObjectName(QStringLiteral("btnColor%1").arg(i, 2, 10, QLatin1Char('0')));
        colourButton(button, 0xFFFFFF);
        button->SetBorderWidth(1);
        button->SetRadius(2);
        // The palette takes no focus, so the caret stays in edTagNumber and typing can go on after
        // a colour is picked.
        button->setFocusPolicy(Qt::NoFocus);
        button->SetFocusEnable(false);
        button->OnClick = [this](TVoButton *sender) { SetSwatch(sender->UpColor()); };
        btnColor << button;
    }
    fNumPad = new TfKeyPad(TKeyPadKind::Num, pClient);
    fNumPad->setObjectName(QStringLiteral("fNumPad"));
    StyleNumPad(fNumPad);
    new TNumPadEntry(this, fNumPad, edTagNumber, false);

    btnNotUse = DialogButton(pBottom, QStringLiteral("btnNotUse"), QStringLiteral("택번호 미사용"), kThirdFace);
    btnOk = DialogButton(pBottom, QStringLiteral("btnOk"), QStringLiteral("확인"), kOkFace);
    btnClose = DialogButton(pBottom, QStringLiteral("btnClose"), QStringLiteral("닫기"), kCloseFace);
    btnNotUse->hide();
    btnNotUse->OnClick = [this](TVoButton *) { CloseWith(mrNo); };
    btnOk->OnClick = [this](TVoButton *) { btnOkClick(); };
    btnClose->OnClick = [this](TVoButton *) { CloseWith(mrCancel); };
    SetSwatch(0xFFFFFF);
    setResult(mrCancel);
    FormRealign();
}

TfTagSetting::~TfTagSetting()
{
    // Cleared only while it still points at this instance; ShowTagSetting then builds a new dialog
    // instead of using a deleted one.
    if (fTagSetting == this)
        fTagSetting = nullptr;
}

void TfTagSetting::SetUserTagInfo(const QString &ATag_No, const QString &ATag_Color, bool ShowNotUseButton)
{
    if (ATag_No != QStringLiteral("사용안함"))
        Tag_No = ATag_No;
    Tag_Color = ATag_Color;
    bool ok = false;
    const TColor color = ATag_Color.toUInt(&ok, 16);
    // A colour counts only when it parses as hex and has exactly six characters: "00FF00" is shown
    // as it is, while "FF00" or an empty text gives a white swatch.
    SetSwatch(ok && ATag_Color.size() == 6 ? color : 0xFFFFFF);
    edTagNumber->setText(Tag_No);
    btnNotUse->setVisible(ShowNotUseButton);
}

void TfTagSetting::SetSwatch(TColor color)
{
    ASwatch = color;
    pTagColor->SetColor(color);
    pTagColor->SetBorderColor(AdjustLuminance(color, 95));
}

// The box keeps no more digits than the shop's tag kind has, the caret where it was.
void TfTagSetting::TagNumberChanged()
{
    const QString text = edTagNumber->text();
    const QString kept = CutTagInput(text, gSystemConfig.TagDiv);
    if (kept == text)
        return;
    // setText moves the caret to the end, so its position is saved first and then limited to the
    // new length: with the caret at 6 and 5 characters kept, it lands at 5.
    const int caret = edTagNumber->cursorPosition();
    // Without the blocker setText would raise textChanged and enter this method again.
    const QSignalBlocker blocker(edTagNumber);
    edTagNumber->setText(kept);
    edTagNumber->setCursorPosition(std::min<int>(caret, int(kept.size())));
    edTagNumber->deselect();
}

bool TfTagSetting::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edTagNumber && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Enter confirms the dialog here and is swallowed, so neither the line edit nor the base
        // dialog handles it a second time.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            btnOkClick();
            return true;
        }
        // Keys that bring no text, such as the arrows, go on to the base class; for the others the
        // first character decides.
        if (!key->text().isEmpty() && !TagCharAllowed(key->text().at(0)))
            return true;
    }
    return TVoDialog::eventFilter(watched, event);
}

void TfTagSetting::btnOkClick()
{
    // Tag_No and Tag_Color must be set before CloseWith, because ShowTagSetting reads them through
    // the getters once the dialog closes with mrOk.
    Tag_No = NormalizeTagNo(edTagNumber->text(), gSystemConfig.TagDiv);
    Tag_Color = ColorToHex(int(ASwatch));
    CloseWith(mrOk);
}

void TfTagSetting::FirstShow()
{
    activateWindow();
    edTagNumber->setFocus();
    edTagNumber->setCursorPosition(int(edTagNumber->text().size()));
    // The focus and caret are set even when a palette read is still running; only a second read is
    // held back.
    if (ARun)
        return;
    const QScopedValueRollback<bool> running(ARun, true);
    ShowIngBox(QString());
    ReadStep(QStringLiteral("TfTagSetting"), QStringLiteral("SelectTagColor"), [this] {
        const TDBHashMapList rows = ReceptionReads::TagColors();
        // Rows past the eleventh are ignored. A button without a row, or whose row has no valid
        // hex colour, keeps the face it had.
        for (int i = 0; i < rows.size() && i < kPaletteSize; ++i) {
            bool ok = false;
            const TColor face = rows.at(i).GetStringDef(QStringLiteral("Color"), QString()).toUInt(&ok, 16);
            if (ok)
                colourButton(btnColor.at(i), face);
        }
    });
    CloseIngBox();
}

void TfTagSetting::FormRealign()
{
    const int side = ScaleWidth(10);
    const int square = ScaleWidth(50);
    // Each square brings a gap of 5 and the last gap is taken off: with squares of 50 this is 5 *
    // 55 - 5 = 270.
    const int paletteWidth = kPalettePerRow * (square + 5) - 5;
    const int clientWidth = side + paletteWidth + side + fNumPad->width() + side;
    const int boxHeight = ScaleHeight(50);
    // Rounds up to whole rows: (11 + 5 - 1) / 5 = 3, the last row holding one button.
    const int rows = (kPaletteSize + kPalettePerRow - 1) / kPalettePerRow;
    const int bodyHeight = std::max(fNumPad->height(), rows * (square + 5) - 5);
    // The width never falls below what three bar buttons of 125 need, even if the palette and pad
    // are narrower.
    setFixedSize(std::max(clientWidth, 3 * ScaleWidth(125) + 2 * side + 10),
                 pTitle->height() + 10 + boxHeight + 5 + bodyHeight + 10 + pBottom->height());
    PlaceFrame();
}

void TfTagSetting::PlaceFrame()
{
    LayoutFrame(pTitle->height(), pBottom->height());
    PlaceBarButtons(this, {btnClose, btnOk}, btnNotUse);
    const int side = ScaleWidth(10);
    const int square = ScaleWidth(50);
    const int boxHeight = ScaleHeight(50);
    const int padLeft = pClient->width() - side - fNumPad->width();
    pTagColor->setGeometry(side, 10, boxHeight, boxHeight);
    PlaceNumberBox(pTagNumber, QRect(side + boxHeight + 5, 10, pClient->width() - 2 * side - boxHeight - 5, boxHeight));
    const int top = 10 + boxHeight + 5;
    // Fills row by row: index 7 gives column 2 and row 1, so with squares of 50 it sits 110 right
    // of the margin and 55 below the top.
    for (int i = 0; i < btnColor.size(); ++i)
        btnColor.at(i)->setGeometry(side + (i % kPalettePerRow) * (square + 5), top + (i / kPalettePerRow) * (square + 5), square,
                                    square);
    fNumPad->move(padLeft, top);
}

int ShowTagSetting(TTagValues &values)
{
    // The constructor stores the new dialog in fTagSetting, so the result of new needs no
    // assignment here.
    if (!fTagSetting)
        new TfTagSetting;
    TfTagSetting *dialog = fTagSetting;
    dialog->SetUserTagInfo(values.TagNo, values.TagColor, values.ShowNotUseButton);
    return ExecDialog(dialog, [&](int closed) {
        if (closed != mrOk)
            return;
        values.TagNo = dialog->GetTagNo();
        values.TagColor = dialog->GetTagColor();
    });
}
