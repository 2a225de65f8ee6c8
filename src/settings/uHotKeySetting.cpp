/*
 * Edits the hot-key texts directly in the captions of the slot buttons, which are the only working
 * copy until btnSaveClick collects them for SaveHotKeys. The first show fills them from
 * gHotKeyList after SelectHotKey. Mouse input on a slot passes through eventFilter to m_drag,
 * which leads either to editSlot for a tap or to dropSlot for a drag. ARun, held through RunGuard,
 * keeps a save from starting while a load or another save is running.
 */
#include "uHotKeySetting.h"

#include "uSettingsData.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenLook.h"

#include "foundation/uErrorCode.h"
#include "routines/uFunctionConfig.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uTolviaError.h"
#include "uikit/uChildForms.h"
#include "uikit/uColorConverter.h"
#include "uikit/uFormStyle.h"
#include "uikit/uImeMode.h"
#include "uikit/uInputBox.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "foundation/uWindowMessage.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

TfHotKeySetting *fHotKeySetting = nullptr;
CHILD_FORM_CLASS(TfHotKeySetting);

using namespace ScreenLook;

namespace {
const QString kUnit = QStringLiteral("TfHotKeySetting");
}

TfHotKeySetting::TfHotKeySetting(QWidget *parent) : QWidget(parent)
{
    fHotKeySetting = this;
    setObjectName(QStringLiteral("fHotKeySetting"));
    setWindowTitle(QStringLiteral("단축키설정"));
    SetFormStyle(this);
    pTitle = TitleBand(this, QStringLiteral("단축키설정"), kScreenTitleColor, btnSysClose);
    for (int g = 0; g < 4; ++g) {
        auto *group = new TVoShapePanel(this);
        group->setObjectName(QStringLiteral("pGroup%1").arg(g + 1));
        group->SetColor(0xF1ECE9); // #E9ECF1
        group->SetBorderType(btRgn);
        group->SetRadius(2);
        group->SetBorderColor(kBorderColor);
        auto *header = new TVoShapePanel(group);
        header->setObjectName(QStringLiteral("pHeader%1").arg(g + 1));
        header->SetCaption(QString::number(g + 1));
        header->SetColor(0xF7F7F7);
        header->SetBorderType(btRgn);
        header->SetRadius(2);
        header->SetBorderColor(kBorderColor);
        header->setFont(TextFont(FontPoints(), true));
        pGroup[size_t(g)] = group;
        for (int i = 0; i < 8; ++i) {
            // Slots count from 1 across the groups, while the array counts from 0: g = 2, i = 3
            // gives slot 20, named "btnHotKey20" and stored at index 19. Slot 1 is padded to
            // "btnHotKey01".
            const int slot = g * 8 + i + 1;
            auto *button = ActionButton(group, QStringLiteral("btnHotKey%1").arg(slot, 2, 10, QLatin1Char('0')), QString(),
                                        kCloseColor);
            button->SetFocusEnable(false);
            button->installEventFilter(this);
            btnHotKey[size_t(slot - 1)] = button;
        }
    }
    m_drag.OnDrop = [this](QWidget *lifted, const QPoint &globalPos) { dropSlot(lifted, globalPos); };
    btnSave = ActionButton(this, QStringLiteral("btnSave"), QStringLiteral("저장"), kSaveColor);
    btnClose = ActionButton(this, QStringLiteral("btnClose"), QStringLiteral("닫기"), kCloseColor);
    btnSave->OnClick = [this](TVoButton *) { btnSaveClick(); };
    btnClose->OnClick = [this](TVoButton *) { close(); };
    btnSysClose->OnClick = [this](TVoButton *) { close(); };
    resize(ScaleWidth(1024), ScaleHeight(400));
    // Qt holds back the resize event of a hidden widget until it is shown, so the layout is run
    // here once. It must come after the buttons exist, because it dereferences all of them.
    FormRealign();
}

