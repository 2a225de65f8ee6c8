// The statistics screens as the owner meets them: opened from the "매출현황" menu of the main
// window after the login, searched over the fixture shop of StatisticShop.cpp, shown as a chart
// and exported to a workbook that is read back.
#include "StatisticBands.h"
#include "StatisticSession.h"
#include "StatisticShop.h"
#include "WaitFor.h"
#include "WorkbookPart.h"
#include "gui/GridChecks.h"
#include "gui/Screenshot.h"

#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "statistics/uStatistic01.h"
#include "statistics/uStatistic02.h"
#include "statistics/uStatistic03.h"
#include "statistics/uStatistic04.h"
#include "statistics/uStatistic05.h"
#include "statistics/uStatistic06.h"
#include "statistics/uStatistic07.h"
#include "statistics/uStatisticGrid.h"
#include "statistics/uStatisticModel.h"
#include "uikit/uAlertBox.h"
#include "uikit/uGridStyles.h"
#include "uikit/uGridView.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QAreaSeries>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTest>

#include <functional>

namespace {

// Adds the fixture rows and two staff names to the session's shop and holds the helpers that
// search, export and read a workbook back. The helpers that use ASSERT_ return void, and a failed
// ASSERT_ leaves only the helper itself. A test that goes on to use their result has to check it
// or wrap the call in ASSERT_NO_FATAL_FAILURE.
class StatisticScreens : public StatisticSession
{
protected:
    void SetUp() override
    {
        StatisticSession::SetUp();
        // A failed ASSERT_ in the base class returns only from the base's SetUp, so without this
        // check the filling would go on in a session that did not start.
        if (HasFatalFailure())
            return;
        StatisticShop::Fill();
        TDBConnection connection;
        connection.DBOpen();
        // The ids are what the garments' tags are searched by, the names are what the staff box
        // shows: choosing 김기사 there must find the garments of kim.
        QueryRunner::Exec(connection, QStringLiteral("Insert Into Tb_User (User_Id, User_Name) Values ('kim', '김기사'), "
                                                     "('lee', '이기사')"));
    }

    // The condition picks the search button of a period panel, 0 for days and 1 for months. The
    // search runs beside the event loop, so the click alone proves nothing. The row count alone is
    // not enough either: a second search may end with as many rows as the first, as the staff
    // search of the daily report does with 10 and 10, so the end of the run is awaited too.
    static void searchAndWait(TStatisticScreen *form, int condition, int rows, TStatisticGrid *grid)
    {
        Click(form->btnSearch[size_t(condition)]);
        ASSERT_TRUE(WaitFor([&] { return !form->Running() && grid->Model()->rowCount() == rows; }, 10000))
            << grid->Model()->rowCount();
    }
    // Searches by day from `from` to `to` and waits for the grid's `rows` rows.
    static void searchByDay(TStatisticScreen *form, const QString &from, const QString &to, int rows, TStatisticGrid *grid)
    {
        form->edFrDate->setText(from);
        form->edToDate->setText(to);
        searchAndWait(form, 0, rows, grid);
    }
    // The goods report searched by month from December 2025 to January 2026: two goods.
    static void searchGoodsByMonth(TfStatistic03 *goods)
    {
        // Switches to the month panel first, because its boxes and its search button belong to
        // that condition. Years are looked up by text, as their place depends on the year the list
        // starts with; months have fixed places, so 11 is December and 0 is January.
        Click(goods->btnSearchCond[1]);
        goods->cbFrYear01->setCurrentIndex(goods->cbFrYear01->findText(QStringLiteral("2025 년")));
        goods->cbFrMonth01->setCurrentIndex(11);
        goods->cbToYear01->setCurrentIndex(goods->cbToYear01->findText(QStringLiteral("2026 년")));
        goods->cbToMonth01->setCurrentIndex(0);
        searchAndWait(goods, 1, 2, goods->cxBand01);
    }
    // The daily report opened from the menu and searched by day over 1 to 3 January: 15 rows.
    void openDailyReportOfJanuary(TfStatistic01 *&form)
    {
        // The form comes back through the reference and not as a result, because ASSERT_ can only
        // be used in a function that returns void.
        OpenFromMenu({QStringLiteral("매출현황"), QStringLiteral("일일 영업 일보")});
        form = screen<TfStatistic01>(QStringLiteral("fStatistic01"));
        ASSERT_NE(form, nullptr);
        // The screen may still be busy with its opening load, and the search should start from a
        // screen at rest.
        ASSERT_TRUE(WaitFor([&] { return !form->Running(); }, 10000));
        searchByDay(form, QStringLiteral("2026-01-01"), QStringLiteral("2026-01-03"), 15, form->cxBand01);
    }

    // The payments by customer searched from 31 December to the end of January: three payments.
    static void searchPaymentsOfJanuary(TfStatistic05 *form)
    {
        // This screen has a single date condition with a search button of its own, so searchByDay
        // does not fit. The wait looks at the loaded payments themselves and not at the grid's
        // rows.
        form->edFrDate->setText(QStringLiteral("2025-12-31"));
        form->edToDate->setText(QStringLiteral("2026-01-31"));
        Click(form->btnSearch01);
        ASSERT_TRUE(WaitFor([&] { return !form->Running() && form->Payments().size() == 3; }, 10000));
    }

    // Exports through the save dialog into the shop folder (or into `folderName` under it); the
    // proposed name and the alert's text.
    std::pair<QString, QString> exportReport(TVoButton *button, QString &file, const QString &folderName = QString())
    {
        // Both handlers must be set before the click: the save dialog runs its own event loop
        // inside Click, and nothing after that line is reached until the dialog closes. They
        // capture the locals by reference, which holds because the function does not return before
        // the alert was seen or the wait ran out.
        QString proposed, told;
        WhenModalShows(QStringLiteral("dlgExcelSave"), [&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            // Read before another file is selected, so it is the name the screen itself put
            // forward.
            proposed = QFileInfo(dialog->selectedFiles().value(0)).fileName();
            file = shop.path(folderName.isEmpty() ? proposed : folderName + u'/' + proposed);
            // The folder has to exist while the dialog accepts the path, and it is removed
            // straight after the accept, so that the failure comes from writing the workbook and
            // not from the dialog.
            if (!folderName.isEmpty())
                QDir().mkpath(shop.path(folderName));
            dialog->selectFile(file);
            // QFileDialog declares accept as protected, while in QDialog it is public. The call
            // through the base class is still virtual and runs the file dialog's own accept.
            static_cast<QDialog *>(dialog)->accept();
            // The chosen folder is gone by the time the workbook is written.
            if (!folderName.isEmpty())
                QDir(shop.path(folderName)).removeRecursively();
        });
        // The alert is the sign that the export has ended, well or badly, so its text doubles as
        // the flag the wait below looks at.
        WhenModalShows(QStringLiteral("fAlertBox"), [&](QWidget *modal) {
            told = static_cast<TfAlertBox *>(modal)->pClient->Caption();
        });
        Click(button);
        EXPECT_TRUE(WaitFor([&] { return !told.isEmpty(); }, 10000)) << "no message after the export";
        return {proposed, told};
    }

    static QString folder() { return ScreenSizeFolder(QStringLiteral("statistics")); }

