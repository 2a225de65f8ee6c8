/*
 * Turns clicks, typed text and database rows into the choices the reception dialogs show and
 * return. Apart from TGradeChoice the functions keep no state: the caller holds the lists and
 * texts and passes them in again with each event. Some work in pairs: RemarkTokens feeds
 * RemarkMatches, GradePrices yields an array of the kind TGradeChoice holds, and GoodChoiceClick
 * stores a column that GoodChoiceGrade turns back into a grade.
 */
#include "uReceptionChoices.h"

#include "routines/uFunctionCharge.h"
#include "foundation/uFunctionPhone.h"
#include "foundation/uTagNumber.h"

TColorCell ColorCellOf(int colourNumber)
{
    // The added 1 is the "none" cell: colour 0 lands in row 0, cell 1, and colour 5 becomes 6, so
    // row 1, cell 0.
    return {(colourNumber + 1) / kColorCellsPerRow, (colourNumber + 1) % kColorCellsPerRow};
}

int ColorRowCount(int colourCount)
{
    // Four colours and the "none" cell give 5 / 6 + 1 = 1 row; five give 6 / 6 + 1 = 2.
    return (colourCount + 1) / kColorCellsPerRow + 1;
}

// Each pass of the main loop takes one token, then the blanks and at most one comma after it. The
// text a "b,c",,d gives four tokens: a, then b,c, then an empty one, then d.
QStringList RemarkTokens(const QString &text)
{
    const auto blank = [](QChar c) { return c.unicode() >= 1 && c.unicode() <= ' '; };
    QStringList tokens;
    int p = 0;
    const int n = int(text.size());
    while (p < n && blank(text.at(p)))
        ++p;
    while (p < n) {
        QString token;
        if (text.at(p) == u'"') {
            ++p;
            while (p < n) {
                if (text.at(p) == u'"') {
                    // A doubled quote adds one quote and stays inside the group; a single one
                    // closes it. A group left open runs to the end of the text.
                    if (p + 1 < n && text.at(p + 1) == u'"') {
                        token += u'"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                token += text.at(p++);
            }
        } else {
            const int start = p;
            while (p < n && text.at(p).unicode() > ' ' && text.at(p) != u',')
                ++p;
            token = text.mid(start, p - start);
        }
        tokens << token;
        while (p < n && blank(text.at(p)))
            ++p;
        if (p < n && text.at(p) == u',') {
            // The loop ends once this last comma is passed, so the empty token behind it has to be
            // added here.
            if (p + 1 == n)
                tokens << QString();
            do
                ++p;
            while (p < n && blank(text.at(p)));
        }
    }
    return tokens;
}

bool RemarkMatches(const QString &remarkName, const QStringList &tokens)
{
    for (const QString &token : tokens)
        if (!token.isEmpty() && remarkName.contains(token, Qt::CaseSensitive))
            return true;
    return false;
}

QString AppendRemarkName(const QString &text, const QString &name)
{
    return text.trimmed().isEmpty() ? name : text + u',' + name;
}

// Only the first whole item is removed. Taking b out of "ab,b" skips position 1, where an a stands
// before it, and cuts at position 3 together with the comma, leaving "ab".
QString RemoveRemarkName(const QString &text, const QString &name)
{
    // An empty name would be found at every position.
    if (name.isEmpty())
        return text;
    // The name as a whole item: at the start or after a comma, and at the end or before one.
    // Remark names may hold commas themselves ("오염,얼룩"), so the text is not split.
    for (qsizetype pos = text.indexOf(name); pos >= 0; pos = text.indexOf(name, pos + 1)) {
        const qsizetype end = pos + name.size();
        if ((pos > 0 && text.at(pos - 1) != u',') || (end < text.size() && text.at(end) != u','))
            continue;
        if (pos > 0)
            return text.left(pos - 1) + text.mid(end);
        return text.mid(end < text.size() ? end + 1 : end);
    }
    return text;
}

std::array<qint64, kGradeCount> GradePrices(const TDBHashMap &good, const QString &serviceCode)
{
    std::array<qint64, kGradeCount> prices{};
    if (good.IsEmpty())
        return prices;
    for (int grade = 0; grade < kGradeCount; ++grade)
        prices[size_t(grade)] = GetGoodCharge(good, grade, serviceCode);
    return prices;
}

void TGradeChoice::PressGrade(int grade)
{
    if (grade < 0 || grade >= kGradeCount)
        return;
    Down = grade;
    apply();
}

void TGradeChoice::SetReLaundry(bool down)
{
    ReLaundry = down;
    apply();
}

// The grade goes first and re-laundry second, so re-laundry overrides the charge while GoodDiv
// keeps the grade. With no grade down, switching re-laundry off leaves the charge as it stands.
void TGradeChoice::apply()
{
    if (Down >= 0) {
        Charge = Prices[size_t(Down)];
        GoodDiv = Down;
    }
    if (ReLaundry) {
        Charge = 0;
        ReRecv = 1;
    } else {
        ReRecv = 0;
    }
}

void GoodChoiceClick(QList<TGoodChoiceRow> &rows, int row, int column, bool multiChoice, int firstChargeColumn)
{
    if (row < 0 || row >= rows.size())
        return;
    // Clearing the clicked row as well means that a click in single choice always ends with that
    // row chosen, even if it was chosen before.
    if (!multiChoice)
        for (TGoodChoiceRow &each : rows)
            each = TGoodChoiceRow{};
    TGoodChoiceRow &clicked = rows[row];
    const bool chargeColumn = column >= firstChargeColumn && column < firstChargeColumn + kGradeCount;
    bool checked = clicked.Checked;
    // A price other than the current one moves the choice there and keeps the row checked; the
    // same price again unchecks it. With charge columns from 2, clicking 4 gives grade 2, clicking
    // 3 moves to grade 1, and clicking 3 again unchecks.
    if (column != clicked.GradeColumn)
        checked = chargeColumn ? true : !checked;
    else
        checked = !checked;
    // A click outside the charge columns puts the row back to the first grade.
    clicked.GradeColumn = chargeColumn ? column : firstChargeColumn;
    clicked.Checked = checked;
}

int GoodChoiceGrade(const TGoodChoiceRow &row, int firstChargeColumn)
{
    const int grade = row.GradeColumn - firstChargeColumn;
    // A row no click has reached may hold a column before the charge columns; it counts as grade
    // 0.
    return grade >= 0 && grade < kGradeCount ? grade : 0;
}

void ServiceClick(QList<bool> &chosen, int row, bool allowUp)
{
    if (row < 0 || row >= chosen.size())
        return;
    // Read before the loop below clears it, as the toggle needs the old state.
    const bool was = chosen.at(row);
    for (bool &each : chosen)
        each = false;
    chosen[row] = allowUp ? !was : true;
}

bool ToggledChoice(bool chosen, bool carried, bool allowUp)
{
    return !allowUp && carried ? true : !chosen;
}

QStringList RepairSizeCaptions()
{
    QStringList captions;
    // Counting in halves keeps the steps exact: 1 to 14 gives 0.5 to 7.0, so 28 captions in all.
    for (const char *way : {"늘림", "줄임"})
        for (int halves = 1; halves <= 14; ++halves)
            captions << QStringLiteral("%1 %2").arg(halves / 2.0, 0, 'f', 1).arg(QString::fromUtf8(way));
    return captions;
}

namespace {

bool controlKey(char16_t u)
{
    return u == 8 || u == 9 || u == 13 || u == 25 || u == 27;
}

} // namespace

bool QuantityCharAllowed(QChar c)
{
    const char16_t u = c.unicode();
    return controlKey(u) || u == '.' || (u >= '0' && u <= '9');
}

int QuantityValue(const QString &text)
{
    bool ok = false;
    // A text such as "1.5" passes the key filter but does not convert, so it counts as 0.
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

bool TagCharAllowed(QChar c)
{
    const char16_t u = c.unicode();
    return controlKey(u) || (u >= '0' && u <= '9');
}

QString CutTagInput(const QString &text, int tagDiv)
{
    const int width = TagNoWidth(tagDiv);
    // A tag kind without a positive width leaves the text uncut.
    return width > 0 ? text.left(width) : text;
}

QList<TCustomerPhone> MobilePhones(const TDBHashMap &customer)
{
    QList<TCustomerPhone> phones;
    const auto consider = [&](const QString &column, const QString &relation) {
        const QString number = customer.GetStringDef(column, QString());
        // The digits serve only for the test; the number is kept in its stored form.
        if (!number.isEmpty() && PhoneNoDigits(number).left(2) == QLatin1String("01"))
            phones.append({relation, number});
    };
    consider(QStringLiteral("Phone_No"), QStringLiteral("휴대폰"));
    for (int i = 1; i <= 3; ++i) {
        // Two digits with a leading zero, so 1 names the columns Tel_No01 and Tel_No01_Comment.
        const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        consider(QStringLiteral("Tel_No") + n, customer.GetStringDef(QStringLiteral("Tel_No%1_Comment").arg(n), QString()));
    }
    return phones;
}
