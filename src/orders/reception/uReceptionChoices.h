#pragma once

#include "foundation/uDBHashMap.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// The rules of the small dialogs a garment line opens at reception (colour and remarks, price
// grade, services, goods, quantity, tag, phone numbers). They need no display, so the dialogs
// stay thin and the rules are tested on their own.

// ---- colours: six cells to a row, the "none" cell first

inline constexpr int kColorCellsPerRow = 6;

struct TColorCell
{
    int Row = 0;
    int Cell = 0;
};

// Where colour number k (from 0, in query order) goes: the cell after the "none" cell.
TColorCell ColorCellOf(int colourNumber);
// Rows of a list of that many colours: a full row always gets a next one, so five colours give
// a second, empty row.
int ColorRowCount(int colourCount);

// ---- remarks: the remark text lists remark names separated by ","

// The tokens of a typed remark text, split as the shop's delimited lists are: at commas and at
// blanks, double quotes grouping (a doubled quote inside stands for one); a comma right after
// a comma or at the end gives an empty token.
QStringList RemarkTokens(const QString &text);
// Whether a remark name contains one of the tokens (case-sensitive; empty tokens match nothing).
bool RemarkMatches(const QString &remarkName, const QStringList &tokens);
// The text with the name appended after a comma (the name alone when the text is blank).
QString AppendRemarkName(const QString &text, const QString &name);
// The text without the name where it stands as a whole item, together with one separating comma
// (the one before it; for the first name, the one after it).
QString RemoveRemarkName(const QString &text, const QString &name);

// ---- price grade

inline constexpr int kGradeCount = 4; // 0 normal, 1 high, 2 luxury, 3 child

// The goods row's four grade prices of a service; all 0 without a row or for another service.
std::array<qint64, kGradeCount> GradePrices(const TDBHashMap &good, const QString &serviceCode);

// The grade buttons, the re-laundry switch and the charge they decide. A grade pressed down
// releases the others and puts its price into the charge; re-laundry makes the charge 0, and
// switching it off again gives the chosen grade's price back.
struct TGradeChoice
{
    std::array<qint64, kGradeCount> Prices{};
    int Down = -1;      // the grade whose button is down; -1 none
    int GoodDiv = 0;    // the grade returned
    bool ReLaundry = false;
    int ReRecv = 0;     // the re-laundry flag returned
    qint64 Charge = 0;  // what the rule puts into the charge box

    // A grade button went down (a value outside 0..3 presses none).
    void PressGrade(int grade);
    void SetReLaundry(bool down);

private:
    void apply();
};

// ---- goods choice: a price cell chooses its grade, the name toggles

struct TGoodChoiceRow
{
    bool Checked = false;
    int GradeColumn = 0; // the column index of the chosen grade's charge column
};

// A click on a cell of the goods grid whose four charge columns start at firstChargeColumn.
// Single choice keeps only the clicked row chosen.
void GoodChoiceClick(QList<TGoodChoiceRow> &rows, int row, int column, bool multiChoice, int firstChargeColumn);
// The grade (0..3) of a chosen grade column.
int GoodChoiceGrade(const TGoodChoiceRow &row, int firstChargeColumn);

// ---- services, technical items and repairs

// A click on a service row: the others are unchosen; the row toggles when allowUp, else is chosen.
void ServiceClick(QList<bool> &chosen, int row, bool allowUp);
// A click on a technical or repair row: it toggles, except that without allowUp an item the
// garment already carries stays chosen.
bool ToggledChoice(bool chosen, bool carried, bool allowUp);

// The size captions of the repair size panel: "0.5 늘림" .. "7.0 늘림", then "0.5 줄임" .. "7.0 줄임".
QStringList RepairSizeCaptions();

// ---- quantity and tag number boxes

// The number box of the quantity: control keys (8, 9, 13, 25, 27), the digits and ".".
bool QuantityCharAllowed(QChar c);
// The box's text as a whole number; 0 when empty, fractional or too large.
int QuantityValue(const QString &text);
// The tag number box: the control keys and the digits.
bool TagCharAllowed(QChar c);
// What the tag box keeps of a text: its first characters up to the width of the shop's tag kind.
QString CutTagInput(const QString &text, int tagDiv);

// ---- the customer's mobile numbers

struct TCustomerPhone
{
    QString Relation;
    QString PhoneNo; // as stored
};

// "휴대폰" Phone_No and the commented Tel_No01..03, each when its digits begin with "01".
QList<TCustomerPhone> MobilePhones(const TDBHashMap &customer);