    // The customer's name alone under "고객명" in one column and the number under "고객번호" in the
    // next, as a number, in the first row of the list.
    static void expectNameAndNumber(const QString &file, const char *nameColumn, const char *numberColumn)
    {
        const QString name = QLatin1String(nameColumn), number = QLatin1String(numberColumn);
        EXPECT_EQ(sheetText(file, name + u'1'), "고객명");
        EXPECT_EQ(sheetText(file, number + u'1'), "고객번호");
        const QString shown = sheetText(file, name + u'2');
        EXPECT_FALSE(shown.isEmpty());
        // The grid shows the two together, as in "박셋" with "(503)" on a second line. A bracket or
        // a line break in the name cell would mean that the number was not split off.
        EXPECT_FALSE(shown.contains(u'(') || shown.contains(u'\n')) << shown.toStdString();
        // The pattern allows a style attribute and nothing else, so a cell typed as a shared
        // string cannot match. The customers of the fixture shop are numbered in the five
        // hundreds, which is the 5 and two digits looked for.
        EXPECT_TRUE(WorkbookPart(file, QStringLiteral("xl/worksheets/sheet1.xml"))
                        .contains(QRegularExpression(QStringLiteral(R"(<c r="%1"( s="\d+")?><v>5\d\d</v>)").arg(number + u'2'))))
            << "the number is a number";
    }

    // The text of a cell of the workbook's first sheet ("A11"), as its shared string or its
    // number; empty when the sheet has no such cell.
    static QString sheetText(const QString &file, const QString &ref)
    {
        // A workbook keeps its texts once in a shared list and the cells refer to them by
        // position, so the list is read first, in order, and the cell is looked up in it
        // afterwards.
        QStringList strings;
        const QString shared = WorkbookPart(file, QStringLiteral("xl/sharedStrings.xml"));
        // A caption may contain line breaks, which a dot does not match by default; without the
        // option such an item would be missed and every later index would point to the wrong text.
        static const QRegularExpression item(QStringLiteral("<si>(.*?)</si>"), QRegularExpression::DotMatchesEverythingOption);
        // An item's text may be wrapped in further elements; taking out the tags leaves the plain
        // text.
        static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
        for (auto it = item.globalMatch(shared); it.hasNext();)
            strings.append(it.next().captured(1).remove(tag));
        const QString sheet = WorkbookPart(file, QStringLiteral("xl/worksheets/sheet1.xml"));
        // The closing quote after the reference keeps "A1" from matching "A11". The first capture
        // takes the cell's other attributes, where its type is given, and the second its value.
        const QRegularExpression cell(QStringLiteral("<c r=\"%1\"([^>]*)>.*?<v>([^<]*)</v>").arg(ref));
        const QRegularExpressionMatch m = cell.match(sheet);
        if (!m.hasMatch())
            return QString();
        // With t="s" the value is a position in the shared list, otherwise it is the number
        // itself. value() gives an empty string for a position outside the list, so a damaged file
        // fails a comparison and does not crash the test.
        return m.captured(1).contains(QStringLiteral("t=\"s\"")) ? strings.value(m.captured(2).toInt()) : m.captured(2);
    }
};

} // namespace

TEST_F(StatisticScreens, TheDailyReportSearchesByDayAndMonthAndExportsItsRowsAndSums)
{
    auto *form = OpenScreen<TfStatistic01>({QStringLiteral("매출현황"), QStringLiteral("일일 영업 일보")}, QStringLiteral("fStatistic01"));
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !form->Running(); }, 10000));
    EXPECT_EQ(form->cbUserId->itemText(0), "전체");
    // Place 0 is "전체", so a name that was found stands at 1 or later, while findText gives -1 for
    // a missing one.
    EXPECT_GE(form->cbUserId->findText(QStringLiteral("김기사")), 1) << "the shop's users follow";
    EXPECT_EQ(form->cxBand01->Model()->rowCount(), 0) << "nothing is searched on the first show";

    searchByDay(form, QStringLiteral("2026-01-01"), QStringLiteral("2026-01-03"), 15, form->cxBand01);
    TStatisticGrid *grid = form->cxBand01;
    // Row 5 is the first row of 2 January. From there the means follow as cash, card, balance,
    // mileage and total in rows 5 to 9, so row 6 below is the card and row 9 the day's total.
    EXPECT_EQ(cell(grid, 5, QStringLiteral("cxRecvDate")), "26-01-02");
    EXPECT_EQ(cell(grid, 6, QStringLiteral("cxPaymentDiv")), "카드");
    EXPECT_EQ(cell(grid, 6, QStringLiteral("cxReleasePayment")), "2,500");
    EXPECT_EQ(cell(grid, 9, QStringLiteral("cxIAmt")), "5,500");
    EXPECT_EQ(cell(grid, 9, QStringLiteral("cxCancelAmt")), "-1,000");
    // Read from the third row of the day on purpose: the model holds the value in all five rows,
    // and only the view merges them into one cell.
    EXPECT_EQ(cell(grid, 7, QStringLiteral("cxRCharge")), "15,500");
    EXPECT_EQ(grid->View()->rowSpan(5, grid->Model()->ColumnOf(QStringLiteral("cxRCharge"))), 5) << "one merged cell per period";
    EXPECT_EQ(grid->View()->rowSpan(5, grid->Model()->ColumnOf(QStringLiteral("cxPaymentDiv"))), 1);
    EXPECT_EQ(grid->FooterTexts().at(grid->Model()->ColumnOf(QStringLiteral("cxAvgGoodAmt"))), "5,167");
    EXPECT_LT(EmptyShare(Screenshot(folder(), QStringLiteral("daily_report_by_day"))), 0.2);

    QString file;
    const auto [proposed, told] = exportReport(form->btnExcel[0], file);
    EXPECT_TRUE(proposed.startsWith(QStringLiteral("일일 영업 일보_일별_"))) << proposed.toStdString();
    EXPECT_TRUE(proposed.endsWith(QStringLiteral(".xlsx"))) << proposed.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("파일저장위치"))) << told.toStdString();
    EXPECT_TRUE(told.contains(file)) << told.toStdString();
    const QString strings = WorkbookPart(file, QStringLiteral("xl/sharedStrings.xml"));
    for (const char *text : {"입금액", "방문고객수", "접수(시)", "결제수단", "현금", "마일리지"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(text))) << text;
    const QString sheet = WorkbookPart(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    // The day is a date shown as the column shows it (2026-01-02 is day 46024 of the sheet).
    EXPECT_FALSE(strings.contains(QStringLiteral("26-01-02")));
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral(R"(<c r="A\d+" s="\d+"><v>46024</v>)")))) << sheet.toStdString();
    EXPECT_TRUE(WorkbookPart(file, QStringLiteral("xl/styles.xml")).contains(QStringLiteral("formatCode=\"yy-mm-dd\"")));
    EXPECT_EQ(sheet.count(QStringLiteral("<row ")), 18) << "bands, captions, 15 rows and the sums";
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>15500</v>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>5167</v>"))) << "the footer's average";
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>-1000</v>")));

    // By month over the year's turn: the band caption follows, the grid empties at the switch.
    Click(form->btnSearchCond[1]);
    EXPECT_EQ(grid->Model()->rowCount(), 0);
    EXPECT_TRUE(form->spCond02->isVisible());
    EXPECT_FALSE(form->spCond01->isVisible());
    EXPECT_EQ(grid->Model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "월");
    form->cbFrYear01->setCurrentIndex(form->cbFrYear01->findText(QStringLiteral("2025 년")));
    form->cbFrMonth01->setCurrentIndex(11);
    form->cbToYear01->setCurrentIndex(form->cbToYear01->findText(QStringLiteral("2026 년")));
    form->cbToMonth01->setCurrentIndex(0);
    // Two months of five rows each.
    searchAndWait(form, 1, 10, grid);
    EXPECT_EQ(cell(grid, 0, QStringLiteral("cxRecvDate")), "2025-12");
    EXPECT_EQ(cell(grid, 5, QStringLiteral("cxCustomerRecvCount")), "3");
    EXPECT_EQ(cell(grid, 5, QStringLiteral("cxCustomerReleaseCount")), "2");
    // The stamp is year, month, day, hour, minute and second without separators: 2 January 2026 at
    // 03:04:05 gives 20260102030405. This name ends in .xls, while the one the dialog proposed
    // above ends in .xlsx.
    EXPECT_TRUE(form->ProposedExcelName(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)))
                    == QStringLiteral("일일 영업 일보_월별_20260102030405.xls"));
    Screenshot(folder(), QStringLiteral("daily_report_by_month"));

    // One staff member's tags.
    form->cbUserId->setCurrentIndex(form->cbUserId->findText(QStringLiteral("김기사")));
    searchAndWait(form, 1, 10, grid);
    // Two of the four garments received in December carry this staff member's tags.
    EXPECT_EQ(cell(grid, 0, QStringLiteral("cxTotalGoodCount")), "2");
}

