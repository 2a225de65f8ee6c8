/*
 * Offers a grid of characters and passes each pressed one, as a key press event, to the widget set
 * by SetEventHandler. The keys never take the focus, so the target's caret stays in place between
 * presses. The constructor publishes the dialog in the global pointer and the destructor withdraws
 * it.
 */
#include "uSpecialCharacter.h"

#include "uMsgLook.h"

#include "uikit/uFormStyle.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QCoreApplication>
#include <QKeyEvent>

TfSpecialCharacter *fSpecialCharacter = nullptr;

namespace {
// Each row must hold eleven characters of one QChar each: names and positions count in elevens,
// and the caption is cut out one QChar at a time.
const QStringList kRows{QStringLiteral("♥♡★☆▶▷◀◁∩●■"), QStringLiteral("○□▲▼▒♨※™℡♬♪"),
                        QStringLiteral("☞☜♂♀㈜⊙◆◇♣♧☎"), QStringLiteral("∑▣㉿『』◐◑ㆀ†3▦")};
}

TfSpecialCharacter::TfSpecialCharacter() : TVoDialog(QStringLiteral("fSpecialCharacter"), QStringLiteral("입력"), false)
{
    fSpecialCharacter = this;
    for (int row = 0; row < kRows.size(); ++row)
        for (int column = 0; column < kRows[row].size(); ++column) {
            auto *key = new TVoButton(pClient, kRows[row].mid(column, 1));
            key->setObjectName(QStringLiteral("VoButton%1").arg(row * 11 + column + 1));
            StyleKey(key, MsgLook::FontPoints() + 2, false);
            key->SetFocusEnable(false);
            key->setFocusPolicy(Qt::NoFocus);
            key->OnClick = [this](TVoButton *sender) { VoButtonClick(sender); };
            Keys << key;
        }
    FormRealign();
}

TfSpecialCharacter::~TfSpecialCharacter()
{
    // A picker created later may have taken over the pointer, which must then stay.
    if (fSpecialCharacter == this)
        fSpecialCharacter = nullptr;
}

void TfSpecialCharacter::VoButtonClick(TVoButton *key)
{
    // With no target, or one already destroyed, the press does nothing.
    const QString character = key->UpCaption().left(1);
    if (!AEventHandler || character.isEmpty())
        return;
    // As a typed key: the character goes in at the caret of the editor behind the picker.
    QCoreApplication::postEvent(AEventHandler, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, character));
}

void TfSpecialCharacter::FormRealign()
{
    StyleTitleBand(pTitle, btnSysClose, MsgLook::kDialogColor, ScaleHeight(35));
    pTitle->SetCaption(QStringLiteral("특수문자"));
    const int side = ScaleHeight(40);
    const int gap = 4;
    // Index 12 is column 1 of row 1; with a side of 40 it sits at 48, 48.
    for (int i = 0; i < Keys.size(); ++i)
        Keys[i]->setGeometry(gap + (i % 11) * (side + gap), gap + (i / 11) * (side + gap), side, side);
    pBottom->setFixedHeight(1);
    setFixedSize(gap + 11 * (side + gap), pTitle->height() + gap + 4 * (side + gap) + pBottom->height());
    LayoutFrame(pTitle->height(), pBottom->height());
}
