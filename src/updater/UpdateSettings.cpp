/*
 * Fills the updater's settings from the configuration file on top of built-in defaults, and holds
 * the checks for a listed path and for a download address. Read catches and logs a failed read, so
 * the caller still gets a settings object. The two checks keep no state and answer only yes or no.
 */
#include "UpdateSettings.h"

#include "foundation/uIniFile.h"
#include "foundation/uLog.h"
#include "foundation/uParams.h"
#include "foundation/uTolviaError.h"

#include <QDir>

namespace {

const QString kSection = QStringLiteral("updater");

int boundedTimeout(const TIniFile &ini, const QString &key, int def)
{
    const int value = ini.ReadInteger(kSection, key, def);
    // A time-out of nothing or of hours would freeze the shop's start as surely as none at all.
    return value > 0 && value <= 600000 ? value : def;
}

} // namespace

UpdateSettings UpdateSettings::Read(const QString &configFile)
{
    UpdateSettings settings;
    settings.LaunchToken = gInstallConfig.LaunchToken.isEmpty() ? QStringLiteral("TolviaLaunch-5B7E")
                                                                : gInstallConfig.LaunchToken;
    // Fields read before a throw keep their file values, and the ones after it keep their
    // defaults.
    try {
        const TIniFile ini(configFile);
        settings.LaunchToken = ini.ReadString(QStringLiteral("launch"), QStringLiteral("token"), settings.LaunchToken);
        settings.ServiceUrl = ini.ReadString(kSection, QStringLiteral("url"), QString()).trimmed();
        settings.CaFile = ini.ReadString(kSection, QStringLiteral("ca_file"), QString()).trimmed();
        // A relative ca_file counts from BaseFolder(), not from the working directory. The empty
        // test comes first because Qt calls an empty path relative too, and it would become the
        // folder itself.
        if (!settings.CaFile.isEmpty() && QDir::isRelativePath(settings.CaFile))
            settings.CaFile = BaseFolder() + settings.CaFile;
        // The field still holds its default here, so 0 or 600001 in the file gives 5000, while
        // 600000 is taken.
        settings.ConnectTimeout = boundedTimeout(ini, QStringLiteral("connect_timeout"), settings.ConnectTimeout);
        settings.ReadTimeout = boundedTimeout(ini, QStringLiteral("read_timeout"), settings.ReadTimeout);
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), QStringLiteral("KestrovanUpdater"), QStringLiteral("ReadSettings"));
    }
    return settings;
}

bool IsSafeRelativePath(const QString &path)
{
    if (path.isEmpty() || path.startsWith(u'/'))
        return false;
    for (const QChar c : path) {
        if (c.unicode() < 0x20 || c == u'\\' || c == u':' || c.unicode() == 0x7F)
            return false;
    }
    // split keeps empty parts, so "a//b" and "a/" are refused, while "..a" passes.
    for (const QString &segment : path.split(u'/')) {
        if (segment.isEmpty() || segment == u'.' || segment == QStringLiteral(".."))
            return false;
    }
    return true;
}

bool IsOnServiceHost(const QUrl &address, const QUrl &service)
{
    // port(443) fills in a port that is not written, so an address with ":443" matches a service
    // address without it.
    return address.isValid() && address.scheme() == QStringLiteral("https") && service.scheme() == address.scheme()
        && address.userInfo().isEmpty() && !address.host().isEmpty()
        && address.host().compare(service.host(), Qt::CaseInsensitive) == 0
        && address.port(443) == service.port(443);
}
