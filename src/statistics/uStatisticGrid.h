#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

class TGridBandHeader;
class TGridFooter;
class TGridView;
class TStatisticModel;

// A banded grid of the statistics screens: the band captions over runs of columns, the list
// (TGridView with the shared drawing) with the column captions, and the footer of sums under
// it. The columns, captions and bands come from the model's column list.
class TStatisticGrid : public QWidget
{
    Q_OBJECT
public:
    // A list without bands shows no band strip; `autoHeight` lets two-line texts make taller rows.
    TStatisticGrid(QWidget *parent, const QString &name, TStatisticModel *model, bool banded = true, bool autoHeight = false);

    TGridView *View() const { return m_view; }
    TGridFooter *Footer() const { return m_footer; }
    TStatisticModel *Model() const { return m_model; }

    // After the model got its columns: bands, alignments and design widths anew.
    void ColumnsChanged();
    // Joins the cells of the columns over each run of rows that `same` holds for.
    void MergeRows(const QList<int> &columns, const std::function<bool(int first, int row)> &same);
    void SetFooterText(int column, const QString &text);
    void ClearFooter();

    // The band over each column, by column (empty where it stands alone), and the footer texts.
    QStringList BandTexts() const;
    QStringList FooterTexts() const;
    // The report as it shows, to an .xlsx workbook; raises when it cannot be written.
    void Export(const QString &fileName, const QString &sheetName) const;

private:
    TStatisticModel *m_model;
    TGridView *m_view;
    TGridBandHeader *m_bands = nullptr;
    TGridFooter *m_footer;
    bool m_banded;
    QSet<int> m_hidden;
};
