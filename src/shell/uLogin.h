#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class TVoButton;
class TVoEditPanel;
class TVoShapePanel;

// The login dialog "fLogin", shown once before the main window: the active users with the last
// administrator preselected, the password by hardware or on-screen keyboard, the remote-support
// program. A successful login fills gLoginInfo and closes it; "닫기" closes it without one.
class TfLogin : public QDialog
{
    Q_OBJECT
public:
    TfLogin();
    ~TfLogin() override;

    // The users in use; a failure shows its alert and leaves the list empty.
    void SelectUser();
    // The login button: validation, the check, and the close on success.
    void btnLoginClick();
    void epPasswordEditButtonClick();
    void btnRemoteClick();

    TVoShapePanel *pLeft;
    TVoEditPanel *epUserId;
    QComboBox *cbUserId;
    TVoEditPanel *epPassword;
    QLineEdit *edPassword;
    TVoButton *btnPassword;
    TVoButton *btnLogin;
    TVoShapePanel *pClient;
    TVoButton *btnRemote;
    TVoButton *btnClose;
    QLabel *lblSupport;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormActivate();
    void FormRealign();

    bool AFirst = true;
    bool ARun = false;
};

extern TfLogin *fLogin;