// A day's values stand once on its five payment-kind rows, merged over them in the workbook as
// on the screen, so each such column sums in the sheet to the screen's footer; the payments'
// kinds sum to their day's "합계" row and, over the days, to the footer.
TEST_F(StatisticScreens, TheDailyReportWorkbookMergesEachDaysRunSoItsColumnsSumToTheFooters)
{
    TfStatistic01 *form = nullptr;
    openDailyReportOfJanuary(form);
    ASSERT_NE(form, nullptr);
    TStatisticGrid *grid = form->cxBand01;
    TStatisticModel *model = grid->Model();
    QString file;
    exportReport(form->btnExcel[0], file);
    const WorkbookSheet sheet(file);
    // The bands in row 1, the captions in row 2, the 15 rows from row 3, the sums under them.
    constexpr int first = 3, last = 17;
    ASSERT_EQ(sheet.LastRow(), last + 1);
    const QStringList footer = grid->FooterTexts();
    // An average over the period is not the sum of the days' averages, so these two columns are
    // left out of the summing below.
    const QSet<int> averages{model->ColumnOf(QStringLiteral("cxAvgGoodAmt")), model->ColumnOf(QStringLiteral("cxAvgCustomerRCharge"))};
    // Looked up in the sheet's own caption row, because hidden grid columns are not exported and a
    // sheet column can therefore differ from the model's column.
    const int means = sheet.ColumnOf(2, QStringLiteral("결제수단"));
    ASSERT_GE(means, 0);
    // The counters prove at the end that the loop really met columns of each kind. The sheet
    // column starts at -1 because it is raised before use, and only for columns that are shown.
    int summed = 0, merged = 0, column = -1;
    // The sheet's columns are the grid's shown ones in their order.
    for (int visual = 0; visual < model->columnCount(); ++visual) {
        // The loop walks the columns as they stand on the screen, while model, footer and spans
        // are asked by the logical index; the two differ once a column has been moved.
        const int c = grid->View()->horizontalHeader()->logicalIndex(visual);
        if (grid->View()->isColumnHidden(c))
            continue;
        ++column;
        const QString caption = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        ASSERT_EQ(sheet.Text(WorkbookSheet::Ref(column, 2)), caption);
        // A column spanned over each day's rows on the screen is one merged cell a day.
        if (grid->View()->rowSpan(0, c) == 5) {
            ++merged;
            for (int day = 0; day < 3; ++day) {
                // In the first column the runs are A3:A7, A8:A12 and A13:A17.
                const QString run = WorkbookSheet::Ref(column, first + 5 * day) + u':' + WorkbookSheet::Ref(column, first + 5 * day + 4);
                EXPECT_TRUE(sheet.Merges().contains(run)) << run.toStdString();
                // The cells under a merge are not seen but a sum in the sheet would still add
                // them, so the value may stand only in the first row of its run.
                for (int r = 1; r < 5; ++r)
                    EXPECT_FALSE(sheet.Number(WorkbookSheet::Ref(column, first + 5 * day + r))) << caption.toStdString();
            }
        }
        // The footer gives text with thousands separators: "5,500" becomes 5500. A text that is no
        // number, such as the empty one under the payment kinds, fails the conversion and its
        // column is skipped.
        QString digits = footer.value(c);
        digits.remove(u',');
        bool number = false;
        const double sum = digits.toDouble(&number);
        if (!number || averages.contains(c) || c == model->ColumnOf(QStringLiteral("cxRecvDate")))
            continue;
        ++summed;
        EXPECT_EQ(sheet.Number(WorkbookSheet::Ref(column, last + 1)), sum) << caption.toStdString();
        if (grid->View()->rowSpan(0, c) == 5) {
            // With one number for each day the plain sum over all 15 rows equals the footer; a
            // value repeated in its five rows would give five times as much.
            EXPECT_EQ(sheet.Sum(column, first, last), sum) << caption.toStdString();
            continue;
        }
        // A payment column: the kinds of the day sum to its "합계" row, and the kinds of all days
        // to the footer.
        double kinds = 0;
        for (int day = 0; day < 3; ++day) {
            // The "합계" rows of the three days are 7, 12 and 17, and the four kinds stand right
            // above each of them.
            const int total = first + 5 * day + 4;
            ASSERT_EQ(sheet.Text(WorkbookSheet::Ref(means, total)), "합계");
            // An empty total cell is read as -1 and not as 0, so it cannot pass for the total of a
            // day on which nothing was paid.
            EXPECT_EQ(sheet.Sum(column, total - 4, total - 1), sheet.Number(WorkbookSheet::Ref(column, total)).value_or(-1))
                << caption.toStdString();
            // Only the kinds are gathered. The total rows repeat them, and adding those as well
            // would double the sum that is compared with the footer.
            kinds += sheet.Sum(column, total - 4, total - 1);
        }
        EXPECT_EQ(kinds, sum) << caption.toStdString();
    }
    // Without these lower bounds the test would also pass if no column were spanned or no footer
    // could be read as a number.
    EXPECT_GE(merged, 10) << "the per-day columns";
    EXPECT_GE(summed, 15) << "the summed columns";
    EXPECT_EQ(sheet.Text(WorkbookSheet::Ref(means, first + 1)), "카드") << "one kind a row";
}

