/*
 * Shows the users in a grid and lets an administrator rename, add and delete them and change their
 * passwords and tags. Names are edited in place and saved together by btnSaveClick, while delete,
 * password and tag act at once from a click on their cell. Hidden columns carry the tag colour,
 * the right and the name as loaded, which the drawing, HitArea and the save rely on. SelectUser
 * fills the grid in FirstShow and again after a delete, an add or a tag change. The add and
 * password dialogs are made on first use and kept in globals for the next one.
 */
#include "uUserSetting.h"

#include "foundation/uShellMessages.h"
#include "uSettingsData.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenLook.h"

#include "foundation/uErrorCode.h"
#include "foundation/uTagNumber.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "uikit/uColorConverter.h"
#include "uikit/uFormStyle.h"
#include "uikit/uImeMode.h"
#include "uikit/uCellKeyboard.h"
#include "foundation/uLog.h"
#include "foundation/uTolviaError.h"
#include "orders/reception/uTagSetting.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uCss.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>
#include <QTableWidget>

TfUserSetting *fUserSetting = nullptr;
TfUserAdd *fUserAdd = nullptr;
TfPwdChange *fPwdChange = nullptr;

using namespace ScreenLook;

namespace {

const QString kUserSettingUnit = QStringLiteral("TfUserSetting");

// A function-local static is built on first use, so SetUserTagPrompt may be called as early as
// another file's static initialisation.
TUserTagPrompt &tagPrompt()
{
    static TUserTagPrompt prompt;
    return prompt;
}

// Reads the text as a TColor, whose low byte is red: "42B073" is the colour #73B042. An empty or
// unreadable text gives white.
TColor hexToColor(const QString &hex)
{
    bool ok = false;
    const TColor color = hex.toUInt(&ok, 16);
    return ok && !hex.isEmpty() ? color : clWhite;
}

void paintSquare(QPainter &painter, const QRect &square, TColor color)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(square), 2, 2);
    painter.fillPath(path, ToQColor(color));
    painter.setPen(ToQColor(AdjustLuminance(ColorToRGBValue(color), 95)));
    painter.drawPath(path);
}

// The drawn controls of the list: the delete cross, the "변경" button and the tag square.
class UserGridDelegate : public QStyledItemDelegate
{
public:
    UserGridDelegate(TfUserSetting *owner) : QStyledItemDelegate(owner), m_owner(owner) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int column = index.column();
        if (column != TfUserSetting::colDelete && column != TfUserSetting::colPwd && column != TfUserSetting::colTag) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The view uses one painter for many cells, so pen, font and antialiasing are put back at
        // the end.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillRect(option.rect, Qt::white);
        // The right is read from a hidden column of the same row; hiding a column leaves its data
        // in the model.
        const int auth = index.sibling(index.row(), TfUserSetting::colAuth).data().toInt();
        // Matches HitArea, which gives no area for the delete cell of a user whose right is 1: no
        // cross, no hand, no click.
        if (column == TfUserSetting::colDelete && auth != 1) {
            painter->setFont(IconFont(FontPoints()));
            painter->setPen(QColor(0xFF, 0x3B, 0x30));
            painter->drawText(option.rect, Qt::AlignCenter, QString(QChar(kGlyphClose)));
        } else if (column == TfUserSetting::colPwd) {
            // Asking HitArea for the rectangle keeps the drawn button and the clickable one the
            // same.
            const QRect button = m_owner->HitArea(index.row(), column);
            paintSquare(*painter, button, 0x42B073); // #73B042
            painter->setPen(Qt::white);
            painter->setFont(TextFont(FontPoints()));
            painter->drawText(button, Qt::AlignCenter, QStringLiteral("변경"));
        } else if (column == TfUserSetting::colTag) {
            // For a cell 40 high the square has a side of 30, from 5 to 35, and the text starts at
            // 42.
            const int side = option.rect.height() - 10;
            const QRect square(option.rect.left() + 5, option.rect.top() + 5, side, side);
            paintSquare(*painter, square, hexToColor(index.sibling(index.row(), TfUserSetting::colTagColor).data().toString()));
            painter->setPen(Qt::black);
            painter->setFont(TextFont(FontPoints()));
            painter->drawText(option.rect.adjusted(side + 12, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                              index.data().toString());
        }
        painter->restore();
    }

