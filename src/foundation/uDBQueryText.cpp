// The texts around a statement: the parameter names of its text, the keys its rows are stored
// under, the declared text lengths of a table it writes, the query's text as it is set, with
// the texts it used just before and those its thread learnt, and the places of a map's keys
// among its parameters.
#include "uDBQuery.h"

#include "uBoundedMemo.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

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

namespace {

// The parameter places of the keys of one key list in one text, as this thread found them last:
// a read binds a map of the same keys (a list written out once, or a result's) to the same text
// each time it runs, and finds the places again without comparing a name. Both are held, so
// that neither can be freed and another made at its address meanwhile; a key list is never
// changed while it is shared.
template <typename Text>
struct LearntPlaces {
    std::shared_ptr<const Text> text;
    std::shared_ptr<const TDBHashMapKeys> keys;
    std::vector<int> places; // (this Qt's QVarLengthArray loses its heap block when moved into)
    // The keys give every parameter of the text, each once.
    bool whole = false;
};

template <typename Text>
struct LearntTable {
    static constexpr size_t kLearnt = 8;
    std::array<LearntPlaces<Text>, kLearnt> entries;
    size_t next = 0;
    // The places found last are looked at first: a counter operation binds the map of the one
    // before it.
    size_t last = 0;

    const LearntPlaces<Text> *find(const std::shared_ptr<const TDBHashMapKeys> &keys,
                                   const std::shared_ptr<const Text> &text)
    {
        const LearntPlaces<Text> &latest = entries[last];
        if (latest.keys == keys && latest.text == text)
            return &latest;
        for (size_t at = 0; at < kLearnt; ++at) {
            if (entries[at].keys == keys && entries[at].text == text) {
                last = at;
                return &entries[at];
            }
        }
        return nullptr;
    }
};

template <typename Text>
LearntTable<Text> &learntTable()
{
    thread_local LearntTable<Text> table;
    return table;
}

} // namespace

template <typename Bind>
void TDBQuery::bindKeys(const TDBHashMap &map, const Bind &bind)
{
    const std::shared_ptr<const TDBHashMapKeys> &keyList = map.KeyList();
    LearntTable<Text> &learnt = learntTable<Text>();
    if (keyList && m_text) {
        if (const LearntPlaces<Text> *found = learnt.find(keyList, m_text)) {
            for (size_t i = 0; i < found->places.size(); ++i)
                bind(found->places[i], int(i));
            return;
        }
    }
    const QStringList &keys = map.Keys();
    const QList<Param> &params = text().params;
    std::vector<int> places;
    places.reserve(size_t(keys.size()));
    std::vector<bool> given(size_t(params.size()), false);
    qsizetype distinct = 0;
    int next = 0;
    for (int i = 0; i < keys.size(); ++i) {
        // Where the key is expected first, compared here: the keys of a map mostly come in the
        // order of the text's parameters.
        const QString &key = keys[i];
        const int index = next < params.size() && SameName(params[next].name, key) ? next : placeOf(key, next);
        bind(index, i);
        places.push_back(index);
        if (!given[size_t(index)]) {
            given[size_t(index)] = true;
            ++distinct;
        }
        next = index + 1;
    }
    if (keyList && m_text) {
        const bool whole = distinct == params.size() && qsizetype(places.size()) == distinct;
        learnt.entries[learnt.next] = LearntPlaces<Text>{m_text, keyList, std::move(places), whole};
        learnt.last = learnt.next;
        learnt.next = (learnt.next + 1) % LearntTable<Text>::kLearnt;
    }
}

void TDBQuery::SetSQLAndBindInPlace(const QString &sql, const TDBHashMap &map)
{
    if (!takeKnownText(sql)) {
        SetSQL(sql);
        BindMapInPlace(map);
        return;
    }
    // A text known already, as a table class sends its statement each time, and a map of keys
    // bound to it before that give each of its parameters once: the map's places stand for every
    // value, so that none is forgotten first and none looked for.
    const std::shared_ptr<const TDBHashMapKeys> &keyList = map.KeyList();
    const LearntPlaces<Text> *found = keyList && m_text ? learntTable<Text>().find(keyList, m_text) : nullptr;
    if (!found || !found->whole) {
        forgetValues();
        BindMapInPlace(map);
        return;
    }
    const qsizetype count = qsizetype(found->places.size());
    if (m_source.size() != count)
        m_source.resize(count);
    for (qsizetype i = 0; i < count; ++i)
        m_source[found->places[size_t(i)]] = int(i);
    if (!m_values.isEmpty())
        m_values.clear();
    m_mapGone = false;
    m_inPlace = &map;
}

void TDBQuery::BindMap(const TDBHashMap &map)
{
    keepValues();
    forgetGoneMap();
    bindKeys(map, [&](int index, int key) {
        ownValue(index) = map.ValueAt(key); // made in its place, not copied again
        m_source[index] = kOwn;
    });
}

void TDBQuery::BindMapInPlace(const TDBHashMap &map)
{
    keepValues();
    forgetGoneMap();
    bindKeys(map, [&](int index, int key) { m_source[index] = key; });
    m_inPlace = &map;
}
