#pragma once

#include <QHash>
#include <QString>

// Texts of the error codes that the screens show; each ends with " [Code : n]" for the
// shop's support line.
class TCode
{
public:
    TCode();
    void Add(int code, const QString &name); // raises on a code already present
    // The code's text with line breaks in place of backslash-n and the code suffix. Raises
    // for a code that is not in the table.
    QString GetCodeName(int code) const;
    bool Contains(int code) const { return m_codeTable.contains(code); }

private:
    QHash<int, QString> m_codeTable;
};

extern const TCode gCodes;

namespace ErrorCode {
enum : int {
    Success = 0, Failed = 1, InitDatabase = 2, SystemConfig = 3, SafeBox = 4, Login = 5,
    TagNoCreate = 6, TagNoDayCheck = 7, TagNoDupCurrent = 8, TagNoDupToday = 9, UserSelect = 10,
    CustomerSelect = 11, NoCustomer = 12, LaundrySave = 13, Restore = 14,
    DBConnect = 9900, ConfigFile = 9901, NoCode = 65535
};
}