TEST_F(StatisticScreens, SalesByPeriodShowsItsChartInEachDiagramAndExportsTheTable)
{
    auto *form = OpenScreen<TfStatistic02>({QStringLiteral("매출현황"), QStringLiteral("기간별 매출")}, QStringLiteral("fStatistic02"));
    ASSERT_NE(form, nullptr);
    // The five days start at 30 December, so row 1 is the 31st, row 3 is 2 January and row 0 is a
    // day without receptions.
    searchByDay(form, QStringLiteral("2025-12-30"), QStringLiteral("2026-01-03"), 5, form->cxBand01);
    TStatisticGrid *grid = form->cxBand01;
    EXPECT_EQ(cell(grid, 1, QStringLiteral("cxTotalRecvGoodCount")), "4");
    EXPECT_EQ(cell(grid, 1, QStringLiteral("cxRecvFreeGoodCount")), "2");
    EXPECT_EQ(cell(grid, 3, QStringLiteral("cxRecvRCharge")), "15,500");
    EXPECT_EQ(cell(grid, 0, QStringLiteral("cxTotalRecvRCharge")), "0") << "a day without receptions is a row of zeros";
    EXPECT_EQ(cell(grid, 3, QStringLiteral("cxOutsourcingRecvRCharge")), "0");
    // The 8,000 of 31 December and the 15,500 of 2 January.
    EXPECT_EQ(grid->FooterTexts().at(grid->Model()->ColumnOf(QStringLiteral("cxTotalRecvRCharge"))), "23,500");
    Screenshot(folder(), QStringLiteral("sales_by_period_table"));

    Click(form->btnChart01);
    ASSERT_TRUE(form->ChartShown());
    EXPECT_TRUE(form->cxChart01->isVisible());
    EXPECT_FALSE(grid->isVisible());
    // The hint is asked by the index of the period, here the fourth of the search. It names the
    // day and both amounts, the outsourced one too when it is 0.
    EXPECT_EQ(form->ValueHint(3), QStringLiteral("2026-01-02\r\n일반접수금액 : 15,500\r\n외주접수금액 : 0"));
    const QString area = Screenshot(folder(), QStringLiteral("sales_by_period_area"));
    EXPECT_LT(EmptyShare(area), 0.2);
    Click(form->imgHozBar);
    EXPECT_EQ(form->ShownDiagram(), TfStatistic02::HorizontalBars);
    // The chart the module made is a Qt Charts view.
    auto *view = qobject_cast<QChartView *>(form->cxChart01);
    ASSERT_NE(view, nullptr);
    // A single series means that the bars took the place of the area drawn before and were not
    // added to it.
    EXPECT_EQ(view->chart()->series().size(), 1);
    Screenshot(folder(), QStringLiteral("sales_by_period_horizontal_bars"));
    Click(form->imgVerBar);
    EXPECT_EQ(form->ShownDiagram(), TfStatistic02::VerticalBars);
    Screenshot(folder(), QStringLiteral("sales_by_period_vertical_bars"));

    // The export shows the table again and writes it.
    QString file;
    // The export is started while the chart is still shown; that is what the two checks after it
    // need.
    const auto [proposed, told] = exportReport(form->btnExcel[0], file);
    EXPECT_FALSE(form->ChartShown());
    EXPECT_TRUE(grid->isVisible());
    EXPECT_TRUE(proposed.startsWith(QStringLiteral("기간별매출_일별_"))) << proposed.toStdString();
    const QString sheet = WorkbookPart(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_EQ(sheet.count(QStringLiteral("<row ")), 8) << "bands, captions, 5 rows and the sums";
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>23500</v>")));
    const QString strings = WorkbookPart(file, QStringLiteral("xl/sharedStrings.xml"));
    EXPECT_TRUE(strings.contains(QStringLiteral("외주접수건수")));
    EXPECT_TRUE(strings.contains(QStringLiteral("일반접수금액")));
}

TEST_F(StatisticScreens, AWorkbookThatCannotBeWrittenIsToldAsAFailureNotAsSaved)
{
    TfStatistic01 *form = nullptr;
    ASSERT_NO_FATAL_FAILURE(openDailyReportOfJanuary(form));

    QString file;
    // The folder name makes the helper remove the chosen folder as soon as the dialog has accepted
    // it, so the writing has no place to go.
    const auto [proposed, told] = exportReport(form->btnExcel[0], file, QStringLiteral("gone-folder"));
    EXPECT_FALSE(proposed.isEmpty());
    // The words for the saved file's place belong to the message of success and must not appear
    // here. The error code shows that an alert did come and that it told of the failure.
    EXPECT_FALSE(told.contains(QStringLiteral("파일저장위치"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("[Code : 1]"))) << told.toStdString();
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(form->Running()) << "the screen takes the next search";
}

TEST_F(StatisticScreens, AnEmptyReportExportsNothing)
{
    OpenFromMenu({QStringLiteral("매출현황"), QStringLiteral("일일 영업 일보")});
    auto *form = screen<TfStatistic01>(QStringLiteral("fStatistic01"));
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !form->Running(); }, 10000));
    // A save dialog would hold the click in its loop; the click comes back with nothing shown.
    Click(form->btnExcel[0]);
    // An alert that was only queued by the click would appear while these events are handled, and
    // the check for a modal window would then see it.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(StatisticScreens, GoodsAndRatesBuildTheirColumnsFromThePeriodAndSumTheFooter)
{
    auto *goods = OpenScreen<TfStatistic03>({QStringLiteral("매출현황"), QStringLiteral("상품별 매출")}, QStringLiteral("fStatistic03"));
    ASSERT_NE(goods, nullptr);
    searchGoodsByMonth(goods);
    TStatisticGrid *grid = goods->cxBand01;
    // Four fixed columns, then a count and an amount for each of the two months.
    EXPECT_EQ(grid->Model()->columnCount(), 4 + 2 * 2);
    EXPECT_EQ(grid->BandTexts().mid(4), (QStringList{"2025-12", "2025-12", "2026-01", "2026-01"}));
    // The fixed columns are 0 to 3, December has 4 and 5 and January 6 and 7, with the amount
    // after the count.
    EXPECT_EQ(grid->Model()->ColumnOf(TfStatistic03::AmountColumnName(QDate(2026, 1, 1))), 7);
    // The name ends in the day's serial number: 1 January 2026 is 46023, one less than the 46024
    // the daily report's workbook holds for the 2nd.
    EXPECT_EQ(TfStatistic03::CountColumnName(QDate(2026, 1, 1)), "cxGoodCount46023");
    EXPECT_EQ(cell(grid, 0, QStringLiteral("cxGoodName")), "와이셔츠");
    EXPECT_EQ(cell(grid, 0, QStringLiteral("cxTotalRCharge")), "16,500");
    EXPECT_EQ(cell(grid, 1, TfStatistic03::AmountColumnName(QDate(2026, 1, 1))), "8,000");
    EXPECT_EQ(grid->FooterTexts().at(3), "24,500");
    // A click on the amount caption sorts by it, a second one the other way round.
    goods->SortColumn(3);
    EXPECT_EQ(cell(grid, 0, QStringLiteral("cxGoodName")), "바지");
    goods->SortColumn(3);
    EXPECT_EQ(cell(grid, 0, QStringLiteral("cxGoodName")), "와이셔츠");
    Screenshot(folder(), QStringLiteral("sales_by_goods"));

    // Opening the next screen closes the goods screen, so neither goods nor its grid may be used
    // after this; grid is set again below before it is read.
    OpenFromMenu({QStringLiteral("매출현황"), QStringLiteral("출고율/입금율")});
    ExpectScreenFillsTheArea(QStringLiteral("fStatistic04"));
    EXPECT_EQ(ShownScreen(QStringLiteral("fStatistic03")), nullptr) << "the menu closes the screen before";
    auto *rates = screen<TfStatistic04>(QStringLiteral("fStatistic04"));
    ASSERT_NE(rates, nullptr);
    searchByDay(rates, QStringLiteral("2025-12-31"), QStringLiteral("2026-01-02"), 3, rates->cxBand01);
    grid = rates->cxBand01;
    EXPECT_EQ(cell(grid, 0, QStringLiteral("cxRecvDate")), "2025-12-31") << "the whole period text";
    EXPECT_EQ(cell(grid, 0, QStringLiteral("cxReleaseRate")), "25%");
    EXPECT_EQ(cell(grid, 2, QStringLiteral("cxReleaseRate")), "67%");
    EXPECT_EQ(cell(grid, 2, QStringLiteral("cxIAmtRate")), "61%");
    EXPECT_EQ(cell(grid, 1, QStringLiteral("cxIAmtRate")), "0%");
    // Over the period from the sums: 3 of 7 pieces, 15,500 of 23,500 won.
    EXPECT_EQ(grid->FooterTexts().at(grid->Model()->ColumnOf(QStringLiteral("cxReleaseRate"))), "43%");
    EXPECT_EQ(grid->FooterTexts().at(grid->Model()->ColumnOf(QStringLiteral("cxIAmtRate"))), "66%");
    Screenshot(folder(), QStringLiteral("release_and_payment_rates"));
    QString file;
    const auto [proposed, told] = exportReport(rates->btnExcel[0], file);
    EXPECT_TRUE(proposed.startsWith(QStringLiteral("출고율 입금율_일별_"))) << proposed.toStdString();
    // The footer's rate is found among the shared strings, so it is written as text, unlike the
    // rates in the rows.
    EXPECT_TRUE(WorkbookPart(file, QStringLiteral("xl/sharedStrings.xml")).contains(QStringLiteral("43%")));
    // The rates are numbers in a percent format: 25% is the fraction 0.25.
    EXPECT_TRUE(WorkbookPart(file, QStringLiteral("xl/worksheets/sheet1.xml")).contains(QRegularExpression(QStringLiteral(R"(s="\d+"><v>0\.25</v>)"))));
    EXPECT_TRUE(WorkbookPart(file, QStringLiteral("xl/styles.xml")).contains(QStringLiteral("formatCode=\"#,##0%\"")));
}

