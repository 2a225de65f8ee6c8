// The reception model's tag numbers: the last and the next one, their checks against the grid
// and the day's garments, the clerk's own number and the renumbering.
#include "uReceptionModel.h"

#include "foundation/uDBConnection.h"
#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uTagNumber.h"
#include "foundation/uTolviaError.h"
#include "routines/uFunctionConfig.h"
#include "routines/uFunctionTag.h"

#include <algorithm>

namespace {

const QString kWhite = QStringLiteral("FFFFFF");

// With TagUseDiv 0 all clerks draw from one series kept under "admin"; with another value each
// clerk has a series of their own. Tag numbers must be looked up and stored under this resolved
// user, or the duplicate checks compare different series.
QString adminOr(const QString &userId)
{
    return gSystemConfig.TagUseDiv == 0 ? QStringLiteral("admin") : userId;
}

} // namespace

// The last number is the last in grid order, not the highest: rows numbered 5, 9 and 7 give 7.
// Rows without a number or marked as not used are passed over. If none is left the result is false
// and tag is unchanged.
bool TReceptionModel::FindLastTagNo(const QString &userId, TTagInfo &tag) const
{
    bool found = false;
    for (const TReceptionRow &row : m_rows) {
        if (row.TagUserId == userId && !row.TagNo.isEmpty() && row.TagNo != kTagNotUsed) {
            tag.Tag_No = row.TagNo;
            tag.Tag_Color = row.TagColor;
            found = true;
        }
    }
    return found;
}

// The line numbered idx is left out so that a garment may keep its own number. Callers pass -1
// when they want the whole grid checked.
bool TReceptionModel::ExistsTagNo(const QString &tagNo, const QString &userId, qint64 idx) const
{
    return std::any_of(m_rows.cbegin(), m_rows.cend(), [&](const TReceptionRow &row) {
        return row.Idx != idx && row.TagNo == tagNo && row.TagUserId == userId;
    });
}

void TReceptionModel::nextTagNo(TDBConnection &connection, TTagInfo &tag)
{
    // The grid's last number takes precedence over the one passed in, since numbers given on this
    // reception may not be stored yet.
    TTagInfo last;
    if (FindLastTagNo(tag.User_Id, last)) {
        tag.Tag_No = last.Tag_No;
        tag.Tag_Color = last.Tag_Color;
    }
    QString first;
    for (;;) {
        if (!tag.Tag_No.isEmpty()) {
            tag.Tag_No = NextTagNo(tag.Tag_No, tag.Tag_Div);
        } else {
            // With neither a grid number nor a passed one, the series starts from what is loaded
            // for the user. Later rounds step on from that number.
            LoadUserTagInfo(connection, tag.User_Id, tag);
        }
        if (tag.Tag_No == first) {
            tag.Tag_No.clear(); // the series came round: nothing is free
            return;
        }
        // The first candidate is remembered so the loop ends when the series returns to it. An
        // empty first candidate already equals the empty marker above and ends the search too.
        if (first.isEmpty())
            first = tag.Tag_No;
        if (gSystemConfig.TagDupDiv == 1)
            return;
        // The grid is checked before the database, which saves a query for a number already taken
        // on this reception.
        if (ExistsTagNo(tag.Tag_No, tag.User_Id, -1))
            continue;
        if (!CheckTagNoDuplicate(connection, tag.User_Id, tag.Tag_No, gSystemConfig.TagDiv, gSystemConfig.Brn))
            return;
    }
}

TTagInfo TReceptionModel::GetNextTagNo(const TTagInfo *source)
{
    TTagInfo tag;
    if (source) {
        tag = *source;
    } else {
        tag.User_Id = CurrentUser();
        tag.Tag_Brn = gSystemConfig.Brn;
        tag.Tag_Div = gSystemConfig.TagDiv;
        tag.Tag_Color = kWhite;
    }
    // The user is resolved before the search because both the grid and the database are searched
    // by it. The returned tag carries the resolved user as well.
    tag.User_Id = adminOr(tag.User_Id);
    try {
        TDBConnection connection;
        connection.DBOpen();
        nextTagNo(connection, tag);
    } catch (const std::exception &e) {
        // A failure is reported here and not passed on, so the caller still receives a tag and has
        // to look at its number.
        ShowErrorCode(ErrorCode::TagNoCreate, m_unitName, QStringLiteral("GetNextTagNo"), 0, e);
    }
    return tag;
}

