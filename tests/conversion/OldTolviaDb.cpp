/*
 * Builds a SQLite database in an older table layout and fills it with a small, known set of shop
 * rows for conversion tests. Each Make method hands a table name and an ordered list of columns,
 * each with an example value, to make, which creates the table and keeps the list in m_tables.
 * Insert then writes one full row by laying the caller's values over those examples, so a test
 * spells out just the columns it cares about. A table therefore has to be made before it can take
 * rows. MakeAll creates the whole layout and FillShop adds linked rows on top of it. Failures
 * surface as std::runtime_error.
 */
#include "OldTolviaDb.h"

#include <QDate>
#include <QFile>
#include <QStringList>

#include <sqlite3.h>

#include <stdexcept>

namespace {

// Shared example for most date columns, with milliseconds as part of the text. Dates are bound as
// plain text, so a reader gets exactly these characters back. The separate date and time parts in
// MakeVanHist ("210304", "091011") spell the same moment, so change them together.
const QString kDate = QStringLiteral("2021-03-04 09:10:11.000");

} // namespace

// Starts from an empty file each time and keeps the connection open in m_db until the destructor.
// The path goes over as UTF-8, which is the encoding sqlite3_open expects.
OldTolviaDb::OldTolviaDb(const QString &path) : m_path(path)
{
    // The Create Table statements carry no "If Not Exists", so a file left by an earlier run would
    // make the first of them fail. A file that does not exist is no problem, as remove just
    // returns false and the result is ignored.
    QFile::remove(path);
    if (sqlite3_open(path.toUtf8().constData(), &m_db) != SQLITE_OK)
        throw std::runtime_error("the older database cannot be made");
}

// Insert finalizes its statement before it returns or throws, so no prepared statement is left
// here to make sqlite3_close refuse with SQLITE_BUSY.
OldTolviaDb::~OldTolviaDb() { sqlite3_close(m_db); }

// Runs SQL that returns no rows of interest and turns a failure into an exception holding both
// SQLite's message and the SQL text. Values are not bound here, so Insert prepares its own
// statement instead.
void OldTolviaDb::Exec(const QString &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is copied before the buffer is freed, because SQLite allocated it and it
        // must go back through sqlite3_free. The pointer can still be null on failure, and
        // building a std::string from null would be undefined, hence the fallback word.
        const std::string message = error ? error : "unknown";
        sqlite3_free(error);
        throw std::runtime_error(message + " in " + sql.toStdString());
    }
}

// Creates a table and remembers its columns with their example values; it stores no row. The order
// of the list matters, since Insert derives the column names, the placeholders and the bind
// positions from it.
void OldTolviaDb::make(const QString &table, const Columns &columns)
{
    QStringList names;
    for (const auto &column : columns)
        names << column.first;
    // Columns are declared by name alone, e.g. "Create Table TB_CUST_HIST (CUST_NO,
    // CUST_HIST_USE_YN)". Without a declared type SQLite converts nothing on storing, so the text
    // "0000" stays text and 1 stays an integer. There are no keys either, so rows with the same
    // number are accepted. Names go in unquoted and must be plain identifiers.
    Exec(QStringLiteral("Create Table %1 (%2)").arg(table, names.join(QStringLiteral(", "))));
    // Recorded after the table exists, so a failed Create Table leaves no entry for Insert to
    // find. Making the same table twice throws in Exec before this point.
    m_tables.insert(table, columns);
}

