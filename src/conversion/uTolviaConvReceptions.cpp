// The conversion of the receptions: the orders, their garments, the garments' services, photos and claims.

#include "uTolviaConv.h"

#include "uOldRowReader.h"
#include "uTolviaConvFrame.h"

#include "foundation/uDBConnection.h"
#include "foundation/uFunctionText.h"
#include "foundation/uLog.h"
#include "tables/orders/uLaundryClaimTable.h"
#include "tables/orders/uLaundryGoodTable.h"
#include "tables/orders/uLaundryImageTable.h"
#include "tables/orders/uLaundryProcTable.h"
#include "tables/orders/uLaundryTable.h"

using namespace ConvFrame;

namespace {

// A date-time text, or null where it is empty.
QVariant timeOrNull(const OldRowReader &old, OldRowReader::Column column)
{
    // Used for the completion, release and cancellation times, where null means that the event has
    // no time; an empty text would blur that.
    const QString text = old.DateTimeText(column);
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// 1 for a "Y" (a null value or a missing column fails, as the row's getter does), else 0.
int exactYes(const OldRowReader &old, OldRowReader::Column column) { return old.String(column) == u"Y" ? 1 : 0; }

} // namespace

namespace {

// The older garment states and goods grades; any other code has none (stored as null).
QVariant garmentStatus(const QString &code)
{
    // The pairs are searched in turn, so S000800201 gives "02". A code that matches none gives
    // null, and LaundryGood counts such garments as having no state.
    static const char *const codes[][2] = {{"S000800001", "00"}, {"S000800201", "02"}, {"S000800002", "03"},
                                           {"S000800003", "04"}, {"S000800004", "05"}, {"S000800101", "06"}};
    for (const auto &pair : codes)
        if (code == QLatin1String(pair[0]))
            return QString::fromLatin1(pair[1]);
    return QVariant();
}

// Returns the grade as a number from 0 to 3, or null for an unknown code, so that an unknown grade
// is not mistaken for grade 0.
QVariant goodsGrade(const QString &code)
{
    // The position in the list is the grade: S000700001 is 0 and S000700004 is 3. Reordering the
    // codes would change the grades stored.
    static const char *const codes[] = {"S000700001", "S000700002", "S000700003", "S000700004"};
    for (int grade = 0; grade < 4; ++grade)
        if (code == QLatin1String(codes[grade]))
            return grade;
    return QVariant();
}

// The garment's remarks (input, output, completion, unpaid) that say something, one a line.
QString garmentComment(const OldRowReader &old, const OldRowReader::Column (&remarks)[4])
{
    // Empty remarks are left out, so no blank lines appear. An input remark "a" and an unpaid
    // remark "b" give "a" and "b" on two lines; a garment without remarks gets an empty text.
    QStringList lines;
    for (const OldRowReader::Column column : remarks) {
        const QString text = old.Text(column);
        if (!text.isEmpty())
            lines << text;
    }
    return lines.join(QStringLiteral("\r\n"));
}

// A repair's size change: "3 늘림" lengthens, "2 줄임" shortens; none for 0 or a text that is no number.
QVariant repairSize(const OldRowReader &old, OldRowReader::Column size)
{
    // A missing size is read as "0" and so gives null. Blanks around the number are allowed, but
    // the whole text must be a number: " 3 " is accepted, while "3cm" fails the conversion and
    // gives null.
    bool ok = false;
    const int n = old.TextDef(size, QStringLiteral("0")).trimmed().toInt(&ok);
    if (!ok || n == 0)
        return QVariant();
    // The sign picks the word and is then dropped, so -2 becomes "2 줄임". The negation is done in
    // 64 bits because the smallest int has no positive counterpart in 32.
    return n > 0 ? QStringLiteral("%1 늘림").arg(n) : QStringLiteral("%1 줄임").arg(-qint64(n));
}

} // namespace

namespace {

// The reception row the step writes: its columns in the order the journal gives them, the new key
// last (null until the insert gives it); one key list for all the rows, and one for their links.
const std::shared_ptr<const TDBHashMapKeys> &receptionKeys()
{
    // Values are matched to these names by position, so the list in Laudry must follow the same
    // order. Idx has to stay last, because newKey reads the last value of the row.
    static const std::shared_ptr<const TDBHashMapKeys> keys = TDBHashMapKeys::Make(
        {QStringLiteral("Customer_Id"), QStringLiteral("Recv_Date"), QStringLiteral("Delivery_ReqDate"),
         QStringLiteral("Delivery_Comment"), QStringLiteral("Reg_Id"), QStringLiteral("Reg_Time"), QStringLiteral("Modify_Time"),
         QStringLiteral("Modify_Id"), QStringLiteral("Idx")});
    return keys;
}

// The key the bulk insert gave a row whose keys end in it, as the row's getter of that name reads it.
qint64 newKey(const TDBHashMap &row) { return variantText::toInt(row.ValueAt(row.Count() - 1)); }

// A link ties the new reception key to the older reception number and its registration time.
// Receptions get new keys, so without these links an older number could no longer be traced to its
// new row.
const std::shared_ptr<const TDBHashMapKeys> &receptionLinkKeys()
{
    static const std::shared_ptr<const TDBHashMapKeys> keys =
        TDBHashMapKeys::Make({QStringLiteral("Laundry_Idx"), QStringLiteral("Old_Laundry_Idx"), QStringLiteral("Old_Reg_Date")});
    return keys;
}

} // namespace

// Receptions are written with new keys, together with a link row for each. There are two ways
// through the step, by statements or row by row, and both must end by dropping the order table and
// restoring the indexes.
bool TTolviaConv::Laudry()
{
    return convertAttached(QStringLiteral("Laudry"), [](TDBConnection &c) {
        TLaundryTable::Delete(c, TDBHashMap());
        // The indexes are put aside before the first insert and come back through Restore after
        // the last one, so they are not kept up to date row by row during the bulk load.
        TIndexesSetAside indexes(c, QStringLiteral("Tb_Laundry"));
        TConvProgress progress(QStringLiteral("접수정보"), TLaundryTable::TolviaCount(c));
        TBulkInsert insert = TLaundryTable::BulkInsert(c);
        TBulkInsert link = TLaundryTable::TolviaLinkBulkInsert(c);
        // Receptions of plain values go by statements over runs of receptions, the same rows,
        // journal rows and links as reception by reception; any other register reception by
        // reception, which reads every form.
        const int receptions = TLaundryTable::TolviaOrder(c);
        if (TLaundryTable::TolviaUnusualRows(c) == 0) {
            // The last key is read once, after the delete and before any run writes, and the same
            // value goes to every run. Reading it again between runs would give a moving base.
            const qint64 lastIdx = OldReader::LastIdx(c, TLaundryTable::Spec().Shape.Table);
            inRuns(c, receptions, progress, [&](qint64 after, qint64 upTo) {
                TLaundryTable::TolviaInsertSelect(insert, link, after, upTo, lastIdx);
            });
            // The early return below skips the end of the function, so these two closing steps are
            // repeated here.
            TLaundryTable::TolviaOrderDrop(c);
            indexes.Restore();
            return;
        }
        // The columns are named once before the loop and then used as handles for every row, which
        // saves looking each name up again per row.
        OldRowReader old;
        const auto customer = old.Named("CUST_NO"), received = old.Named("CUST_RECV_DATE"), regId = old.Named("CUST_RECV_REG_ID"),
                   registered = old.Named("CUST_RECV_REG_DATE"), changed = old.Named("CUST_RECV_CHG_DATE"),
                   changedBy = old.Named("CUST_RECV_CHG_ID"), number = old.Named("CUST_RECV_NO");
        forEachPage(c, [&c](const TDBHashMap &request) { return TLaundryTable::TolviaSelect(c, request); },
                    [&](const TDBHashMap &oldRow) {
                        // Read must come first in each pass: the getters below take their values
                        // from the row given here.
                        old.Read(oldRow);
                        // Nine values in the order of receptionKeys(). Recv_Date keeps the first
                        // ten characters of the date-time, so "2020-01-31 10:20:30" gives
                        // "2020-01-31". The two delivery fields start empty, and the closing null
                        // holds the place of the new key.
                        TDBHashMap row(receptionKeys(),
                                       {old.Int(customer),
                                        old.DateTimeText(received).left(10),
                                        QStringLiteral(""),
                                        QStringLiteral(""),
                                        old.Text(regId),
                                        old.DateTimeText(registered),
                                        old.DateTimeText(changed),
                                        old.Text(changedBy),
                                        QVariant()});
                        // The insert puts the new key into the row's last value. The link row
                        // below reads it from there, so it cannot be built earlier.
                        insert.Insert(row);
                        TDBHashMap linkRow(receptionLinkKeys(), {newKey(row), old.Int(number), old.DateTimeText(registered)});
                        link.Insert(linkRow);
                        return true;
                    }, &progress);
        // The drop waits until the last page has been read.
        TLaundryTable::TolviaOrderDrop(c);
        indexes.Restore();
    });
}

namespace {

// The garment row the step writes: its columns in the order the journal gives them, the new key
// last (null until the insert gives it); one key list for all the rows, and one for their links.
const std::shared_ptr<const TDBHashMapKeys> &garmentKeys()
{
    // There are 38 columns, and LaundryGood lists its values in exactly this order. Two places are
    // fixed by other code: Laundry_Idx is first because the link row reads value 0, and Idx is
    // last because newKey reads the end.
    static const std::shared_ptr<const TDBHashMapKeys> keys = TDBHashMapKeys::Make(
        {QStringLiteral("Laundry_Idx"),     QStringLiteral("Laundry_Status"),  QStringLiteral("Good_Group_Idx"),
         QStringLiteral("Good_Idx"),        QStringLiteral("Tie_Group_Idx"),   QStringLiteral("Group_Type"),
         QStringLiteral("Good_Group_Name"), QStringLiteral("Good_Group_Image"), QStringLiteral("Good_Name"),
         QStringLiteral("Tie_Group_Name"),  QStringLiteral("Color_Name"),      QStringLiteral("Color_Rgb"),
         QStringLiteral("Brand_Name"),      QStringLiteral("Pattern_Name"),    QStringLiteral("Remark_Name"),
         QStringLiteral("Good_Div"),        QStringLiteral("Tag_Div"),         QStringLiteral("Tag_Color"),
         QStringLiteral("Tag_Brn"),         QStringLiteral("Tag_No"),          QStringLiteral("Tag_UserId"),
         QStringLiteral("Re_Recv"),         QStringLiteral("Hurry_Yn"),        QStringLiteral("Recv_Date"),
         QStringLiteral("Recv_Time"),       QStringLiteral("Out_Schedule_Date"), QStringLiteral("Completion_Time"),
         QStringLiteral("Out_Time"),        QStringLiteral("Cancel_Time"),     QStringLiteral("Change_Time"),
         QStringLiteral("Good_Count"),      QStringLiteral("Wardrobe_No"),     QStringLiteral("Comment"),
         QStringLiteral("Reg_Id"),          QStringLiteral("Reg_Time"),        QStringLiteral("Modify_Id"),
         QStringLiteral("Modify_Time"),     QStringLiteral("Idx")});
    return keys;
}

// The link holds both new keys, reception and garment, beside the two older numbers. The older
// garment number is a sequence within its reception, so it identifies a garment only together with
// Old_Laundry_Idx.
const std::shared_ptr<const TDBHashMapKeys> &garmentLinkKeys()
{
    static const std::shared_ptr<const TDBHashMapKeys> keys =
        TDBHashMapKeys::Make({QStringLiteral("Laundry_Idx"), QStringLiteral("Laundry_Good_Idx"), QStringLiteral("Old_Laundry_Idx"),
                              QStringLiteral("Old_Laundry_Good_Idx"), QStringLiteral("Old_Reg_Date")});
    return keys;
}

} // namespace

// Each garment is written under a new key with a link row. Codes that match nothing become null
// and are counted, while an unreadable reception time is noted and fails the step after all rows
// have been looked at. The counters live outside the inner function because the log is written
// after it.
bool TTolviaConv::LaundryGood()
{
    int converted = 0, withoutStatus = 0, withoutGrade = 0, withoutPicture = 0;
    const bool done = convertAttached(QStringLiteral("LaundryGood"), [&](TDBConnection &c) {
        TLaundryGoodTable::Delete(c, TDBHashMap());
        TIndexesSetAside indexes(c, QStringLiteral("Tb_Laundry_Good"));
        TConvProgress progress(QStringLiteral("접수상품정보"), TLaundryGoodTable::TolviaCount(c));
        TBulkInsert insert = TLaundryGoodTable::BulkInsert(c);
        TBulkInsert link = TLaundryGoodTable::TolviaLinkBulkInsert(c);
        OldRowReader old;
        // The row read here already carries the new reception key as Laundry_Idx, next to the
        // older number in CUST_RECV_NO. The receptions therefore have to be converted before their
        // garments.
        const auto reception = old.Named("Laundry_Idx"), stateCode = old.Named("CUST_RECV_GOOD_CHAIN_IN_OUT_CD"),
                   gradeCode = old.Named("CUST_RECV_GOOD_GOOD_GRADE_CD"), branch = old.Named("CUST_RECV_GOOD_TAG_STORE_DIGIT_NO"),
                   registered = old.Named("CUST_RECV_GOOD_REG_DATE"), changed = old.Named("CUST_RECV_GOOD_CHG_DATE"),
                   group = old.Named("GOOD_GROUP_NO"), good = old.Named("GOOD_NO"), tie = old.Named("TIE_GOOD_NO"),
                   groupName = old.Named("GOOD_GROUP_NAME"), groupImage = old.Named("GOOD_GROUP_IMAGE_NAME"),
                   goodName = old.Named("CUST_RECV_GOOD_GOOD_NAME"), colorName = old.Named("CUST_RECV_GOOD_GOOD_COLOR_NAME"),
                   colorRgb = old.Named("CUST_RECV_GOOD_GOOD_COLOR_RGB"), brand = old.Named("CUST_RECV_GOOD_GOOD_BRAND"),
                   pattern = old.Named("CUST_RECV_GOOD_GOOD_PATTERN"), remark = old.Named("CUST_RECV_GOOD_REMARK"),
                   tagKind = old.Named("CUST_RECV_GOOD_TAG_KIND_CD"), tagColor = old.Named("CUST_RECV_GOOD_TAG_COLOR"),
                   tagNo = old.Named("CUST_RECV_GOOD_TAG_NO"), regId = old.Named("CUST_RECV_GOOD_REG_ID"),
                   again = old.Named("CUST_RECV_GOOD_RE_RECV_YN"), hurry = old.Named("CUST_RECV_GOOD_HURRY_YN"),
                   received = old.Named("CUST_RECV_GOOD_CUST_RECV_DATE"), expected = old.Named("CUST_RECV_GOOD_CUST_COMPLETE_EXPECT_DATE"),
                   completed = old.Named("CUST_RECV_GOOD_CUST_COMPLETE_DATE"), out = old.Named("CUST_RECV_GOOD_CUST_OUT_DATE"),
                   cancelled = old.Named("CUST_RECV_GOOD_CUST_CANCEL_DATE"), count = old.Named("CUST_RECV_GOOD_GOOD_CNT"),
                   wardrobe = old.Named("CUST_RECV_GOOD_WARDROBE_NO"), changedBy = old.Named("CUST_RECV_GOOD_CHG_ID"),
                   number = old.Named("CUST_RECV_NO"), seq = old.Named("CUST_RECV_GOOD_SEQ");
        // This order of the remarks is the order of the lines in the garment's comment.
        const OldRowReader::Column remarks[] = {old.Named("CUST_RECV_GOOD_INPUT_REMARK"), old.Named("CUST_RECV_GOOD_OUTPUT_REMARK"),
                                                old.Named("CUST_RECV_GOOD_COMPLETE_REMARK"), old.Named("CUST_RECV_GOOD_UNPAID_REMARK")};
        TUnreadableRows unreadable;
        forEachPage(c, [&c](const TDBHashMap &request) { return TLaundryGoodTable::TolviaSelect(c, request); },
                    [&](const TDBHashMap &oldRow) {
                        old.Read(oldRow);
                        QString receivedDay;
                        try {
                            // The day is read before anything else in the row, so a bad reception
                            // time is found before any value is built or written. Only a
                            // TolviaError is collected; another kind of error ends the step at
                            // once.
                            receivedDay = old.Day(received);
                        } catch (const TolviaError &e) {
                            // The name is reception and garment sequence, such as "120-2". Missing
                            // numbers are read as 0, so naming a bad row does not fail in its
                            // turn.
                            unreadable.Note(QStringLiteral("%1-%2").arg(old.IntDef(number, 0)).arg(old.IntDef(seq, 0)), e);
                            return false;
                        }
                        // After the first unreadable row the remaining ones are still read this
                        // far, which finds further bad times, but nothing more is inserted.
                        if (unreadable.Any())
                            return false;
                        const QVariant status = garmentStatus(old.Text(stateCode));
                        const QVariant grade = goodsGrade(old.Text(gradeCode));
                        // An older branch text of "undefined", in upper or lower case, is stored
                        // as an empty Tag_Brn; other texts are kept as they are.
                        const QString tagBranch = old.Text(branch);
                        // Used three times: as Reg_Time, in the link row, and against the change
                        // time. Where both times are equal the garment was not changed after
                        // registration, and Change_Time stays null.
                        const QString registeredAt = old.DateTimeText(registered);
                        const QString changedAt = old.DateTimeText(changed);
                        // A picture name that names a path keeps no picture.
                        const QVariant image = old.Value(groupImage);
                        // Null is tested first, since String fails on a null value. A null name
                        // and a path both give a null picture, but only the path is counted; a
                        // bare name such as "coat" becomes "coat.png".
                        const bool pathName = !variantText::isNull(image) && !IsBareImageName(old.String(groupImage));
                        // In the order of garmentKeys().
                        QVariantList values{
                            old.Int(reception),
                            status,
                            old.Int(group),
                            old.Int(good),
                            old.IntOrNull(tie),
                            QStringLiteral("00"),
                            old.Text(groupName),
                            variantText::isNull(image) || pathName ? QVariant() : QVariant(old.String(groupImage) + QStringLiteral(".png")),
                            old.Text(goodName),
                            QStringLiteral(""),
                            old.Text(colorName),
                            SwapColorHex(old.Text(colorRgb)),
                            old.Text(brand),
                            old.Text(pattern),
                            old.Text(remark),
                            grade,
                            codeOf<int>(old.Text(tagKind), {{"S001100001", 0}, {"S001100002", 2}, {"S001100003", 1}}, 0),
                            SwapColorHex(old.Text(tagColor)),
                            tagBranch.toLower() == u"undefined" ? QString() : tagBranch,
                            old.Text(tagNo),
                            old.Text(regId),
                            exactYes(old, again),
                            exactYes(old, hurry),
                            receivedDay,
                            old.DateTimeText(received),
                            old.DateTimeText(expected).left(10),
                            timeOrNull(old, completed),
                            timeOrNull(old, out),
                            timeOrNull(old, cancelled),
                            changedAt == registeredAt ? QVariant() : QVariant(changedAt),
                            old.Int(count),
                            old.IntDef(wardrobe, 0),
                            garmentComment(old, remarks),
                            old.Text(regId),
                            registeredAt,
                            old.Text(changedBy),
                            changedAt,
                            QVariant()};
                        TDBHashMap row(garmentKeys(), std::move(values));
                        insert.Insert(row);
                        // Built after the insert, when the row's last value holds the new garment
                        // key. Value 0 is the reception key already placed in the row, so it is
                        // not read from the older row again.
                        TDBHashMap linkRow(garmentLinkKeys(), {variantText::toInt(row.ValueAt(0)), newKey(row), old.Int(number),
                                                               old.Int(seq), registeredAt});
                        link.Insert(linkRow);
                        ++converted;
                        // Counted after both inserts, so the logged figures cover written garments
                        // only.
                        withoutStatus += status.isNull() ? 1 : 0;
                        withoutGrade += grade.isNull() ? 1 : 0;
                        withoutPicture += pathName ? 1 : 0;
                        return true;
                    }, &progress);
        // The order table is dropped before the check below, so it goes even when unreadable rows
        // make the step fail.
        TLaundryGoodTable::TolviaOrderDrop(c);
        unreadable.ThrowIfAny(QStringLiteral("접수상품(접수번호-상품순번)"), QStringLiteral("접수시간"), QStringLiteral("접수상품정보"));
        indexes.Restore();
    });
    if (done)
        WriteLog(QStringLiteral("접수상품 %1건 이관, 처리상태 없음 %2건, 상품등급 없음 %3건, 경로가 든 그림 이름 %4건은 그림 없이 이관")
                     .arg(converted).arg(withoutStatus).arg(withoutGrade).arg(withoutPicture),
                 kUnit, QStringLiteral("LaundryGood"), TLogLevel::Info);
    return done;
}

namespace {

// What a service line names besides its charges: a repair, a technical charge, a service, or
// none of them.
enum class LineKind { Repair, Technical, Service, None };

// The service line row the step writes, one key list for each kind of line: the columns in the
// order the journal gives them, the new key last (null until the insert gives it).
const std::shared_ptr<const TDBHashMapKeys> &serviceLineKeys(LineKind kind)
{
    // Every kind starts with the garment key and ends with the same 19 columns; just the naming
    // columns between them differ. That makes 23 columns for a repair, 22 for a technical charge
    // or a service, and 20 for none.
    const auto make = [](const QStringList &named) {
        QStringList names{QStringLiteral("Laundry_Good_Idx")};
        names << named << QStringLiteral("NCharge") << QStringLiteral("RCharge") << QStringLiteral("DCharge")
              << QStringLiteral("ECharge") << QStringLiteral("SCharge") << QStringLiteral("Vat") << QStringLiteral("Mileage_Div")
              << QStringLiteral("Event_Idx") << QStringLiteral("Event_Name") << QStringLiteral("IAmt")
              << QStringLiteral("Cell_MergeString") << QStringLiteral("Recv_Time") << QStringLiteral("Cancel_YN")
              << QStringLiteral("Cancel_Time") << QStringLiteral("Reg_Id") << QStringLiteral("Reg_Time")
              << QStringLiteral("Modify_Id") << QStringLiteral("Modify_Time") << QStringLiteral("Idx");
        return TDBHashMapKeys::Make(names);
    };
    // The list is indexed by the number of the kind, so its order must be that of LineKind. A new
    // kind needs an entry at the same position in both.
    static const std::shared_ptr<const TDBHashMapKeys> kinds[] = {
        make({QStringLiteral("Repair_Idx"), QStringLiteral("Repair_Name"), QStringLiteral("Repair_Data01")}),
        make({QStringLiteral("Technical_Idx"), QStringLiteral("Technical_Name")}),
        make({QStringLiteral("Service_Code"), QStringLiteral("Service_Name")}),
        make({})};
    return kinds[int(kind)];
}

// Seven columns: the new keys of reception, garment and line, then their older numbers and the
// registration time. The older line number counts within its garment, so all three older numbers
// are needed to find one line.
const std::shared_ptr<const TDBHashMapKeys> &serviceLineLinkKeys()
{
    static const std::shared_ptr<const TDBHashMapKeys> keys = TDBHashMapKeys::Make(
        {QStringLiteral("Laundry_Idx"), QStringLiteral("Laundry_Good_Idx"), QStringLiteral("Laundry_Proc_Idx"),
         QStringLiteral("Old_Laundry_Idx"), QStringLiteral("Old_Laundry_Good_Idx"), QStringLiteral("Old_Laundry_Proc_Idx"),
         QStringLiteral("Old_Reg_Date")});
    return keys;
}

} // namespace

// A line is checked in full before it is written: first both times, then all amounts. A failure is
// noted under the line's name and the reading goes on, so one error at the end names every bad
// line. The kind of line then decides which columns the row has.
bool TTolviaConv::LaundryProc()
{
    return convertAttached(QStringLiteral("LaundryProc"), [](TDBConnection &c) {
        TLaundryProcTable::Delete(c, TDBHashMap());
        TIndexesSetAside indexes(c, QStringLiteral("Tb_Laundry_Proc"));
        TConvProgress progress(QStringLiteral("접수상품 처리정보"), TLaundryProcTable::TolviaCount(c));
        TBulkInsert insert = TLaundryProcTable::BulkInsert(c);
        TBulkInsert link = TLaundryProcTable::TolviaLinkBulkInsert(c);
        OldRowReader old;
        const auto processCode = old.Named("GOOD_PROC_CD"), cancelYn = old.Named("CUST_RECV_GOOD_PROC_CANCEL_YN"),
                   garment = old.Named("Laundry_Good_Idx"), repairNo = old.Named("REPAIR_NO"), processName = old.Named("GOOD_PROC_NAME"),
                   size = old.Named("CUST_RECV_GOOD_PROC_DATA1"), normal = old.Named("CUST_RECV_GOOD_PROC_NORMAL_AMT"),
                   receivedAmt = old.Named("CUST_RECV_GOOD_PROC_RECV_AMT"), typeDiscount = old.Named("CUST_RECV_GOOD_PROC_CUST_TYPE_DISC_AMT"),
                   eventAmt = old.Named("CUST_RECV_GOOD_PROC_EVENT_AMT"), selfDiscount = old.Named("CUST_RECV_GOOD_PROC_SELF_DISC_AMT"),
                   vat = old.Named("CUST_RECV_GOOD_PROC_VAT_AMT"), mileage = old.Named("CUST_RECV_GOOD_PROC_MILEAGE_ADD_APPLY_YN"),
                   event = old.Named("CUST_RECV_GOOD_PROC_EVENT_NO"), paid = old.Named("CUST_RECV_GOOD_PROC_PAID_AMT"),
                   regId = old.Named("CUST_RECV_GOOD_PROC_REG_ID"), registered = old.Named("CUST_RECV_GOOD_PROC_REG_DATE"),
                   changedBy = old.Named("CUST_RECV_GOOD_PROC_CHG_ID"), changed = old.Named("CUST_RECV_GOOD_PROC_CHG_DATE"),
                   reception = old.Named("Laundry_Idx"), number = old.Named("CUST_RECV_NO"), goodSeq = old.Named("CUST_RECV_GOOD_SEQ"),
                   seq = old.Named("CUST_RECV_GOOD_PROC_SEQ");
        OldTimeColumn received(old.Named("CUST_RECV_GOOD_PROC_CUST_RECV_DATE")),
            cancelledAt(old.Named("CUST_RECV_GOOD_PROC_CUST_CANCEL_DATE"));
        TUnreadableRows unreadable;
        forEachPage(c, [&c](const TDBHashMap &request) { return TLaundryProcTable::TolviaSelect(c, request); },
                    [&](const TDBHashMap &oldRow) {
                        old.Read(oldRow);
                        // The name is built when it is called, which happens only for a line that
                        // fails. It joins reception, garment and line, for example "120-2-1", with
                        // 0 for a missing number.
                        const auto lineName = [&] {
                            return QStringLiteral("%1-%2-%3").arg(old.IntDef(number, 0)).arg(old.IntDef(goodSeq, 0)).arg(old.IntDef(seq, 0));
                        };
                        QVariant receivedAt, cancelTime;
                        // Both times share one try, so a line is noted once even when neither can
                        // be read, with the error of the reception time. Its amounts are then not
                        // looked at.
                        try {
                            receivedAt = received.Of(old);
                            cancelTime = cancelledAt.Of(old);
                        } catch (const TolviaError &e) {
                            unreadable.Note(lineName(), e);
                            return false;
                        }
                        const QString process = old.Text(processCode);
                        const bool cancelled = exactYes(old, cancelYn) == 1;
                        // A cancelled line loses what was received and its three discounts. The
                        // normal price, the VAT and the paid amount are read without this helper
                        // and stay: with a normal price of 5000 and 4500 received, the cancelled
                        // line keeps 5000 and gets 0.
                        const auto charge = [&](OldRowReader::Column column) { return cancelled ? 0 : old.Int(column); };
                        // An amount past what the money paths hold names the line as a time
                        // that cannot be read does.
                        const qint64 amounts[] = {old.Int(normal),     charge(receivedAmt), charge(typeDiscount),
                                                  charge(eventAmt),    charge(selfDiscount), old.Int(vat)};
                        // A missing paid amount stays null in IAmt and is not turned into 0, which
                        // is why its range is checked only when there is a value.
                        const QVariant paidAmount = old.IntOrNull(paid);
                        // The check stops at the first amount out of range, so a line is noted
                        // once however many of its amounts are too large.
                        try {
                            for (const qint64 amount : amounts)
                                AmountInRange(amount);
                            if (!paidAmount.isNull())
                                AmountInRange(variantText::toInt(paidAmount));
                        } catch (const TolviaError &e) {
                            unreadable.Note(lineName(), e);
                            return false;
                        }
                        // This test comes after all checks on purpose. Placed earlier, it would
                        // hide the bad lines that follow the first one.
                        if (unreadable.Any())
                            return false;
                        // In the order of serviceLineKeys(kind).
                        QVariantList values{old.Int(garment)};
                        // Room for the longest row, the 23 values of a repair, so the list does
                        // not grow while it is filled.
                        values.reserve(24);
                        const QVariant service = serviceOfProcess(process);
                        // A process code that is neither a repair, a technical charge nor a known
                        // service keeps this kind: the line is written with its charges but names
                        // nothing.
                        LineKind kind = LineKind::None;
                        // Each branch sets the kind and appends exactly the values of that kind's
                        // own columns: three for a repair, two for the others. If the two get out
                        // of step, all values after them land under the wrong names.
                        if (process == u"S000300004") {
                            kind = LineKind::Repair;
                            values << old.Int(repairNo) << old.Text(processName) << repairSize(old, size);
                        } else if (process == u"S000300005") {
                            // Technical charges take their number from REPAIR_NO as well, since
                            // both kinds of item share one older table. They have no size change.
                            kind = LineKind::Technical;
                            values << old.Int(repairNo) << old.Text(processName);
                        } else if (!service.isNull()) {
                            kind = LineKind::Service;
                            values << service << old.Text(processName);
                        }
                        for (const qint64 amount : amounts)
                            values << amount;
                        values << exactYes(old, mileage);
                        // A line without an event gets event number 0. The event's name is not
                        // carried over and stays empty.
                        values << old.IntDef(event, 0);
                        values << QStringLiteral("");
                        // IAmt takes the older paid amount as read, null included, even for a
                        // cancelled line.
                        values << paidAmount;
                        values << QStringLiteral("");
                        values << receivedAt;
                        values << (cancelled ? 1 : 0);
                        // The cancellation time comes from its own column and does not depend on
                        // the flag before it.
                        values << cancelTime;
                        values << old.Text(regId);
                        values << old.DateTimeText(registered);
                        values << old.Text(changedBy);
                        values << old.DateTimeText(changed);
                        // Holds the place of the new key, which the insert fills in and newKey
                        // reads for the link row.
                        values << QVariant();
                        TDBHashMap row(serviceLineKeys(kind), std::move(values));
                        insert.Insert(row);
                        // The garment and reception keys come from the older row, which carries
                        // them already; only the line's own key is new at this point.
                        TDBHashMap linkRow(serviceLineLinkKeys(), {old.Int(reception), old.Int(garment), newKey(row), old.Int(number),
                                                                   old.Int(goodSeq), old.Int(seq), old.DateTimeText(registered)});
                        link.Insert(linkRow);
                        return true;
                    }, &progress);
        // As with the garments, the drop comes before the throw, so a failing step does not leave
        // the order table behind.
        TLaundryProcTable::TolviaOrderDrop(c);
        unreadable.ThrowIfAny(QStringLiteral("접수상품 처리정보(접수번호-상품순번-처리순번)"), QStringLiteral("접수시간, 취소시간 또는 금액"),
                              QStringLiteral("접수상품 처리정보"));
        indexes.Restore();
    });
}

namespace {

// A photo as the older product kept it (a PNG or JPEG data URL) in the hexadecimal image text of
// the garment photos. A text that is not Base64 once the prefix is gone fails the step, naming
// the garment and the photo: no partial picture is stored.
QString photoImageText(const QString &raw, const TDBHashMap &old, int photoNo)
{
    // Both prefixes are removed wherever they occur, and a text without one passes through
    // unchanged. The image type is not kept.
    QString text = raw;
    text.remove(QStringLiteral("data:image/png;base64,"));
    text.remove(QStringLiteral("data:image/jpeg;base64,"));
    QByteArray base64 = text.toLatin1();
    // MIME Base64 may be broken into lines; the breaks and blanks go in one pass over the text.
    base64.removeIf([](char c) { return c == '\r' || c == '\n' || c == ' ' || c == '\t'; });
    // Nothing left after the prefix and the blanks are gone counts as no picture and not as an
    // error. A bare "data:image/png;base64," therefore gives an empty text.
    if (base64.isEmpty())
        return QString();
    // The abort option matters: by default Qt skips characters that are not Base64 and returns
    // whatever it could decode, which would be a damaged picture without any error.
    const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    // The error ends the step at the first bad photo; photos are not collected in a list as
    // unreadable garments and lines are. photoNo is 1 to 3, the photo's place in the row.
    if (!decoded)
        throw TOldRowsError(QStringLiteral("이전 자료의 접수번호 %1, 상품순번 %2 의 %3번째 이미지를 읽을 수 없습니다.\\n"
                                           "이전 자료의 상품 이미지를 확인해 주시기 바랍니다.")
                                .arg(old.GetInt(QStringLiteral("CUST_RECV_NO")))
                                .arg(old.GetInt(QStringLiteral("CUST_RECV_GOOD_SEQ")))
                                .arg(photoNo));
    // Each byte becomes two hexadecimal digits, so "TWFu", which decodes to three bytes, is stored
    // as six digits.
    return BytesToHex(*decoded);
}

} // namespace

namespace {

// The photo row the step writes: its columns in the order the journal gives them, the new key
// last (null until the insert gives it).
const std::shared_ptr<const TDBHashMapKeys> &photoKeys()
{
    // The table has room for five pictures, of which this step fills at most three. Ten names in
    // all, matched by position to the values in LaundryImage.
    static const std::shared_ptr<const TDBHashMapKeys> keys = TDBHashMapKeys::Make(
        {QStringLiteral("Laundry_Good_Idx"), QStringLiteral("Image_Data01"), QStringLiteral("Image_Data02"),
         QStringLiteral("Image_Data03"), QStringLiteral("Image_Data04"), QStringLiteral("Image_Data05"), QStringLiteral("Reg_Time"),
         QStringLiteral("Modify_Time"), QStringLiteral("Modify_Id"), QStringLiteral("Idx")});
    return keys;
}

} // namespace

// One row is written per garment with a first photo entry, and its second and third photos are put
// into the same row. No link rows are needed, since the row already names the new garment key.
bool TTolviaConv::LaundryImage()
{
    int withoutFirst = 0, converted = 0;
    const bool done = convertAttached(QStringLiteral("LaundryImage"), [&](TDBConnection &c) {
        TLaundryImageTable::Delete(c, TDBHashMap());
        TConvProgress progress(QStringLiteral("접수상품 이미지"), TLaundryImageTable::TolviaCount(c), 10);
        // The photo places are prepared before the first page is read, and dropped once the last
        // one is done.
        TLaundryImageTable::TolviaPhotoPlaces(c);
        TBulkInsert insert = TLaundryImageTable::BulkInsert(c);
        OldRowReader old;
        const auto garment = old.Named("Laundry_Good_Idx"), firstData = old.Named("CUST_RECV_GOOD_IMAGE_RAW_DATA"),
                   registered = old.Named("CUST_RECV_GOOD_IMAGE_REG_DATE"), changed = old.Named("CUST_RECV_GOOD_IMAGE_CHG_DATE"),
                   changedBy = old.Named("CUST_RECV_GOOD_IMAGE_CHG_ID");
        // Each entry pairs the place of a later photo with its data. The place tells whether there
        // is such a photo, the data what it shows.
        const OldRowReader::Column later[][2] = {{old.Named("Photo_Place02"), old.Named("Photo_Data02")},
                                                 {old.Named("Photo_Place03"), old.Named("Photo_Data03")}};
        forEachPage(c, [&c](const TDBHashMap &request) { return TLaundryImageTable::TolviaFirstPhotos(c, request); },
                    [&](const TDBHashMap &oldRow) {
                        old.Read(oldRow);
                        const QString first = old.BlobText(firstData);
                        // An empty first photo gives null and the row is still written, so that
                        // later photos of the garment are not lost. These rows are counted for the
                        // log.
                        QVariantList values{old.Int(garment),
                                            first.isEmpty() ? QVariant() : QVariant(photoImageText(first, oldRow, 1))};
                        // A later photo there is stands in the row however empty its data.
                        for (int photo : {2, 3}) {
                            // Photo 2 is entry 0 and photo 3 entry 1, hence the subtraction. The
                            // photo's real number is passed on for the error message.
                            const auto [place, data] = later[photo - 2];
                            values << (old.HasValue(place) ? QVariant(photoImageText(old.BlobText(data), oldRow, photo)) : QVariant());
                        }
                        // The first two nulls are Image_Data04 and Image_Data05, the last one is
                        // the place of the new key.
                        values << QVariant() << QVariant() << old.DateTimeText(registered) << old.DateTimeText(changed)
                               << old.Text(changedBy) << QVariant();
                        TDBHashMap row(photoKeys(), std::move(values));
                        insert.Insert(row);
                        ++converted;
                        withoutFirst += first.isEmpty() ? 1 : 0;
                        return true;
                    },
                    &progress, TDBHashMap(), 20);
        TLaundryImageTable::TolviaPhotoPlacesDrop(c);
    });
    if (done)
        WriteLog(QStringLiteral("접수상품 이미지 %1건 이관, 첫 이미지 없음 %2건").arg(converted).arg(withoutFirst), kUnit,
                 QStringLiteral("LaundryImage"), TLogLevel::Info);
    return done;
}

// The customer and the garment are read under their new names, so the garments must be converted
// before their claims. Idx is null because the older claim number is not kept. A claim amount that
// cannot be used is reported under the garment's new key.
bool TTolviaConv::LaundryClaim()
{
    return replaceAll<TLaundryClaimTable>(QStringLiteral("LaundryClaim"), [](const TDBHashMap &old) {
        return TDBHashMap{{QStringLiteral("Idx"), QVariant()},
                          {QStringLiteral("Customer_Id"), old.GetInt(QStringLiteral("Customer_Id"))},
                          {QStringLiteral("Laundry_Good_Idx"), old.GetInt(QStringLiteral("Laundry_Good_Idx"))},
                          {QStringLiteral("Subject"), textOf(old, "CUST_RECV_GOOD_CLAIM_SUBJECT")},
                          {QStringLiteral("Content"), textOf(old, "CUST_RECV_GOOD_CLAIM_TEXT")},
                          {QStringLiteral("Claim_Amt"), RowAmount(old, QStringLiteral("CUST_RECV_GOOD_CLAIM_AMT"), QStringLiteral("사고처리정보(접수상품)"),
                                                                  QString::number(old.GetInt(QStringLiteral("Laundry_Good_Idx"))), QStringLiteral("사고처리정보"))},
                          {QStringLiteral("Reg_Time"), old.DateTimeToString(QStringLiteral("CUST_RECV_GOOD_CLAIM_REG_DATE"))},
                          {QStringLiteral("Modify_Time"), old.DateTimeToString(QStringLiteral("CUST_RECV_GOOD_CLAIM_CHG_DATE"))},
                          {QStringLiteral("Modify_Id"), textOf(old, "CUST_RECV_GOOD_CLAIM_CHG_ID")}};
    });
}
