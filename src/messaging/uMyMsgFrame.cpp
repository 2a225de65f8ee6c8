/*
 * Edits one message template: SetTile spreads a template over the controls and Tile gathers it
 * again, while m_kind and m_new carry what no control holds. Kind 0 can be deleted and has a
 * subject of its own; the other kinds show a fixed title and the sending switches instead.
 * Deleting only hides the widget, so the tile can still be read for the save. The composer creates
 * the kind buttons and the text controls, and the public pointers to them are second names for the
 * same widgets. Positions come from FormRealign alone, which the constructor does not call.
 */
#include "uMyMsgFrame.h"

#include "uMsgEditor.h"
#include "uMsgLook.h"

#include "foundation/uParams.h"
#include "foundation/uShellMessages.h"
#include "foundation/uWindowMessage.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QComboBox>
#include <QLineEdit>

TfrmMyMsgFrame::TfrmMyMsgFrame(QWidget *owner) : QWidget(owner)
{
    pBorder = MsgLook::TilePanel(this);
    m_composer.AddKindButtons(pBorder, [this](TVoButton *pressed) { btnMsgTypeChange(pressed); });
    // These pointers can be taken only after AddKindButtons has run, as those further down can
    // only after AddEditor.
    btnSms = m_composer.KindButtons[mkSms];
    btnLms = m_composer.KindButtons[mkLms];
    btnMms = m_composer.KindButtons[mkMms];
    spSendDiv = new TVoShapePanel(pBorder);
    spSendDiv->setObjectName(QStringLiteral("spSendDiv"));
    spSendDiv->SetBorderType(btNone);
    btnAutoSend = MsgLook::ChoiceButton(spSendDiv, QStringLiteral("btnAutoSend"), QStringLiteral("자동전송"), 5, true);
    btnPhoto = MsgLook::ChoiceButton(spSendDiv, QStringLiteral("btnPhoto"), QStringLiteral("사진첨부"), 6, true);
    btnPhoto->setAttribute(Qt::WA_TransparentForMouseEvents); // shows the kind, is not a switch
    cbReserved = new QComboBox(pBorder);
    cbReserved->setObjectName(QStringLiteral("cbReserved"));
    cbReserved->addItems(kReservedDivNames);
    // The activated signal comes from a pick by the user, not from setCurrentIndex, so loading a
    // tile leaves the focus alone. Dropping it after a pick keeps later keystrokes from changing
    // the delay.
    connect(cbReserved, qOverload<int>(&QComboBox::activated), this, [this] { cbReserved->clearFocus(); });
    pMessage = new TVoShapePanel(pBorder);
    pMessage->setObjectName(QStringLiteral("pMessage"));
    pMessage->SetColor(0xFFFFFF);
    pMessage->SetBorderColor(MsgLook::kBorderColor);
    m_composer.AddEditor(pMessage, pBorder, TMsgComposer::TCounter::CountAndUnit);
    edSubject = m_composer.Subject;
    edMessage = m_composer.Message;
    btnReplace = m_composer.Replace;
    lblLength = m_composer.Length;
    lblByte = m_composer.Unit;
    spReplaceDiv = m_composer.Menu;
    spDelete = new TVoShapePanel(pBorder);
    spDelete->setObjectName(QStringLiteral("spDelete"));
    spDelete->SetBorderType(btNone);
    btnDelete = MsgLook::Button(spDelete, QStringLiteral("btnDelete"), QStringLiteral("삭제"), MsgLook::kSendColor);
    btnDelete->OnClick = [this](TVoButton *) { btnDeleteClick(); };
    FieldsClear();
}

// Resets the values but not the key, the parent form, or the visibility and read-only state that
// SetTile chose for the kind.
void TfrmMyMsgFrame::FieldsClear()
{
    btnSms->SetDown(true);
    btnPhoto->SetDown(false);
    btnAutoSend->SetDown(false);
    cbReserved->setCurrentIndex(0);
    edSubject->clear();
    edMessage->SetText(QString());
    m_kind = 0;
    m_new = false;
}

qint64 TfrmMyMsgFrame::Key() const
{
    return property("key").toLongLong();
}

// The property is what the tile box sorts by, so a new key shows in the order only after its next
// Realign. Key 42 gives the object name frmMyMsgFrame00000042.
void TfrmMyMsgFrame::SetKey(qint64 key)
{
    setProperty("key", key);
    setObjectName(QStringLiteral("frmMyMsgFrame%1").arg(key, 8, 10, QLatin1Char('0')));
}

void TfrmMyMsgFrame::SetTile(const TMsgTemplateTile &tile)
{
    SetKey(tile.Key);
    m_composer.SetKind(MsgKindOf(tile.MsgDiv));
    m_kind = tile.Kind;
    m_new = tile.New;
    edMessage->SetText(tile.Message);
    const bool general = tile.Kind == 0;
    spDelete->setVisible(general);
    spSendDiv->setVisible(!general);
    edSubject->setReadOnly(!general);
    // The limit has to be set before the text: QLineEdit cuts text to the limit in force, so a
    // fixed title loaded after a general tile would otherwise be cut to 10 characters.
    edSubject->setMaxLength(general ? 10 : 32767); // the subject a clerk types; a kind's title shows whole
    edSubject->setText(general ? tile.Subject : gTemplateDivNames[size_t(std::clamp(tile.Kind, 0, 8))]);
    btnAutoSend->SetDown(tile.AutoSend);
    // A delay outside the list takes the nearest entry: 7 shows entry 4, and Tile then returns 4.
    cbReserved->setCurrentIndex(std::clamp(tile.ReservedDiv, 0, int(kReservedDivNames.size()) - 1));
}

