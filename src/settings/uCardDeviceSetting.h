#pragma once

#include "uCardDeviceSettingData.h"
#include "uDeviceSettingScreen.h"

#include <array>

class QComboBox;
class QLineEdit;
class TVoButton;
class TVoEditPanel;
class TVoShapePanel;

// "카드 단말기 설정": whether and how card payments reach the card terminal. Edits the one row
// of Tb_CardDevice, which every card exchange reads afresh; saving with the terminal in use
// asks for the installation's card-settings password.
class TfCardDeviceSetting : public TDeviceSettingScreen
{
    Q_OBJECT
public:
    explicit TfCardDeviceSetting(QWidget *parent = nullptr);
    ~TfCardDeviceSetting() override;

    TVoShapePanel *pTitle;
    TVoButton *btnSysClose;
    TVoShapePanel *pRow01;
    TVoButton *btnCardUse01, *btnCardUse02, *btnCardUse03;
    TVoShapePanel *pRow02;
    TVoButton *btnHW;
    TVoShapePanel *pRow03;
    TVoButton *btnConnectionType01, *btnConnectionType02;
    TVoShapePanel *pRow04;
    QComboBox *cbComport;
    TVoShapePanel *pRow05;
    QComboBox *cbBaudRate;
    TVoShapePanel *pRow06;
    TVoEditPanel *epIpAddress;
    QLineEdit *edIpAddress;
    TVoShapePanel *pRow07;
    TVoEditPanel *epLanPort;
    QLineEdit *edLanPort;
    TVoButton *btnOk, *btnClose;

    // The settings as the controls show them.
    TCardDeviceSetting SettingFromControls() const;

protected:
    void FieldsClear() override;
    void Load() override { CardDeviceSelect(); }
    void FormRealign() override;

private:
    void CardDeviceSelect();
    void SetCardDevice(const TCardDeviceSetting &setting);
    bool DataCheck();
    bool CardDeviceInsert();
    void RowVisibility();
    void btnOkClick();
    void ShowKeyboard(int tag);
    bool PasswordConfirmed();

    std::array<TVoShapePanel *, 7> m_rows{};
};

extern TfCardDeviceSetting *fCardDeviceSetting;
