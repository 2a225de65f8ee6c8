// The texts around a statement: the parameter names of its text, the keys its rows are stored
// under, the declared text lengths of a table it writes.
#include "uDBQuery.h"

#include "uBoundedMemo.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

} // namespace

QHash<QString, int> DeclaredTextLengths(sqlite3 *db, const QString &table)
{
    static BoundedMemo<QString, QHash<QString, int>> memo(256);
    const QString key = QString::number(quintptr(db)) + u'/' + table.toLower();
    return memo.Get(key, [&] {
        QHash<QString, int> lengths;
        static const QRegularExpression lengthPattern(QStringLiteral("char\\s*\\(\\s*(\\d+)\\s*\\)"),
                                                      QRegularExpression::CaseInsensitiveOption);
        sqlite3_stmt *info = nullptr;
        const QByteArray sql = "PRAGMA table_info(" + table.toUtf8() + ")";
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &info, nullptr) == SQLITE_OK) {
            while (sqlite3_step(info) == SQLITE_ROW) {
                const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info, 1)));
                const QString type = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info, 2)));
                const auto match = lengthPattern.match(type);
                if (match.hasMatch())
                    lengths.insert(name.toLower(), match.captured(1).toInt());
            }
        }
        sqlite3_finalize(info);
        return lengths;
    });
}

QStringList ScanParamNames(const QString &sql)
{
    QStringList names;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            for (++i; i < n && sql[i] != close; ++i) {}
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            for (; i < n && sql[i] != u'\n'; ++i) {}
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            for (i += 2; i + 1 < n && !(sql[i] == u'*' && sql[i + 1] == u'/'); ++i) {}
            ++i;
        } else if (c == u':' && i + 1 < n && isNameChar(sql[i + 1]) && (i == 0 || sql[i - 1] != u':')) {
            qsizetype end = i + 1;
            while (end < n && isNameChar(sql[end]))
                ++end;
            const QString name = sql.mid(i + 1, end - i - 1);
            if (!names.contains(name, Qt::CaseInsensitive))
                names.append(name);
            i = end - 1;
        }
    }
    return names;
}

QStringList UniqueRowKeys(const QStringList &columns)
{
    QStringList keys;
    keys.reserve(columns.size());
    for (const QString &column : columns) {
        QString key = column;
        if (keys.contains(key, Qt::CaseInsensitive)) {
            for (int suffix = 1;; ++suffix) {
                key = column + u'_' + QString::number(suffix);
                if (!keys.contains(key, Qt::CaseInsensitive))
                    break;
            }
        }
        keys.append(key);
    }
    return keys;
}