    // Reached for the name column, the one that SelectUser makes editable. Besides the Hangul
    // input mode the editor gets this delegate as event filter, which the double click below
    // relies on; the const_cast is needed because createEditor is const.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            SetImeMode(line, imSHanguel);
            line->installEventFilter(const_cast<UserGridDelegate *>(this));
        }
        return editor;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A double click in the name editor opens the on-screen keyboard on its text; the answer
        // goes into the grid by the cell's index, as the editor is closed meanwhile.
        if (event->type() == QEvent::MouseButtonDblClick && qobject_cast<QLineEdit *>(watched)) {
            // Qt does not let exceptions pass through its event handling, so they end here in the
            // log.
            try {
                QTableWidget *grid = m_owner->grdUser;
                const QModelIndex cell = grid->currentIndex();
                if (!m_owner->Running() && cell.isValid() && cell.column() == TfUserSetting::colName)
                    EditCellOnKeyboard(grid, cell, imSHanguel);
            } catch (const std::exception &e) {
                WriteLog(exceptionMessage(e), kUserSettingUnit, QStringLiteral("CellDblClick"));
            }
            return true;
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    TfUserSetting *m_owner;
};

QLineEdit *dialogField(QWidget *parent, const QString &name, bool masked, TImeMode mode)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setFont(TextFont(FontPoints()));
    if (masked)
        edit->setEchoMode(QLineEdit::Password);
    SetImeMode(edit, mode);
    return edit;
}

// Lays caption panels with their fields and keyboard buttons out row by row; a keyboard opens on its
// field's text, or empty where `preset` is false.
int layoutFields(QWidget *client, const QList<QPair<QString, QWidget *>> &fields, QList<TVoButton *> *keyboards,
                 bool preset = true)
{
    // At a scale of 1 each row takes 39 + 5 = 44 pixels, so five fields return 20 + 5 * 44 + 15 =
    // 255 as the height the client area needs, and two return 123.
    const int rowHeight = ScaleHeight(39);
    const int captionWidth = ScaleWidth(130);
    const int fieldWidth = ScaleWidth(240);
    int top = 20;
    for (const auto &[caption, field] : fields) {
        CaptionPanel(client, caption, captionWidth, rowHeight)->move(20, top);
        field->setGeometry(20 + captionWidth + 5, top, fieldWidth, rowHeight);
        // With a null keyboards the buttons are left out, and a field that is no QLineEdit, such
        // as the tag panel, gets none.
        if (keyboards && qobject_cast<QLineEdit *>(field)) {
            auto *button = ActionButton(client, field->objectName() + QStringLiteral("Keyboard"), QString(QChar(kGlyphKeyboard)),
                                        kCloseColor);
            button->setFont(IconFont(FontPoints() + 4));
            button->setGeometry(field->geometry().right() + 5, top, rowHeight, rowHeight);
            auto *edit = static_cast<QLineEdit *>(field);
            // Captured by value, as the loop variables are gone when the button is clicked. Input
            // mode and echo mode are read at the click, so the keyboard follows the field's state
            // at that moment.
            button->OnClick = [edit, preset](TVoButton *) {
                EditFieldOnKeyboard(edit, ImeMode(edit), edit->echoMode() == QLineEdit::Password,
                                    preset ? std::nullopt : std::optional<QString>(QString()));
            };
            keyboards->append(button);
        }
        top += rowHeight + 5;
    }
    return top + 15;
}

} // namespace

// Replaces the tag dialog for later PromptUserTag calls; an empty prompt brings ShowTagSetting
// back.
void SetUserTagPrompt(TUserTagPrompt prompt)
{
    tagPrompt() = std::move(prompt);
}

// Both strings go in as the current tag. ShowTagSetting changes them only when it ends with mrOk;
// otherwise they stay as passed in. A prompt that was set takes over entirely, and its answer is
// returned as it is.
bool PromptUserTag(QString &tagNo, QString &tagColor)
{
    if (tagPrompt())
        return tagPrompt()(tagNo, tagColor);
    TTagValues values;
    values.TagNo = tagNo;
    values.TagColor = tagColor.isEmpty() ? QStringLiteral("FFFFFF") : tagColor;
    values.ShowNotUseButton = false;
    if (ShowTagSetting(values) != mrOk)
        return false;
    tagNo = values.TagNo;
    tagColor = values.TagColor;
    return true;
}

// ---------------------------------------------------------------- the list

