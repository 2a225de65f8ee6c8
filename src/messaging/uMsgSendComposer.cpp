// The message send screen's composer: the kind, the text and its templates, the pictures of a
// multimedia message, the sender number and the reservation.
#include "uMsgSend.h"

#include "uCallbackNoData.h"
#include "uImageAttachDiv.h"
#include "uMsgEditor.h"
#include "uMsgSettingData.h"
#include "uMsgTileBox.h"
#include "uMyMsgViewFrame.h"
#include "uSpecialCharacter.h"

#include "foundation/uClock.h"
#include "foundation/uErrorCode.h"
#include "foundation/uFunctionPhone.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uTolviaError.h"
#include "routines/uFunctionMessage.h"
#include "uikit/uCalendar03.h"
#include "uikit/uCellKeyboard.h"
#include "uikit/uImeMode.h"
#include "uikit/uKeyboard.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QApplication>
#include <QBuffer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStandardPaths>

namespace {

const QString kUnit = QStringLiteral("TfMsgSend");

} // namespace

// Leaving for SMS or LMS throws the attached pictures away. The array and AMMSImageCount are reset
// together because AttachImageFile uses the count as the index of the next free slot. Pressing the
// MMS button only lays the composer out again.
void TfMsgSend::btnSmsChange(TVoButton *sender)
{
    if (sender == btnSms || sender == btnLms) {
        AMMSImage = {};
        AMMSImageCount = 0;
        hideImages();
    }
    realignComposer();
}

// Touches the display alone: the bytes in AMMSImage stay, so a caller that drops the pictures has
// to clear the array and the count itself.
void TfMsgSend::hideImages()
{
    imgImageView->clear();
    pImageView->hide();
    for (TVoShapePanel *pager : pPhoto)
        pager->hide();
}

// Starts a new message as an SMS without pictures, subject, text or reservation. The sender number
// and the recipients are left as they are.
void TfMsgSend::MessageClear()
{
    btnSms->SetDown(true);
    AMMSImage = {};
    AMMSImageCount = 0;
    hideImages();
    edSubject->clear();
    edMessage->SetText(QString());
    btnReservedChoice->SetDown(false);
    edReserved->clear();
    edMessage->SetHintShown(true);
    realignComposer();
}

// If the lookup throws, the number already shown stays in the field and the error is reported.
void TfMsgSend::SelectMsgSetting()
{
    try {
        edCallbackNo->setText(FormatPhoneNo(SelectCallbackNo()));
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SelectMsgSetting"), 0, e);
    }
}

// Only adds tiles, as children of the scroll box's content, and never removes old ones.
// ScrollboxClear has to run first when the list is to be replaced. Realign comes once at the end,
// when the tiles exist.
void TfMsgSend::SelectMsgTemplate()
{
    try {
        for (const TMsgTemplateTile &row : SelectMsgTemplateTiles()) {
            auto *tile = new TfrmMyMsgViewFrame(ScrollBox1->Content());
            tile->FieldsClear();
            tile->FormRealign();
            tile->SetTemplate(row.Key, row.Kind, row.Subject, row.Message);
            tile->SetMsgDiv(row.MsgDiv);
            tile->SetAutoSend(row.AutoSend ? 1 : 0);
            tile->SetReservedDiv(row.ReservedDiv);
            tile->SetParentHandle(this);
            tile->show();
        }
        ScrollBox1->Realign();
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SelectMsgTemplate"), 0, e);
    }
}

// Tiles() hands back its own list, so deleting the widgets does not disturb the loop over it. A
// failure here is only logged, with no message to the clerk.
void TfMsgSend::ScrollboxClear()
{
    try {
        qDeleteAll(Tiles());
        ScrollBox1->Realign();
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("ScrollboxClear"));
    }
}

// Finds the tile by its "key" property; an unknown key leaves the composer untouched. The kind is
// set before the text because the byte limit depends on the kind.
void TfMsgSend::OnTemplateChosen(qint64 key)
{
    TfrmMyMsgViewFrame *chosen = nullptr;
    for (TfrmMyMsgViewFrame *tile : Tiles())
        if (tile->property("key").toLongLong() == key)
            chosen = tile;
    if (!chosen)
        return;
    m_composer.SetKind(MsgKindOf(chosen->GetMsgDiv()));
    edMessage->SetText(chosen->Message());
    // Other kinds of template leave a subject already typed in place.
    if (chosen->Kind() == 0)
        edSubject->setText(chosen->Title());
    edMessage->SetHintShown(true);
    RenumberSendList();
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
}

void TfMsgSend::btnSpecialCharClick()
{
    spReplaceDiv->hide();
    // The object is not assigned here: the constructor has to set fSpecialCharacter itself, as the
    // next statement uses it.
    if (!fSpecialCharacter)
        new TfSpecialCharacter;
    fSpecialCharacter->SetEventHandler(edMessage);
    edMessage->setFocus();
    fSpecialCharacter->exec();
    edMessage->SetHintShown(true);
}

void TfMsgSend::edMessageDblClick()
{
    // The screen may be closed, and freed, while the keyboard is open: then nothing of it is
    // touched.
    const QPointer<TfMsgSend> self(this);
    const std::optional<QString> typed = AskOnKeyboard(this, edMessage->Text(), ImeMode(edMessage));
    if (!self)
        return;
    // Without a value the old text stays, while an empty value does replace it. The length check
    // follows because the new text was typed outside the editor.
    if (typed) {
        edMessage->SetText(*typed);
        edMessage->MessageLengthCheck();
    }
    edMessage->SetHintShown(true);
}

