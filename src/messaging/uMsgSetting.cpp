/*
 * Builds and runs the screen on which the sender number, the point balance and the message
 * templates are shown and edited. FormShow empties the screen, loads number and templates, and
 * asks for the balance, whose answer comes later as a window message to event(). ARun marks the
 * screen as busy until then and holds off saving and registering. The tiles hold the edited
 * templates themselves: they are looked up as children of the scroll box, and btnOkClick gathers
 * them, has them written together and closes the screen when that worked.
 */
#include "uMsgSetting.h"

#include "uCallbackNoData.h"
#include "uCallbackNoReg.h"
#include "uMsgBalanceStrip.h"
#include "uMsgLook.h"
#include "uMsgPointChargeAlert.h"
#include "uMsgSettingData.h"
#include "uMsgTileBox.h"
#include "uMyMsgFrame.h"

#include "foundation/uErrorCode.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uShellMessages.h"
#include "foundation/uTolviaError.h"
#include "foundation/uWindowMessage.h"
#include "foundation/uFunctionPhone.h"
#include "uikit/uRunGuard.h"
#include "uikit/uChildForms.h"
#include "uikit/uFormStyle.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

TfMsgSetting *fMsgSetting = nullptr;
CHILD_FORM_CLASS(TfMsgSetting);

namespace {
const QString kUnit = QStringLiteral("TfMsgSetting");
constexpr char16_t kGlyphPlus = 0xF067;
}

TfMsgSetting::TfMsgSetting(QWidget *parent) : TMsgScreen(parent, QStringLiteral("fMsgSetting"), QStringLiteral("문자서비스 설정"))
{
    fMsgSetting = this;

    pCallbackNo = new TVoShapePanel(this);
    pCallbackNo->setObjectName(QStringLiteral("pCallbackNo"));
    pCallbackNo->SetColor(0xFFFFFF);
    pCallbackNo->SetBorderColor(MsgLook::kBorderColor);
    lblCallbackNoTitle = MsgLook::Caption(pCallbackNo, QStringLiteral("lblCallbackNoTitle"), QStringLiteral("발신번호 사전등록"));
    for (size_t part = 0; part < 3; ++part) {
        spCallbackNo[part] = new TVoShapePanel(pCallbackNo);
        spCallbackNo[part]->setObjectName(QStringLiteral("spCallbackNo%1").arg(part + 1));
        spCallbackNo[part]->SetColor(0xF7F7F7);
        spCallbackNo[part]->SetBorderColor(MsgLook::kBorderColor);
        spCallbackNo[part]->setFont(TextFont(MsgLook::FontPoints(), true));
        // The dashes have no member of their own. FormRealign looks them up as lblDash1 and
        // lblDash2 and uses the result unchecked, so the names must match there.
        if (part < 2)
            MsgLook::Label(pCallbackNo, QStringLiteral("lblDash%1").arg(part + 1), QStringLiteral("-"), taCenter);
    }
    btnCallbackNoReg = MsgLook::Button(pCallbackNo, QStringLiteral("btnCallbackNoReg"), QStringLiteral("등록"), MsgLook::kChoiceColor);
    btnCallbackNoReg->OnClick = [this](TVoButton *) { btnCallbackNoRegClick(); };

    pBalance = new TMsgBalanceStrip(this);
    pBalance->btnPointCharge->OnClick = [this](TVoButton *) { btnPointChargeClick(); };

    pTemplates = new TVoShapePanel(this);
    pTemplates->setObjectName(QStringLiteral("pTemplates"));
    pTemplates->SetColor(MsgLook::kAreaColor);
    pTemplates->SetBorderColor(MsgLook::kBorderColor);
    lblTemplates = MsgLook::Caption(pTemplates, QStringLiteral("lblTemplates"), QStringLiteral("메세지 만들기"));
    lblTemplates->SetAlignment(taLeftJustify);
    lblTemplates->SetPadding(QMargins(10, 0, 0, 0));
    ScrollBox1 = new TMsgTileBox(pTemplates);
    // The add tile lives among the template tiles but is no TfrmMyMsgFrame, so Tiles() leaves it
    // out, and clearing or saving does not touch it.
    spAdd = new TVoShapePanel(ScrollBox1->Content());
    spAdd->setObjectName(QStringLiteral("spAdd"));
    spAdd->setProperty("key", kAddTileKey);
    spAdd->SetColor(0xFFFFFF);
    spAdd->SetBorderType(btRgn);
    spAdd->SetRadius(2);
    spAdd->SetBorderColor(MsgLook::kBorderColor);
    btnAdd = new TVoButton(spAdd, QStringLiteral("%1\n추가").arg(QChar(kGlyphPlus)));
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    // The caption has two lines, the glyph and the word below it.
    btnAdd->SetSingleLine(false);
    btnAdd->SetUpColor(0xFFFFFF);
    btnAdd->SetHoverColor(0xF7F7F7);
    btnAdd->SetDownColor(0xFFFFFF);
    btnAdd->SetUpFontColor(0x958E8A);
    btnAdd->SetHoverFontColor(MsgLook::kChoiceColor);
    btnAdd->SetDownFontColor(0x958E8A);
    btnAdd->SetBorderType(btNone);
    btnAdd->SetHoverCaption(btnAdd->UpCaption());
    btnAdd->SetDownCaption(btnAdd->UpCaption());
    btnAdd->OnClick = [this](TVoButton *) { btnAddClick(); };

    pBottom = new TVoShapePanel(this);
    pBottom->setObjectName(QStringLiteral("pBottom"));
    pBottom->SetBorderType(btNone);
    pBottom->SetColor(0xFFFFFF);
    btnOk = MsgLook::Button(pBottom, QStringLiteral("btnOk"), QStringLiteral("저장"), MsgLook::kSendColor);
    btnClose = MsgLook::Button(pBottom, QStringLiteral("btnClose"), QStringLiteral("닫기"), MsgLook::kGreyColor);
    btnOk->OnClick = [this](TVoButton *) { btnOkClick(); };
    btnClose->OnClick = [this](TVoButton *) { close(); };

    resize(ScaleWidth(1024), ScaleHeight(700));
    // FormRealign uses the panels and buttons made above, so the layout has to wait until they all
    // exist.
    Realign();
}

