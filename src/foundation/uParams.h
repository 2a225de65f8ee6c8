#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>

// Colours as the shop's data and settings store them: 24-bit values written $BBGGRR.
using TColor = quint32;

enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = int;

enum class TLogMode { lmInfo, lnDebug };
enum class TDBType { dtSqlite, dtMysql };

struct TSystemConfig
{
    TLogMode LogMode = TLogMode::lnDebug;
    QString DataFolder;
    QString DataInitFolder;
    QString BackupFolder;
    QString ImageFolder;
    QString LibraryFolder;
    QString TempFolder;
    int LogHistoryCount = 7;
    QString TolviaDatabase;
    QString VimoraDatabase;
    bool DataConv = false;
    bool LocalBackup = true;
    int LocalBackupFileKeepDay = 7;
    QString StoreName;
    int ReleaseDiv = 0;
    int ReleaseDay = 3;
    int MileageDiv = 0;
    int MileageSaveDiv01 = 0;
    int MileageSaveDiv02 = 0;
    double CashSaveRate = 10.0;
    double CardSaveRate = 0.0;
    int PayDiv = 1;
    int ColorChoiceDiv = 0;
    int PayAlert01 = 1;
    int PayAlert02 = 1;
    int TagDiv = 2;
    QString Brn;
    int TagUseDiv = 0;
    int TagDupDiv = 0;
    int SearchDiv = 0;
    int CustomerNameSearch = 1;
    int CustomerIdSearch = 1;
    int PhoneNoSearch = 1;
    int TagNoSearch = 1;
    int AddressSearch = 1;
    int LaundryIdxSearch = 1;
    int ScreenDesign = 0;
    int WadrobeCount = 2000;
};

struct TFontConfig
{
    QString FontName = QStringLiteral("맑은 고딕");
    int ContentFontSize = 14;
    TFontStyles ContentFontStyle = 0;
    int TitlebarFontSize = 14;
    TFontStyles TitlebarFontStyle = fsBold;
    int HeaderFontSize = 14;
    TFontStyles HeaderFontStyle = fsBold;
    int LabelFontSize = 14;
    TFontStyles LabelFontStyle = 0;
    int TitleFontSize = 15;
    TFontStyles TitleFontStyle = fsBold;
    TColor ContentFontColor = 0x000000;
    TColor TitlebarFontColor = 0xFFFFFF;
    TColor HeaderFontColor = 0xFFFFFF;
    TColor LabelFontColor = 0x000000;
    TColor TitleFontColor = 0xFFFFFF;
    TColor ButtonHoverColor = 0x0080FF;
    int MenuFontSize = 15;
    TFontStyles MenuFontStyle = 0;
    int KeyboardFontSize = 20;
    TColor KeyboardFontColor = 0x000000;
    TFontStyles KeyboardFontStyle = fsBold;
    TColor KeyboardButtonFontColor = 0xFFAE48;
    TColor KeyboardButtonFontHoverColor = 0x0080FF;
    QString KeyboardFontName = QStringLiteral("FontAwesome");
};

struct TDatabaseConfig
{
    TDBType DatabaseType = TDBType::dtSqlite;
    QString DBUrl;
    QString DBName = QStringLiteral("tolvia.db3");
    QString InitDBName = QStringLiteral("init.tolvia.db3");
    QString DBUser;
    QString DBPwd;
};

struct TLoginInfo
{
    QString Join_No;
    QString User_Id = QStringLiteral("admin");
    bool Login = false;
    int Auth_Code = 9;
    bool Restore = false;
};

struct TArgs
{
    bool Apply = false;
    quintptr TargetHandler = 0;
    quintptr EventHandler = 0;
    int Customer_Id = 0;
    QString Customer_Name;
    int Good_Group_Idx = 0;
    int Good_Idx = 0;
    QString Phone_No;
    QString Tel_No;
    int Etc1 = 0;
    QString Etc2;
    QString Etc3;
    double Etc4 = 0.0;
    int Etc5 = 0;
    int Etc6 = 0;
    void *AObject01 = nullptr; // owned by the caller
    void *AObject02 = nullptr; // owned by the caller
};

struct TTagInfo
{
    QString User_Id;
    QString Tag_Brn;
    QString Tag_No;
    QString Tag_Color;
    int Tag_Div = 0;
    QString Tag_Pid;
};

struct TLaundryCharge
{
    int Customer_Id = 0;
    int Good_Idx = 0;
    int Good_Div = 0;
    int Tie_Group_Idx = 0;
    QString Service_Code;
    qint64 Total_NCharge = 0;
    qint64 NCharge = 0;
    qint64 RCharge = 0;
    qint64 DCharge = 0;
    qint64 ECharge = 0;
    qint64 SCharge = 0;
    int Event_Idx = 0;
    QString Event_Name;
};