TfUserSetting::TfUserSetting() : TListSettingDialog(QStringLiteral("fUserSetting"), QStringLiteral("담당자 설정"))
{
    fUserSetting = this;
    pTitle->SetCaption(QStringLiteral("담당자 설정"));
    // The captions stand in column order. The last three are empty because their columns are
    // hidden below.
    grdUser = MakeListGrid(QStringLiteral("grdUser"),
                           {QStringLiteral("삭제"), QStringLiteral("담당자명"), QStringLiteral("아이디"), QStringLiteral("비밀번호"),
                            QStringLiteral("택정보"), QString(), QString(), QString()},
                           new UserGridDelegate(this));
    for (int hidden : {colTagColor, colAuth, colLoadedName})
        grdUser->setColumnHidden(hidden, true);
    grdUser->setSelectionMode(QAbstractItemView::SingleSelection);
    grdUser->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                             | QAbstractItemView::EditKeyPressed);
    MakeListButtons(QStringLiteral("담당자 추가"), [this] { btnAddClick(); }, [this] { btnSaveClick(); });
    FormRealign();
}

TfUserSetting::~TfUserSetting()
{
    if (fUserSetting == this)
        fUserSetting = nullptr;
}

void TfUserSetting::FormRealign()
{
    LayoutList(grdUser, ScaleWidth(640), ScaleHeight(400), {60, 160, 140, 100, 140}, colName);
}

// Gives the clickable part of a cell in viewport coordinates, for the drawing and the mouse alike.
// An empty rectangle contains no point, so a cell without an action never matches.
QRect TfUserSetting::HitArea(int row, int column) const
{
    // rowAt and columnAt give -1 beyond the cells. The row is caught here, before item() is
    // dereferenced; a column of -1 ends in the default case.
    if (row < 0 || row >= grdUser->rowCount())
        return {};
    const QRect cell = grdUser->visualRect(grdUser->model()->index(row, column));
    switch (column) {
    case colDelete:
        // The whole cell, the cross alone being smaller than a finger; none on an administrator.
        if (grdUser->item(row, colAuth)->data(Qt::DisplayRole).toInt() == 1)
            return {};
        return cell;
    case colPwd:
        // A cell of 100 by 40 gives a button of 80 by 30.
        return cell.adjusted(10, 5, -10, -5);
    case colTag:
        return cell;
    default:
        return {};
    }
}

void TfUserSetting::FirstShow()
{
    grdUser->setRowCount(0);
    RunGuard running(ARun);
    ShowIngBox(QString());
    SelectUser();
    CloseIngBox();
}

// Reads the users and rebuilds the grid. The callers take ARun and show the waiting box around it.
// It reports load errors itself, so a caller's try block does not see them.
void TfUserSetting::SelectUser()
{
    QList<TUserRow> users;
    try {
        users = SelectUsers();
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUserSettingUnit, QStringLiteral("SelectUser"), 0, e);
        return;
    }
    // Reached only after the read succeeded: on an error the rows shown before stay as they are.
    grdUser->setRowCount(int(users.size()));
    for (int row = 0; row < users.size(); ++row) {
        const TUserRow &user = users[row];
        const auto set = [&](int column, const QVariant &value, bool editable) {
            // The delete and password cells get an item although they are empty, because a
            // QTableWidget cell without one counts as editable.
            auto *item = new QTableWidgetItem;
            item->setData(Qt::DisplayRole, value);
            item->setFlags(editable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                    : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            grdUser->setItem(row, column, item);
        };
        set(colDelete, QVariant(), false);
        set(colName, user.User_Name, true);
        set(colId, user.User_Id, false);
        set(colPwd, QVariant(), false);
        set(colTag, DisplayTagNo(user.Current_Tag_No, gSystemConfig.TagDiv), false);
        set(colTagColor, user.Tag_Color, false);
        set(colAuth, user.Auth_Code, false);
        set(colLoadedName, user.User_Name, false);
    }
}

// Sets the cursor while the mouse moves over the viewport and turns a left release inside a hit
// area into CellClick. Returning true keeps that release from the grid. Other events pass on to
// TVoDialog.
bool TfUserSetting::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grdUser->viewport()) {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            const QPoint pos = mouse->position().toPoint();
            const int row = grdUser->rowAt(pos.y());
            const int column = grdUser->columnAt(pos.x());
            const bool hand = HitArea(row, column).contains(pos);
            grdUser->viewport()->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
            if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton && hand && !ARun) {
                CellClick(row, column);
                return true;
            }
        }
    }
    return TVoDialog::eventFilter(watched, event);
}