TfHotKeySetting::~TfHotKeySetting()
{
    // Only the instance the global points to clears it, so destroying an older window leaves a
    // newer one's pointer intact.
    if (fHotKeySetting == this)
        fHotKeySetting = nullptr;
}

void TfHotKeySetting::setSlotText(TVoButton *slot, const QString &text)
{
    // The three states carry the same text so that it does not change under the pointer. UpCaption
    // is the one read back as the slot's value when editing, swapping and saving.
    slot->SetUpCaption(text);
    slot->SetDownCaption(text);
    slot->SetHoverCaption(text);
    slot->update();
}

void TfHotKeySetting::FormRealign()
{
    setUpdatesEnabled(false);
    const int margin = 10;
    const int clientWidth = width();
    pTitle->setGeometry(0, 0, clientWidth, ScaleHeight(35));
    btnSysClose->setGeometry(clientWidth - pTitle->height(), 0, pTitle->height(), pTitle->height());
    // The 15 is three gaps of 5 between four groups. A width of 1024 gives (1024 - 20 - 15) / 4 =
    // 247 per group, and then (247 - 10 - 5) / 2 = 116 per slot.
    const int groupWidth = (clientWidth - 2 * margin - 15) / 4;
    const int headerHeight = ScaleWidth(40);
    const int inner = 5;
    const int slotWidth = (groupWidth - 2 * inner - 5) / 2;
    int groupHeight = 0;
    for (int g = 0; g < 4; ++g) {
        TVoShapePanel *group = pGroup[size_t(g)];
        auto *header = group->findChild<TVoShapePanel *>(QStringLiteral("pHeader%1").arg(g + 1));
        header->setGeometry(inner, inner, groupWidth - 2 * inner, headerHeight);
        int top = inner + headerHeight + 5;
        for (int i = 0; i < 8; ++i) {
            TVoButton *slot = btnHotKey[size_t(g * 8 + i)];
            slot->setFont(TextFont(FontPoints()));
            // Slots fill row by row in two columns: i = 5 lands in the right column of the third
            // row.
            slot->setGeometry(inner + (i % 2) * (slotWidth + 5), top + (i / 2) * (headerHeight + 5), slotWidth, headerHeight);
        }
        // Each of the four rows counts a gap of 5 below it; the last gap is taken off again and
        // the inner margin put in its place. With a header height of 40, top is 50 and the group
        // is 50 + 180 + 5 - 5 = 230 high.
        groupHeight = top + 4 * (headerHeight + 5) + inner - 5;
        group->setGeometry(margin + g * (groupWidth + 5), pTitle->height() + margin, groupWidth, groupHeight);
    }
    const int barTop = pTitle->height() + margin + groupHeight + margin;
    const int buttonWidth = ScaleWidth(125);
    btnClose->setGeometry(clientWidth - margin - buttonWidth, barTop, buttonWidth, ScaleHeight(40));
    btnSave->setGeometry(btnClose->x() - 5 - buttonWidth, barTop, buttonWidth, ScaleHeight(40));
    // This height follows from the scale and not from the window's current size, so setting it
    // again from resizeEvent gives the same value and the layout settles.
    setMinimumHeight(barTop + ScaleHeight(40) + margin);
    setUpdatesEnabled(true);
}

void TfHotKeySetting::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormRealign();
}

void TfHotKeySetting::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Loading happens on the first show only; showing the same instance again keeps the texts it
    // holds, including unsaved edits.
    if (!AFirst)
        return;
    AFirst = false;
    for (TVoButton *slot : btnHotKey)
        setSlotText(slot, QString());
    RunGuard running(ARun);
    ShowIngBox(QString());
    SelectHotKey();
    // value() gives an empty text for an index the list does not have, so a shorter list leaves
    // the remaining slots blank.
    for (int n = 0; n < 32; ++n)
        setSlotText(btnHotKey[size_t(n)], gHotKeyList.value(n));
    CloseIngBox();
}

