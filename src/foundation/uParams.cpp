/*
 * Holds the program's shared settings and fixed name tables, and works out where its files lie.
 * InitParams puts the settings back to their defaults, with the data folders placed under
 * BaseFolder; values set earlier are lost, so anything read from the configuration has to be
 * applied after it. The log and configuration paths are worked out from BaseFolder at each call
 * and do not depend on InitParams.
 */
#include "uParams.h"

#include <QCoreApplication>
#include <QDir>

TArgs gArgs;
TLoginInfo gLoginInfo;
TFontConfig gFontConfig;
TDatabaseConfig gDatabaseConfig;
TStyleConfig gStyleConfig;
TSystemConfig gSystemConfig;
TInstallConfig gInstallConfig;
QStringList gHotKeyList;
QHash<QString, QHash<QString, QString>> gCodeList;
TSafeBoxConfig gSafeBoxConfig;

// Monday is at index 0, while QDate::dayOfWeek gives 1 for it, so subtract one. Like the tables
// below, it is built during static initialisation, so another file's static initialiser must not
// rely on it.
const std::array<QString, 7> gDayNames = {"월", "화", "수", "목", "금", "토", "일"};
// This list and the next two run in parallel: entry i is an initial consonant, then the first and
// the last syllable that begin with it. Index 0 gives ㄱ with 가 to 깋, a span of 588 syllables (21
// vowels by 28 endings). Keep the three in the same order.
const std::array<QString, 19> gConsonantList = {"ㄱ", "ㄲ", "ㄴ", "ㄷ", "ㄸ", "ㄹ", "ㅁ", "ㅂ", "ㅃ", "ㅅ",
                                                "ㅆ", "ㅇ", "ㅈ", "ㅉ", "ㅊ", "ㅋ", "ㅌ", "ㅍ", "ㅎ"};
const std::array<QString, 19> gConsonantFirstList = {"가", "까", "나", "다", "따", "라", "마", "바", "빠", "사",
                                                     "싸", "아", "자", "짜", "차", "카", "타", "파", "하"};
const std::array<QString, 19> gConsonantLastList = {"깋", "낗", "닣", "딯", "띻", "맇", "밓", "빟", "삫", "싷",
                                                    "앃", "잏", "짛", "찧", "칳", "킿", "팋", "핗", "힣"};
// The index is the count itself, from 0 (영건) to 10 (열건); a larger count has no entry.
const std::array<QString, 11> gCountWords = {"영건", "한건", "두건", "세건", "네건", "다섯건",
                                             "여섯건", "일곱건", "여덟건", "아홉건", "열건"};
const std::array<QString, 7> gLaundryStatusCodes = {"00", "01", "02", "03", "04", "05", "06"};
const std::array<QString, 2> gGroupTypeCodes = {"00", "01"};
const std::array<QString, 5> gServiceCodes = {"00", "01", "02", "03", "04"};
// 출고 stands at 1 and 5 and 미수결제 at 2 and 6, so an index gives a name but a name does not give back
// one index.
const std::array<QString, 7> gPaymentScreenNames = {"접수", "출고", "미수결제", "조회", "수정", "출고", "미수결제"};
const std::array<QString, 10> gSearchCondNames = {"전체", "접수", "출고", "미출고", "취소",
                                                  "수정", "완성", "출고예정", "사고", "택번호"};
const std::array<QString, 4> gRegPlaceNames = {"매장", "앱", "웹", "기타"};
const std::array<QString, 2> gDeliveryDivNames = {"수거", "배달"};
const std::array<QString, 3> gDeliveryStatusNames = {"요청", "완료", "취소"};
// Index 0 is an empty name, so the named entries start at 1.
const std::array<QString, 5> gCidProcNames = {"", "접수", "출고", "조회", "수거/배달"};
// 조회 stands at 1 and 9 and 수정 at 2 and 8, so look up by index, not by name.
const std::array<QString, 10> gJobDivNames = {"등록", "조회", "수정", "탈퇴", "접수",
                                              "출고", "미수금", "완성", "수정", "조회"};
