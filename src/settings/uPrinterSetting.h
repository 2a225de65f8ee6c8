#pragma once

#include "uDeviceSettingScreen.h"
#include "uPrinterSettingData.h"

#include <QHash>
#include <QList>

#include <array>
#include <deque>

class QComboBox;
class QLineEdit;
class TVoButton;
class TVoEditPanel;
class TVoShapePanel;
class TVoStaticText;

// "프린터&인쇄설정": the receipt printer and how it is reached, the cash drawer behind it and
// the layout of every slip. Edits the one rows of Tb_PrinterDevice, Tb_SafeBox and
// Tb_PrintForm and replaces all three in one transaction; then the drawer settings are read
// again and the main window hears that the layout changed. It prints nothing itself.
class TfPrinterSetting : public TDeviceSettingScreen
{
    Q_OBJECT
public:
    explicit TfPrinterSetting(QWidget *parent = nullptr);
    ~TfPrinterSetting() override;

    TVoShapePanel *pTitle;
    TVoButton *btnSysClose;
    QWidget *pLeft, *pRight;
    // printer
    QComboBox *cbPrinterDevice, *cbConnectType, *cbComport, *cbLptPort;
    TVoEditPanel *epComport, *epIpAddress, *epLanPort, *epLptPort, *epConnectType;
    QLineEdit *edIpAddress, *edLanPort;
    // copies and drawer
    TVoButton *btnPrintCount01, *btnPrintCount02;
    TVoButton *btnSafeBoxOpen;
    QComboBox *cbSafeBoxHotKey;
    // shop texts: keyboard tags 2 to 6
    QLineEdit *edStoreName, *edStoreTelNo, *edStoreAddress, *edStoreOwner, *edStoreBusiNo;
    // guide and agreements: memo tags 6 to 8
    QLineEdit *edBottomGuideText, *edStainRemoveAgreeText, *edShoesAgreeText;
    // garment-list layouts and their samples
    std::array<TVoButton *, 4> btnPrintType{};
    std::array<TVoShapePanel *, 4> spPrintTypeG{};
    TVoStaticText *lblPattern02H = nullptr, *lblPattern02 = nullptr;
    TVoButton *btnOk, *btnClose;

    // The toggle of a layout column (Tb_PrintForm), by column name.
    TVoButton *Switch(const QString &column) const { return m_switches.value(column); }
    // The settings as the controls show them.
    TPrinterSetting SettingFromControls() const;

protected:
    void FieldsClear() override;
    void Load() override { SelectPrintInto(); }
    void FormRealign() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TItem
    {
        QWidget *Widget;
        int Width;       // design width; 0: the rest of the row; -1: its text
        bool Square = false;
    };
    struct TRow
    {
        TVoShapePanel *Panel;
        int CaptionWidth;
        int Height;
        int GapBefore;
        QList<TItem> Items;
    };

    TRow &addRow(QWidget *side, const QString &name, const QString &caption, int gapBefore = 0, int height = 39);
    TVoButton *addSwitch(TRow &row, const QString &column, const QString &label);
    QLineEdit *addText(TRow &row, const QString &name, int tag, int maxLength, const QString &hint, bool memo);
    void addSample(int n, const QStringList &headers, const QStringList &values);

    void SelectPrintInto();
    void SetSetting(const TPrinterSetting &setting);
    void DeviceRealign();
    void placeRow(TRow &row, int left, int top, int width);
    bool InsertPrintInfo();
    void btnOkClick();
    void ShowKeyboard(int tag);
    void ShowMemoBox(int tag);
    void formatStoreTelNo();

    std::deque<TRow> m_leftRows, m_rightRows; // rows keep their place as others are added
    QHash<QString, TVoButton *> m_switches;
    QHash<QString, QLineEdit *> m_texts;   // by column
    QHash<int, QLineEdit *> m_keyboardBoxes; // by tag
    QHash<int, QLineEdit *> m_memoBoxes;   // by tag
    QHash<QLineEdit *, QString> m_memoTexts;
    std::array<QList<QPair<TVoStaticText *, TVoStaticText *>>, 4> m_sampleColumns; // header, value
};

extern TfPrinterSetting *fPrinterSetting;
