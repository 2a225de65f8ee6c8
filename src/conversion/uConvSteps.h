#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uListRowsModel.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TDBConnection;

// How a step screen's column reads its key from a stored row.
enum class TConvCell {
    Integer,     // shown as the number
    Text,        // as stored
    DateTime,    // "yyyy-MM-dd hh:mm:ss.zzz" of a date, the text of anything else, empty for null
    Masked,      // a password: asterisks, never the stored characters or their count
    Color,       // BBGGRR text, drawn with its swatch
    IntegerOrZero, // 0 when missing or null
    IntegerOrOne,  // 1 when missing or null
    TextOrEmpty,   // empty when missing or null
    Amount,        // whole won with thousands separators, empty when missing or null
    Phone,         // a phone number with its dashes, empty when missing or null
    Rate,          // a rate with two decimals and thousands separators, empty when missing or null
};

struct TConvColumn
{
    QString Caption;
    QString Key;
    TConvCell Cell = TConvCell::Text;
};

// A caption over a run of the grid's columns (a price grade over its services).
struct TConvBand
{
    QString Caption;
    int First = 0;
    int Count = 0;
};

// The next page of a long table's rows: those after `last` (none on the first page), `read` rows
// read before, at most `limit` of them; fewer than `limit` end the table.
using TConvPageRead = std::function<TDBHashMapList(TDBConnection &, const TDBHashMap *last, qint64 read, int limit)>;

// One screen of the step family: what it is called, what it converts, what it lists. The family
// is one screen class that this table configures; each entry is opened by its form name.
struct TConvStep
{
    QString FormName;  // "fBrandConv"; the class registers as "T" + this name
    QString Title;
    QString StartText; // logged under "btnOkClick" before the conversion
    QString EndText;   // and after it, whatever came of it
    std::function<bool()> Run;
    std::function<TDBHashMapList(TDBConnection &)> Load; // empty: the grid is never loaded
    QString LoadLiteral = QStringLiteral("Select");
    QList<TConvColumn> Columns;
    // Set: the grid is filled a page at a time, the screen answering after every hundred rows.
    TConvPageRead Pages;
    QList<TConvBand> Bands;     // captions over runs of columns, in a strip of two rows in place of the header
    bool FitToContents = false; // after filling and on every layout, every column fits its contents
    // On the first layout every column fits its contents (its caption: the rows come later) and
    // keeps that as its least width; after that the columns share the grid's width.
    bool FitThenSize = false;
    // Set: Pages reads by the key "Idx" (rows after the last one's key), and the grid keeps only
    // each row's key, reading the rows it shows again.
    bool ByKey = false;
    bool LoadBox = false;       // a failure while filling reaches the load's error box
    bool ReloadConfig = false;  // after a successful run the running shop settings are read again
};

const QList<TConvStep> &ConvSteps();
const TConvStep *FindConvStep(const QString &formName);
// The rows the step's grid lists, read on a connection of its own; none when the step lists none.
TDBHashMapList LoadConvStepRows(const TConvStep &step);

// The rows of a step screen's grid, as the columns read them. A row's cells are kept as one run
// of UTF-8 bytes in blocks of a mebibyte, so that a table of a million rows stays small; a cell's
// text is made when it is asked for.
//
// A model that rereads (SetRereads) keeps instead only each row's key: the cells of the rows
// shown are read again from the table by their keys, a block of rows at a time, and a few
// blocks are kept; a row is read whole as it is appended, so that a row that cannot be read
// still stops the fill.
class TConvRowsModel : public TListRowsModel
{
public:
    explicit TConvRowsModel(QList<TConvColumn> columns, QObject *parent = nullptr);
    ~TConvRowsModel() override;

    // From now on only the rows' keys are kept; `read` reads the rows after a key.
    void SetRereads(TConvPageRead read);
    // While set, a row not at hand is asked for and shown once read, never read meanwhile (a
    // paint asks for it).
    void SetPainting(bool painting) const { m_painting = painting; }

    // Fills from the rows; a row that cannot be read stops the fill there (the rows before it
    // stay) and raises.
    void SetRows(const TDBHashMapList &rows);
    // Keeps the row after the others, shown once ShowAppended is called; a row that cannot be
    // read raises and is not kept.
    void Append(const TDBHashMap &row);
    int Pending() const;
    void ShowAppended();
    void Clear();
    TConvCell CellKind(int column) const { return m_columns.value(column).Cell; }
    QString Cell(int row, int column) const;
    // The bytes the rows take.
    qint64 HeldBytes() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct ReadBlock;
    const ReadBlock *blockOf(int row, bool wait) const;
    void readWanted();

    QList<TConvColumn> m_columns;
    std::vector<QByteArray> m_blocks;
    std::vector<quint64> m_rowStarts; // block << 32 | offset in it, a row each
    int m_shown = 0;                  // the rows the views know of
    TConvPageRead m_read;             // set: only the keys are kept
    std::vector<qint64> m_keys;
    mutable std::vector<std::unique_ptr<ReadBlock>> m_readBlocks; // the blocks read, the latest last
    mutable QList<int> m_wanted;                                     // the blocks a paint asked for
    mutable bool m_painting = false;
    quint64 m_generation = 0; // a new one at every clearing
};