struct TMsgSendList
{
    int Customer_Id = 0;
    QString Customer_Name;
    QString Phone_No;
    qint64 Count = 0;
    qint64 In_Amt = 0;
    qint64 Out_Amt = 0;
    qint64 Total_OutstandingAmt = 0;
    qint64 RCharge = 0;
    qint64 IAmt = 0;
};

struct TSafeBoxConfig
{
    QString HotKey;
    int AutoOpen = 0;
};

// Design lengths are for a 1024 x 768 window; screens scale them (ScaleWidth, ScaleHeight).
struct TStyleConfig
{
    int AppLeft = 0;
    int AppTop = 0;
    int AppWidth = 1024;
    int AppHeight = 768;
    TColor FormColor = 0xF1ECE9;
    TColor BorderColor = 0xBBBBBB;
    TColor TitleColor = 0xFFAE48;
    int TitleHeight = 35;
    TColor GridHeaderColor = 0xBE774B;
    TColor GridHeaderDownColor = 0x9F6039;
    TColor OkButtonColor = 0x5344DA;
    TColor OkButtonHoverColor = 0x3425BC;
    int OkButtonWidth = 125;
    int ButtonHeight = 40;
    TColor CloseButtonColor = 0xFFAE48;
    TColor CloseButtonHoverColor = 0xFF930F;
    int CloseButtonWidth = 125;
    TColor FocusBorderColor = 0x0080FF;
    int FocusBorderWidth = 1;
    int GridHeaderHeight = 35;
    int GridRowHeight = 35;
    int EditHeight = 35;
    int ComboArrowWidth = 10;
    int ComboArrowDirection = 0;
    int ButtonGap = 5;
    int PaddingH1 = 20;
    int PaddingV1 = 20;
    int PaddingH2 = 20;
    int PaddingH3 = 10;
    int PaddingH4 = 10;
    int PaddingV2 = 10;
};

// Settings of the installation that the shop data does not hold (conf/tolvia.conf). Secrets
// among them are never logged or shown.
struct TInstallConfig
{
    QString LaunchToken;
    QString MessageServiceUrl;
    QString BackupServiceUrl;
    QString NotificationServiceUrl;
    QString SiteUrl;
    QString BackupCipherKey;
    QString BackupCipherIv;
    QString CidApiKey;
    QString InitUserPasswordDigest;
    QString CardSettingsPassword;
    // How long the card terminal may keep the customer once it has started (after its fifth
    // acknowledgement), in seconds.
    int CardReplyWaitSeconds = 60;
    // The message service's point-charge page and the customer centre's number on its notice;
    // the chain administrator the sender-number check names ([message]).
    QString PointChargeUrl;
    QString CustomerCenterTel;
    QString ChainAdminId;
    QString ChainAdminPassword;
    // Device paths of the port names the settings screens offer ("COM3" -> "/dev/ttyS2"); a name
    // missing here maps to its default path.
    QHash<QString, QString> DevicePaths;
};

extern TArgs gArgs;
extern TLoginInfo gLoginInfo;
extern TFontConfig gFontConfig;
extern TDatabaseConfig gDatabaseConfig;
extern TStyleConfig gStyleConfig;
extern TSystemConfig gSystemConfig;
extern TInstallConfig gInstallConfig;
extern QStringList gHotKeyList;                           // 32 slot texts
extern QHash<QString, QHash<QString, QString>> gCodeList; // Group_Code -> (Code -> Code_Name)
extern TSafeBoxConfig gSafeBoxConfig;

extern const std::array<QString, 7> gDayNames;
extern const std::array<QString, 19> gConsonantList;
extern const std::array<QString, 19> gConsonantFirstList;
extern const std::array<QString, 19> gConsonantLastList;
extern const std::array<QString, 11> gCountWords;
extern const std::array<QString, 7> gLaundryStatusCodes;
extern const std::array<QString, 2> gGroupTypeCodes;
extern const std::array<QString, 5> gServiceCodes;
extern const std::array<QString, 7> gPaymentScreenNames;
extern const std::array<QString, 10> gSearchCondNames;
extern const std::array<QString, 4> gRegPlaceNames;
extern const std::array<QString, 2> gDeliveryDivNames;
extern const std::array<QString, 3> gDeliveryStatusNames;
extern const std::array<QString, 5> gCidProcNames;
extern const std::array<QString, 10> gJobDivNames;
extern const std::array<QString, 7> gMsgPlaceholders;
extern const std::array<QString, 9> gTemplateDivNames;
extern const std::array<QString, 3> gMsgDivNames;

// The folder everything derives from: TOLVIA_HOME when set, else the program's folder.
// Always ends with a separator.
QString BaseFolder();
// Restores every global record to its start-up state, with folders under the base folder.
void InitParams();
void ClearArgs(TArgs &args);
// The text the updater passes as the first argument, and the single-instance lock's name.
QString LaunchToken();

// The application title: the log file and the dialogs' title bands are named after it.
inline const QString kApplicationTitle = QStringLiteral("톨비아");
// log/<title>.log under the base folder.
QString LogFolder();
QString LogFileName();
QString ConfigFileName();