TfMsgSetting::~TfMsgSetting()
{
    // Another screen may have taken over the global pointer in the meantime; that one must not be
    // cleared here.
    if (fMsgSetting == this)
        fMsgSetting = nullptr;
}

QList<TfrmMyMsgFrame *> TfMsgSetting::Tiles() const
{
    // Asking the content widget for its children spares a separate list: a deleted frame drops out
    // by itself. Only direct children count, not widgets nested within a tile.
    return ScrollBox1->Content()->findChildren<TfrmMyMsgFrame *>(Qt::FindDirectChildrenOnly);
}

void TfMsgSetting::FormRealign()
{
    const int margin = 10;
    const int w = width();
    const int h = height();

    const int stripTop = pTitle->height() + margin;
    const int stripHeight = ScaleHeight(56);
    const int inner = 6;
    const int callbackWidth = ScaleWidth(330);
    pCallbackNo->setGeometry(margin, stripTop, callbackWidth, stripHeight);
    lblCallbackNoTitle->setGeometry(inner, inner, ScaleWidth(120), stripHeight - 2 * inner);
    // QRect::right() is the last column inside the rectangle, hence the + 1 to reach the first one
    // after it.
    int x = lblCallbackNoTitle->geometry().right() + 1 + inner;
    const int registerWidth = ScaleWidth(50);
    // The three fields share what title, button, gaps and the two dashes leave over. Unscaled, x
    // is 6 + 120 + 6 = 132, and (330 - 132 - 50 - 12 - 24) / 3 gives 37 for each field.
    const int partWidth = (callbackWidth - x - registerWidth - 2 * inner - 2 * ScaleWidth(12)) / 3;
    for (size_t part = 0; part < 3; ++part) {
        spCallbackNo[part]->setGeometry(x, inner, partWidth, stripHeight - 2 * inner);
        x += partWidth;
        if (part < 2) {
            pCallbackNo->findChild<TVoShapePanel *>(QStringLiteral("lblDash%1").arg(part + 1))
                ->setGeometry(x, inner, ScaleWidth(12), stripHeight - 2 * inner);
            x += ScaleWidth(12);
        }
    }
    btnCallbackNoReg->setGeometry(callbackWidth - inner - registerWidth, inner, registerWidth, stripHeight - 2 * inner);
    const int balanceLeft = pCallbackNo->geometry().right() + 1 + margin;
    pBalance->setGeometry(balanceLeft, stripTop, w - margin - balanceLeft, stripHeight);
    pBalance->FormRealign();

    const int barHeight = ScaleHeight(40);
    pBottom->setGeometry(0, h - barHeight - 2 * margin, w, barHeight + 2 * margin);
    const int buttonWidth = ScaleWidth(125);
    btnClose->setGeometry(w - margin - buttonWidth, margin, buttonWidth, barHeight);
    btnOk->setGeometry(btnClose->x() - 5 - buttonWidth, margin, buttonWidth, barHeight);

    const int areaTop = stripTop + stripHeight + margin;
    // The templates get the height left between the strip and the bottom bar, so both must be
    // placed before.
    pTemplates->setGeometry(margin, areaTop, w - 2 * margin, pBottom->y() - areaTop);
    lblTemplates->setGeometry(0, 0, pTemplates->width(), ScaleHeight(32));
    // One pixel stays free at the left, right and bottom, so the box does not cover the border of
    // pTemplates.
    ScrollBox1->setGeometry(1, lblTemplates->height(), pTemplates->width() - 2, pTemplates->height() - lblTemplates->height() - 1);
    const QSize tile(ScaleWidth(220), ScaleHeight(290));
    ScrollBox1->SetTileSize(tile);
    spAdd->resize(tile);
    btnAdd->setGeometry(0, 0, tile.width(), tile.height());
    btnAdd->setFont(IconFont(MsgLook::FontPoints() + 8));
    for (TfrmMyMsgFrame *frame : Tiles())
        frame->FormRealign();
    ScrollBox1->Realign();
}