// Carries out the action of a cell. The row is valid, as eventFilter calls this after HitArea has
// matched.
void TfUserSetting::CellClick(int row, int column)
{
    // Copied first, since SelectUser replaces the items later on.
    const QString userId = grdUser->item(row, colId)->text();
    if (column == colDelete) {
        if (ShowMsgBox(QStringLiteral("담당자를 삭제 하시겠습니까?\\n삭제 후 복구가 불가능 합니다.")) != mrOk)
            return;
        RunGuard running(ARun);
        ShowIngBox(QString());
        bool deleted = false;
        try {
            DeleteUser(userId);
            deleted = true;
        } catch (const std::exception &e) {
            ShowErrorCode(ErrorCode::Failed, kUserSettingUnit, QStringLiteral("DeleteUser"), 0, e);
        }
        if (deleted) {
            ShowCodeMessage(ErrorCode::Success, 0);
            ShowIngBox(QString());
            SelectUser();
        }
        CloseIngBox();
    } else if (column == colPwd) {
        if (!fPwdChange)
            fPwdChange = new TfPwdChange;
        // The dialog object is reused, so the id must be set before each exec, or the password
        // would go to the user chosen before.
        fPwdChange->User_Id = userId;
        fPwdChange->exec();
    } else if (column == colTag) {
        // The cell holds the display form, while PromptUserTag works on the bare number: "12-345"
        // goes in as "12345".
        QString tagNo = grdUser->item(row, colTag)->text().remove(u'-');
        QString color = grdUser->item(row, colTagColor)->text();
        if (!PromptUserTag(tagNo, color))
            return;
        RunGuard running(ARun);
        ShowIngBox(QString());
        try {
            SaveUserTagInfo(userId, tagNo, color);
            SelectUser();
        } catch (const std::exception &e) {
            ShowErrorCode(ErrorCode::Failed, kUserSettingUnit, QStringLiteral("SaveUserTagInfo"), 0, e);
        }
        CloseIngBox();
    }
}

// Posted after names were saved or a user was added. It goes to the target given to
// ShowUserSetting, or to the default one if there is none.
void TfUserSetting::postListChanged()
{
    PostWindowMessage(MessageTarget ? MessageTarget.data() : DefaultMessageTarget(this), UM_USER_LIST_CHANGED);
}

// Saves the changed names in one call. A blank new name stops the whole save, so either the full
// list goes to SaveUserNames or nothing does.
void TfUserSetting::btnSaveClick()
{
    if (ARun)
        return;
    RunGuard running(ARun);
    ShowIngBox(QString());
    btnSave->setFocus(); // a pending cell edit is posted
    if (QWidget *editor = grdUser->indexWidget(grdUser->currentIndex()))
        editor->clearFocus();
    // Read only after the editor has given up the focus; until then a name being typed is not yet
    // in its item.
    QList<QPair<QString, QString>> changes;
    bool valid = true;
    for (int row = 0; row < grdUser->rowCount() && valid; ++row) {
        const QVariant name = grdUser->item(row, colName)->data(Qt::DisplayRole);
        // The hidden copy from the last load tells which rows were touched. The comparison is
        // exact, so "A" against "A " counts as a change.
        if (name.toString() == grdUser->item(row, colLoadedName)->text())
            continue;
        if (name.isNull() || name.toString().trimmed().isEmpty()) {
            CloseIngBox();
            ShowMessage(QStringLiteral("담당자명 입력 오류입니다.\\n담당자명을 입력해 주시기 바랍니다."), 1);
            grdUser->setCurrentCell(row, colName);
            grdUser->setFocus();
            valid = false;
        } else {
            changes.append({grdUser->item(row, colId)->text(), name.toString()});
        }
    }
    if (valid) {
        try {
            SaveUserNames(changes);
            ShowCodeMessage(ErrorCode::Success, 0);
            postListChanged();
        } catch (const std::exception &e) {
            ShowErrorCode(ErrorCode::Failed, kUserSettingUnit, QStringLiteral("SaveUserName"), 0, e);
        }
    }
    CloseIngBox();
}

