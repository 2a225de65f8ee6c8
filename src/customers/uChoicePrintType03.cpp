/*
 * Runs a small modal choice in which the three kind buttons are themselves the OK: pressing one
 * stores its number and closes with mrOk. The constructor builds and lays out the controls,
 * FirstShow puts them back to their starting state, and ShowChoicePrintType03 runs the dialog and
 * takes the answer over as it finishes. The caller's variables change only on mrOk.
 */
#include "uChoicePrintType03.h"

#include "uikit/uDeviceLook.h"

#include "foundation/uMessageBoxes.h"
#include "uikit/uChildForms.h"
#include "uikit/uColorConverter.h"
#include "uikit/uFormStyle.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

TfChoicePrintType03 *fChoicePrintType03 = nullptr;

using namespace DeviceLook;

namespace {

constexpr int kButtonWidth = 130, kButtonHeight = 60, kRowHeight = 39;

} // namespace

TfChoicePrintType03::TfChoicePrintType03()
    : TVoDialog(QStringLiteral("fChoicePrintType03"), QStringLiteral("수거/배달 인쇄유형 선택"))
{
    pTitle->SetCaption(QStringLiteral("수거/배달 인쇄유형 선택"));
    pBottom->hide();
    btnChoice01 = ActionButton(pClient, QStringLiteral("btnChoice01"), QStringLiteral("통합인쇄"), kBlueColor);
    btnChoice02 = ActionButton(pClient, QStringLiteral("btnChoice02"), QStringLiteral("수거인쇄"), kBlueColor);
    btnChoice03 = ActionButton(pClient, QStringLiteral("btnChoice03"), QStringLiteral("배달인쇄"), kBlueColor);
    pChoice = new TVoShapePanel(pClient);
    pChoice->setObjectName(QStringLiteral("pChoice"));
    pChoice->SetColor(clWhite);
    pChoice->SetBorderType(btNone);
    lblChoicePrint = new TVoStaticText(pChoice, QStringLiteral("선택항목 인쇄"));
    lblChoicePrint->setObjectName(QStringLiteral("lblChoicePrint"));
    lblChoicePrint->SetColor(clWhite);
    lblChoicePrint->setFont(TextFont(QStringLiteral("맑은 고딕"), TextPoints(), true));
    btnChoicePrint = Toggle(pChoice, QStringLiteral("btnChoicePrint"), QString(), kRedColor, true);
    int kind = 0;
    // kind is captured by value, so each button keeps its own number (0, 1, 2). The order of this
    // list therefore decides what the caller receives.
    for (TVoButton *button : {btnChoice01, btnChoice02, btnChoice03}) {
        button->OnClick = [this, kind](TVoButton *) {
            APrintType = kind;
            CloseWith(mrOk);
        };
        ++kind;
    }
    FormRealign();
}

TfChoicePrintType03::~TfChoicePrintType03()
{
    // Cleared only while the global still points here, so that ShowChoicePrintType03 builds a new
    // dialog instead of using a destroyed one.
    if (fChoicePrintType03 == this)
        fChoicePrintType03 = nullptr;
}

bool TfChoicePrintType03::isChoicePrint() const
{
    return btnChoicePrint->Down();
}

void TfChoicePrintType03::FieldsClear()
{
    btnChoicePrint->SetDown(false);
    // Cancel stands as the result until a kind button closes with mrOk.
    setResult(mrCancel);
}

void TfChoicePrintType03::FirstShow()
{
    FieldsClear();
    // Without a visible main window the dialog stays where it was placed.
    if (QWidget *main = MainForm(); main && main->isVisible())
        move(main->geometry().center() - rect().center());
}

void TfChoicePrintType03::FormRealign()
{
    const int titleHeight = StyleDialogFrame(pTitle, btnSysClose, pClient);
    const int pad = ScaleWidth(10);
    const int width = ScaleWidth(kButtonWidth), height = ScaleHeight(kButtonHeight);
    int x = pad;
    for (TVoButton *button : {btnChoice01, btnChoice02, btnChoice03}) {
        button->setGeometry(x, pad, width, height);
        x += width + 5;
    }
    const int rowTop = pad + height + 5;
    const int rowHeight = ScaleHeight(kRowHeight);
    // x has passed the last button by one gap. Unscaled, the buttons stand at 10, 145 and 280 and
    // x ends at 415, so the row is 415 - 5 - 10 = 400 wide and the dialog 420.
    const int rowWidth = x - 5 - pad;
    pChoice->setGeometry(pad, rowTop, rowWidth, rowHeight);
    const int side = rowHeight - 8;
    lblChoicePrint->adjustSize();
    // The caption is measured first and set against the right edge; the square toggle is then
    // placed 5 to the left of it.
    lblChoicePrint->move(rowWidth - lblChoicePrint->width(), (rowHeight - lblChoicePrint->height()) / 2);
    btnChoicePrint->setGeometry(lblChoicePrint->x() - 5 - side, 4, side, side);
    resize(rowWidth + 2 * pad, titleHeight + rowTop + rowHeight + pad);
}

void TfChoicePrintType03::PlaceFrame()
{
    LayoutFrame(pTitle->height(), 0); // no button bar
}

int ShowChoicePrintType03(int &APrintType, bool &AChoicePrint)
{
    if (!fChoicePrintType03)
        fChoicePrintType03 = new TfChoicePrintType03;
    TfChoicePrintType03 *dialog = fChoicePrintType03;
    int kind = 0;
    bool choice = false;
    // QDialog emits finished before exec() returns, so the answer is read here and the dialog is
    // not touched afterwards.
    QObject::connect(dialog, &QDialog::finished, [&kind, &choice, dialog] {
        kind = dialog->GetPrintType();
        choice = dialog->isChoicePrint();
    });
    const int result = dialog->exec();
    if (result == mrOk) {
        APrintType = kind;
        AChoicePrint = choice;
    }
    return result;
}
