/*
 * Loads a whole INI file into one hash when constructed and answers every later read from memory,
 * so changes made to the file afterwards are not seen. The constructor and the readers build their
 * keys with the same keyOf, and values stay text until ReadInteger converts them.
 */
#include "uIniFile.h"

#include "uTolviaError.h"

#include <QFile>
#include <QFileInfo>

namespace {

QString keyOf(const QString &section, const QString &key)
{
    // " Server " and "Port" give "server/port"; a key above the first header gets an empty
    // section, "/port".
    return section.trimmed().toLower() + u'/' + key.trimmed().toLower();
}

} // namespace

TIniFile::TIniFile(const QString &fileName)
{
    QFileInfo info(fileName);
    if (!info.exists())
        return;
    QFile file(fileName);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        throw TolviaError(QStringLiteral("Cannot read configuration file %1").arg(fileName));
    QByteArray bytes = file.readAll();
    // Left in place, the byte order mark would hide the "[" or ";" that opens the first line.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QString section;
    const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            if (close < 0)
                throw TolviaError(QStringLiteral("Malformed section line: %1").arg(line));
            // For "[DB]" close is 3, which gives "DB"; anything after the bracket is ignored.
            section = line.mid(1, close - 1);
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Skips lines without "=" and lines with no name before it. The first "=" splits, so a
        // value may contain more of them.
        if (equals <= 0)
            continue;
        const QString key = keyOf(section, line.left(equals));
        // The first of several equal keys wins.
        if (!m_values.contains(key))
            m_values.insert(key, line.mid(equals + 1).trimmed());
    }
}

bool TIniFile::ValueExists(const QString &section, const QString &key) const
{
    return m_values.contains(keyOf(section, key));
}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &def) const
{
    // A key with nothing after "=" gives an empty text here, not def; ReadInteger gives def for
    // it.
    return m_values.value(keyOf(section, key), def);
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int def) const
{
    auto it = m_values.constFind(keyOf(section, key));
    if (it == m_values.constEnd() || it->isEmpty())
        return def;
    bool ok = false;
    const int value = it->toInt(&ok);
    // Also reached by whole numbers outside the range of int.
    if (!ok)
        throw TolviaError(QStringLiteral("'%1' is not a valid integer value").arg(*it));
    return value;
}