const std::array<QString, 7> gMsgPlaceholders = {"{#고객명}", "{#건수}", "{#접수금액}", "{#결제금액}",
                                                 "{#전일미수}", "{#출고미수}", "{#총미수}"};
const std::array<QString, 9> gTemplateDivNames = {
    "일반 메시지", "접수(수거)완료 메세지", "출고(배달)완료 메세지", "세탁물(완성) 메세지",
    "세탁물(장기체류)안내 메세지", "장기(미방문고객)인사 메세지", "오점촬영(메세지+사진전송)",
    "미수금 결제 메세지", "세탁물(취소) 메세지"};
const std::array<QString, 3> gMsgDivNames = {"단문", "장문", "멀티"};

// Takes TOLVIA_HOME when set, else the program's folder, else the current directory while no
// application object exists yet. The last case can therefore give another folder than a call made
// later.
QString BaseFolder()
{
    QString base = qEnvironmentVariable("TOLVIA_HOME");
    if (base.isEmpty())
        base = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    // cleanPath drops a trailing slash except for the root, so one is added back only where
    // missing: "/opt/x/" becomes "/opt/x" and then "/opt/x/", while "/" stays. Callers append
    // names directly and count on that slash.
    base = QDir::cleanPath(QDir(base).absolutePath());
    if (!base.endsWith(u'/'))
        base += u'/';
    return base;
}

QString LaunchToken()
{
    return gInstallConfig.LaunchToken;
}

void ClearArgs(TArgs &args)
{
    args = TArgs();
}

void InitParams()
{
    const QString base = BaseFolder();
    ClearArgs(gArgs);
    gLoginInfo = TLoginInfo();
    gFontConfig = TFontConfig();
    gDatabaseConfig = TDatabaseConfig();
    gStyleConfig = TStyleConfig();
    gSystemConfig = TSystemConfig();
    // The folders are set after the reset above, which would wipe them, and each ends in a slash
    // like the base.
    gSystemConfig.DataFolder = base + QStringLiteral("data/");
    gSystemConfig.DataInitFolder = base + QStringLiteral("template/");
    gSystemConfig.BackupFolder = base + QStringLiteral("backup/");
    gSystemConfig.ImageFolder = base + QStringLiteral("images/");
    gSystemConfig.LibraryFolder = base + QStringLiteral("lib/");
    gSystemConfig.TempFolder = base + QStringLiteral("tmp/");
    gInstallConfig = TInstallConfig();
    gInstallConfig.LaunchToken = QStringLiteral("TolviaLaunch-5B7E");
    // Shared with the backup service: the key's first 32 bytes are the AES-256 key, the IV is 16 bytes.
    gInstallConfig.BackupCipherKey = QStringLiteral("Kestrovan#Tolvia@Backup!Envelope$AES256-CBC2016");
    gInstallConfig.BackupCipherIv = QStringLiteral("TolviaBackupIv16");
    // MD5 of the first-run users' initial password "1234"; conf [init] user_password_md5.
    gInstallConfig.InitUserPasswordDigest = QStringLiteral("81aaec388138a8a2b5d0e79943c660c6");
    // The telecom caller-ID control's API key (40 hexadecimal digits); conf [cid] api_key.
    gInstallConfig.CidApiKey = QStringLiteral("c57158216f8092d0cf6ea3c203271ccfeefa4b25");
    // The chain administrator of the sender-number check; conf [message] chain_admin_id.
    gInstallConfig.ChainAdminId = QStringLiteral("admin");
    // Starts with 32 empty entries, so indexes 0 to 31 can be read or assigned without growing the
    // list.
    gHotKeyList = QStringList(32, QString());
    gCodeList.clear();
    gSafeBoxConfig = TSafeBoxConfig();
}

QString LogFolder()
{
    return BaseFolder() + QStringLiteral("log/");
}

QString LogFileName()
{
    return LogFolder() + kApplicationTitle + QStringLiteral(".log");
}

QString ConfigFileName()
{
    return BaseFolder() + QStringLiteral("conf/tolvia.conf");
}
