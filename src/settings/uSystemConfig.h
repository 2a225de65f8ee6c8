#pragma once

#include "foundation/uParams.h"

#include <QPointer>
#include <QWidget>

#include <array>

class QComboBox;
class QLineEdit;
class TVoButton;
class TVoShapePanel;

// The shop configuration screen ("기본환경 설정"): edits the one row of Tb_SystemConfig, resets
// the customers' mileage, shows the journal rows waiting and opens the user, customer-type and
// hot-key settings.
class TfSystemConfig : public QWidget
{
    Q_OBJECT
public:
    explicit TfSystemConfig(QWidget *parent = nullptr);
    ~TfSystemConfig() override;

    // Where UM_CONFIG_CHANGED and UM_CHILD_CLOSED go; the main window unless set.
    QPointer<QObject> MessageTarget;

    TVoShapePanel *pTitle;
    TVoButton *btnSysClose;
    TVoButton *btnReleaseDiv0, *btnReleaseDiv1;
    QLineEdit *edReleaseDay;
    TVoButton *btnMileageDiv1, *btnMileageDiv0, *btnMileageInit;
    QWidget *pMileageSave;
    TVoButton *btnMileageSaveDiv01, *btnMileageSaveDiv02;
    QLineEdit *edCashSaveRate, *edCardSaveRate;
    TVoButton *btnPayDiv0, *btnPayDiv1;
    TVoButton *btnColorChoice1, *btnColorChoice0;
    TVoButton *btnPayAlert01, *btnPayAlert02;
    std::array<TVoButton *, 4> btnTagDiv;
    TVoShapePanel *lblBrn;
    QLineEdit *edBrn;
    TVoButton *btnTagUse0, *btnTagUse1, *btnUserSetting;
    TVoButton *btnTagDup1, *btnTagDup0;
    QComboBox *cbSearchDiv;
    TVoButton *btnNameSearch, *btnIdSearch, *btnPhoneSearch, *btnAddressSearch;
    TVoButton *btnScreenDesign0, *btnScreenDesign1;
    QLineEdit *edWadrobeCount;
    TVoButton *btnHotKeySetting, *btnCustomerTypeSetting, *btnSyncCount;
    TVoShapePanel *lblSyncCount;
    TVoButton *btnSave, *btnClose;

    // The settings as the controls show them.
    TSystemConfig ConfigFromControls() const;
    int SelectedTagDiv() const;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LoadConfig();
    void ChangeHandling();
    void CutBranchNumber();
    bool CheckInput();
    void btnSaveClick();
    void btnMileageInitClick();
    void btnSyncCountClick();
    void FormRealign();
    // The title band spans the screen as the main window shows it, the close glyph at its end.
    void PlaceTitle();
    QWidget *addRow(const QString &caption);

    bool ARun = false;
    bool AFirst = true;
    QWidget *pRows;
    QList<QWidget *> m_rows;
};

extern TfSystemConfig *fSystemConfig;
