#pragma once

#include "uStatisticForm.h"
#include "uStatisticPeriod.h"

#include <array>

class QComboBox;
class QLineEdit;
class TVoButton;
class TVoShapePanel;

// The skeleton of the period reports ("fStatistic01" .. "fStatistic04"): the title band, the
// search box with the day, month and year panels (one shown, by the condition that is down) and
// the condition panel under them, the running flag and busy box of a search, the Excel export
// of the report and the layout on every resize and after a move of the main window. A report
// gives its search, its grid and its workbook; the client area below the search box is its own.
class TStatisticScreen : public TStatisticForm
{
    Q_OBJECT
public:
    // 0 by day, 1 by month, 2 by year.
    int DownCondition() const;
    // The period of the condition that is down.
    TStatisticPeriod Period() const;
    // The file name the export proposes, at the given moment.
    QString ProposedExcelName(const QDateTime &now) const;

    QWidget *pSearchBox;
    TVoShapePanel *spCond01, *spCond02, *spCond03, *spCond04;
    QLineEdit *edFrDate, *edToDate;
    TVoButton *btnFrDate, *btnToDate;
    std::array<TVoButton *, 6> btnDate{};
    std::array<TVoButton *, 3> btnSearch{}, btnExcel{}, btnSearchCond{};
    QComboBox *cbFrYear01, *cbFrMonth01, *cbToYear01, *cbToMonth01, *cbFrYear02, *cbToYear02;

    // The guarded search of the three "조회" buttons.
    void btnSearchClick();
    // The export of the three "엑셀저장" buttons.
    void btnExcelClick();

protected:
    // `pattern` is the proposed file name with the condition
    // word (%1) and the time stamp (%2).
    TStatisticScreen(const QString &formName, const QString &caption, const QString &pattern);

    // The screen's search; a failure raises and is shown with code 1 under SearchRoutine().
    virtual void Search(const TStatisticPeriod &period) = 0;
    virtual QString SearchRoutine() const = 0;
    // After a switch of the condition: the period caption set, the report emptied.
    virtual void ApplySearchCond() = 0;
    virtual bool HasRows() const = 0;
    // Before the export: what the export writes is made the shown view (the table, not a chart).
    virtual void PrepareExport() {}
    // Writes the report as it shows to the workbook; raises when it cannot be written.
    virtual void WriteWorkbook(const QString &fileName) = 0;
    // Runs once at the first show, after the search fields got their first values.
    virtual void ReportFirstShow() {}
    // Lays out the screen's own widgets of the condition panel from x on; the row's inner
    // margin and field height are given.
    virtual void LayoutConditionExtras(int x, int inner, int fieldHeight) { Q_UNUSED(x) Q_UNUSED(inner) Q_UNUSED(fieldHeight) }
    // Lays out the report in the client panel.
    virtual void LayoutClient(const QRect &area) = 0;

    void FirstShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    void FormRealign() override;

private:
    void InitSearchFields();
    void btnDateClick(int which);
    void ShowPeriodCalendar();
    void btnSearchCondChange(TVoButton *sender);

    QString m_pattern;
};