TEST_F(StatisticScreens, TheCardLogListsTheExchangesAndTotalsTheSuccessfulOnes)
{
    auto *form = OpenScreen<TfStatistic06>({QStringLiteral("매출현황"), QStringLiteral("카드결제 이력")}, QStringLiteral("fStatistic06"));
    ASSERT_NE(form, nullptr);
    form->edFrDate->setText(QStringLiteral("2026-01-02"));
    form->edToDate->setText(QStringLiteral("2026-01-02"));
    Click(form->btnSearch01);
    // This screen too has its own search button, so the wait is written out: the end of the run
    // and the three exchanges of the day.
    ASSERT_TRUE(WaitFor([&] { return !form->Running() && form->cxTable01->Model()->rowCount() == 3; }, 10000));
    TStatisticGrid *grid = form->cxTable01;
    EXPECT_EQ(cell(grid, 0, QStringLiteral("cxAppGbn")), "카드 승인");
    EXPECT_EQ(cell(grid, 0, QStringLiteral("cxAppDate")), "26-01-02");
    EXPECT_EQ(cell(grid, 0, QStringLiteral("cxAppTime")), "11:00:12");
    // The cell holds the name and the customer's number on two lines. The workbook has to part
    // them, which expectNameAndNumber checks after the export.
    EXPECT_EQ(cell(grid, 0, QStringLiteral("cxCustomerName")), "박셋\r\n(503)");
    EXPECT_EQ(cell(grid, 1, QStringLiteral("cxAppGbn")), "카드 승인 실패");
    EXPECT_EQ(form->edTotals[0]->text(), "3");
    EXPECT_EQ(form->edTotals[1]->text(), "2,500");
    EXPECT_EQ(form->edTotals[3]->text(), "3,000");
    Screenshot(folder(), QStringLiteral("card_history"));
    // The approval's day and time are a date and a time in the columns' forms; the name stands
    // alone, the customer's number in a column of its own.
    QString all;
    exportReport(form->btnExcel01, all);
    const QString sheet = WorkbookPart(all, QStringLiteral("xl/worksheets/sheet1.xml"));
    // A date is a whole number of days and a time a fraction of one day: 11:00:12 is 39,612 of
    // 86,400 seconds, about 0.458. That is why B2 must have no decimals and C2 must start with 0.
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral(R"(<c r="B2" s="\d+"><v>\d+</v>)")))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral(R"(<c r="C2" s="\d+"><v>0\.\d+</v>)"))));
    const QString styles = WorkbookPart(all, QStringLiteral("xl/styles.xml"));
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"yy-mm-dd\"")));
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"hh:mm:ss\"")));
    expectNameAndNumber(all, "D", "E");
    QFile::remove(all); // the next export proposes the same name

    // Failed approvals only, of one customer typed with the Enter key.
    form->cbCancelDiv->setCurrentIndex(3);
    form->edCustomerName->setText(QStringLiteral("김"));
    // The Enter key must start the search by itself, as no button is clicked here. The wait for a
    // single row shows that both the kind and the name were applied.
    QTest::keyClick(form->edCustomerName, Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return !form->Running() && form->cxTable01->Model()->rowCount() == 1; }, 10000));
    // The one exchange listed is a failed approval, so it appears in the list but adds nothing to
    // the approved amount.
    EXPECT_EQ(form->edTotals[1]->text(), "0");

    QString file;
    const auto [proposed, told] = exportReport(form->btnExcel01, file);
    EXPECT_TRUE(proposed.startsWith(QStringLiteral("카드결제 이력_"))) << proposed.toStdString();
    const QString strings = WorkbookPart(file, QStringLiteral("xl/sharedStrings.xml"));
    EXPECT_TRUE(strings.contains(QStringLiteral("카드 승인 실패")));
    // The request time is a date in the column's two-line form, the name is on one line.
    EXPECT_TRUE(WorkbookPart(file, QStringLiteral("xl/worksheets/sheet1.xml"))
                    .contains(QRegularExpression(QStringLiteral(R"(<c r="A2" s="\d+"><v>\d+\.\d+</v>)"))));
    // One cell carries the day and the time together, so its number has a whole part and decimals,
    // and the format shows both.
    EXPECT_TRUE(WorkbookPart(file, QStringLiteral("xl/styles.xml")).contains(QStringLiteral("formatCode=\"yy-mm-dd hh:mm\"")));
    // Looks inside the text elements only; line breaks between the elements of the file do not
    // count.
    EXPECT_FALSE(strings.contains(QRegularExpression(QStringLiteral("<t[^>]*>[^<]*[\r\n]")))) << strings.toStdString();
}