void TfMsgSetting::FormShow()
{
    AFirst = false;
    try {
        FieldsClear();
        // SelectMsgTemplate only adds frames, so without this each further showing would list the
        // templates twice.
        ScrollboxClear();
        if (!ARun) {
            ARun = true;
            ShowIngBox(QString());
            // Both loads catch and show their own errors, so a failure in one does not keep the
            // other or the balance request from running.
            SelectMsgSetting();
            SelectMsgTemplate();
            // Once the request is out, the wait box and ARun stay as they are until event() gets
            // the answer. Only a request that could not be started is ended here.
            if (!TMsgBalanceStrip::SendSmsPointAndCost(this, kUnit)) {
                CloseIngBox();
                ARun = false;
            }
        }
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("FormShow"));
    }
    ClearArgs(gArgs);
}

void TfMsgSetting::FieldsClear()
{
    for (TVoShapePanel *part : spCallbackNo)
        part->SetCaption(QString());
    pBalance->BalanceClear();
}

void TfMsgSetting::SelectMsgSetting()
{
    try {
        // Emptied before reading, so a missing number or a failed read does not leave an old one
        // standing. This matters when the method runs again after the registration dialog.
        for (TVoShapePanel *part : spCallbackNo)
            part->SetCaption(QString());
        const QString callbackNo = SelectCallbackNo();
        if (callbackNo.isEmpty())
            return;
        // The dashes of the formatted number decide the split: a text like "010-1234-5678" fills
        // the fields with 010, 1234 and 5678. With fewer parts the remaining fields stay empty,
        // and parts beyond the third are dropped.
        const QStringList parts = FormatPhoneNo(callbackNo).split(u'-');
        for (int part = 0; part < 3 && part < parts.size(); ++part)
            spCallbackNo[size_t(part)]->SetCaption(parts[part]);
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SelectMsgSetting"), 0, e);
    }
}

void TfMsgSetting::SelectMsgTemplate()
{
    try {
        // AddMsgFrame empties the new frame, so the tile's values must be set after it.
        for (const TMsgTemplateTile &tile : SelectMsgTemplateTiles())
            AddMsgFrame(tile.Key)->SetTile(tile);
        realignKeepingPosition();
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SelectMsgTemplate"), 0, e);
    }
}

// Makes an empty frame under the scroll box's content, which owns it and through which Tiles()
// finds it. It does not place the frame: the caller has to realign the box once its frames are
// added.
TfrmMyMsgFrame *TfMsgSetting::AddMsgFrame(qint64 key)
{
    auto *frame = new TfrmMyMsgFrame(ScrollBox1->Content());
    frame->SetKey(key);
    frame->FieldsClear();
    frame->FormRealign();
    frame->SetParentForm(this);
    // A widget made under a parent that is already visible stays hidden until it is shown.
    frame->show();
    return frame;
}

// The key is provisional. New makes the save insert the template, after which the tile takes the
// key of its table row.
void TfMsgSetting::AddNewMsgFrame(qint64 key)
{
    TMsgTemplateTile tile;
    tile.Key = key;
    tile.New = true;
    AddMsgFrame(key)->SetTile(tile);
}

