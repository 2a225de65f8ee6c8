#pragma once

#include <QWidget>

#include <memory>

class QComboBox;
class QLineEdit;
class TKTPCBizX;
class TVoButton;
class TVoShapePanel;

// "fCidSetting", "발신자표시기 설정": whether caller ID is used, from the serial caller-ID device
// or the telecom service, the device's port and the service's login. A save replaces the one
// settings row and asks the main window to restart caller ID. The service's own pages open
// through the telecom control.
class TfCidSetting : public QWidget
{
    Q_OBJECT
public:
    TfCidSetting();
    ~TfCidSetting() override;

    TVoShapePanel *pTitle;
    TVoButton *btnSysClose;
    QWidget *spUseYnMain, *spCidTypeMain, *spComportMain, *spKtSettingMain, *spCidLoginIdMain, *spCidLoginPwdMain;
    TVoButton *btnUseYn01, *btnUseYn02, *btnDialventInstall, *btnKtApiInstall;
    TVoButton *btnCidType01, *btnCidType02;
    QComboBox *cbComport;
    TVoButton *btnKtJoin, *btnKtConfig, *btnKtFindPwd, *btnKtHelp;
    QLineEdit *edCidLoginId, *edCidLoginPwd;
    TVoButton *btnCidLoginIdShow, *btnCidLoginPwdShow;
    TVoButton *btnOk, *btnClose;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void FieldsClear();
    void SelectCidInfo();
    void btnCidChange();
    void btnOkClick();
    void btnKtConfigClick();
    static void btnDialventInstallClick();
    // The program's telecom control (the one the main window runs, or one of this screen's own);
    // nullptr after the refusal was shown.
    TKTPCBizX *TelecomControl(const QString &routine);
    void KtPage(const QString &routine, const std::function<void(TKTPCBizX *)> &open);
    void FormRealign();

    bool ARun = false;
    bool AFirst = true;
    std::unique_ptr<TKTPCBizX> m_ownControl;
};

extern TfCidSetting *fCidSetting;