QString TReceptionModel::TagUserOf(int record) const
{
    const TReceptionRow &row = m_rows.at(record);
    return adminOr(row.IsNull(cxTagUserId) ? CurrentUser() : row.Text(cxTagUserId));
}

// Returns 0 when the tag was set, -1 when the dialog was closed without a choice, or the error
// code of the duplicate found. Nothing is written to the rows before the checks have passed.
int TReceptionModel::SetGoodTagNo(int record, int modalResult, const QString &typedTagNo, const QString &tagColor)
{
    const TReceptionRow &row = m_rows.at(record);
    const qint64 idx = row.Int(cxIdx);
    const QString user = TagUserOf(record);
    QString number;
    QString colour = row.IsNull(cxTagColor) ? kWhite : row.Text(cxTagColor);
    if (modalResult == mrOk) {
        number = NormalizeTagNo(typedTagNo, gSystemConfig.TagDiv);
        colour = tagColor;
        if (gSystemConfig.TagDupDiv == 0) {
            // The garment's own line is excluded here, so confirming its present number again is
            // no duplicate within the grid.
            if (ExistsTagNo(number, user, idx))
                return ErrorCode::TagNoDupCurrent;
            if (CheckTagNoDuplicate(user, number, gSystemConfig.TagDiv, gSystemConfig.Brn))
                return ErrorCode::TagNoDupToday;
        }
    } else if (modalResult == mrNo) {
        number = kTagNotUsed;
    } else {
        return -1;
    }
    setGarment(record, cxTagNo, number);
    setGarment(record, cxTagUserId, user);
    setGarment(record, cxTagColor, colour);
    setGarment(record, cxTagKind, gSystemConfig.TagDiv);
    // Dropping a number frees it, so the lines from this garment on are numbered anew. The garment
    // keeps its mark because RenumberGoods leaves such rows alone.
    if (number == kTagNotUsed)
        RenumberGoods(FirstLineOf(record));
    changed();
    return 0;
}

// Returns the given number if it is free, otherwise the next free one after it. An empty result
// means that the series ended or came round. Any TagDupDiv other than 0 skips the search.
QString TReceptionModel::FreeSeriesTagNo(const QString &tagNo, const QString &userId) const
{
    if (gSystemConfig.TagDupDiv != 0)
        return tagNo;
    TDBConnection connection;
    connection.DBOpen();
    QString number = tagNo;
    const QString first = number;
    for (;;) {
        if (!ExistsTagNo(number, userId, -1)
            && !CheckTagNoDuplicate(connection, userId, number, gSystemConfig.TagDiv, gSystemConfig.Brn))
            return number;
        number = NextTagNo(number, gSystemConfig.TagDiv);
        if (number == first || number.isEmpty())
            return QString();
    }
}

void TReceptionModel::RenumberGoods(int from)
{
    if (from < 0)
        from = 0;
    if (from < RecordCount()) {
        // The old numbers are cleared first so that FindLastTagNo sees just the rows above, plus
        // those renumbered so far. Otherwise the search would continue from the old last number.
        for (int r = from; r < RecordCount(); ++r)
            if (m_rows[r].TagNo != kTagNotUsed)
                m_rows[r].TagNo = QString();
        qint64 counter = from > 0 ? m_rows[from - 1].Idx : 0;
        qint64 previous = counter;
        TTagInfo tag = from > 0 ? tagOf(m_rows[from - 1]) : TTagInfo();
        for (int r = from; r < RecordCount(); ++r) {
            TReceptionRow &row = m_rows[r];
            const qint64 oldIdx = row.Idx;
            // Rows sharing an old Idx belong together and get one new Idx and one tag. After a row
            // with Idx 2, old values 4, 4, 5 become 3, 3, 4. The comparison uses old values
            // throughout, so gaps do not matter.
            if (oldIdx != previous) {
                ++counter;
                tag = tagOf(row);
                if (tag.Tag_No != kTagNotUsed)
                    tag = GetNextTagNo(&tag);
                previous = oldIdx;
            }
            row.Idx = counter;
            setTag(row, tag);
        }
        RowsChanged(from, RecordCount() - 1);
    }
    if (OnTagPanelRefresh)
        OnTagPanelRefresh();
}
