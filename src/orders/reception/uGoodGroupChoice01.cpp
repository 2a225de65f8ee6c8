/*
 * Shows a fixed grid of buttons, labels them with the goods groups it reads, and hands back the
 * index of the group clicked. The constructor builds the buttons once; FirstShow resets them and
 * then fills them in the order of the list. Each button carries its group index in Value1, which
 * the click handler copies to AGoodGroupIdx before it closes with mrOk, and ShowGoodGroupChoice
 * reads it from there.
 */
#include "uGoodGroupChoice01.h"

#include "uReceptionLook.h"

#include "orders/reception/uReceptionReads.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "uikit/uColorConverter.h"
#include "uikit/uFormStyle.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QScopedValueRollback>

TfGoodGroupChoice01 *fGoodGroupChoice01 = nullptr;

using namespace ReceptionLook;

namespace {
constexpr int kGroupButtons = 64;
// With 64 buttons this makes eight full rows; the dialog's width follows from this number and its
// height from the last button.
constexpr int kGroupsPerRow = 8;
} // namespace

TfGoodGroupChoice01::TfGoodGroupChoice01()
    : TVoDialog(QStringLiteral("fGoodGroupChoice01"), QStringLiteral("상품그룹선택"))
{
    fGoodGroupChoice01 = this;
    StyleDialog(this, QStringLiteral("상품그룹선택"));
    pClient->SetPadding(QMargins(ScaleWidth(10), 10, ScaleWidth(10), 10));
    for (int i = 1; i <= kGroupButtons; ++i) {
        auto *button = new TVoButton(pClient, QStringLiteral("상품추가"));
        // The number is padded to two digits, so the names run from btnGoodGroup01 to
        // btnGoodGroup64.
        button->setObjectName(QStringLiteral("btnGoodGroup%1").arg(i, 2, 10, QLatin1Char('0')));
        StyleDialogButton(button, 0xFFFFFF, FontPoints(), false);
        for (auto set : {&TVoButton::SetUpFontColor, &TVoButton::SetDownFontColor, &TVoButton::SetHoverFontColor})
            (button->*set)(clBlack);
        for (auto set : {&TVoButton::SetUpBorderColor, &TVoButton::SetDownBorderColor, &TVoButton::SetHoverBorderColor})
            (button->*set)(kFrameColor);
        button->SetHoverColor(0xF7F7F7);
        button->SetSingleLine(false);
        button->Value1 = 0;
        button->OnClick = [this](TVoButton *sender) {
            // The index is read at the moment of the click, so one handler serves whatever group
            // FirstShow has put on the button. A button without a group still closes with mrOk and
            // yields 0.
            AGoodGroupIdx = sender->Value1.toInt();
            CloseWith(mrOk);
        };
        btnGoodGroup << button;
    }
    setResult(mrCancel);
    FormRealign();
}

TfGoodGroupChoice01::~TfGoodGroupChoice01()
{
    if (fGoodGroupChoice01 == this)
        fGoodGroupChoice01 = nullptr;
}

void TfGoodGroupChoice01::FirstShow()
{
    for (TVoButton *button : btnGoodGroup) {
        button->SetUpCaption(QStringLiteral("상품추가"));
        // Clears the group left by an earlier filling. Without it, a list that has become shorter,
        // or a read that fails, would leave buttons returning their old group.
        button->Value1 = 0;
    }
    if (gArgs.Apply)
        ClearArgs(gArgs);
    if (ARun)
        return;
    // Marks the read as running, so that a nested call returns above; the old value comes back on
    // leaving the function, also through an exception.
    const QScopedValueRollback<bool> running(ARun, true);
    ShowIngBox(QString());
    ReadStep(QStringLiteral("TfGoodGroupChoice01"), QStringLiteral("GoodGroupSelect"), [this] {
        const TDBHashMapList groups = ReceptionReads::GoodGroups({{QStringLiteral("Status"), 0}});
        // Groups past the sixty-fourth are not shown, and with fewer groups the remaining buttons
        // keep the index 0 set above.
        for (int i = 0; i < groups.size() && i < kGroupButtons; ++i) {
            TVoButton *button = btnGoodGroup.at(i);
            button->Value1 = groups.at(i).GetIntDef(QStringLiteral("Idx"), 0);
            const QString name = groups.at(i).GetStringDef(QStringLiteral("Name"), QString());
            button->SetUpCaption(name);
            button->SetDownCaption(name);
            button->SetHoverCaption(name);
        }
    });
    CloseIngBox();
}

void TfGoodGroupChoice01::FormRealign()
{
    const QMargins p = pClient->Padding();
    const int width = ScaleWidth(110), height = ScaleHeight(35);
    for (int i = 0; i < btnGoodGroup.size(); ++i) {
        btnGoodGroup.at(i)->SetMinWidth(110);
        btnGoodGroup.at(i)->SetMinHeight(35);
        // The remainder gives the column and the quotient the row: the button at index 9 lands in
        // column 1 of row 1, both counted from 0.
        btnGoodGroup.at(i)->setGeometry(p.left() + (i % kGroupsPerRow) * (width + 5), p.top() + (i / kGroupsPerRow) * (height + 5),
                                        width, height);
    }
    const QWidget *last = btnGoodGroup.last();
    // Every column counts its width plus a gap of 5; the subtraction drops the gap after the last
    // one.
    const int clientWidth = p.left() + kGroupsPerRow * (width + 5) - 5 + p.right();
    // QRect::bottom() is the last row of pixels inside the rectangle, hence the 1 to get the full
    // extent.
    const int clientHeight = last->geometry().bottom() + 1 + p.bottom();
    setFixedSize(clientWidth, pTitle->height() + clientHeight + pBottom->height());
    PlaceFrame();
}

void TfGoodGroupChoice01::PlaceFrame()
{
    LayoutFrame(pTitle->height(), pBottom->height());
}


int ShowGoodGroupChoice(int &goodGroupIdx)
{
    if (!fGoodGroupChoice01)
        new TfGoodGroupChoice01;
    TfGoodGroupChoice01 *dialog = fGoodGroupChoice01;
    return ExecDialog(dialog, [&](int closed) {
        // On any other result the caller's index stays unchanged.
        if (closed == mrOk)
            goodGroupIdx = dialog->GetGoodGroupIdx();
    });
}
