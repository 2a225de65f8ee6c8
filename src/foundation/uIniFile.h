#pragma once

#include <QHash>
#include <QString>

// A read-only INI file: [section] headers, key=value lines, ';' and '#' comments. Section and
// key names compare without regard to case, as on the shop PCs.
class TIniFile
{
public:
    // Raises when the file exists but cannot be read. A missing file reads as empty.
    explicit TIniFile(const QString &fileName);

    bool ValueExists(const QString &section, const QString &key) const;
    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    // Raises on a value that is not a whole number.
    int ReadInteger(const QString &section, const QString &key, int def) const;

private:
    QHash<QString, QString> m_values; // "section/key" in lower case -> value
};