// ARun is not held while the add dialog is open, as that dialog has a guard of its own; it is
// taken for the reload that follows an mrOk.
void TfUserSetting::btnAddClick()
{
    if (ARun)
        return;
    if (!fUserAdd)
        fUserAdd = new TfUserAdd;
    if (fUserAdd->exec() != mrOk)
        return;
    RunGuard running(ARun);
    ShowIngBox(QString());
    SelectUser();
    postListChanged();
    CloseIngBox();
}

// ---------------------------------------------------------------- the add dialog

TfUserAdd::TfUserAdd() : TVoDialog(QStringLiteral("fUserAdd"), QStringLiteral("담당자 신규 등록"))
{
    fUserAdd = this;
    pTitle->SetCaption(QStringLiteral("담당자 신규 등록"));
    StyleTitleBand(pTitle, btnSysClose, kDialogTitleColor, ScaleHeight(35));
    edUserName = dialogField(pClient, QStringLiteral("edUserName"), false, imSHanguel);
    edUserId = dialogField(pClient, QStringLiteral("edUserId"), false, imSAlpha);
    edUserPwd = dialogField(pClient, QStringLiteral("edUserPwd"), true, imSAlpha);
    edUserPwdConfirm = dialogField(pClient, QStringLiteral("edUserPwdConfirm"), true, imSAlpha);
    auto *tagField = new TVoShapePanel(pClient);
    tagField->setObjectName(QStringLiteral("pTagInfo"));
    tagField->SetColor(clWhite);
    tagField->SetBorderColor(kBorderColor);
    spTagColor = new TVoShapePanel(tagField);
    spTagColor->setObjectName(QStringLiteral("spTagColor"));
    spTagColor->SetRadius(2);
    spTagColor->SetBorderType(btRgn);
    spTagNo = new TVoShapePanel(tagField);
    spTagNo->setObjectName(QStringLiteral("spTagNo"));
    spTagNo->SetColor(clWhite);
    spTagNo->SetBorderType(btNone);
    spTagNo->SetAlignment(taLeftJustify);
    spTagNo->setFont(TextFont(FontPoints()));
    // A click lands on whichever of the three is under the pointer, so each one carries the filter
    // and the hand.
    for (QWidget *clickable : {static_cast<QWidget *>(tagField), static_cast<QWidget *>(spTagColor), static_cast<QWidget *>(spTagNo)}) {
        clickable->installEventFilter(this);
        clickable->setCursor(Qt::PointingHandCursor);
    }
    QList<TVoButton *> keyboards;
    const int height = layoutFields(pClient,
                                    {{QStringLiteral("담당자명"), edUserName},
                                     {QStringLiteral("아이디"), edUserId},
                                     {QStringLiteral("비밀번호"), edUserPwd},
                                     {QStringLiteral("비밀번호 확인"), edUserPwdConfirm},
                                     {QStringLiteral("택 정보"), tagField}},
                                    &keyboards);
    // layoutFields has just given the panel its size, so its two parts can be placed only now.
    const int side = tagField->height() - 10;
    spTagColor->setGeometry(5, 5, side, side);
    spTagNo->setGeometry(side + 12, 0, tagField->width() - side - 14, tagField->height());
    btnSave = ActionButton(pBottom, QStringLiteral("btnSave"), QStringLiteral("저장"), kSaveColor);
    btnClose = ActionButton(pBottom, QStringLiteral("btnClose"), QStringLiteral("닫기"), kCloseColor);
    btnSave->OnClick = [this](TVoButton *) { btnSaveClick(); };
    btnClose->OnClick = [this](TVoButton *) { CloseWith(mrCancel); };
    pBottom->setFixedHeight(BottomBarHeight());
    // The width is the field's right edge, 5 pixels of gap, the keyboard button of ScaleHeight(39)
    // and 25 pixels of margin. That 39 must stay the row height layoutFields uses.
    setFixedSize(edUserName->geometry().right() + ScaleHeight(39) + 30, pTitle->height() + height + pBottom->height());
    LayoutFrame(pTitle->height(), pBottom->height());
    btnSysClose->setGeometry(pTitle->width() - pTitle->height(), 0, pTitle->height(), pTitle->height());
    PlaceBottomButtons(this, {btnSave, btnClose});
}

TfUserAdd::~TfUserAdd()
{
    if (fUserAdd == this)
        fUserAdd = nullptr;
}