TEST_F(StatisticScreens, StayingLaundryListsTheCustomersShowsTheirGarmentsAndHandsTheTickedOnesToTheMessageScreen)
{
    auto *form = OpenScreen<TfStatistic07>({QStringLiteral("매출현황"), QStringLiteral("체류 세탁물")}, QStringLiteral("fStatistic07"));
    ASSERT_NE(form, nullptr);
    Click(form->btnSearch01);
    // All staying garments are asked for first, without a minimum stay, and three customers have
    // some.
    ASSERT_TRUE(WaitFor([&] { return !form->Running() && form->Customers().size() == 3; }, 10000));
    TStatisticGrid *customers = form->cxTable01;
    EXPECT_EQ(cell(customers, 0, QStringLiteral("cxPhoneNo")), "010-1234-5678");
    EXPECT_EQ(cell(customers, 0, QStringLiteral("cxStayCount")), "2");
    EXPECT_EQ(customers->FooterTexts().at(TfStatistic07::cxPhoneNo), "3명");

    // A click shows the customer's garments; 박셋 without a phone number cannot be ticked.
    form->cxTable01CellClick(0, TfStatistic07::cxCustomerName);
    // The two garments are the same two that the customer's row counts under cxStayCount.
    ASSERT_TRUE(WaitFor([&] { return !form->Running() && form->Goods().size() == 2; }, 10000));
    EXPECT_EQ(cell(form->cxTable02, 0, QStringLiteral("cxGoodName")), "바지");
    // The handler was called directly, which does not move the view's current cell as a mouse
    // click would, so the customer's row is made current here before its details are exported.
    form->cxTable01->View()->setCurrentIndex(form->cxTable01->Model()->index(0, TfStatistic07::cxCustomerName));
    QString detail;
    const auto [detailName, detailTold] = exportReport(form->btnExcel02, detail);
    EXPECT_TRUE(detailName.startsWith(QStringLiteral("고객별 체류 세탁물 상세_"))) << detailName.toStdString();
    const QString detailSheet = WorkbookPart(detail, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_EQ(detailSheet.count(QStringLiteral("<row ")), 5) << "captions, the customer, the garments' captions and two garments";
    EXPECT_TRUE(detailSheet.contains(QStringLiteral("<v>501</v>")));
    const QString detailStrings = WorkbookPart(detail, QStringLiteral("xl/sharedStrings.xml"));
    // These are looked for among the shared strings, so they must be texts. As a number "00" would
    // lose its zeros and be written as 0, and it would not be in this list.
    for (const char *text : {"고객번호", "김하나", "010-1234-5678", "접수일자", "777", "00"})
        EXPECT_TRUE(detailStrings.contains(QString::fromUtf8(text))) << text;
    // A click on the head of the tick column ticks all the customers who can be ticked; the second
    // one has no phone number and stays false.
    form->cxTable01ColumnHeaderClick(TfStatistic07::cxChoice);
    EXPECT_EQ(form->Ticked(), (QList<bool>{true, false, true}));
    Screenshot(folder(), QStringLiteral("staying_laundry"));

    // Nobody ticked: the alert and nothing else.
    form->cxTable01ColumnHeaderClick(TfStatistic07::cxChoice);
    QString told;
    // Set before the click, because the alert is modal and can hold the click until it is closed.
    WhenModalShows(QStringLiteral("fAlertBox"), [&](QWidget *modal) { told = static_cast<TfAlertBox *>(modal)->pClient->Caption(); });
    Click(form->btnMsgSend);
    ASSERT_TRUE(WaitFor([&] { return !told.isEmpty(); }, 10000));
    EXPECT_TRUE(told.contains(QStringLiteral("선택된 고객이 없습니다."))) << told.toStdString();

    // "7 일이상" keeps the garments received a week ago or before.
    form->cbStayTerm->setCurrentIndex(1);
    Click(form->btnSearch01);
    // The customers were three before this search too, so only the check of Running tells the new
    // result from the old one.
    ASSERT_TRUE(WaitFor([&] { return !form->Running() && form->Customers().size() == 3; }, 10000));
    QString file;
    const auto [proposed, done] = exportReport(form->btnExcel01, file);
    EXPECT_TRUE(proposed.startsWith(QStringLiteral("고객별 체류 세탁물_"))) << proposed.toStdString();
    const QString sheet = WorkbookPart(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_EQ(sheet.count(QStringLiteral("<row ")), 5) << "captions, three customers and the sums";
    // The tick column is for work on the screen and is left out of the workbook, so its caption
    // must not be among the texts.
    EXPECT_FALSE(WorkbookPart(file, QStringLiteral("xl/sharedStrings.xml")).contains(QStringLiteral("선택")));
    expectNameAndNumber(file, "B", "C");
}

TEST_F(StatisticScreens, PaymentsByCustomerShowWhatRemainsAndTheGarmentsOfTheChosenPayment)
{
    auto *form = OpenScreen<TfStatistic05>({QStringLiteral("매출현황"), QStringLiteral("고객별 결제이력")}, QStringLiteral("fStatistic05"));
    ASSERT_NE(form, nullptr);
    ASSERT_NO_FATAL_FAILURE(searchPaymentsOfJanuary(form));
    TStatisticGrid *grid = form->cxTable01;
    // P1 with its card share cancelled later, P3 whose only share was cancelled.
    EXPECT_EQ(cell(grid, 0, QStringLiteral("cxPaymentScreen")), "접수");
    // Of the 6,000 taken at the reception the cancelled card share of 1,000 is gone, which leaves
    // 5,000 in all and nothing under the card.
    EXPECT_EQ(cell(grid, 0, QStringLiteral("cxTotalAmt")), "5,000");
    EXPECT_EQ(cell(grid, 0, QStringLiteral("cxCardAmt")), "0");
    EXPECT_EQ(cell(grid, 1, QStringLiteral("cxPaymentScreen")), "출고");
    EXPECT_EQ(cell(grid, 2, QStringLiteral("cxPaymentScreen")), "미수결제");
    EXPECT_EQ(cell(grid, 2, QStringLiteral("cxTotalAmt")), "0");
    // Counts the rows, so the payment that was cancelled in full is still one of the three, though
    // it adds 0 to the sum of 5,000 and 5,500.
    EXPECT_EQ(grid->FooterTexts().at(TfStatistic05::cxPaymentScreen), "3건");
    EXPECT_EQ(grid->FooterTexts().at(TfStatistic05::cxTotalAmt), "10,500");

    // visualRect answers in the coordinates of the viewport, so the click has to go to the
    // viewport and not to the view, whose headers would shift the point.
    Click(grid->View()->viewport(), grid->View()->visualRect(grid->Model()->index(0, TfStatistic05::cxTotalAmt)).center());
    ASSERT_TRUE(WaitFor([&] { return !form->Running() && form->Goods().size() == 2; }, 10000));
    EXPECT_EQ(cell(form->cxTable02, 0, QStringLiteral("cxGoodName")), "와이셔츠");
    EXPECT_TRUE(form->VanLogs().isEmpty()) << "a payment without a card record";
    QString detail;
    const auto [detailName, detailTold] = exportReport(form->btnExcel02, detail);
    EXPECT_TRUE(detailName.startsWith(QStringLiteral("상세 결제이력_"))) << detailName.toStdString();
    const QString detailSheet = WorkbookPart(detail, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_EQ(detailSheet.count(QStringLiteral("<row ")), 5) << "captions, the payment, the garments' captions and two garments";
    // The payment is in row 2 and the garments' captions are in row 5, so C6 lies in the row of
    // the first garment.
    EXPECT_TRUE(detailSheet.contains(QStringLiteral("<c r=\"C6\"")) && detailSheet.contains(QStringLiteral("<v>5000</v>")));
    EXPECT_TRUE(WorkbookPart(detail, QStringLiteral("xl/sharedStrings.xml")).contains(QStringLiteral("결제화면")));
    Screenshot(folder(), QStringLiteral("payments_by_customer"));

    QString file;
    const auto [proposed, told] = exportReport(form->btnExcel01, file);
    EXPECT_TRUE(proposed.startsWith(QStringLiteral("고객별 결제이력_"))) << proposed.toStdString();
    const QString sheet = WorkbookPart(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    // The captions, the three payments and the sums.
    EXPECT_EQ(sheet.count(QStringLiteral("<row ")), 5);
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>10500</v>")));
    expectNameAndNumber(file, "B", "C");
}

// The daily report heads its columns as written, line breaks included, in the grid and in the
// workbook, and keeps the period, the reception counts and amount and the release count in place
// while the rest scrolls sideways; the goods report keeps its group, name and totals.
TEST_F(StatisticScreens, TheReportsKeepTheirFixedBandsWhenScrolledAndHeadTheirColumnsAsWritten)
{
    // Starts out null and is set by the helper; the wrapper ends the test if the helper gave up,
    // so the pointer is not used before it points to the screen.
    TfStatistic01 *form = nullptr;
    ASSERT_NO_FATAL_FAILURE(openDailyReportOfJanuary(form));
    TStatisticGrid *grid = form->cxBand01;
    const auto caption = [&](const char *column) {
        return grid->Model()->headerData(grid->Model()->ColumnOf(QString::fromUtf8(column)), Qt::Horizontal, Qt::DisplayRole).toString();
    };
    EXPECT_EQ(caption("cxReleaseGoodCount"), "출고\n건수");
    EXPECT_EQ(caption("cxAvgGoodAmt"), "1점당\n세탁물\n단가");
    EXPECT_EQ(caption("cxAvgCustomerRCharge"), "고객평균\n접수단가");
    EXPECT_EQ(caption("cxCancelGoodCount"), "접수취소\n건수");
    EXPECT_GE(grid->View()->horizontalHeader()->height(), 3 * grid->View()->horizontalHeader()->fontMetrics().height())
        << "three lines fit the header";

    TGridView *view = grid->View();
    EXPECT_EQ(view->FrozenColumns(), 6);
    const int release = grid->Model()->ColumnOf(QStringLiteral("cxReleaseGoodCount"));
    const int counts = grid->Model()->ColumnOf(QStringLiteral("cxTotalGoodCount"));
    // The places of the footer's and the bands' columns are noted before anything scrolls, so that
    // they can be compared with the same places at the far end of the scroll bar.
    const QRect releaseSum = grid->Footer()->ColumnsRect(release, 1);
    auto *bands = grid->findChild<TGridBandHeader *>(QStringLiteral("cxBand01Bands"));
    ASSERT_NE(bands, nullptr);
    const QRect countBand = bands->ColumnsRect(counts, 3);
    EXPECT_TRUE(GridChecks::BandStaysWhenScrolled(view, folder(), QStringLiteral("daily_report_band")));
    // The far end is the hardest case: all the columns that can scroll have moved as far as they
    // go, while the fixed ones must not have moved at all.
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->Footer()->ColumnsRect(release, 1), releaseSum) << "the band's sums stay under it";
    EXPECT_EQ(bands->ColumnsRect(counts, 3), countBand) << "and its band captions over it";
    Screenshot(folder(), QStringLiteral("daily_report_scrolled"));
    // Back to the start, so that the export begins from the grid as it was first shown.
    view->horizontalScrollBar()->setValue(0);

    QString file;
    exportReport(form->btnExcel[0], file);
    const QString strings = WorkbookPart(file, QStringLiteral("xl/sharedStrings.xml"));
    for (const char *text : {"출고\n건수", "1점당\n세탁물\n단가", "고객평균\n접수단가", "접수취소\n건수"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(text))) << text;

    // The goods report by day over a month.
    OpenFromMenu({QStringLiteral("매출현황"), QStringLiteral("상품별 매출")});
    auto *goods = screen<TfStatistic03>(QStringLiteral("fStatistic03"));
    ASSERT_NE(goods, nullptr);
    // 31 days give 4 + 2 * 31 = 66 columns, far more than a screen shows, so the grid really has
    // to scroll.
    searchByDay(goods, QStringLiteral("2026-01-01"), QStringLiteral("2026-01-31"), 2, goods->cxBand01);
    EXPECT_EQ(goods->cxBand01->View()->FrozenColumns(), 4);
    EXPECT_TRUE(GridChecks::BandStaysWhenScrolled(goods->cxBand01->View(), folder(), QStringLiteral("sales_by_goods_band")));
}

// A year by day is one page of periods at a time, as many as the form has room for, each amount
// captioned; the wheel pages through the year and back, and each period panel has the toggle.
TEST_F(StatisticScreens, TheSalesChartOfAYearByDayShowsOnePageWithCaptionsAndPagesWithTheWheel)
{
    OpenFromMenu({QStringLiteral("매출현황"), QStringLiteral("기간별 매출")});
    auto *form = screen<TfStatistic02>(QStringLiteral("fStatistic02"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->cxBand01->View()->FrozenColumns(), 8) << "the first ten bands are fixed";
    searchByDay(form, QStringLiteral("2025-01-01"), QStringLiteral("2025-12-31"), 365, form->cxBand01);
    EXPECT_TRUE(form->btnChart01->isVisible());
    // The toggle lies on the panel of the day condition, which is hidden when another condition is
    // chosen; that is why the other panels need toggles of their own.
    EXPECT_EQ(form->btnChart01->parentWidget(), form->spCond01);
    Click(form->btnChart01);
    ASSERT_TRUE(form->ChartShown());
    // A period takes 80 units of width, scaled to the screen, and a part left over gives no
    // further period. If 80 units are 80 pixels, a form 1,600 pixels wide shows 20 days on a page.
    const int perPage = form->width() / ScaleWidth(80);
    EXPECT_EQ(form->ChartCategoriesPerPage(), perPage);
    EXPECT_LT(perPage, 40);
    EXPECT_EQ(form->ChartFirstShown(), 0);
    // One caption for each day of the page. If the outsourced zeros were captioned as well, the
    // list would be twice as long.
    EXPECT_EQ(form->ChartCaptions(), QStringList(perPage, QStringLiteral("0"))) << "January has no receptions, nothing outsourced";
    Screenshot(folder(), QStringLiteral("sales_chart_year_first_page"));

    // The wheel over the chart, as a finger turns it.
    const auto wheel = [&](int delta) {
        QWidget *chart = form->cxChart01;
        const QPoint global = chart->mapToGlobal(chart->rect().center());
        // The event goes to whatever widget lies on top at the middle of the chart, as a real
        // wheel would, so it also has to find its way from a child widget to the screen's handler.
        QWidget *target = QApplication::widgetAt(global);
        ASSERT_NE(target, nullptr);
        // 120 is one notch of an ordinary wheel. Negative values turn towards the user and page
        // forward, positive ones page back.
        QWheelEvent event(target->mapFromGlobal(global), global, QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
        QCoreApplication::processEvents();
    };
    wheel(-120);
    EXPECT_EQ(form->ChartFirstShown(), perPage);
    wheel(120);
    EXPECT_EQ(form->ChartFirstShown(), 0);
    wheel(120);
    EXPECT_EQ(form->ChartFirstShown(), 0) << "never before the first period";
    // More turns than a year needs, so the last ones push against the end. At 20 days a page, 18
    // turns reach the last page and 20 are made.
    for (int i = 0; i < 400 / perPage; ++i)
        wheel(-120);
    // The last page is filled backwards from the last day and not left partly empty: with 20 days
    // a page it starts at index 345.
    EXPECT_EQ(form->ChartFirstShown(), 365 - perPage) << "the last page ends on the last day";
    EXPECT_EQ(form->ChartCaptions().size(), perPage) << "each day's amount, no outsourced 0 stacked on it";
    EXPECT_EQ(form->ChartCaptions().last(), "8,000") << "2025-12-31";
    Screenshot(folder(), QStringLiteral("sales_chart_year_last_page"));
    Click(form->imgVerBar);
    EXPECT_EQ(form->ChartFirstShown(), 0) << "a new diagram starts at the first page";
    EXPECT_EQ(form->ChartCaptions().size(), perPage);
    Screenshot(folder(), QStringLiteral("sales_chart_year_bars"));
    Click(form->imgHozBar);
    // The change to horizontal bars starts from the first page again, so the whole way has to be
    // turned once more.
    for (int i = 0; i < 400 / perPage; ++i)
        wheel(-120);
    EXPECT_EQ(form->ChartFirstShown(), 365 - perPage) << "the horizontal bars page the same way";
    EXPECT_EQ(form->ChartCaptions().last(), "8,000");
    Screenshot(folder(), QStringLiteral("sales_chart_year_horizontal_last_page"));

    // The month panel's toggle shows the same state, and releases the chart.
    Click(form->btnSearchCond[1]);
    EXPECT_TRUE(form->btnChart02->isVisible());
    // The button of this panel was never clicked. It is down because the toggles follow the one
    // state of the chart.
    EXPECT_TRUE(form->btnChart02->Down());
    EXPECT_TRUE(form->ChartShown());
    // Released from another panel than the one it was shown from; afterwards no toggle may stay
    // down and the table is back.
    Click(form->btnChart02);
    EXPECT_FALSE(form->ChartShown());
    EXPECT_FALSE(form->btnChart01->Down());
    EXPECT_FALSE(form->btnChart03->Down());
    EXPECT_TRUE(form->cxBand01->isVisible());
}

// The chart of a single day: its point drawn in the stacked area, both amounts captioned.
TEST_F(StatisticScreens, TheSalesChartOfOneDayDrawsItsPointWithBothAmounts)
{
    auto *form = OpenScreen<TfStatistic02>({QStringLiteral("매출현황"), QStringLiteral("기간별 매출")}, QStringLiteral("fStatistic02"));
    ASSERT_NE(form, nullptr);
    searchByDay(form, QStringLiteral("2026-01-02"), QStringLiteral("2026-01-02"), 1, form->cxBand01);
    Click(form->btnChart01);
    ASSERT_TRUE(form->ChartShown());
    EXPECT_EQ(form->ShownDiagram(), TfStatistic02::Area);
    // The outsourced amount of the day is 0 and gets no caption, so there is one text and not two.
    EXPECT_EQ(form->ChartCaptions(), (QStringList{"15,500"})) << "no outsourced 0 over the amount";
    auto *view = qobject_cast<QChartView *>(form->cxChart01);
    ASSERT_NE(view, nullptr);
    // In the area diagram the first series holds the ordinary receptions, and its two colours are
    // what the pixel count below looks for.
    auto *normal = qobject_cast<QAreaSeries *>(view->chart()->series().value(0));
    ASSERT_NE(normal, nullptr);
    // Lets the chart finish its pending layout and painting before its picture is taken.
    QCoreApplication::processEvents();
    // The series' own colour inside the plot (the legend's marker lies outside it).
    const QImage shown = view->viewport()->grab().toImage();
    // The plot's rectangle is in the coordinates of the scene and the picture in those of the
    // viewport, so it is mapped before it serves as the bounds of the loops.
    const QRect plot = view->mapFromScene(view->chart()->plotArea()).boundingRect();
    int painted = 0;
    for (int y = plot.top(); y <= plot.bottom(); ++y)
        for (int x = plot.left(); x <= plot.right(); ++x)
            painted += shown.pixelColor(x, y) == normal->color() || shown.pixelColor(x, y) == normal->borderColor() ? 1 : 0;
    // An area over one point has no width of its own and could leave the plot blank. More than ten
    // pixels in the exact fill or border colour show that something was drawn; blended edge pixels
    // do not count.
    EXPECT_GT(painted, 10) << "the day's point is drawn";
    Screenshot(folder(), QStringLiteral("sales_chart_one_day"));
}

TEST_F(StatisticScreens, TheDetailWorkbookPutsTheCardRecordsThreeRowsBelowThePaymentsGarments)
{
    // P2 paid two garments, its card share through the 신한 approval.
    {
        // The link is written before the screen is opened, so its search already finds the payment
        // with a card record. The approval is chosen by its number, so the statement does not
        // depend on the row's Idx.
        TDBConnection c;
        c.DBOpen();
        QueryRunner::Exec(c, QStringLiteral("Update Tb_Payment Set Van_Log_Idx = (Select Idx From Tb_Van_Log Where App_No = "
                                            "'30001234') Where Idx = 2"));
    }
    OpenFromMenu({QStringLiteral("매출현황"), QStringLiteral("고객별 결제이력")});
    auto *form = screen<TfStatistic05>(QStringLiteral("fStatistic05"));
    ASSERT_NE(form, nullptr);
    ASSERT_NO_FATAL_FAILURE(searchPaymentsOfJanuary(form));
    TStatisticGrid *grid = form->cxTable01;
    ASSERT_EQ(cell(grid, 1, QStringLiteral("cxPaymentScreen")), "출고");
    Click(grid->View()->viewport(), grid->View()->visualRect(grid->Model()->index(1, TfStatistic05::cxTotalAmt)).center());
    // Garments and card records are both awaited, because the export writes both and would
    // otherwise run on half of the details.
    ASSERT_TRUE(WaitFor([&] { return !form->Running() && form->Goods().size() == 2 && form->VanLogs().size() == 1; }, 10000));
    Screenshot(folder(), QStringLiteral("payments_by_customer_with_card"));

    QString detail;
    exportReport(form->btnExcel02, detail);
    const QString sheet = WorkbookPart(detail, QStringLiteral("xl/worksheets/sheet1.xml"));
    ASSERT_FALSE(sheet.isEmpty());
    // Rows 1 and 2 the payment, 5 to 7 the garments, 11 and 12 the card records.
    EXPECT_EQ(sheet.count(QStringLiteral("<row ")), 7);
    EXPECT_EQ(sheetText(detail, QStringLiteral("A5")).toStdString(), "택번호");
    EXPECT_FALSE(sheetText(detail, QStringLiteral("A7")).isEmpty()) << "the second garment";
    // The last garment is in row 7, so rows 8, 9 and 10 stay empty and the captions of the card
    // records come in row 11.
    for (const char *empty : {"A8", "A9", "A10"})
        EXPECT_TRUE(sheetText(detail, QString::fromLatin1(empty)).isEmpty()) << empty;
    EXPECT_EQ(sheetText(detail, QStringLiteral("A11")).toStdString(), "결제시간");
    EXPECT_EQ(sheetText(detail, QStringLiteral("D11")).toStdString(), "승인메시지");
    EXPECT_EQ(sheetText(detail, QStringLiteral("B12")).toStdString(), "신한카드");
    EXPECT_EQ(sheetText(detail, QStringLiteral("C12")).toStdString(), "30001234");
}

// Every banded grid of the statistics screens shows each band caption over exactly its own
// columns, read from the screenshot against the places of the columns.
TEST_F(StatisticScreens, EveryBandCaptionStandsOverExactlyItsOwnColumns)
{
    // One entry for each screen: the menu item, the form's name, the name of the picture and the
    // search that fills its grid. The search takes the common base class, so one loop can drive
    // all the screens.
    struct Report
    {
        const char *menu, *form, *shot;
        std::function<void(TStatisticScreen *)> search;
    };
    // Makes a search out of two dates and a row count. The inner function copies the pointers,
    // which stay valid because they point to string literals.
    const auto byDay = [](const char *from, const char *to, int rows) {
        return [=](TStatisticScreen *form) {
            searchByDay(form, QString::fromLatin1(from), QString::fromLatin1(to), rows,
                        form->findChild<TStatisticGrid *>(QStringLiteral("cxBand01")));
        };
    };
    const QList<Report> reports{
        {"일일 영업 일보", "fStatistic01", "bands_daily_report", byDay("2026-01-01", "2026-01-03", 15)},
        {"기간별 매출", "fStatistic02", "bands_sales_by_period", byDay("2025-12-30", "2026-01-03", 5)},
        {"상품별 매출", "fStatistic03", "bands_sales_by_goods",
         [](TStatisticScreen *form) {
             // The cast is right only because this entry names fStatistic03 as its form, and the
             // loop calls each search with the form of the same entry.
             auto *goods = static_cast<TfStatistic03 *>(form);
             searchGoodsByMonth(goods);
         }},
        {"출고율/입금율", "fStatistic04", "bands_release_rates", byDay("2025-12-31", "2026-01-02", 3)},
    };
    for (const Report &report : reports) {
        // Names the menu item in the failures below, which would otherwise not tell which of the
        // four screens they belong to.
        SCOPED_TRACE(report.menu);
        OpenFromMenu({QStringLiteral("매출현황"), QString::fromUtf8(report.menu)});
        QMdiSubWindow *sub = ShownScreen(QString::fromLatin1(report.form));
        ASSERT_NE(sub, nullptr);
        auto *form = qobject_cast<TStatisticScreen *>(sub->widget());
        ASSERT_NE(form, nullptr);
        // Waits for the screen's opening work to end, so that the search which follows is the only
        // one running.
        ASSERT_TRUE(WaitFor([&] { return !form->Running(); }, 10000));
        ASSERT_NO_FATAL_FAILURE(report.search(form));
        auto *grid = form->findChild<TStatisticGrid *>(QStringLiteral("cxBand01"));
        ASSERT_NE(grid, nullptr);
        // A screen that still changes (a closing box, a late repaint) is looked at again: a band
        // out of place stays out of place in every shot.
        ::testing::AssertionResult bands = ::testing::AssertionFailure();
        // The result starts as a failure, so the first look is always taken, and the loop ends at
        // the first good one. At most four shots are taken.
        for (int look = 0; look < 4 && !bands; ++look) {
            // The pause comes only before a repeated look, so a screen that is right at once costs
            // no waiting and a wrong one at most 600 ms.
            if (look > 0)
                QTest::qWait(200);
            bands = BandsStandOverTheirColumns(grid, StillShot(grid, folder(), QString::fromLatin1(report.shot)));
        }
        // Reports the last look, with the message of the check that failed in it.
        EXPECT_TRUE(bands);
    }
}
