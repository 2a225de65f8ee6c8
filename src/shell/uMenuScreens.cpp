/*
 * Maps a menu tile's number to the name of the screen it opens, with plain functions that keep no
 * changing state. Callers must tell two results apart: no value means the tile has no screen,
 * while an empty name still counts as a value.
 */
#include "uMenuScreens.h"

namespace {

// Only design 1 adds the suffix: fLaundryIntrRelease becomes fLaundryIntrRelease_Wide, and with
// other values it stays as it is.
QString designed(const char *name, int screenDesign)
{
    return QLatin1String(name) + (screenDesign == 1 ? QStringLiteral("_Wide") : QString());
}

} // namespace

std::optional<QString> TMenuScreens::MainMenu(int tag, int screenDesign)
{
    switch (tag) {
    case 1: return designed("fLaundryIntrRelease", screenDesign);
    case 2: return QStringLiteral("fLaundryIntrSearch");
    case 3: return QStringLiteral("fLaundryIntrModify");
    case 4: return designed("fLaundryIntrOutstandingAmt", screenDesign);
    case 5: return designed("fLaundryIntrComplete", screenDesign);
    case 6: return QStringLiteral("fCustomer01");
    case 8: return QStringLiteral("fEvent01");
    case 9: return QStringLiteral("fDeliveryInfo");
    default: return std::nullopt; // 7, 10, 11 unfold their sub-menus
    }
}

std::optional<QString> TMenuScreens::SettingMenu(int tag)
{
    // Ordered by tag from 1, so tag 3 reads index 2, fCardDeviceSetting. The bound below must
    // match the number of names; tags 8 and 9 open nothing.
    static const char *const names[] = {"fSystemConfig", "fPrinterSetting", "fCardDeviceSetting", "fGoodSetting",
                                        "fColorSetting", "fBrandSetting",   "fCidSetting"};
    if (tag >= 1 && tag <= 7)
        return QLatin1String(names[tag - 1]);
    if (tag == 10)
        return QStringLiteral("fColorBrandSetting");
    return std::nullopt;
}

std::optional<QString> TMenuScreens::SalesStatisticMenu(int tag)
{
    if (tag >= 1 && tag <= 7)
        return QStringLiteral("fStatistic%1").arg(tag, 2, 10, QLatin1Char('0'));
    return std::nullopt;
}

std::optional<QString> TMenuScreens::MsgMenu(int tag)
{
    switch (tag) {
    case 1: return QStringLiteral("fMsgSend");
    case 2: return QStringLiteral("fMsgReport");
    case 3: return QStringLiteral("fMsgSetting");
    case 4: return QString(); // customer marketing: only the other screens close
    default: return std::nullopt;
    }
}
