#pragma once

#include "uListSettingDialog.h"

#include <QPointer>

#include <functional>

class QLineEdit;
class QTableWidget;
class TVoShapePanel;

// The tag number and colour prompt of a user: called with the number (without "-") and the
// colour as six hex digits; returns true with the chosen values. The tag number and colour
// dialog with its pad and palette unless another prompt was installed (a test's).
using TUserTagPrompt = std::function<bool(QString &tagNo, QString &tagColor)>;
void SetUserTagPrompt(TUserTagPrompt prompt);
bool PromptUserTag(QString &tagNo, QString &tagColor);

// The staff list ("담당자 설정"): rename, password, tag, withdrawal and the add dialog. Only an
// administrator opens it.
class TfUserSetting : public TListSettingDialog
{
    Q_OBJECT
public:
    TfUserSetting();
    ~TfUserSetting() override;

    enum Column { colDelete, colName, colId, colPwd, colTag, colTagColor, colAuth, colLoadedName, colCount };

    // Where UM_USER_LIST_CHANGED goes; the main window unless set.
    QPointer<QObject> MessageTarget;

    QTableWidget *grdUser;

    // Where a click acts and the hand cursor shows, in viewport coordinates; empty elsewhere.
    QRect HitArea(int row, int column) const;
    QRect DeleteHitArea(int row) const override { return HitArea(row, colDelete); }
    // Whether an operation (a load, a save) runs.
    bool Running() const { return ARun; }

protected:
    void FirstShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SelectUser();
    void CellClick(int row, int column);
    void btnSaveClick();
    void btnAddClick();
    void FormRealign();
    void postListChanged();

    bool ARun = false;
};

// "담당자 신규 등록": returns mrOk only after a user was stored.
class TfUserAdd : public TVoDialog
{
    Q_OBJECT
public:
    TfUserAdd();
    ~TfUserAdd() override;

    QLineEdit *edUserName, *edUserId, *edUserPwd, *edUserPwdConfirm;
    TVoShapePanel *spTagColor, *spTagNo;
    TVoButton *btnSave, *btnClose;
    QString TagColor() const { return m_tagColor; }

protected:
    void FirstShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseTag();
    void setTagColor(const QString &hex);
    bool CheckInput();
    void btnSaveClick();

    bool ARun = false;
    QString m_tagColor;
};

// "담당자 비밀번호 변경" of the user User_Id.
class TfPwdChange : public TVoDialog
{
    Q_OBJECT
public:
    TfPwdChange();
    ~TfPwdChange() override;

    QString User_Id;
    QLineEdit *edUserPwd, *edUserPwdConfirm;
    TVoButton *btnSave, *btnClose;

protected:
    void FirstShow() override;

private:
    void btnSaveClick();
    bool ARun = false;
};

extern TfUserSetting *fUserSetting;
extern TfUserAdd *fUserAdd;
extern TfPwdChange *fPwdChange;

// Opens the staff list modally; a login that is not an administrator gets an alert instead.
void ShowUserSetting(QObject *messageTarget = nullptr);