// Keeps the text as given, for InsertUser and the next tag prompt, and colours the square from it.
// A text that hexToColor cannot read shows as white but is kept unchanged.
void TfUserAdd::setTagColor(const QString &hex)
{
    m_tagColor = hex;
    const TColor color = hexToColor(hex);
    spTagColor->SetColor(color);
    spTagColor->SetBorderColor(AdjustLuminance(ColorToRGBValue(color), 95));
}

// The dialog object is kept between uses, so the entries and the result of the last user have to
// go. A new user starts with a white tag and the first number of the shop's tag kind.
void TfUserAdd::FirstShow()
{
    setResult(mrCancel);
    for (QLineEdit *edit : {edUserName, edUserId, edUserPwd, edUserPwdConfirm})
        edit->clear();
    setTagColor(QStringLiteral("FFFFFF"));
    spTagNo->SetCaption(DisplayTagNo(FirstTagNo(gSystemConfig.TagDiv), gSystemConfig.TagDiv));
    edUserName->setFocus();
}

bool TfUserAdd::eventFilter(QObject *watched, QEvent *event)
{
    // The panel itself is no member, so it is recognised as the parent of the square.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
        && (watched == spTagColor || watched == spTagNo || watched == spTagColor->parent())) {
        chooseTag();
        return true;
    }
    return TVoDialog::eventFilter(watched, event);
}

// Works like the tag cell of the list but changes only the dialog; the tag is stored later, with
// InsertUser. A cancelled prompt leaves colour and number as they were.
void TfUserAdd::chooseTag()
{
    QString tagNo = spTagNo->Caption().remove(u'-');
    QString color = m_tagColor;
    if (!PromptUserTag(tagNo, color))
        return;
    setTagColor(color);
    spTagNo->SetCaption(DisplayTagNo(tagNo, gSystemConfig.TagDiv));
}

// Tests the fields from top to bottom and stops at the first that fails.
bool TfUserAdd::CheckInput()
{
    const auto refuse = [](const QString &text, QLineEdit *field) {
        ShowMessage(text, 1);
        field->setFocus();
        return false;
    };
    if (edUserName->text().trimmed().isEmpty())
        return refuse(QStringLiteral("담당자명 입력 오류입니다.\\n추가하실 담당자명을 입력하신 후 처리하시기 바랍니다."), edUserName);
    if (edUserId->text().trimmed().isEmpty())
        return refuse(QStringLiteral("아이디명 입력 오류입니다.\\n추가하실 아이디를 입력하신 후 처리하시기 바랍니다."), edUserId);
    if (edUserPwd->text().trimmed().isEmpty())
        return refuse(QStringLiteral("비밀번호 입력 오류입니다.\\n사용하실 비밀번호를 입력하신 후 처리하시기 바랍니다."), edUserPwd);
    if (edUserPwd->text().trimmed() != edUserPwdConfirm->text().trimmed())
        return refuse(QStringLiteral("입력하신 비밀번호가 일치하지 않습니다.\\n비밀번호를 동일하게 입력해 주시기 바랍니다."),
                      edUserPwdConfirm);
    return true;
}

// Runs the check and the insert and closes with mrOk on success, which is btnAddClick's signal to
// reload the list. In the other cases the dialog stays open with its entries.
void TfUserAdd::btnSaveClick()
{
    if (ARun)
        return;
    RunGuard running(ARun);
    ShowIngBox(QString());
    bool stored = false;
    if (CheckInput()) {
        // The caption carries the display form, so the dashes go before the number is normalised
        // for the shop's tag kind.
        const QString tagNo = NormalizeTagNo(spTagNo->Caption().remove(u'-'), gSystemConfig.TagDiv);
        try {
            // False means that the id is already registered, which is an answer and not an error;
            // failures arrive as exceptions.
            if (InsertUser(edUserId->text(), edUserName->text(), edUserPwd->text(), m_tagColor, tagNo)) {
                stored = true;
            } else {
                CloseIngBox();
                ShowMessage(QStringLiteral("이미 등록된 아이디 입니다.\\n새로운 아이디를 입력하신 후 처리하시기 바랍니다."), 1);
                edUserId->setFocus();
            }
        } catch (const std::exception &e) {
            ShowErrorCode(ErrorCode::Failed, QStringLiteral("TfUserAdd"), QStringLiteral("InsertUser"), 0, e);
        }
    }
    CloseIngBox();
    // Released ahead of the message and CloseWith, so the dialog is no longer marked as running
    // when it closes.
    running.Release();
    if (stored) {
        ShowCodeMessage(ErrorCode::Success, 0);
        CloseWith(mrOk);
    }
}