TMsgTemplateTile TfrmMyMsgFrame::Tile() const
{
    TMsgTemplateTile tile;
    tile.Key = Key();
    tile.New = m_new;
    // isHidden() tells whether this tile itself was hidden, so a tile scrolled out of sight does
    // not count as deleted.
    tile.Hidden = isHidden();
    tile.Kind = m_kind;
    tile.MsgDiv = MsgKindName(m_composer.Kind());
    tile.ReservedDiv = cbReserved->currentIndex();
    // For a fixed kind the box holds the title from the name table, which must not reach the
    // stored subject.
    tile.Subject = m_kind == 0 ? edSubject->text() : QString();
    tile.Message = edMessage->toPlainText();
    tile.AutoSend = btnAutoSend->Down();
    return tile;
}

void TfrmMyMsgFrame::btnMsgTypeChange(TVoButton *sender)
{
    btnPhoto->SetDown(sender == btnMms);
}

void TfrmMyMsgFrame::btnDeleteClick()
{
    // The widget stays alive so that Tile can report it as hidden. Without a living parent form,
    // hiding is all that happens.
    hide();
    if (AParentForm)
        PostWindowMessage(AParentForm, UM_CHILD_REMOVE, qintptr(Key()));
}

// Both the switch row and the delete row keep their space when hidden, so the parts of all kinds
// line up. Unscaled, the rows start at 6, 38 and 70, the message panel runs from 102 to 252 and
// the delete row starts at 256.
void TfrmMyMsgFrame::FormRealign()
{
    const QSize size(ScaleWidth(220), ScaleHeight(290));
    resize(size);
    pBorder->setGeometry(0, 0, size.width(), size.height());
    const int pad = 6;
    const int width = size.width() - 2 * pad;
    const int rowHeight = ScaleHeight(28);
    const int typeWidth = (width - 4) / 3;
    int x = pad;
    for (TVoButton *type : {btnSms, btnLms, btnMms}) {
        type->setFont(TextFont(MsgLook::SmallPoints()));
        type->setGeometry(x, pad, typeWidth, rowHeight);
        x += typeWidth + 2;
    }
    int y = pad + rowHeight + 4;
    spSendDiv->setGeometry(pad, y, width, rowHeight);
    btnAutoSend->setGeometry(0, 0, (width - 4) / 2, rowHeight);
    btnPhoto->setGeometry((width - 4) / 2 + 4, 0, width - (width - 4) / 2 - 4, rowHeight);
    for (TVoButton *toggle : {btnAutoSend, btnPhoto})
        toggle->setFont(TextFont(MsgLook::SmallPoints()));
    y += rowHeight + 4;
    cbReserved->setFont(TextFont(MsgLook::SmallPoints()));
    cbReserved->setGeometry(pad, y, width, rowHeight);
    y += rowHeight + 4;
    const int deleteHeight = rowHeight;
    const int messageHeight = size.height() - y - pad - deleteHeight - 4;
    pMessage->setGeometry(pad, y, width, messageHeight);
    edSubject->setFont(TextFont(MsgLook::SmallPoints()));
    edSubject->setGeometry(1, 1, width - 2, rowHeight);
    const int stripHeight = ScaleHeight(26);
    edMessage->setFont(TextFont(MsgLook::SmallPoints()));
    edMessage->setGeometry(1, rowHeight + 2, width - 2, messageHeight - rowHeight - stripHeight - 3);
    btnReplace->setFont(TextFont(MsgLook::SmallPoints()));
    btnReplace->setGeometry(3, messageHeight - stripHeight + 1, ScaleWidth(62), stripHeight - 4);
    const int byteWidth = ScaleWidth(34);
    lblByte->setFont(TextFont(MsgLook::SmallPoints()));
    lblByte->setGeometry(width - byteWidth - 3, messageHeight - stripHeight + 1, byteWidth, stripHeight - 4);
    lblLength->setFont(TextFont(MsgLook::SmallPoints()));
    // QRect's right() is the last pixel inside, hence the 2 for a gap of one. Unscaled, the button
    // ends at 64, the length starts at 66 and is 105 wide, meeting the unit at 171.
    lblLength->setGeometry(btnReplace->geometry().right() + 2, messageHeight - stripHeight + 1,
                           lblByte->x() - btnReplace->geometry().right() - 2, stripHeight - 4);
    spDelete->setGeometry(pad, size.height() - pad - deleteHeight, width, deleteHeight);
    btnDelete->setGeometry(0, 0, width, deleteHeight);
    m_composer.PlaceMenu();
}
