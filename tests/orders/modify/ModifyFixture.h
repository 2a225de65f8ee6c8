#pragma once

#include "LaundryFixture.h"

#include "FixedClock.h"

#include "orders/modify/uLaundryModify.h"

#include <QList>
#include <QStringList>

#include <functional>

// Answers the modify tab's dialogs as a clerk would: each dialog is answered by the function set
// for it (mrCancel when none) and every opening is counted by name.
class FakeModifyDialogs : public TModifyDialogs
{
public:
    int ConfirmCardCancel(const TDBHashMapList &AVanLogList, int &ACancelDiv) override;
    void Alert(const QString &text) override { alerts.append(text); }
    int ChooseGood(qint64 &AGoodIdx, int &AGoodDiv) override;
    int ChooseColorBrand(TColorBrandChange &AValues) override;
    int ChooseGoodPhoto(qint64 ACustomerId, const QString &ACustomerName, QStringList &APhotos) override;
    int ChooseTag(QString &ATagNo, QString &ATagColor) override;
    int ChooseDate(QString &ADate) override;
    int ChooseGrade(TGradeChange &AValues) override;
    int EnterLineCharge(TLineChargeEntry &AValues) override;
    int EnterNumber(const QString &ACaption, QString &AText) override;
    int ChooseService(const TServiceChoiceInput &AInput, TServiceChoice &AChoice) override;

    std::function<int(const TDBHashMap &approval, int &kind)> cardCancel;
    std::function<int(qint64 &, int &)> good;
    std::function<int(TColorBrandChange &)> colorBrand;
    std::function<int(QStringList &)> photos;
    std::function<int(QString &, QString &)> tag;
    std::function<int(QString &)> date;
    std::function<int(TGradeChange &)> grade;
    std::function<int(TLineChargeEntry &)> lineCharge;
    std::function<int(QString &)> number;
    std::function<int(const TServiceChoiceInput &, TServiceChoice &)> service;

    QStringList opened;          // the dialogs in the order they opened
    QStringList alerts;          // the flow's own alerts
    TDBHashMapList shownApprovals; // the approval each card-cancel dialog showed
};

// A shop with a customer and receptions saved as the counter saves them; the tab's grid as the
// records of its search.
class ModifyShop : public LaundryShop
{
protected:
    void SetUp() override;

    // Today's reception: a garment per charge list, tags "01001", "01002", ...
    Reception receive(std::initializer_list<std::initializer_list<qint64>> garments, const Money &money,
                      qint64 goodIdx = kPlainGood);
    // The grid of the tab: every live line of the customer, as records.
    QList<TModifyRecord> grid();
    // The record of a line.
    TModifyRecord record(qint64 lineIdx);
    TLaundryModify modify() { return TLaundryModify(dialogs, {customerId, QStringLiteral("김고객"), smsAgree}); }
    TDBHashMap line(qint64 idx);
    TDBHashMap garment(qint64 idx);
    void setGarment(qint64 idx, const TDBHashMap &columns);
    void setLine(qint64 idx, const TDBHashMap &columns);
    // The customer's backup rows.
    int backups();

    FixedClock clock{QStringLiteral("2024-06-14 11:00:00")};
    FakeModifyDialogs dialogs;
    TLaundryProcess process;
    bool smsAgree = false;
    int mark = 0; // journal rows before the operation under test
};

// The journal rows of a table kind, e.g. "043/01".
inline int countOf(const QStringList &journal, const QString &code)
{
    return int(journal.count(code));
}
