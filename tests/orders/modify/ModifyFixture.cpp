/*
 * Stands in for the dialogs of the modify flow and prepares the database that the modify tests
 * start from. Each dialog call is noted by name and then handed to the function a test has set for
 * it, which writes its choice into the caller's variables. The shop helpers save a reception, read
 * lines and garments back, and change columns directly. Helpers that write also move the journal
 * mark, so a test can tell its own journal rows from those of its preparation.
 */
#include "ModifyFixture.h"

#include "tables/orders/uLaundryProcTable.h"

#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"

namespace {

// The arguments travel as references, so what the test's function writes lands in the flow's own
// variables. With no function set they stay untouched and the result is mrCancel.
template <typename F, typename... Args>
int answer(QStringList &opened, const char *name, const F &f, Args &...args)
{
    opened.append(QString::fromLatin1(name));
    return f ? f(args...) : int(mrCancel);
}

} // namespace

// The cancel kind is 1 before the test's function runs, so a function that leaves it alone answers
// with 1. For an empty list value(0) gives an empty map, which is still appended, keeping one
// entry per opening.
int FakeModifyDialogs::ConfirmCardCancel(const TDBHashMapList &AVanLogList, int &ACancelDiv)
{
    opened.append(QStringLiteral("card"));
    shownApprovals.append(AVanLogList.value(0));
    ACancelDiv = 1;
    return cardCancel ? cardCancel(AVanLogList.value(0), ACancelDiv) : int(mrCancel);
}

int FakeModifyDialogs::ChooseGood(qint64 &AGoodIdx, int &AGoodDiv) { return answer(opened, "good", good, AGoodIdx, AGoodDiv); }
int FakeModifyDialogs::ChooseColorBrand(TColorBrandChange &AValues) { return answer(opened, "color", colorBrand, AValues); }
// The customer's id and name are dropped here; the test's function sees the photo list alone.
int FakeModifyDialogs::ChooseGoodPhoto(qint64, const QString &, QStringList &APhotos) { return answer(opened, "photo", photos, APhotos); }
int FakeModifyDialogs::ChooseTag(QString &ATagNo, QString &ATagColor) { return answer(opened, "tag", tag, ATagNo, ATagColor); }
int FakeModifyDialogs::ChooseDate(QString &ADate) { return answer(opened, "date", date, ADate); }
int FakeModifyDialogs::ChooseGrade(TGradeChange &AValues) { return answer(opened, "grade", grade, AValues); }
int FakeModifyDialogs::EnterLineCharge(TLineChargeEntry &AValues) { return answer(opened, "charge", lineCharge, AValues); }
int FakeModifyDialogs::EnterNumber(const QString &, QString &AText) { return answer(opened, "number", number, AText); }
int FakeModifyDialogs::ChooseService(const TServiceChoiceInput &AInput, TServiceChoice &AChoice)
{
    opened.append(QStringLiteral("service"));
    return service ? service(AInput, AChoice) : int(mrCancel);
}

void ModifyShop::SetUp()
{
    LaundryShop::SetUp();
    gLoginInfo.User_Id = QStringLiteral("clerk");
}

Reception ModifyShop::receive(std::initializer_list<std::initializer_list<qint64>> garments, const Money &money, qint64 goodIdx)
{
    Reception r(customerId, QStringLiteral("2024-06-14"));
    // Numbered from 1 and padded to two digits: garment 1 gets "01001", garment 12 gets "01012".
    int tag = 1;
    for (const auto &charges : garments)
        r.garment(goodIdx, QStringLiteral("010%1").arg(tag++, 2, 10, QLatin1Char('0')), charges);
    THashMap payment = PaymentMap(customerId, money);
    EXPECT_TRUE(r.save(process, payment));
    // Taken after the save, so the reception's own journal rows lie before the mark.
    mark = journalCount();
    return r;
}

QList<TModifyRecord> ModifyShop::grid()
{
    QList<TModifyRecord> records;
    for (const TDBHashMap &row : TLaundryProcTable::SearchList(db(), {{"Customer_Id", customerId}, {"Cancel_YN", 0}}, QString()))
        records.append(LaundryModifyRecord(row));
    return records;
}

TModifyRecord ModifyShop::record(qint64 lineIdx)
{
    for (const TModifyRecord &r : grid()) {
        if (r.GetInt("cxLaundryProcIdx") == lineIdx)
            return r;
    }
    // Marks the test as failed but lets it run on with an empty record.
    ADD_FAILURE() << "no record of line " << lineIdx;
    return {};
}

TDBHashMap ModifyShop::line(qint64 idx)
{
    return rows("Select * From Tb_Laundry_Proc Where Idx = :Idx", {{"Idx", idx}}).value(0);
}

TDBHashMap ModifyShop::garment(qint64 idx)
{
    return rows("Select * From Tb_Laundry_Good Where Idx = :Idx", {{"Idx", idx}}).value(0);
}

// A column name cannot be a bound parameter, so it goes into the statement text while its value is
// bound. One update runs per column, and the mark moves afterwards so these changes don't count as
// the tested operation's.
void ModifyShop::setGarment(qint64 idx, const TDBHashMap &columns)
{
    for (const QString &key : columns.Keys())
        QueryRunner::Exec(db(), QStringLiteral("Update Tb_Laundry_Good Set %1 = :V Where Idx = :Idx").arg(key),
                          {{"V", columns.GetVariant(key)}, {"Idx", idx}});
    mark = journalCount();
}

void ModifyShop::setLine(qint64 idx, const TDBHashMap &columns)
{
    for (const QString &key : columns.Keys())
        QueryRunner::Exec(db(), QStringLiteral("Update Tb_Laundry_Proc Set %1 = :V Where Idx = :Idx").arg(key),
                          {{"V", columns.GetVariant(key)}, {"Idx", idx}});
    mark = journalCount();
}

int ModifyShop::backups()
{
    return int(cell("Select Count(*) From Tb_Customer_Backup").toLongLong());
}
