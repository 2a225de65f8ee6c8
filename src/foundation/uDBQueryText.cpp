// The texts around a statement: the parameter names of its text, the keys its rows are stored
// under, the declared text lengths of a table it writes, and the query's text as it is set, with
// the texts it used just before and those its thread learnt.
#include "uDBQuery.h"

#include "uBoundedMemo.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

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

const TDBQuery::Text &TDBQuery::noText()
{
    static const Text none;
    return none;
}

const QStringList &TDBQuery::noColumns()
{
    static const QStringList none;
    return none;
}

bool TDBQuery::takeRecentText(const QString &sql)
{
    // Another text than the one set aside leaves that one among the recent ones.
    if (!m_parkedSql.isNull())
        keepRecent(std::exchange(m_parkedSql, QString()), std::exchange(m_parkedText, nullptr));
    // One of the texts used just before, the latest first: it changes places with the current
    // one, or, on a query readied for a new connection, which has none, leaves the list.
    for (int r = m_recentCount - 1; r >= 0; --r) {
        Recent &recent = m_recent[size_t(r)];
        if (!recent.sql.isSharedWith(sql))
            continue;
        Close();
        std::swap(m_sql, recent.sql);
        std::swap(m_text, recent.text);
        // The place left holds nothing now (no text, no record); the later ones close up.
        if (recent.sql.isNull()) {
            if (r != m_recentCount - 1)
                std::rotate(m_recent.begin() + r, m_recent.begin() + r + 1, m_recent.begin() + m_recentCount);
            --m_recentCount;
        }
        return true;
    }
    return false;
}

void TDBQuery::SetSQL(const QString &sql)
{
    // A text known already: only the values go.
    if (takeKnownText(sql)) {
        forgetValues();
        return;
    }
    if (!m_sql.isNull())
        keepRecent(std::exchange(m_sql, QString()), std::exchange(m_text, nullptr));
    // The parameter list of a text is built once, names in both encodings, without values.
    static BoundedMemo<QString, std::shared_ptr<const Text>> memo(512);
    // Most texts are made once by their table class and sent as the same string each time: the
    // last few of this thread are recognised by their data alone, before the text is hashed.
    // Each is held here, so its data cannot be freed and reused for another text meanwhile.
    struct Known {
        QString sql;
        std::shared_ptr<const Text> text;
    };
    constexpr int kKnownTexts = 8;
    thread_local std::array<Known, kKnownTexts> known;
    thread_local int nextKnown = 0;
    // The one found last is looked at first: a connection per counter operation sends the text
    // of the one before it.
    thread_local int lastSeen = 0;
    const Known *seen = nullptr;
    if (const Known &last = known[size_t(lastSeen)]; !last.sql.isNull() && last.sql.isSharedWith(sql)) {
        seen = &last;
    } else {
        for (int k = 0; k < kKnownTexts; ++k) {
            if (!known[size_t(k)].sql.isNull() && known[size_t(k)].sql.isSharedWith(sql)) {
                seen = &known[size_t(k)];
                lastSeen = k;
                break;
            }
        }
    }
    if (!seen) {
        Known &k = known[size_t(nextKnown)];
        nextKnown = (nextKnown + 1) % kKnownTexts;
        k.text = memo.Get(sql, [&] {
            auto built = std::make_shared<Text>();
            built->utf8 = TStatementText(sql.toUtf8());
            for (const QString &name : ScanParamNames(sql))
                built->params.append(Param{name, name.toUtf8()});
            return std::shared_ptr<const Text>(std::move(built));
        });
        k.sql = sql;
        seen = &k;
        lastSeen = int(&k - known.data());
    }
    Close();
    m_sql = sql;
    m_text = seen->text;
    forgetValues();
}

void TDBQuery::keepRecent(QString sql, std::shared_ptr<const Text> text)
{
    // The oldest goes when all places are taken.
    if (m_recentCount == kRecentTexts) {
        std::rotate(m_recent.begin(), m_recent.begin() + 1, m_recent.end());
        --m_recentCount;
    }
    Recent &latest = m_recent[size_t(m_recentCount++)];
    latest.sql = std::move(sql);
    latest.text = std::move(text);
}

void TDBQuery::park()
{
    Close();
    // The text stays set aside, not set: the next connection's query has none until it sets one.
    if (!m_sql.isNull()) {
        if (!m_parkedSql.isNull())
            keepRecent(std::exchange(m_parkedSql, QString()), std::exchange(m_parkedText, nullptr));
        m_parkedSql.swap(m_sql);
        m_parkedText.swap(m_text);
    }
    // No value stands: a map bound in place is gone (Close), and the places and values go as
    // the next text is set, which mostly has as many. Until then the query has no text, whose
    // run binds nothing.
    m_anyRow = false;
}

void TDBQuery::forgetValues()
{
    const qsizetype count = text().params.size();
    if (m_source.size() != count)
        m_source.resize(count);
    std::fill(m_source.begin(), m_source.end(), kUnset);
    m_inPlace = nullptr;
    m_mapGone = false;
    // Values of the text before are never read again: they go now rather than with the query.
    if (!m_values.isEmpty())
        m_values.clear();
}
