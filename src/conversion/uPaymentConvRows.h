#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uTolviaError.h"

#include <QList>
#include <QString>
#include <QStringList>

// The older product's payment acts, payment lines and cancellation lines as the conversion takes
// them. The rows of one page share one result, so a reader looks the places of its columns up
// once per result and reads every row by place, never name by name.
namespace PaymentConvRows {

// An older amount that is there but cannot be an amount of won: no whole number within the
// integer range, one or a sum past what the shop takes (MoneyRound::InAmountRange), or a
// cancelled amount beyond it. The step names the older rows.
class TOldAmountError : public TolviaError
{
public:
    using TolviaError::TolviaError;
};

// Reads the older row it was last given, column by column in the order of its names. A value
// read without a default raises, when it is missing or null, as the getter by name does.
class OldColumns
{
public:
    explicit OldColumns(QStringList names) : m_names(names), m_places(std::move(names)) {}
    const OldColumns &of(const TDBHashMap &row);
    qint64 integer(int column) const;
    qint64 integerOr(int column, qint64 def) const;
    // As integer and integerOr for an amount: a value there that is no amount raises
    // TOldAmountError.
    qint64 amount(int column) const;
    qint64 amountOr(int column, qint64 def) const;
    QString text(int column) const;
    QString textOrEmpty(int column) const;
    // As TDBHashMap::DateTimeToString: a date-time in the one format, a text as it is, an
    // empty text for a missing or null value.
    QString time(int column) const { return textOrEmpty(column); }

private:
    QStringList m_names;
    TDBColumnPlaces m_places;
    const TDBHashMap *m_row = nullptr;
    const QList<int> *m_at = nullptr;
};

// A payment act as the step writes it, its columns in the order the journal gives them.
class Acts
{
public:
    Acts();
    TDBHashMap row(const TDBHashMap &old);

private:
    OldColumns m_old;
};

// A payment line as the step writes it, its columns in the order the journal gives them and
// the new key last (null until the insert gives it).
class Lines
{
public:
    Lines();
    TDBHashMap row(const TDBHashMap &old);

private:
    OldColumns m_old;
};

// What an older cancellation line asks: the amounts it cancels on its service line (cash,
// card, prepaid balance, mileage, as positive numbers), when, and who made it.
struct Cancellation
{
    qint64 LaundryProcIdx = 0;
    qint64 Amounts[4] = {};
    QString CancelTime;
    QString ModifyTime;
    QString ModifyId;
};

class Cancellations
{
public:
    Cancellations();
    // Raises for a row that lacks one of the values it must have, as the step does.
    Cancellation of(const TDBHashMap &old);

private:
    OldColumns m_old;
};

} // namespace PaymentConvRows