// ---------------------------------------------------------------- the password dialog

TfPwdChange::TfPwdChange() : TVoDialog(QStringLiteral("fPwdChange"), QStringLiteral("담당자 비밀번호 변경"))
{
    fPwdChange = this;
    pTitle->SetCaption(QStringLiteral("담당자 비밀번호 변경"));
    StyleTitleBand(pTitle, btnSysClose, kDialogTitleColor, ScaleHeight(35));
    edUserPwd = dialogField(pClient, QStringLiteral("edUserPwd"), true, imSHanguel);
    edUserPwdConfirm = dialogField(pClient, QStringLiteral("edUserPwdConfirm"), true, imSHanguel);
    QList<TVoButton *> keyboards;
    // The false at the end makes the keyboards open empty instead of on the masked text.
    const int height = layoutFields(pClient, {{QStringLiteral("비밀번호"), edUserPwd}, {QStringLiteral("비밀번호 확인"), edUserPwdConfirm}},
                                    &keyboards, false);
    btnSave = ActionButton(pBottom, QStringLiteral("btnSave"), QStringLiteral("저장"), kSaveColor);
    btnClose = ActionButton(pBottom, QStringLiteral("btnClose"), QStringLiteral("닫기"), kCloseColor);
    btnSave->OnClick = [this](TVoButton *) { btnSaveClick(); };
    btnClose->OnClick = [this](TVoButton *) { CloseWith(mrCancel); };
    pBottom->setFixedHeight(BottomBarHeight());
    setFixedSize(edUserPwd->geometry().right() + ScaleHeight(39) + 30, pTitle->height() + height + pBottom->height());
    LayoutFrame(pTitle->height(), pBottom->height());
    btnSysClose->setGeometry(pTitle->width() - pTitle->height(), 0, pTitle->height(), pTitle->height());
    PlaceBottomButtons(this, {btnSave, btnClose});
}

TfPwdChange::~TfPwdChange()
{
    if (fPwdChange == this)
        fPwdChange = nullptr;
}

// Without this the reused dialog would open with the password typed for the last user.
void TfPwdChange::FirstShow()
{
    setResult(mrCancel);
    edUserPwd->clear();
    edUserPwdConfirm->clear();
    edUserPwd->setFocus();
}

void TfPwdChange::btnSaveClick()
{
    if (ARun)
        return;
    RunGuard running(ARun);
    ShowIngBox(QString());
    bool saved = false;
    // Trimmed once, and the same value is tested, compared and saved: " ab " goes to
    // SaveUserPassword as "ab".
    const QString password = edUserPwd->text().trimmed();
    if (password.isEmpty() || password != edUserPwdConfirm->text().trimmed()) {
        CloseIngBox();
        // An empty password is tested on its own, since two empty fields would otherwise pass as a
        // match.
        ShowMessage(password.isEmpty() ? QStringLiteral("비밀번호 입력 오류입니다.\\n변경할 비밀번호를 입력해 주시기 바랍니다.")
                                       : QStringLiteral("입력하신 비밀번호가 일치하지 않습니다.\\n비밀번호를 동일하게 입력해 주시기 바랍니다."),
                    1);
        edUserPwd->setFocus();
    } else {
        try {
            SaveUserPassword(User_Id, password);
            saved = true;
        } catch (const std::exception &e) {
            ShowErrorCode(ErrorCode::Failed, QStringLiteral("TfPwdChange"), QStringLiteral("SavePwd"), 0, e);
        }
    }
    CloseIngBox();
    running.Release();
    if (saved) {
        ShowCodeMessage(ErrorCode::Success, 0);
        CloseWith(mrOk);
    }
}

void ShowUserSetting(QObject *messageTarget)
{
    // The list is the administrator's; the button that opens it is not enough of a guard.
    if (gLoginInfo.Auth_Code != 1) {
        ShowMessage(QStringLiteral("담당자 설정은 관리자만 사용할 수 있습니다."), 1);
        return;
    }
    if (!fUserSetting)
        fUserSetting = new TfUserSetting;
    // Set on each call, as the dialog object may still hold the target of an earlier one.
    fUserSetting->MessageTarget = messageTarget;
    fUserSetting->exec();
}