bool TfHotKeySetting::event(QEvent *event)
{
    // The type is compared first because the static_cast is valid only for a TWindowMessageEvent.
    if (event->type() == TWindowMessageEvent::eventType()
        && static_cast<TWindowMessageEvent *>(event)->Message == WM_EXITSIZEMOVE) {
        FormRealign();
        return true;
    }
    return QWidget::event(event);
}

bool TfHotKeySetting::eventFilter(QObject *watched, QEvent *event)
{
    auto *slot = qobject_cast<TVoButton *>(watched);
    if (!slot || std::find(btnHotKey.begin(), btnHotKey.end(), slot) == btnHotKey.end())
        return QWidget::eventFilter(watched, event);
    // Returning true stops the event from reaching the button, so whatever m_drag consumes does
    // not act as an ordinary click.
    return m_drag.Filter(slot, event, [this, slot] { editSlot(slot); }) || QWidget::eventFilter(watched, event);
}

void TfHotKeySetting::dropSlot(QWidget *lifted, const QPoint &globalPos)
{
    auto *dragged = qobject_cast<TVoButton *>(lifted);
    QWidget *under = childAt(mapFromGlobal(globalPos));
    TVoButton *target = nullptr;
    // childAt gives the innermost widget, so the walk goes up through the parents until it meets a
    // slot or this window. A drop on a group header, in a gap or outside the window finds no slot
    // and changes nothing.
    for (QWidget *w = under; w && w != this; w = w->parentWidget())
        if (auto *button = qobject_cast<TVoButton *>(w); button && std::find(btnHotKey.begin(), btnHotKey.end(), button) != btnHotKey.end()) {
            target = button;
            break;
        }
    if (!target || !dragged || target == dragged)
        return;
    // The target's text is kept first, since the next line overwrites it.
    const QString text = target->UpCaption();
    setSlotText(target, dragged->UpCaption());
    setSlotText(dragged, text);
}

void TfHotKeySetting::editSlot(TVoButton *slot)
{
    // The box is modal: the slot's text is set only if the slot is still there once it closes.
    const QPointer<TVoButton> guarded(slot);
    if (!fInputBox)
        fInputBox = new TfInputBox;
    TfInputBox *box = fInputBox;
    box->SetData(QStringLiteral("단축키설정"), slot->UpCaption(), imSHanguel);
    QString typed;
    // The text is taken at the moment the box is accepted. The lambda writes to a local variable
    // while the shared box outlives this call, so the connection has to be cut before returning;
    // otherwise a later acceptance would write to a variable that is gone.
    const QMetaObject::Connection taken =
        QObject::connect(box, &QDialog::accepted, [&typed, box] { typed = box->edInputText->text(); });
    const int result = box->exec();
    QObject::disconnect(taken);
    // Cancelling leaves the slot as it was, while confirming an empty text blanks it.
    if (result == mrOk && guarded)
        setSlotText(guarded, typed);
}

void TfHotKeySetting::btnSaveClick()
{
    if (ARun)
        return;
    RunGuard running(ARun);
    ShowIngBox(QString());
    QStringList texts;
    // The array order is the slot order, so slot n is saved at position n - 1.
    for (TVoButton *slot : btnHotKey)
        texts << slot->UpCaption();
    bool saved = false;
    // A failure is logged and leaves saved false, so the window stays open with the edits still in
    // the captions.
    try {
        SaveHotKeys(texts);
        saved = true;
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("SaveHotKey"));
    }
    if (saved) {
        ShowCodeMessage(ErrorCode::Success, 0);
        ShowIngBox(QString());
        // Reads the list again so that gHotKeyList matches what was just saved.
        SelectHotKey();
    }
    CloseIngBox();
    // Released before close(), so ARun is no longer held while the window closes.
    running.Release();
    if (saved)
        close();
}