qint64 TfMsgSetting::MaxFrameTag() const
{
    // Without tiles the result is 0, so the first new tile gets key 1; with keys 3 and 7 the next
    // one gets 8. Being the highest, a new key also puts the tile behind the others when saving.
    qint64 largest = 0;
    for (TfrmMyMsgFrame *frame : Tiles())
        largest = std::max(largest, frame->Key());
    return largest;
}

void TfMsgSetting::realignKeepingPosition()
{
    // Read before the tiles are arranged anew and set again afterwards, so the view stays where
    // the user had scrolled to.
    const int position = ScrollBox1->Position();
    ScrollBox1->Realign();
    ScrollBox1->ScrollTo(position);
}

void TfMsgSetting::btnAddClick()
{
    try {
        // Painting is off while the tile is added and the others move, so no half-arranged state
        // shows. It is switched on again after the catch, and so after a failure too.
        ScrollBox1->setUpdatesEnabled(false);
        AddNewMsgFrame(MaxFrameTag() + 1);
        realignKeepingPosition();
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("btnAddClick"), 0, e);
    }
    ScrollBox1->setUpdatesEnabled(true);
}

void TfMsgSetting::OnChildComponentRemove()
{
    try {
        ScrollBox1->setUpdatesEnabled(false);
        realignKeepingPosition();
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("OnChildComponentRemove"), 0, e);
    }
    ScrollBox1->setUpdatesEnabled(true);
}

void TfMsgSetting::ScrollboxClear()
{
    try {
        // Tiles() returns a list of its own, so deleting the frames does not disturb the walk
        // through it. They are gone at once, and Realign then finds only the add tile.
        qDeleteAll(Tiles());
        ScrollBox1->Realign();
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("ScrollboxClear"));
    }
}

void TfMsgSetting::btnOkClick()
{
    if (ARun)
        return;
    RunGuard running(ARun);
    ShowIngBox(QString());
    const bool saved = SaveMsgTemplate();
    if (saved)
        ShowCodeMessage(ErrorCode::Success, 0);
    CloseIngBox();
    // The busy mark is given back before close(), and only once the message has been shown and the
    // wait box closed.
    running.Release();
    if (saved)
        close();
}

bool TfMsgSetting::SaveMsgTemplate()
{
    try {
        // Taken once and used for both loops: tiles[i] belongs to frames[i], and the save below
        // changes the tiles but not their order.
        const QList<TfrmMyMsgFrame *> frames = Tiles();
        QList<TMsgTemplateTile> tiles;
        for (TfrmMyMsgFrame *frame : frames)
            tiles << frame->Tile();
        ::SaveMsgTemplate(tiles, gLoginInfo.User_Id);
        for (int i = 0; i < frames.size(); ++i) {
            frames[i]->SetKey(tiles[i].Key);
            // A tile that is still New was hidden before it was ever stored. Nothing was written
            // for it, so its frame is not marked as stored.
            if (!tiles[i].New)
                frames[i]->SetStored();
        }
        return true;
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SaveMsgTemplate"), 0, e);
        return false;
    }
}

void TfMsgSetting::btnCallbackNoRegClick()
{
    if (ARun)
        return;
    // The new object is not kept here; the code relies on its constructor setting fCallbackNoReg,
    // which is used right after.
    if (!fCallbackNoReg)
        new TfCallbackNoReg;
    if (fCallbackNoReg->exec() == mrOk)
        SelectMsgSetting();
}

void TfMsgSetting::btnPointChargeClick()
{
    TMsgBalanceStrip::ChargeAndAskAgain(this, kUnit, ARun);
}

bool TfMsgSetting::event(QEvent *event)
{
    if (event->type() == TWindowMessageEvent::eventType()) {
        auto *message = static_cast<TWindowMessageEvent *>(event);
        switch (message->Message) {
        case UM_MSG_POINT_COST_RECEIVED:
            // The record is cast without a check, so whoever sends this message must put a
            // THttpData into it. An empty record only skips the strip; the wait box and ARun are
            // still released, or the screen would stay busy.
            if (auto data = std::static_pointer_cast<THttpData>(message->Record))
                pBalance->OnGetMsgPointAndCost(*data, kUnit);
            CloseIngBox();
            ARun = false;
            return true;
        case UM_CHILD_REMOVE:
            OnChildComponentRemove();
            return true;
        default:
            break;
        }
    }
    return TMsgScreen::event(event);
}