// Writes one row that names every column of the table. For a column the caller left out, the
// example given to make is used; for one the caller set, the caller's value wins, even when it is
// null. For instance, passing just CUST_NO = 2 for TB_CUST_DETAIL still stores zip code "06236"
// and a discount rate of 5.5.
void OldTolviaDb::Insert(const QString &table, const QVariantMap &values)
{
    // For an unknown table value() yields an empty list rather than failing, so the emptiness test
    // below is what catches a misspelt name or a forgotten Make call.
    const Columns columns = m_tables.value(table);
    if (columns.isEmpty())
        throw std::runtime_error("no older table " + table.toStdString());
    QStringList names, marks;
    for (const auto &column : columns) {
        names << column.first;
        marks << QStringLiteral("?");
    }
    // Without this check a misspelt column would be dropped silently and the example value stored
    // in its place, leaving a test to run on data it did not ask for. The comparison is
    // case-sensitive, although SQLite itself ignores case in column names.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (!names.contains(it.key()))
            throw std::runtime_error("no older column " + it.key().toStdString());
    sqlite3_stmt *statement = nullptr;
    // The names and the question marks come from the same loop, so the two lists have equal length
    // and order. The three-argument arg fills the places in one pass, so a percent sign inside one
    // argument is not expanded again.
    const QByteArray sql = QStringLiteral("Insert Into %1 (%2) Values (%3)")
                               .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))
                               .toUtf8();
    if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_db));
    // SQLite counts parameters from 1 while the list counts from 0, hence i + 1 in each bind:
    // columns[0] goes to the first question mark.
    for (int i = 0; i < columns.size(); ++i) {
        // contains decides, not whether the value is null, so passing QVariant() for a column
        // stores NULL instead of falling back to the example. FillShop relies on this for the
        // registration date of brand 2 and the image name of group 2.
        const QVariant value = values.contains(columns[i].first) ? values.value(columns[i].first) : columns[i].second;
        // Null has to be tested first. An invalid QVariant would otherwise reach the last branch,
        // turn into an empty string and be stored as '' rather than NULL. The examples use both:
        // VAN_HIST_HP_NO is empty text, CUST_DELETE_DATE is NULL.
        if (value.isNull())
            sqlite3_bind_null(statement, i + 1);
        else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
            sqlite3_bind_int64(statement, i + 1, value.toLongLong());
        else if (value.typeId() == QMetaType::Double)
            sqlite3_bind_double(statement, i + 1, value.toDouble());
        else if (value.typeId() == QMetaType::QByteArray) {
            // The local buffer is gone before sqlite3_step runs, so SQLITE_TRANSIENT is needed to
            // make SQLite take its own copy of the bytes during the bind.
            const QByteArray bytes = value.toByteArray();
            sqlite3_bind_blob(statement, i + 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        }
        else {
            // Whatever is not null, an int, a long long, a double or a byte array is stored as
            // text, so a bool would arrive as "true" and not as 1. The length passed is in bytes:
            // the two Hangul syllables of "빈폴" make 6 bytes in UTF-8, not 2. The copy is needed
            // for the same reason as with blobs.
            const QByteArray text = value.toString().toUtf8();
            sqlite3_bind_text(statement, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
    }
    // An insert gives back no rows, so a single step runs it to the end and SQLITE_DONE is the one
    // good result.
    const int rc = sqlite3_step(statement);
    // Finalizing before the result is tested releases the statement on the throwing path too.
    // After a failed step finalize reports that same error again, so sqlite3_errmsg still
    // describes it.
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(m_db));
}

// Removes the rows but keeps the table and its entry in m_tables, so a test can empty a table
// after FillShop and Insert its own rows straight away. Calling make again instead would fail,
// because the table still exists.
void OldTolviaDb::Clear(const QString &table) { Exec(QStringLiteral("Delete From %1").arg(table)); }

// ---- the older tables, with an example value per column

void OldTolviaDb::MakeGoodBrand()
{
    // The examples only seed m_tables; the table itself stays empty until Insert is called. Their
    // C++ type decides how SQLite stores them: the bare 1 becomes an integer, the quoted "Y"
    // becomes text.
    make(QStringLiteral("TB_GOOD_BRAND"), {{"GOOD_BRAND_NO", 1}, {"GOOD_BRAND_NAME", QStringLiteral("빈폴")},
                                           {"GOOD_BRAND_USE_YN", "Y"}, {"GOOD_BRAND_ORDER_NO", 1},
                                           {"GOOD_BRAND_REG_DATE", kDate}, {"GOOD_BRAND_CHG_DATE", kDate},
                                           {"GOOD_BRAND_CHG_ID", "old"}});
}

void OldTolviaDb::MakeGoodColor()
{
    // Unlike the brand, pattern and remark tables, this one has no order column, so an Insert that
    // passes one throws. The colour is six hex digits without a leading "#".
    make(QStringLiteral("TB_GOOD_COLOR"), {{"GOOD_COLOR_NO", 1}, {"GOOD_COLOR_RGB", "FF0000"},
                                           {"GOOD_COLOR_NAME", QStringLiteral("빨강")}, {"GOOD_COLOR_USE_YN", "Y"},
                                           {"GOOD_COLOR_REG_DATE", kDate}, {"GOOD_COLOR_CHG_DATE", kDate},
                                           {"GOOD_COLOR_CHG_ID", "old"}});
}

void OldTolviaDb::MakeGoodPattern()
{
    // Same shape as the brand table under another prefix. The order number is a column of its own,
    // separate from GOOD_PATTERN_NO, and FillShop makes the two disagree.
    make(QStringLiteral("TB_GOOD_PATTERN"), {{"GOOD_PATTERN_NO", 1}, {"GOOD_PATTERN_NAME", QStringLiteral("체크")},
                                             {"GOOD_PATTERN_USE_YN", "Y"}, {"GOOD_PATTERN_ORDER_NO", 1},
                                             {"GOOD_PATTERN_REG_DATE", kDate}, {"GOOD_PATTERN_CHG_DATE", kDate},
                                             {"GOOD_PATTERN_CHG_ID", "old"}});
}

void OldTolviaDb::MakeGoodRemark()
{
    make(QStringLiteral("TB_GOOD_REMARK"), {{"GOOD_REMARK_NO", 1}, {"GOOD_REMARK_NAME", QStringLiteral("단추없음")},
                                            {"GOOD_REMARK_USE_YN", "Y"}, {"GOOD_REMARK_ORDER_NO", 1},
                                            {"GOOD_REMARK_REG_DATE", kDate}, {"GOOD_REMARK_CHG_DATE", kDate},
                                            {"GOOD_REMARK_CHG_ID", "old"}});
}

void OldTolviaDb::MakeTagColor()
{
    // The flag and date columns repeat the full table prefix, as elsewhere in this layout. There
    // is no name column here, so a row is told apart by its number and its RGB text.
    make(QStringLiteral("TB_CHAIN_ADMIN_TAG_COLOR"),
         {{"CHAIN_ADMIN_TAG_COLOR_NO", 1}, {"CHAIN_ADMIN_TAG_COLOR_RGB", "00FF00"},
          {"CHAIN_ADMIN_TAG_COLOR_USE_YN", "Y"}, {"CHAIN_ADMIN_TAG_COLOR_REG_DATE", kDate},
          {"CHAIN_ADMIN_TAG_COLOR_CHG_DATE", kDate}, {"CHAIN_ADMIN_TAG_COLOR_CHG_ID", "old"}});
}

void OldTolviaDb::MakeHotKey()
{
    // There is a registration id and date but no change columns, and the order number doubles as
    // the row's number.
    make(QStringLiteral("TB_HOT_KEY"), {{"HOT_KEY_ORDER_NO", 1}, {"HOT_KEY_TEXT", QStringLiteral("얼룩")},
                                        {"HOT_KEY_USE_YN", "Y"}, {"HOT_KEY_REG_ID", "old"},
                                        {"HOT_KEY_REG_DATE", kDate}});
}

void OldTolviaDb::MakeChainAdmin()
{
    // The id "kim" is also the example for CHAIN_ADMIN_ID in the tag table and for registration
    // ids such as CUST_RECV_REG_ID. Renaming it here alone would leave those rows pointing at no
    // administrator.
    make(QStringLiteral("TB_CHAIN_ADMIN"), {{"CHAIN_ADMIN_ID", "kim"}, {"CHAIN_ADMIN_PW", "81DC9BDB52D04DC20036DBD8313ED055"},
                                            {"CHAIN_ADMIN_USE_YN", "Y"}, {"CHAIN_ADMIN_LEVEL", 1},
                                            {"CHAIN_ADMIN_NAME", QStringLiteral("김점장")},
                                            {"CHAIN_ADMIN_REG_DATE", kDate}, {"CHAIN_ADMIN_CHG_DATE", kDate},
                                            {"CHAIN_ADMIN_CHG_ID", "old"}});
}

void OldTolviaDb::MakeChainAdminTag()
{
    // The tag numbers are quoted on purpose of type: they are stored as text, so "99999" and "123"
    // compare as strings in SQL unless the reader casts them.
    make(QStringLiteral("TB_CHAIN_ADMIN_TAG"),
         {{"CHAIN_ADMIN_ID", "kim"}, {"CHAIN_ADMIN_TAG_COLOR", "0000FF"}, {"CHAIN_ADMIN_TAG_START_NO", "1"},
          {"CHAIN_ADMIN_TAG_LAST_USE_TAG_NO", "123"}, {"CHAIN_ADMIN_TAG_END_NO", "99999"},
          {"CHAIN_ADMIN_TAG_USE_YN", "Y"}, {"CHAIN_ADMIN_TAG_REG_DATE", kDate},
          {"CHAIN_ADMIN_TAG_CHG_DATE", kDate}, {"CHAIN_ADMIN_TAG_CHG_ID", "old"}});
}

void OldTolviaDb::MakeChainConfig()
{
    // One row holds integers, reals, text and NULL side by side. Rates 1 to 4 are the integers
    // 100, 130, 180 and 80, while rates 5 and 6 are NULL in any row that does not set them, so a
    // reader has to cope with missing rates. The mileage rates 1.5 and 0.5 are bound as doubles.
    make(QStringLiteral("TB_CHAIN_CONFIG"),
         {{"JOIN_NO", "J1"}, {"CHAIN_CONFIG_TAG_USE_YN", "Y"}, {"CHAIN_CONFIG_CHG_DATE", kDate},
          {"CHAIN_CONFIG_JOIN_STORE_NAME", QStringLiteral("톨비아세탁")},
          {"CHAIN_CONFIG_COMPLETE_EXPECT_SUNDAY_YN", "Y"}, {"CHAIN_CONFIG_COMPLETE_EXPECT_DAY", 3},
          {"CHAIN_CONFIG_MILEAGE_USE_YN", "Y"}, {"CHAIN_CONFIG_MILEAGE_ADD_CD", "S003100002"},
          {"CHAIN_CONFIG_MILEAGE_CASH_ADD_RATE", 1.5}, {"CHAIN_CONFIG_MILEAGE_CARD_ADD_RATE", 0.5},
          {"CHAIN_CONFIG_PAY_AMT_DISPLAY_CD", "S000100001"}, {"CHAIN_CONFIG_AUTO_COLOR_POPUP_YN", "N"},
          {"CHAIN_CONFIG_NOT_OUT_AMT_ALERT_CD", "S002600004"}, {"CHAIN_CONFIG_TAG_KIND_CD", "S001100001"},
          {"CHAIN_CONFIG_TAG_STORE_DIGIT_NO", "12"}, {"CHAIN_CONFIG_TAG_USE_CD", "S002200001"},
          {"CHAIN_CONFIG_TAG_NO_DUPLICATE_YN", "N"},
          {"CHAIN_CONFIG_GOOD_PROC_AMT1_RATE", 100}, {"CHAIN_CONFIG_GOOD_PROC_AMT2_RATE", 130},
          {"CHAIN_CONFIG_GOOD_PROC_AMT3_RATE", 180}, {"CHAIN_CONFIG_GOOD_PROC_AMT4_RATE", 80},
          {"CHAIN_CONFIG_GOOD_PROC_AMT5_RATE", QVariant()}, {"CHAIN_CONFIG_GOOD_PROC_AMT6_RATE", QVariant()},
          {"CHAIN_CONFIG_REG_DATE", kDate}, {"CHAIN_CONFIG_CHG_ID", "old"}});
}

void OldTolviaDb::MakeServiceAddon()
{
    // Rows are looked up by code and carry their value as text, so the 350 here is the string
    // "350". JOIN_NO "J1" matches the one in TB_CHAIN_CONFIG.
    make(QStringLiteral("TB_CHAIN_SERVICE_ADDON"), {{"JOIN_NO", "J1"}, {"CHAIN_SERVICE_ADDON_CD", "KQ00300001"},
                                                    {"CHAIN_SERVICE_ADDON_VALUE", "350"},
                                                    {"CHAIN_SERVICE_ADDON_USE_YN", "Y"}});
}

void OldTolviaDb::MakeExtendCat()
{
    // Serial and network settings are both filled in, and baud rate and port are text. A reader
    // has to go by CHAIN_EXTEND_CAT_TYPE_CD or a similar column to choose between them, as neither
    // side is left empty.
    make(QStringLiteral("TB_CHAIN_EXTEND_CAT"),
         {{"CHAIN_EXTEND_CAT_USE_YN", "Y"}, {"CHAIN_EXTEND_CAT_ACTIVE_YN", "Y"}, {"CHAIN_EXTEND_CAT_TYPE_CD", "S001900001"},
          {"CHAIN_EXTEND_CAT_COM_PORT", "COM3"}, {"CHAIN_EXTEND_CAT_COM_BAUD", "38400"},
          {"CHAIN_EXTEND_CAT_IP", "192.168.0.20"}, {"CHAIN_EXTEND_CAT_PORT", "9100"}});
}

void OldTolviaDb::MakeExtendPrinter()
{
    // The ports, baud rate and address differ from those in MakeExtendCat (COM1 against COM3,
    // 19200 against 38400), so settings swapped between the two devices show up in a comparison.
    // Just the size is a number.
    make(QStringLiteral("TB_CHAIN_EXTEND_PRINTER"),
         {{"CHAIN_EXTEND_PRINTER_USE_YN", "Y"}, {"CHAIN_EXTEND_PRINTER_KIND_CD", "S004000103"},
          {"CHAIN_EXTEND_PRINTER_TYPE_CD", "S001900001"}, {"CHAIN_EXTEND_PRINTER_COM_PORT", "COM1"},
          {"CHAIN_EXTEND_PRINTER_COM_BAUD", "19200"}, {"CHAIN_EXTEND_PRINTER_IP", "192.168.0.30"},
          {"CHAIN_EXTEND_PRINTER_PORT", "9100"}, {"CHAIN_EXTEND_PRINTER_LPT_PORT", "LPT1"},
          {"CHAIN_EXTEND_PRINTER_SIZE", 48}});
}

void OldTolviaDb::MakeExtendSafeBox()
{
    // "0000" has to stay quoted: as a number it would be stored as 0 and lose its leading zeros.
    make(QStringLiteral("TB_CHAIN_EXTEND_SAFEBOX"),
         {{"CHAIN_EXTEND_SAFEBOX_USE_YN", "Y"}, {"CHAIN_EXTEND_SAFEBOX_HOT_KEY", "F9"},
          {"CHAIN_EXTEND_SAFEBOX_PW", "0000"}, {"CHAIN_EXTEND_SAFEBOX_AUTO_OPEN_CD", "S001700001"}});
}

void OldTolviaDb::MakePrinter()
{
    // The list is put together in steps: 11 columns written out here, then 26 flags, 8 font sizes
    // and 4 font weights, 49 in all. The table is created only once the list is complete, because
    // make fixes both the table and the stored examples.
    Columns columns = {{"PRINTER_USE_YN", "Y"}, {"PRINTER_CNT", 2}, {"PRINTER_STORE_NAME", QStringLiteral("톨비아세탁")},
                       {"PRINTER_STORE_TEL", "02-123-4567"}, {"PRINTER_BOSS_NAME", QStringLiteral("김사장")},
                       {"PRINTER_BUSINESS_NO", "123-45-67890"}, {"PRINTER_STORE_ADDR", QStringLiteral("서울시")},
                       {"PRINTER_GOOD_LIST_PATTERN_CD", "S001800003"},
                       {"PRINTER_INFORM", QStringLiteral("감사합니다")}, {"PRINTER_REPAIR_INFORM", QStringLiteral("오점 동의")},
                       {"PRINTER_SHOES_INFORM", QStringLiteral("운동화 동의")}};
    // These flags share the example "Y". There is one for PRINTER_INFORM and one for
    // PRINTER_SHOES_INFORM but none for PRINTER_REPAIR_INFORM, so an Insert naming such a flag
    // throws.
    for (const char *yn : {"PRINTER_STORE_NAME_PRINT_YN", "PRINTER_STORE_TEL_PRINT_YN", "PRINTER_BOSS_NAME_PRINT_YN",
                           "PRINTER_BUSINESS_NO_PRINT_YN", "PRINTER_STORE_ADDR_PRINT_YN", "PRINTER_CUST_NAME_PRINT_YN",
                           "PRINTER_CUST_TEL1_PRINT_YN", "PRINTER_CUST_TEL1_VIEW_YN", "PRINTER_CUST_TEL2_PRINT_YN",
                           "PRINTER_CUST_TEL2_VIEW_YN", "PRINTER_CUST_TEL3_PRINT_YN", "PRINTER_CUST_TEL3_VIEW_YN",
                           "PRINTER_CUST_ADDR_PRINT_YN", "PRINTER_WALLET_PRINT_YN", "PRINTER_MILEAGE_PRINT_YN",
                           "PRINTER_CUST_ETC_PRINT_YN", "PRINTER_TODAY_NOT_PAY_AMT_PRINT_YN", "PRINTER_NOT_IN_AMT_PRINT_YN",
                           "PRINTER_NOT_OUT_AMT_PRINT_YN", "PRINTER_NOT_AMT_PRINT_YN", "PRINTER_NOT_OUT_GOOD_CNT_PRINT_YN",
                           "PRINTER_NOT_OUT_GOOD_LIST_PRINT_YN", "PRINTER_BOTTOM_CUST_NAME_PRINT_YN",
                           "PRINTER_CUST_RECV_NO_PRINT_YN", "PRINTER_INFORM_PRINT_YN", "PRINTER_SHOES_INFORM_PRINT_YN"})
        columns.append({QString::fromLatin1(yn), "Y"});
    // Sizes get 3 and the weights below get 2, both as integers, so a size read where a weight
    // belongs gives a visibly different number.
    for (const char *size : {"PRINTER_CUST_NAME_FONT_SIZE", "PRINTER_CUST_TEL1_FONT_SIZE", "PRINTER_CUST_TEL2_FONT_SIZE",
                             "PRINTER_CUST_TEL3_FONT_SIZE", "PRINTER_CUST_ADDR_FONT_SIZE", "PRINTER_WALLET_FONT_SIZE",
                             "PRINTER_MILEAGE_FONT_SIZE", "PRINTER_CUST_ETC_FONT_SIZE"})
        columns.append({QString::fromLatin1(size), 3});
    for (const char *weight : {"PRINTER_TODAY_NOT_PAY_AMT_FONT_WEIGHT", "PRINTER_NOT_IN_AMT_FONT_WEIGHT",
                               "PRINTER_NOT_OUT_AMT_FONT_WEIGHT", "PRINTER_NOT_AMT_FONT_WEIGHT"})
        columns.append({QString::fromLatin1(weight), 2});
    make(QStringLiteral("TB_PRINTER"), columns);
}

void OldTolviaDb::MakeExtendCid()
{
    // COM4 and 9600 are again unlike the values of the other two devices, which keeps the three
    // port settings distinguishable after conversion.
    make(QStringLiteral("TB_CHAIN_EXTEND_CID"),
         {{"CHAIN_EXTEND_CID_USE_YN", "Y"}, {"CHAIN_EXTEND_CID_ACTIVE_YN", "Y"}, {"CHAIN_EXTEND_CID_TYPE_CD", "S002100003"},
          {"CHAIN_EXTEND_CID_COM_PORT", "COM4"}, {"CHAIN_EXTEND_CID_COM_BAUD", "9600"},
          {"CHAIN_EXTEND_CID_KT_ID", "ktuser"}, {"CHAIN_EXTEND_CID_KT_PW", "c2VjcmV0"}, // "secret"
          {"CHAIN_EXTEND_CID_REG_DATE", kDate}, {"CHAIN_EXTEND_CID_CHG_DATE", kDate},
          {"CHAIN_EXTEND_CID_CHG_ID", "old"}});
}

void OldTolviaDb::MakeGoodGroup()
{
    // GOOD_GROUP_NO 1 is also the example in TB_GOOD, so default rows of both tables belong
    // together.
    make(QStringLiteral("TB_GOOD_GROUP"), {{"GOOD_GROUP_NO", 1}, {"GOOD_GROUP_NAME", QStringLiteral("신사복")},
                                           {"GOOD_GROUP_TYPE_CD", "G009000001"}, {"GOOD_GROUP_IMAGE_NAME", "suit"},
                                           {"GOOD_GROUP_USE_YN", "Y"}, {"GOOD_GROUP_ORDER_NO", 1},
                                           {"GOOD_GROUP_REG_DATE", kDate}, {"GOOD_GROUP_CHG_DATE", kDate},
                                           {"GOOD_GROUP_CHG_ID", "old"}});
}

void OldTolviaDb::MakeGood()
{
    // The basic process code equals the example GOOD_PROC_CD in TB_GOOD_PROC, so a default garment
    // finds its own price row through GOOD_NO and that code.
    make(QStringLiteral("TB_GOOD"), {{"GOOD_NO", 1}, {"GOOD_GROUP_NO", 1}, {"GOOD_NAME", QStringLiteral("정장상의")},
                                     {"GOOD_BASIC_GOOD_PROC_CD", "S000300001"}, {"GOOD_USE_YN", "Y"}, {"GOOD_ORDER_NO", 1},
                                     {"GOOD_REG_DATE", kDate}, {"GOOD_CHG_DATE", kDate}, {"GOOD_CHG_ID", "old"}});
}

void OldTolviaDb::MakeGoodProc()
{
    // A price row is identified by garment and process together, though nothing in the table
    // enforces it. The four amounts all differ and are not in rising order (2500 comes last), so a
    // mixed-up price column cannot go unnoticed.
    make(QStringLiteral("TB_GOOD_PROC"), {{"GOOD_NO", 1}, {"GOOD_PROC_CD", "S000300001"}, {"GOOD_PROC_AMT1", 3500},
                                          {"GOOD_PROC_AMT2", 5300}, {"GOOD_PROC_AMT3", 7000}, {"GOOD_PROC_AMT4", 2500},
                                          {"GOOD_PROC_MILEAGE_ADD_APPLY_YN", "Y"}, {"GOOD_PROC_USE_YN", "Y"},
                                          {"GOOD_PROC_REG_DATE", kDate}, {"GOOD_PROC_CHG_DATE", kDate},
                                          {"GOOD_PROC_CHG_ID", "old"}});
}

void OldTolviaDb::MakeTieGood()
{
    // Holds just the name and order of a bundle; its garments and prices sit in TB_TIE_GOOD_PROC
    // under the same TIE_GOOD_NO.
    make(QStringLiteral("TB_TIE_GOOD"), {{"TIE_GOOD_NO", 1}, {"TIE_GOOD_NAME", QStringLiteral("정장세트")}, {"TIE_GOOD_USE_YN", "Y"},
                                         {"TIE_GOOD_ORDER_NO", 1}, {"TIE_GOOD_REG_DATE", kDate}, {"TIE_GOOD_CHG_DATE", kDate},
                                         {"TIE_GOOD_CHG_ID", "old"}});
}

void OldTolviaDb::MakeTieGoodProc()
{
    // One row per garment of a bundle. It has two amounts where TB_GOOD_PROC and TB_REPAIR have
    // four, so code that reads prices for all three cannot use one column list.
    make(QStringLiteral("TB_TIE_GOOD_PROC"), {{"TIE_GOOD_NO", 1}, {"GOOD_NO", 1}, {"GOOD_PROC_CD", "S000300001"},
                                              {"TIE_GOOD_PROC_AMT1", 6000}, {"TIE_GOOD_PROC_AMT2", 9000},
                                              {"TIE_GOOD_PROC_USE_YN", "Y"}, {"TIE_GOOD_PROC_ORDER_NO", 1},
                                              {"TIE_GOOD_PROC_REG_DATE", kDate}, {"TIE_GOOD_PROC_CHG_DATE", kDate},
                                              {"TIE_GOOD_PROC_CHG_ID", "old"}});
}

void OldTolviaDb::MakeRepair()
{
    // The process code links a repair to a kind of process, and it differs from the code used by
    // the garment examples.
    make(QStringLiteral("TB_REPAIR"), {{"REPAIR_NO", 1}, {"REPAIR_NAME", QStringLiteral("단추달기")}, {"GOOD_PROC_CD", "S000300004"},
                                       {"REPAIR_AMT1", 3000}, {"REPAIR_AMT2", 4000}, {"REPAIR_AMT3", 5000}, {"REPAIR_AMT4", 2000},
                                       {"REPAIR_USE_YN", "Y"}, {"REPAIR_ORDER_NO", 1}, {"REPAIR_REG_DATE", kDate},
                                       {"REPAIR_CHG_DATE", kDate}, {"REPAIR_CHG_ID", "old"}});
}

void OldTolviaDb::MakeEvent()
{
    // The start and end are written without milliseconds, unlike kDate, so a reader meets both
    // forms. The period runs to the last second of March 31. The day in kDate, 2021-03-04, is a
    // Thursday, so it lies inside the period and on a weekday whose flag is "Y".
    make(QStringLiteral("TB_EVENT"), {{"EVENT_NO", 1}, {"EVENT_NAME", QStringLiteral("봄맞이")}, {"EVENT_USE_YN", "Y"},
                                      {"EVENT_FINISH_YN", "Y"}, {"EVENT_START_DATE", "2021-03-01 00:00:00"},
                                      {"EVENT_END_DATE", "2021-03-31 23:59:59"}, {"EVENT_SUN", "N"}, {"EVENT_MON", "Y"},
                                      {"EVENT_TUE", "Y"}, {"EVENT_WED", "Y"}, {"EVENT_THU", "Y"}, {"EVENT_FRI", "Y"},
                                      {"EVENT_SAT", "N"}, {"EVENT_LIMIT_AMT", 10000}, {"EVENT_REG_DATE", kDate},
                                      {"EVENT_CHG_DATE", kDate}, {"EVENT_CHG_ID", "old"}});
}

void OldTolviaDb::MakeEventApplyGood()
{
    Columns columns = {{"EVENT_NO", 1}, {"GOOD_GROUP_NO", 1}, {"GOOD_NO", 1}, {"GOOD_PROC_CD", "S000300001"},
                       {"EVENT_APPLY_GOOD_EVENT_APPLY_KIND_CD", "S000500001"}, {"EVENT_APPLY_GOOD_EVENT_RATE", 10},
                       {"EVENT_APPLY_GOOD_USE_YN", "Y"}, {"EVENT_APPLY_GOOD_REG_DATE", kDate},
                       {"EVENT_APPLY_GOOD_CHG_DATE", kDate}, {"EVENT_APPLY_GOOD_CHG_ID", "old"}};
    // Adds ten numbered amounts, each with its own value: column 1 gets 1000, column 2 gets 2000,
    // up to 10000 for column 10. An offset by one in the reader therefore changes the result.
    for (int n = 1; n <= 10; ++n)
        columns.append({QStringLiteral("EVENT_APPLY_GOOD_EVENT_GOOD_PROC_AMT%1").arg(n), 1000 * n});
    make(QStringLiteral("TB_EVENT_APPLY_GOOD"), columns);
}

void OldTolviaDb::MakeVanHist()
{
    // The same day appears in three spellings: kDate, "20210304" and "210304" with a separate
    // "091011" time. They are independent columns, so overriding one leaves the others. The
    // amounts split a total of 10000 into 9091 and 909 of tax.
    make(QStringLiteral("TB_VAN_HIST"),
         {{"CUST_NO", 1}, {"VAN_HIST_SEQ", 1}, {"VAN_HIST_SUB_SEQ", 1}, {"VAN_HIST_APPROVAL_GBN", "D1"},
          {"VAN_HIST_APPROVAL_DT", "210304"}, {"VAN_HIST_APPROVAL_TM", "091011"}, {"VAN_HIST_APPROVAL_NO", "30001234"},
          {"VAN_HIST_DIVISION_MONTH", "00"}, {"VAN_HIST_CARD_NO", "9410-12**-****-1234"}, {"VAN_HIST_HP_NO", ""},
          {"VAN_HIST_APPROVAL_AMT", 9091}, {"VAN_HIST_APPROVAL_VAT", 909}, {"VAN_HIST_POS_MACHINE_NO", "T1001"},
          {"VAN_HIST_BUYER_CD", "01"}, {"VAN_HIST_BUYER_NAME", QStringLiteral("국민카드")}, {"VAN_HIST_SELLER_CD", "02"},
          {"VAN_HIST_SELLER_NAME", QStringLiteral("국민발급")}, {"VAN_HIST_RES_CODE", "0000"}, {"VAN_HIST_RES_MSG", QStringLiteral("정상승인")},
          {"VAN_HIST_HP_CANCEL_GBN", ""}, {"VAN_HIST_LOCAL_CANCEL_YN", "N"}, {"VAN_HIST_CANCEL_YN", "N"},
          {"VAN_HIST_USE_YN", "Y"}, {"VAN_HIST_UPLOAD_YN", "Y"}, {"VAN_HIST_REG_DATE", kDate}, {"VAN_HIST_REG_DT", "20210304"},
          {"VAN_HIST_REG_ID", "kim"}, {"VAN_HIST_CHG_DATE", kDate}, {"VAN_HIST_CHG_DT", "20210304"}, {"VAN_HIST_CHG_ID", "kim"}});
}

void OldTolviaDb::MakeCidHist()
{
    // CID_HIST_SEQ 1 is what the default row of TB_COLLECT_GOOD refers to. There are no
    // registration or change columns, just the time of the call.
    make(QStringLiteral("TB_CID_HIST"), {{"CID_HIST_SEQ", 1}, {"CUST_NO", 1}, {"PHONE_NUMBER", "010-1234-5678"},
                                         {"CID_HIST_RECV_DATE", kDate}, {"CID_HIST_USE_YN", "Y"}});
}

void OldTolviaDb::MakeCollectGood()
{
    // The receive date lies a day after the creation date and has its own time, so the two cannot
    // be confused in a converted row.
    make(QStringLiteral("TB_COLLECT_GOOD"),
         {{"CID_HIST_SEQ", 1}, {"COLLECT_GOOD_CREATE_DATE", kDate}, {"CUST_NO", 1}, {"COLLECT_GOOD_TYPE_CD", "S003300001"},
          {"COLLECT_GOOD_STATE_CD", "S003500001"}, {"COLLECT_GOOD_RECV_POSITION_CD", "S003400001"},
          {"COLLECT_GOOD_RECV_DATE", "2021-03-05 14:30:15.000"}, {"COLLECT_GOOD_TEXT", QStringLiteral("양복 2벌")},
          {"COLLECT_GOOD_REMARK", QStringLiteral("경비실")}, {"COLLECT_GOOD_REG_DATE", kDate}, {"COLLECT_GOOD_REG_ID", "kim"},
          {"COLLECT_GOOD_CHG_DATE", kDate}, {"COLLECT_GOOD_CHG_ID", "kim"}, {"COLLECT_GOOD_USE_YN", "Y"}});
}

void OldTolviaDb::MakeSendMsgConfig()
{
    // There is no number column; the phone number is the only thing that tells rows apart.
    make(QStringLiteral("TB_SEND_MSG_CONFIG"),
         {{"SEND_MSG_CONFIG_PHONE_NUMBER", "02-123-4567"}, {"SEND_MSG_CONFIG_ACTIVE_YN", "Y"},
          {"SEND_MSG_CONFIG_AUTH_DATE", kDate}, {"SEND_MSG_CONFIG_REG_DATE", kDate}, {"SEND_MSG_CONFIG_CHG_DATE", kDate},
          {"SEND_MSG_CONFIG_CHG_ID", "old"}, {"SEND_MSG_CONFIG_USE_YN", "Y"}});
}

void OldTolviaDb::MakeSmsMessage()
{
    // The bracketed marker in the text is stored as it stands, since nothing here substitutes a
    // name for it. The reserve time is the integer 0, not NULL.
    make(QStringLiteral("TB_SMS_MESSAGE"),
         {{"SMS_MESSAGE_NO", 1}, {"SMS_MESSAGE_SEND_TYPE_CD", "S002500001"}, {"SMS_MESSAGE_SEND_MESSAGE_TYPE_CD", "S002900001"},
          {"SMS_MESSAGE_FILE_ATTACH_YN", "N"}, {"SMS_MESSAGE_RESERVE_SECOND", 0}, {"SMS_MESSAGE_TITLE", QStringLiteral("접수안내")},
          {"SMS_MESSAGE_TEXT", QStringLiteral("[#고객명]님 접수되었습니다.")}, {"SMS_MESSAGE_AUTO_SEND_YN", "Y"},
          {"SMS_MESSAGE_REG_DATE", kDate}, {"SMS_MESSAGE_CHG_DATE", kDate}, {"SMS_MESSAGE_CHG_ID", "old"},
          {"SMS_MESSAGE_USE_YN", "Y"}});
}

// Creates six tables linked by CUST_NO, as customer data is spread over all of them. The customer
// types are not among them: CUST_DETAIL_CUST_TYPE_NO refers to a table that MakeCustomerType
// creates, so a test building its own subset may need both calls.
void OldTolviaDb::MakeCustomer()
{
    make(QStringLiteral("TB_CUST"), {{"CUST_NO", 1}, {"CUST_NAME", QStringLiteral("홍길동")}, {"CUST_USE_YN", "Y"},
                                     {"CUST_DELETE_DATE", QVariant()}, {"CUST_REG_DATE", kDate}, {"CUST_CHG_DATE", kDate},
                                     {"CUST_CHG_ID", "old"}});
    make(QStringLiteral("TB_CUST_PHONE"), {{"CUST_NO", 1}, {"CUST_PHONE_ORDER_NO", 1}, {"CUST_PHONE_NUMBER", "010-1234-5678"},
                                           {"CUST_PHONE_USE_YN", "Y"}});
    make(QStringLiteral("TB_CUST_AGREE"), {{"CUST_NO", 1}, {"CUST_AGREE_CD", "A000100001"}, {"CUST_AGREE_YN", "Y"},
                                           {"CUST_AGREE_USE_YN", "Y"}});
    // The zip code "06236" and the birthday "0315" are text so that their leading zeros survive.
    make(QStringLiteral("TB_CUST_DETAIL"), {{"CUST_NO", 1}, {"CUST_DETAIL_CUST_ZIPCODE", "06236"},
                                            {"CUST_DETAIL_CUST_ADDR1", QStringLiteral("서울시 강남구")},
                                            {"CUST_DETAIL_CUST_ADDR2", QStringLiteral("101동 202호")},
                                            {"CUST_DETAIL_REMARK", QStringLiteral("단골")}, {"CUST_DETAIL_CUST_TYPE_NO", 1},
                                            {"CUST_DETAIL_CUST_TYPE_DISC_RATE", 5.5}, {"CUST_DETAIL_STAR_CNT", 3},
                                            {"CUST_DETAIL_BIRTHDAY", "0315"}, {"CUST_DETAIL_USE_YN", "Y"}});
    // Each balance and count has a different value, so two of them exchanged by a conversion would
    // not compare equal.
    make(QStringLiteral("TB_CUST_MONEY"), {{"CUST_NO", 1}, {"CUST_MONEY_WALLET", 10000}, {"CUST_MONEY_MILEAGE", 500},
                                           {"CUST_MONEY_NOT_IN_AMT", 3000}, {"CUST_MONEY_NOT_OUT_AMT", 2000},
                                           {"CUST_MONEY_COMPLETE_CNT", 2}, {"CUST_MONEY_NOT_OUT_CNT", 4},
                                           {"CUST_MONEY_USE_YN", "Y"}});
    make(QStringLiteral("TB_CUST_HIST"), {{"CUST_NO", 1}, {"CUST_HIST_USE_YN", "Y"}});
}

void OldTolviaDb::MakeCustomerType()
{
    // The rate is written 0.0 rather than 0 so that it is bound as a double, in line with the 10.0
    // that FillShop stores.
    make(QStringLiteral("TB_CUST_TYPE"), {{"CUST_TYPE_NO", 1}, {"CUST_TYPE_NAME", QStringLiteral("일반")},
                                          {"CUST_TYPE_DISC_RATE", 0.0}, {"CUST_TYPE_USE_YN", "Y"},
                                          {"CUST_TYPE_REG_DATE", kDate}, {"CUST_TYPE_CHG_DATE", kDate},
                                          {"CUST_TYPE_CHG_ID", "old"}});
}

// Creates the three levels of a reception: the reception, its garments and the processes on each
// garment. CUST_RECV_NO joins the first two, and CUST_RECV_NO with CUST_RECV_GOOD_SEQ joins
// garments to processes. Default rows are all number 1 and so fit together without any values
// given.
void OldTolviaDb::MakeReception()
{
    make(QStringLiteral("TB_CUST_RECV"), {{"CUST_RECV_NO", 1}, {"CUST_NO", 1}, {"CUST_RECV_DATE", kDate},
                                          {"CUST_RECV_USE_YN", "Y"}, {"CUST_RECV_REG_ID", "kim"},
                                          {"CUST_RECV_REG_DATE", kDate}, {"CUST_RECV_CHG_DATE", kDate},
                                          {"CUST_RECV_CHG_ID", "old"}});
    // A garment row carries its own copies of name, colour, brand and pattern as text instead of
    // numbers. Its RGB is "FF8000" although the colour table gives "FF0000" for the same colour
    // name, so it shows whether a reader took the row's value or looked it up. No bundle is
    // written as 0, while the completion, hand-over and cancel dates are NULL.
    make(QStringLiteral("TB_CUST_RECV_GOOD"),
         {{"CUST_RECV_NO", 1}, {"CUST_RECV_GOOD_SEQ", 1}, {"CUST_RECV_GOOD_USE_YN", "Y"}, {"GOOD_GROUP_NO", 1}, {"GOOD_NO", 1},
          {"TIE_GOOD_NO", 0}, {"CUST_RECV_GOOD_CHAIN_IN_OUT_CD", "S000800001"},
          {"CUST_RECV_GOOD_GOOD_NAME", QStringLiteral("정장상의")}, {"CUST_RECV_GOOD_GOOD_COLOR_NAME", QStringLiteral("빨강")},
          {"CUST_RECV_GOOD_GOOD_COLOR_RGB", "FF8000"}, {"CUST_RECV_GOOD_GOOD_BRAND", QStringLiteral("빈폴")},
          {"CUST_RECV_GOOD_GOOD_PATTERN", QStringLiteral("체크")}, {"CUST_RECV_GOOD_REMARK", QStringLiteral("단추없음")},
          {"CUST_RECV_GOOD_GOOD_GRADE_CD", "S000700001"}, {"CUST_RECV_GOOD_TAG_KIND_CD", "S001100001"},
          {"CUST_RECV_GOOD_TAG_COLOR", "00FF00"}, {"CUST_RECV_GOOD_TAG_STORE_DIGIT_NO", "12"}, {"CUST_RECV_GOOD_TAG_NO", "1234"},
          {"CUST_RECV_GOOD_RE_RECV_YN", "N"}, {"CUST_RECV_GOOD_HURRY_YN", "N"}, {"CUST_RECV_GOOD_CUST_RECV_DATE", kDate},
          {"CUST_RECV_GOOD_CUST_COMPLETE_EXPECT_DATE", "2021-03-07 00:00:00.000"},
          {"CUST_RECV_GOOD_CUST_COMPLETE_DATE", QVariant()}, {"CUST_RECV_GOOD_CUST_OUT_DATE", QVariant()},
          {"CUST_RECV_GOOD_CUST_CANCEL_DATE", QVariant()}, {"CUST_RECV_GOOD_GOOD_CNT", 1},
          {"CUST_RECV_GOOD_WARDROBE_NO", QVariant()}, {"CUST_RECV_GOOD_INPUT_REMARK", ""},
          {"CUST_RECV_GOOD_OUTPUT_REMARK", ""}, {"CUST_RECV_GOOD_COMPLETE_REMARK", ""}, {"CUST_RECV_GOOD_UNPAID_REMARK", ""},
          {"CUST_RECV_GOOD_REG_ID", "kim"}, {"CUST_RECV_GOOD_REG_DATE", kDate}, {"CUST_RECV_GOOD_CHG_DATE", kDate},
          {"CUST_RECV_GOOD_CHG_ID", "old"}});
    // The amounts add up: 5000 normal, less 300 for the customer type, 100 for the event and 100
    // by hand, gives 4500 received. The tax of 409 is the eleventh part of that, 4500 / 11 =
    // 409.09, without the fraction. Keep the sums matching when changing any one of them.
    make(QStringLiteral("TB_CUST_RECV_GOOD_PROC"),
         {{"CUST_RECV_NO", 1}, {"CUST_RECV_GOOD_SEQ", 1}, {"CUST_RECV_GOOD_PROC_SEQ", 1}, {"CUST_RECV_GOOD_PROC_USE_YN", "Y"},
          {"GOOD_PROC_CD", "S000300001"}, {"GOOD_PROC_NAME", QStringLiteral("드라이")}, {"REPAIR_NO", QVariant()},
          {"CUST_RECV_GOOD_PROC_DATA1", QVariant()}, {"CUST_RECV_GOOD_PROC_NORMAL_AMT", 5000},
          {"CUST_RECV_GOOD_PROC_RECV_AMT", 4500}, {"CUST_RECV_GOOD_PROC_CUST_TYPE_DISC_AMT", 300},
          {"CUST_RECV_GOOD_PROC_EVENT_AMT", 100}, {"CUST_RECV_GOOD_PROC_SELF_DISC_AMT", 100},
          {"CUST_RECV_GOOD_PROC_VAT_AMT", 409}, {"CUST_RECV_GOOD_PROC_MILEAGE_ADD_APPLY_YN", "Y"},
          {"CUST_RECV_GOOD_PROC_EVENT_NO", QVariant()}, {"CUST_RECV_GOOD_PROC_PAID_AMT", 0},
          {"CUST_RECV_GOOD_PROC_CANCEL_YN", "N"}, {"CUST_RECV_GOOD_PROC_CUST_RECV_DATE", kDate},
          {"CUST_RECV_GOOD_PROC_CUST_CANCEL_DATE", QVariant()}, {"CUST_RECV_GOOD_PROC_REG_ID", "kim"},
          {"CUST_RECV_GOOD_PROC_REG_DATE", kDate}, {"CUST_RECV_GOOD_PROC_CHG_DATE", kDate},
          {"CUST_RECV_GOOD_PROC_CHG_ID", "old"}});
}

void OldTolviaDb::MakeGoodImage()
{
    // The picture is a data URL held as text, not a blob, so a reader has to strip the
    // "data:image/png;base64," prefix and decode the rest.
    make(QStringLiteral("TB_CUST_RECV_GOOD_IMAGE"),
         {{"CUST_RECV_NO", 1}, {"CUST_RECV_GOOD_SEQ", 1}, {"CUST_RECV_GOOD_IMAGE_SEQ", 1},
          {"CUST_RECV_GOOD_IMAGE_RAW_DATA", "data:image/png;base64,iVBORw0KGgo="}, {"CUST_RECV_GOOD_IMAGE_USE_YN", "Y"},
          {"CUST_RECV_GOOD_IMAGE_REG_DATE", kDate}, {"CUST_RECV_GOOD_IMAGE_CHG_DATE", kDate},
          {"CUST_RECV_GOOD_IMAGE_CHG_ID", "old"}});
}

void OldTolviaDb::MakeGoodClaim()
{
    // A claim hangs on one garment through reception number and sequence, as the pictures do, and
    // has an amount of its own that is not part of the garment's prices.
    make(QStringLiteral("TB_CUST_RECV_GOOD_CLAIM"),
         {{"CUST_RECV_NO", 1}, {"CUST_RECV_GOOD_SEQ", 1}, {"CUST_RECV_GOOD_CLAIM_CD", "C1"},
          {"CUST_RECV_GOOD_CLAIM_SUBJECT", QStringLiteral("얼룩")}, {"CUST_RECV_GOOD_CLAIM_TEXT", QStringLiteral("소매 얼룩")},
          {"CUST_RECV_GOOD_CLAIM_AMT", 20000}, {"CUST_RECV_GOOD_CLAIM_USE_YN", "Y"},
          {"CUST_RECV_GOOD_CLAIM_REG_DATE", kDate}, {"CUST_RECV_GOOD_CLAIM_CHG_DATE", kDate},
          {"CUST_RECV_GOOD_CLAIM_CHG_ID", "old"}});
}

// Creates two tables joined by TIE_PAY_NO: one row for a payment as a whole, and rows that spread
// it over single processes of single garments.
void OldTolviaDb::MakePayment()
{
    Columns act = {{"TIE_PAY_NO", 1}, {"CUST_NO", 1}, {"VAN_HIST_SEQ", QVariant()},
                   {"CUST_RECV_TIE_PAY_HIST_PAYMENT_CD", "S001000001"}, {"CUST_RECV_TIE_PAY_HIST_USE_YN", "Y"}};
    // Amounts start at 0 rather than NULL, so a test sets just the kind of payment it needs and
    // sums still work. The prefix is added here, giving for example
    // CUST_RECV_TIE_PAY_HIST_CASH_PAY_AMT.
    for (const char *amount : {"CASH_PAY_AMT", "CARD_PAY_AMT", "WALLET_PAY_AMT", "MILEAGE_PAY_AMT", "ADD_WALLET_AMT",
                               "NOT_IN_PAY_AMT", "NOT_OUT_PAY_AMT", "DISC_PAY_AMT", "VAT_PAY_AMT"})
        act.append({QStringLiteral("CUST_RECV_TIE_PAY_HIST_") + QLatin1String(amount), 0});
    act += Columns{{"CUST_RECV_TIE_PAY_HIST_SCREEN_KIND_CD", "S001200001"}, {"CUST_RECV_TIE_PAY_HIST_MILEAGE_YN", "Y"},
                   {"CUST_RECV_TIE_PAY_HIST_PAY_DATE", kDate}, {"CUST_RECV_TIE_PAY_HIST_REG_DATE", kDate},
                   {"CUST_RECV_TIE_PAY_HIST_REG_ID", "kim"}, {"CUST_RECV_TIE_PAY_HIST_CHG_DATE", kDate},
                   {"CUST_RECV_TIE_PAY_HIST_CHG_ID", "old"}};
    make(QStringLiteral("TB_CUST_RECV_TIE_PAY_HIST"), act);
    Columns line = {{"TIE_PAY_NO", 1}, {"CUST_RECV_PAY_HIST_SEQ", 1}, {"CUST_RECV_NO", 1}, {"CUST_RECV_GOOD_SEQ", 1},
                    {"CUST_RECV_GOOD_PROC_SEQ", 1}, {"CUST_RECV_PAY_HIST_PAYMENT_CD", "S001000001"},
                    {"CUST_RECV_PAY_HIST_USE_YN", "Y"}};
    // The names are not the same set as above: the discount is DISC_AMT here but DISC_PAY_AMT in
    // the payment table, and the mileage additions exist only on this level. A shared list would
    // create wrong columns.
    for (const char *amount : {"CASH_PAY_AMT", "CARD_PAY_AMT", "WALLET_PAY_AMT", "MILEAGE_PAY_AMT", "VAT_PAY_AMT", "DISC_AMT",
                               "CASH_MILEAGE_ADD_AMT", "CARD_MILEAGE_ADD_AMT"})
        line.append({QStringLiteral("CUST_RECV_PAY_HIST_") + QLatin1String(amount), 0});
    line += Columns{{"CUST_RECV_PAY_HIST_PAY_KIND_CD", "S001300001"}, {"CUST_RECV_PAY_HIST_PAY_DATE", kDate},
                    {"CUST_RECV_PAY_HIST_REG_DATE", kDate}, {"CUST_RECV_PAY_HIST_REG_ID", "kim"},
                    {"CUST_RECV_PAY_HIST_CHG_DATE", kDate}, {"CUST_RECV_PAY_HIST_CHG_ID", "old"}};
    make(QStringLiteral("TB_CUST_RECV_PAY_HIST"), line);
}

// Creates all 42 tables, empty. The order is free because no table declares a reference to
// another. It cannot follow a single Make call on the same object, since the table made earlier
// would already exist and the Create Table would throw.
void OldTolviaDb::MakeAll()
{
    MakeGoodBrand();
    MakeGoodColor();
    MakeGoodPattern();
    MakeGoodRemark();
    MakeTagColor();
    MakeHotKey();
    MakeChainAdmin();
    MakeChainAdminTag();
    MakeChainConfig();
    MakeServiceAddon();
    MakeExtendCat();
    MakeExtendPrinter();
    MakeExtendSafeBox();
    MakePrinter();
    MakeExtendCid();
    MakeGoodGroup();
    MakeGood();
    MakeGoodProc();
    MakeTieGood();
    MakeTieGoodProc();
    MakeRepair();
    MakeEvent();
    MakeEventApplyGood();
    MakeVanHist();
    MakeCidHist();
    MakeCollectGood();
    MakeSendMsgConfig();
    MakeSmsMessage();
    MakeCustomer();
    MakeCustomerType();
    MakeReception();
    MakeGoodImage();
    MakeGoodClaim();
    MakePayment();
}

// Creates the layout itself, so it needs a fresh object; a second call throws at the first table.
// What a row does not mention comes from the examples above, so changing an example also changes
// the rows stored here.
void OldTolviaDb::FillShop()
{
    MakeAll();
    // Brand 1 has order number 2 and brand 2 has order number 1, so sorting by order gives a
    // different sequence from sorting by number. The patterns below are reversed in the same way.
    Insert("TB_GOOD_BRAND", {{"GOOD_BRAND_NO", 1}, {"GOOD_BRAND_NAME", QStringLiteral("빈폴")}, {"GOOD_BRAND_ORDER_NO", 2}});
    // The explicit null replaces the example date, giving one brand without a registration date.
    Insert("TB_GOOD_BRAND", {{"GOOD_BRAND_NO", 2}, {"GOOD_BRAND_NAME", QStringLiteral("나이키")}, {"GOOD_BRAND_ORDER_NO", 1},
                             {"GOOD_BRAND_REG_DATE", QVariant()}});
    // Marked as not in use. It inherits order number 1 and so shares it with brand 2, which only
    // matters to a reader that does not filter on the flag.
    Insert("TB_GOOD_BRAND", {{"GOOD_BRAND_NO", 3}, {"GOOD_BRAND_NAME", QStringLiteral("폐기")}, {"GOOD_BRAND_USE_YN", "N"}});
    Insert("TB_GOOD_COLOR", {{"GOOD_COLOR_NO", 1}, {"GOOD_COLOR_RGB", "FF0000"}, {"GOOD_COLOR_NAME", QStringLiteral("빨강")}});
    Insert("TB_GOOD_COLOR", {{"GOOD_COLOR_NO", 2}, {"GOOD_COLOR_RGB", "0000FF"}, {"GOOD_COLOR_NAME", QStringLiteral("파랑")}});
    Insert("TB_GOOD_PATTERN", {{"GOOD_PATTERN_NO", 1}, {"GOOD_PATTERN_NAME", QStringLiteral("체크")}, {"GOOD_PATTERN_ORDER_NO", 2}});
    Insert("TB_GOOD_PATTERN", {{"GOOD_PATTERN_NO", 2}, {"GOOD_PATTERN_NAME", QStringLiteral("줄무늬")}, {"GOOD_PATTERN_ORDER_NO", 1}});
    Insert("TB_GOOD_REMARK", {{"GOOD_REMARK_NO", 1}, {"GOOD_REMARK_NAME", QStringLiteral("단추없음")}});
    Insert("TB_CHAIN_ADMIN_TAG_COLOR", {{"CHAIN_ADMIN_TAG_COLOR_NO", 1}, {"CHAIN_ADMIN_TAG_COLOR_RGB", "00FF00"}});
    // The one tag colour not in use, against the active one above.
    Insert("TB_CHAIN_ADMIN_TAG_COLOR", {{"CHAIN_ADMIN_TAG_COLOR_NO", 2}, {"CHAIN_ADMIN_TAG_COLOR_RGB", "FFFF00"},
                                        {"CHAIN_ADMIN_TAG_COLOR_USE_YN", "N"}});
    Insert("TB_HOT_KEY", {{"HOT_KEY_ORDER_NO", 1}, {"HOT_KEY_TEXT", QStringLiteral("얼룩")}});
    Insert("TB_HOT_KEY", {{"HOT_KEY_ORDER_NO", 2}, {"HOT_KEY_TEXT", QStringLiteral("보풀")}});
    Insert("TB_CHAIN_ADMIN", {{"CHAIN_ADMIN_ID", "kim"}, {"CHAIN_ADMIN_LEVEL", 1}});
    // Password and dates come from the examples, so both administrators share them. Only "kim"
    // gets a tag row below.
    Insert("TB_CHAIN_ADMIN", {{"CHAIN_ADMIN_ID", "lee"}, {"CHAIN_ADMIN_LEVEL", 2}, {"CHAIN_ADMIN_NAME", QStringLiteral("이직원")}});
    Insert("TB_CHAIN_ADMIN_TAG", {{"CHAIN_ADMIN_ID", "kim"}});
    // With no values given, the row consists entirely of the examples; the device, printer and
    // message settings below are stored the same way.
    Insert("TB_CHAIN_CONFIG");
    Insert("TB_CHAIN_SERVICE_ADDON", {{"CHAIN_SERVICE_ADDON_CD", "KQ00300001"}, {"CHAIN_SERVICE_ADDON_VALUE", "350"}});
    Insert("TB_CHAIN_EXTEND_CAT");
    Insert("TB_CHAIN_EXTEND_PRINTER");
    Insert("TB_CHAIN_EXTEND_SAFEBOX");
    Insert("TB_PRINTER");
    Insert("TB_CHAIN_EXTEND_CID");
    Insert("TB_GOOD_GROUP", {{"GOOD_GROUP_NO", 1}, {"GOOD_GROUP_NAME", QStringLiteral("신사복")}, {"GOOD_GROUP_ORDER_NO", 1}});
    // The second group has another type code and a NULL image name, where the first keeps the
    // example "suit".
    Insert("TB_GOOD_GROUP", {{"GOOD_GROUP_NO", 2}, {"GOOD_GROUP_NAME", QStringLiteral("운동화")}, {"GOOD_GROUP_ORDER_NO", 2},
                             {"GOOD_GROUP_TYPE_CD", "G009000002"}, {"GOOD_GROUP_IMAGE_NAME", QVariant()}});
    Insert("TB_GOOD", {{"GOOD_NO", 1}, {"GOOD_GROUP_NO", 1}, {"GOOD_NAME", QStringLiteral("정장상의")}, {"GOOD_ORDER_NO", 1}});
    Insert("TB_GOOD", {{"GOOD_NO", 2}, {"GOOD_GROUP_NO", 1}, {"GOOD_NAME", QStringLiteral("와이셔츠")}, {"GOOD_ORDER_NO", 2},
                       {"GOOD_BASIC_GOOD_PROC_CD", "S000300002"}});
    // This garment's basic process code occurs in no other row, and the garment has no row in
    // TB_GOOD_PROC, so a reader meets both an unmatched code and a garment without prices.
    Insert("TB_GOOD", {{"GOOD_NO", 3}, {"GOOD_GROUP_NO", 2}, {"GOOD_NAME", QStringLiteral("운동화")}, {"GOOD_ORDER_NO", 3},
                       {"GOOD_BASIC_GOOD_PROC_CD", "S009999999"}});
    Insert("TB_GOOD_PROC", {{"GOOD_NO", 1}});
    // Only the first amount is replaced. The other three stay at 5300, 7000 and 2500 from the
    // example.
    Insert("TB_GOOD_PROC", {{"GOOD_NO", 2}, {"GOOD_PROC_CD", "S000300002"}, {"GOOD_PROC_AMT1", 1500}});
    Insert("TB_TIE_GOOD", {{"TIE_GOOD_NO", 1}, {"TIE_GOOD_NAME", QStringLiteral("정장세트")}});
    Insert("TB_TIE_GOOD_PROC", {{"TIE_GOOD_NO", 1}, {"GOOD_NO", 1}, {"TIE_GOOD_PROC_ORDER_NO", 1}});
    // The second garment of bundle 1. On the first amount the bundle comes to 6000 + 2000 = 8000;
    // the second amount is the inherited 9000 on both lines.
    Insert("TB_TIE_GOOD_PROC", {{"TIE_GOOD_NO", 1}, {"GOOD_NO", 2}, {"TIE_GOOD_PROC_ORDER_NO", 2},
                                {"GOOD_PROC_CD", "S000300002"}, {"TIE_GOOD_PROC_AMT1", 2000}});
    Insert("TB_REPAIR", {{"REPAIR_NO", 1}, {"REPAIR_NAME", QStringLiteral("단추달기")}});
    // A repair under a different process code from the first, with 8000 as its first amount and
    // the example's other three.
    Insert("TB_REPAIR", {{"REPAIR_NO", 2}, {"REPAIR_NAME", QStringLiteral("발수코팅")}, {"GOOD_PROC_CD", "S000300005"},
                         {"REPAIR_AMT1", 8000}});
    Insert("TB_EVENT", {{"EVENT_NO", 1}});
    Insert("TB_EVENT_APPLY_GOOD", {{"EVENT_NO", 1}, {"GOOD_NO", 1}});
    Insert("TB_VAN_HIST", {{"VAN_HIST_SEQ", 1}});
    // Differs in kind and registration date. The separate VAN_HIST_REG_DT keeps "20210304", so the
    // two columns name different days in this row.
    Insert("TB_VAN_HIST", {{"VAN_HIST_SEQ", 2}, {"VAN_HIST_APPROVAL_GBN", "D2"}, {"VAN_HIST_REG_DATE", "2021-03-05 10:00:00.000"}});
    Insert("TB_CID_HIST", {{"CID_HIST_SEQ", 1}});
    // A call with a different number that still inherits CUST_NO 1, so number and customer do not
    // match the phone table here.
    Insert("TB_CID_HIST", {{"CID_HIST_SEQ", 2}, {"PHONE_NUMBER", "000-0000"}});
    Insert("TB_COLLECT_GOOD", {{"CID_HIST_SEQ", 1}});
    Insert("TB_SEND_MSG_CONFIG");
    Insert("TB_SMS_MESSAGE", {{"SMS_MESSAGE_NO", 1}});
    // Another send type and message type with a delay of 120 seconds; title, text and the
    // automatic flag are those of message 1.
    Insert("TB_SMS_MESSAGE", {{"SMS_MESSAGE_NO", 2}, {"SMS_MESSAGE_SEND_TYPE_CD", "S002500003"},
                              {"SMS_MESSAGE_SEND_MESSAGE_TYPE_CD", "S002900002"}, {"SMS_MESSAGE_RESERVE_SECOND", 120}});
    // Two customers, the first with a reception of two garments (one received, one completed),
    // a photo and a claim on the first, and a payment of the second garment's line.
    Insert("TB_CUST", {{"CUST_NO", 1}, {"CUST_NAME", QStringLiteral("홍길동")}});
    // The second customer gets phone, detail and money rows but no agreement or history row, so a
    // reader must allow for those being absent.
    Insert("TB_CUST", {{"CUST_NO", 2}, {"CUST_NAME", QStringLiteral("김영희")}});
    Insert("TB_CUST_PHONE", {{"CUST_NO", 1}, {"CUST_PHONE_NUMBER", "010-1234-5678"}});
    Insert("TB_CUST_PHONE", {{"CUST_NO", 2}, {"CUST_PHONE_NUMBER", "010-9876-5432"}});
    Insert("TB_CUST_AGREE", {{"CUST_NO", 1}});
    Insert("TB_CUST_DETAIL", {{"CUST_NO", 1}});
    Insert("TB_CUST_DETAIL", {{"CUST_NO", 2}, {"CUST_DETAIL_CUST_ADDR1", QStringLiteral("서울시 서초구")}});
    Insert("TB_CUST_MONEY", {{"CUST_NO", 1}});
    // Wallet and unpaid amount are set to 0, but the mileage of 500 and the other balance of 2000
    // still come from the example.
    Insert("TB_CUST_MONEY", {{"CUST_NO", 2}, {"CUST_MONEY_WALLET", 0}, {"CUST_MONEY_NOT_IN_AMT", 0}});
    Insert("TB_CUST_HIST", {{"CUST_NO", 1}});
    Insert("TB_CUST_TYPE", {{"CUST_TYPE_NO", 1}, {"CUST_TYPE_NAME", QStringLiteral("일반")}});
    Insert("TB_CUST_TYPE", {{"CUST_TYPE_NO", 2}, {"CUST_TYPE_NAME", QStringLiteral("VIP")}, {"CUST_TYPE_DISC_RATE", 10.0}});
    // The receipt dates follow the day on which the test runs, with a fixed time, so an expected
    // value has to be worked out from the current date too. The string is built once and shared,
    // so the rows agree with each other. Columns not overridden, such as the registration dates
    // and the expected completion of 2021-03-07, keep their fixed values.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 09:10:11.000");
    Insert("TB_CUST_RECV", {{"CUST_RECV_NO", 1}, {"CUST_NO", 1}, {"CUST_RECV_DATE", today}});
    Insert("TB_CUST_RECV_GOOD", {{"CUST_RECV_GOOD_SEQ", 1}, {"CUST_RECV_GOOD_CUST_RECV_DATE", today}});
    // Reception number 1 is inherited, which is what ties this garment to the reception above. The
    // state code and the completion date are set together, so the row is consistent as a completed
    // garment; the hand-over date stays NULL.
    Insert("TB_CUST_RECV_GOOD", {{"CUST_RECV_GOOD_SEQ", 2}, {"GOOD_NO", 2}, {"CUST_RECV_GOOD_GOOD_NAME", QStringLiteral("와이셔츠")},
                                 {"CUST_RECV_GOOD_CHAIN_IN_OUT_CD", "S000800002"}, {"CUST_RECV_GOOD_TAG_NO", "1235"},
                                 {"CUST_RECV_GOOD_CUST_RECV_DATE", today}, {"CUST_RECV_GOOD_CUST_COMPLETE_DATE", today}});
    Insert("TB_CUST_RECV_GOOD_PROC", {{"CUST_RECV_GOOD_SEQ", 1}});
    // The three discounts must be set to 0 here. Left out, they would come in as 300, 100 and 100
    // and no longer fit a received amount equal to the normal 1500. The tax is again an eleventh,
    // 1500 / 11 = 136.36, kept as 136. The paid amount covers the whole price.
    Insert("TB_CUST_RECV_GOOD_PROC", {{"CUST_RECV_GOOD_SEQ", 2}, {"GOOD_PROC_CD", "S000300002"}, {"GOOD_PROC_NAME", QStringLiteral("물세탁")},
                                      {"CUST_RECV_GOOD_PROC_NORMAL_AMT", 1500}, {"CUST_RECV_GOOD_PROC_RECV_AMT", 1500},
                                      {"CUST_RECV_GOOD_PROC_CUST_TYPE_DISC_AMT", 0}, {"CUST_RECV_GOOD_PROC_EVENT_AMT", 0},
                                      {"CUST_RECV_GOOD_PROC_SELF_DISC_AMT", 0}, {"CUST_RECV_GOOD_PROC_VAT_AMT", 136},
                                      {"CUST_RECV_GOOD_PROC_PAID_AMT", 1500}});
    // Picture and claim name no garment, so both land on reception 1, garment 1 through the
    // examples.
    Insert("TB_CUST_RECV_GOOD_IMAGE");
    Insert("TB_CUST_RECV_GOOD_CLAIM");
    // The payment and its single line share TIE_PAY_NO 1 by default and both show 1500 in cash,
    // the same as the paid amount on garment 2. The three figures have to be changed together.
    Insert("TB_CUST_RECV_TIE_PAY_HIST", {{"CUST_RECV_TIE_PAY_HIST_CASH_PAY_AMT", 1500}});
    // The garment sequence must be given, because the example would put the line on garment 1,
    // whose paid amount is 0.
    Insert("TB_CUST_RECV_PAY_HIST", {{"CUST_RECV_GOOD_SEQ", 2}, {"CUST_RECV_PAY_HIST_CASH_PAY_AMT", 1500}});
}