// The kind and the number of pictures are checked before any dialog opens, so the clerk does not
// choose a file that cannot be attached.
void TfMsgSend::btnAttachImageClick()
{
    if (ARun)
        return;
    if (!btnMms->Down()) {
        ShowMessage(QStringLiteral("이미지 첨부는 MMS 형식에서만 가능합니다.\nMMS 발송을 선택하신 후 첨부하시기 바랍니다."), 1);
        return;
    }
    if (AMMSImageCount >= 3) {
        ShowMessage(QStringLiteral("MMS 이미지 첨부는 총 3장까지만 가능합니다."), 1);
        return;
    }
    auto *choice = new TfImageAttachDiv;
    int chosen = 0;
    // The choice is read while the dialog is being accepted, so nothing touches the dialog object
    // once exec has returned. The captured local stays valid because exec blocks until then.
    connect(choice, &QDialog::accepted, this, [&chosen, choice] { chosen = choice->GetChoice(); });
    if (choice->exec() != mrOk)
        return;
    if (chosen == 1) {
        // The garment photo dialog of the counter is what takes pictures; this screen has no camera of its own.
        ShowMessage(QStringLiteral("이 PC에서는 직접촬영을 사용할 수 없습니다.\nPC 파일 선택으로 이미지를 첨부해 주시기 바랍니다."), 1);
        return;
    }
    QFileDialog dialog(this, QStringLiteral("이미지 선택"), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                       QStringLiteral("Image (*.jpg *.jpeg *.png *.bmp *.gif)"));
    dialog.setObjectName(QStringLiteral("OpenPictureDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    AttachImageFile(dialog.selectedFiles().first());
}

// The limit is checked again here because callers can come in without the attach button. The kind
// is not checked; that is left to btnAttachImageClick.
bool TfMsgSend::AttachImageFile(const QString &fileName)
{
    if (AMMSImageCount >= 3)
        return false;
    QBuffer stream;
    if (!ImageFileToJpegStream(fileName, stream) || stream.data().isEmpty()) {
        ShowMessage(QStringLiteral("이미지 파일 가져오기가 실패 했습니다.\n선택하신 파일이 없거나 이미지 형식이 아닐경우 발생 가능합니다."), 1);
        return false;
    }
    // Pictures fill the slots from 0 without gaps, so the count is also the next free index: with
    // two attached, the third goes to slot 2.
    const int slot = AMMSImageCount;
    AMMSImage[size_t(slot)] = stream.data();
    ++AMMSImageCount;
    ShowMmsImage(slot);
    return true;
}

void TfMsgSend::ShowMmsImage(int slot)
{
    if (slot < 0 || slot > 2 || AMMSImage[size_t(slot)].isEmpty())
        return;
    // DeleteMmsImage reads this property to learn which picture is on view, so it must be set
    // whenever another one is shown.
    imgImageView->setProperty("slot", slot);
    ShowPhotoPager(slot);
    pImageView->show();
    realignComposer();
}

void TfMsgSend::ShowPhotoPager(int slot)
{
    for (size_t i = 0; i < 3; ++i)
        pPhoto[i]->setVisible(int(i) == slot);
}

// Removes the picture on view and moves the later ones down, so that the slots stay without gaps.
// With A, B and C attached and A shown, B moves to slot 0, C to slot 1, and the count becomes 2.
void TfMsgSend::DeleteMmsImage()
{
    try {
        const int shown = imgImageView->property("slot").toInt();
        int count = 0;
        if (shown == 0) {
            AMMSImage[0].clear();
            for (size_t from = 1; from < 3; ++from)
                if (!AMMSImage[from].isEmpty()) {
                    AMMSImage[from - 1] = AMMSImage[from];
                    AMMSImage[from].clear();
                    ++count;
                }
        } else if (shown == 1) {
            // Slot 1 can only be on view when slot 0 is filled, so one picture is certain to
            // remain; a third one moving down makes it two.
            count = 1;
            AMMSImage[1].clear();
            if (!AMMSImage[2].isEmpty()) {
                AMMSImage[1] = AMMSImage[2];
                AMMSImage[2].clear();
                count = 2;
            }
        } else {
            AMMSImage[2].clear();
            count = 2;
        }
        AMMSImageCount = count;
        // Stays on the same slot if a picture moved into it, else steps back to the last one:
        // deleting slot 2 of three gives min(1, 2) and shows slot 1.
        if (count > 0)
            ShowMmsImage(std::min(count - 1, shown));
        else {
            hideImages();
            realignComposer();
        }
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("DeleteMmsImage"), 0, e);
    }
}

// Switching off only disables the fields; a time already set stays in edReserved.
void TfMsgSend::btnReservedChoiceChange()
{
    const bool on = btnReservedChoice->Down();
    edReserved->setEnabled(on);
    btnReserved->setEnabled(on);
}

void TfMsgSend::epReservedEditButtonClick()
{
    if (!edReserved->isEnabled())
        return;
    auto *calendar = new TfCalendar03;
    // The calendar opens on the time already set, or on the present one when the field is blank.
    const QString shown = edReserved->text().trimmed().isEmpty() ? ClockNow().toString(QStringLiteral("yyyy-MM-dd hh:mm"))
                                                                 : edReserved->text();
    calendar->SetData(shown, QString(), false);
    QString chosen;
    connect(calendar, &QDialog::accepted, this, [&chosen, calendar] { chosen = calendar->GetDate(); });
    // The first 16 characters are exactly "yyyy-MM-dd hh:mm", which drops seconds and anything
    // after them.
    if (calendar->exec() == mrOk)
        edReserved->setText(chosen.left(16));
}
