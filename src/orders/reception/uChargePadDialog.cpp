/*
 * Builds and lays out the shared frame of the charge dialogs and decides when a typed charge may
 * close them. A subclass adds its option rows, then the flag row, and calls FormRealign last; that
 * fixes the size and has PlaceFrame position whatever m_rows holds by then. The apply button and
 * Enter meet in Accept, which closes with mrOk after a range check, and the caller reads the
 * charge afterwards.
 */
#include "uChargePadDialog.h"

#include "uReceptionLook.h"

#include "foundation/uMessageBoxes.h"
#include "foundation/uNumberEntry.h"

#include "uikit/uKeyPad.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoEditPanel.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QLineEdit>

using namespace ReceptionLook;

namespace {

int rowHeight()
{
    return ScaleHeight(39) + 20;
}

int chargeBoxHeight()
{
    return ScaleHeight(50);
}

} // namespace

TChargePadDialog::TChargePadDialog(const QString &formName, const QString &title)
    : TVoDialog(formName, title)
{
    StyleDialog(this, title);
    edCharge = new TCurrencyEdit;
    pCharge = NumberBox(pClient, QStringLiteral("pCharge"), edCharge, QStringLiteral("edCharge"));
    fNumPad = new TfKeyPad(TKeyPadKind::Num, pClient);
    fNumPad->setObjectName(QStringLiteral("fNumPad"));
    StyleNumPad(fNumPad);
    new TNumPadEntry(this, fNumPad, edCharge, false);
    connect(edCharge, &QLineEdit::returnPressed, this, [this] { Accept(); });

    btnOk = DialogButton(pBottom, QStringLiteral("btnOk"), QStringLiteral("적용"), kOkFace);
    btnClose = DialogButton(pBottom, QStringLiteral("btnClose"), QStringLiteral("취소"), kCloseFace);
    btnOk->OnClick = [this](TVoButton *) { Accept(); };
    btnClose->OnClick = [this](TVoButton *) { CloseWith(mrCancel); };
    // Both stay null until AddFlagRow runs, so code shared by the dialogs must not use them before
    // that.
    btnReLaundary = btnHurryYn = nullptr;
    // Preset, so that a close that sets no result of its own reads as a cancel.
    setResult(mrCancel);
}

qint64 TChargePadDialog::ChargeValue() const
{
    return edCharge->Value();
}

void TChargePadDialog::Accept()
{
    // A charge beyond what the shop stores stays in the box, refused, for the clerk to correct.
    if (NumberEntry::InRange(edCharge->text(), NumberRanges::kAmount, QStringLiteral("금액")))
        CloseWith(mrOk);
}

namespace {

TVoStaticText *rowLabel(QWidget *row, const QString &text)
{
    auto *label = new TVoStaticText(row, text);
    label->setFont(TextFont(QStringLiteral("맑은 고딕"), LabelPoints()));
    label->SetFontColor(0x000000);
    label->SetColor(0xFFFFFF);
    return label;
}

} // namespace

// The reference points into m_rows, and a later append may move the rows in memory. Finish a row's
// checks before adding the next row, and do not keep the reference.
TChargePadDialog::TOptionRow &TChargePadDialog::AddRow(const QString &priceName)
{
    TOptionRow row;
    row.Panel = new TVoShapePanel(pClient);
    row.Panel->SetBorderColor(kFrameColor);
    row.Panel->SetBorderWidth(1);
    row.Panel->SetColor(0xFFFFFF);
    if (!priceName.isEmpty()) {
        row.Price = rowLabel(row.Panel, QStringLiteral("0"));
        row.Price->setObjectName(priceName);
        row.Price->SetAlignment(taRightJustify);
    }
    m_rows.append(row);
    return m_rows.last();
}

TVoButton *TChargePadDialog::AddCheck(TOptionRow &row, const QString &name, const QString &caption, int groupIndex,
                                      bool allowUp)
{
    // Checks and Labels run in parallel: PlaceFrame uses one index for both, so they must grow
    // together.
    row.Checks << CheckButton(row.Panel, name, groupIndex, allowUp);
    row.Labels << rowLabel(row.Panel, caption);
    return row.Checks.last();
}

void TChargePadDialog::AddFlagRow()
{
    TOptionRow &flags = AddRow();
    btnReLaundary = AddCheck(flags, QStringLiteral("btnReLaundary"), QStringLiteral("재세탁"), 2, true);
    btnHurryYn = AddCheck(flags, QStringLiteral("btnHurryYn"), QStringLiteral("급세탁"), 3, true);
}

void TChargePadDialog::FormRealign()
{
    const QMargins pad(ScaleWidth(10), 10, ScaleWidth(10), 10);
    const int padPanelWidth = pad.left() + fNumPad->width() + pad.right();
    // 2.2 pad columns wide, rounded to the nearest pixel: a pad of 280 with margins of 10 gives
    // 300, so 660. The height comes from the charge box and pad alone, so the rows have to fit
    // beside them.
    const int width = int(padPanelWidth * 2.2 + 0.5);
    const int clientHeight = pad.top() + chargeBoxHeight() + 5 + fNumPad->height() + pad.bottom();
    setFixedSize(width, pTitle->height() + clientHeight + pBottom->height());
    PlaceFrame();
}

void TChargePadDialog::PlaceFrame()
{
    // The bars and client area come first, because the column positions below are taken from the
    // width of pClient.
    LayoutFrame(pTitle->height(), pBottom->height());
    PlaceBarButtons(this, {btnClose, btnOk});
    const int side = ScaleWidth(10);
    const int right = pClient->width() - side - fNumPad->width();
    PlaceNumberBox(pCharge, QRect(right, 10, fNumPad->width(), chargeBoxHeight()));
    fNumPad->move(right, 10 + chargeBoxHeight() + 5);
    const int rowWidth = right - 2 * side;
    int y = 10;
    for (const TOptionRow &row : m_rows) {
        row.Panel->setGeometry(side, y, rowWidth, rowHeight());
        const int check = ScaleHeight(39) - 8;
        // Options share the left half of a row with a price, else the whole row less 20. In a row
        // 300 wide with two checks and no price, each option gets 140 and they start at 10 and
        // 150.
        const int inner = row.Price ? rowWidth / 2 : rowWidth - 20;
        // The lower bound of 1 avoids a division by zero in a row without checks.
        const int optionWidth = inner / std::max<int>(1, int(row.Checks.size()));
        for (int i = 0; i < row.Checks.size(); ++i) {
            const int left = 10 + i * optionWidth;
            row.Checks.at(i)->setGeometry(left, (rowHeight() - check) / 2, check, check);
            row.Labels.at(i)->setGeometry(left + check + 10, 1, optionWidth - check - 15, rowHeight() - 2);
        }
        if (row.Price)
            row.Price->setGeometry(rowWidth / 2, 1, rowWidth / 2 - 15, rowHeight() - 2);
        y += rowHeight() + 5;
    }
}

void TChargePadDialog::FirstShow()
{
    activateWindow();
    edCharge->setFocus();
    // With the text selected, the first key typed replaces the amount shown.
    edCharge->selectAll();
}
