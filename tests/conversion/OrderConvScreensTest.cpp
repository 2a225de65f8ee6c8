// The customer, reception, photo, claim and payment steps as the operator runs them: each screen
// opened from the conversion menu of the main window in conversion mode, run, and its rows listed.
#include "ConvScreenSession.h"
#include "OldTolviaDb.h"
#include "RecordingPresenter.h"
#include "WaitFor.h"
#include "gui/MainWindowSession.h"
#include "gui/Screenshot.h"

#include "conversion/uConvStepScreen.h"
#include "conversion/uConvSteps.h"
#include "conversion/uTolviaConvMenu.h"
#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "shell/uMain.h"
#include "foundation/uLog.h"
#include "uikit/uAlertBox.h"
#include "uikit/uChildForms.h"
#include "uikit/uCss.h"
#include "uikit/uGridView.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QSet>
#include <QTimer>

#include <memory>

namespace {

int count(const QString &table)
{
    TDBConnection c;
    c.DBOpen();
    return int(QueryRunner::Scalar(c, "Select Count(*) From " + table).toLongLong());
}

} // namespace

class OrderConvScreens : public ConvScreenSession
{
};

TEST_F(OrderConvScreens, EachStepRunsFromItsScreenAndListsWhatItConverted)
{
    presenter = std::make_unique<RecordingPresenter>();
    TfTolviaConvMenu *menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // In the order the steps need each other; the photo screen never lists its rows.
    const struct {
        const char *form, *table, *shot;
        int rows, listed;
        const char *firstCell; // the first row's first cell after the run
    } steps[] = {{"fCustomerConv", "Tb_Customer", "customers", 2, 2, "1"},
                 {"fCustomerTypeConv", "Tb_Customer_Type", "customer_types", 2, 2, "1"},
                 {"fLaundryConv", "Tb_Laundry", "receptions", 1, 1, "1"},
                 {"fLaundryGoodConv", "Tb_Laundry_Good", "garments", 2, 2, "1"},
                 {"fLaundryProcConv", "Tb_Laundry_Proc", "service_lines", 2, 2, "1"},
                 {"fLaundryImageConv", "Tb_Laundry_Image", "photos", 1, 0, nullptr},
                 {"fLaundryClaimConv", "Tb_Laundry_Claim", "claims", 1, 1, "1"},
                 {"fPaymentConv", "Tb_Payment", "payments", 1, 1, "1"},
                 {"fPaymentDetailConv", "Tb_Payment_Detail", "payment_lines", 1, 1, "1"}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.form);
        TfConvStep *screen = OpenStep(menu, QLatin1String(step.form));
        ASSERT_NE(screen, nullptr);
        ExpectScreenFillsTheArea(QLatin1String(step.form));
        presenter->alerts.clear();
        Click(screen->btnOk);
        ASSERT_TRUE(WaitFor([&] { return !presenter->alerts.isEmpty() && !presenter->busyShown; }, 20000));
        EXPECT_TRUE(presenter->alerts.first().startsWith(QStringLiteral("요청하신 작업이 정상 처리됐습니다.")))
            << presenter->alerts.join(u'|').toStdString();
        EXPECT_EQ(count(QLatin1String(step.table)), step.rows);
        ASSERT_TRUE(WaitFor([&] { return screen->Model()->rowCount() == step.listed; }, 10000));
        if (step.firstCell)
            EXPECT_EQ(screen->Model()->index(0, 0).data().toString(), QLatin1String(step.firstCell));
        const QString shot = Screenshot(ScreenSizeFolder(QStringLiteral("conversion")), QLatin1String(step.shot));
        EXPECT_LT(EmptyShare(shot), 0.05);
    }
    // The payment-line step logs its run as the payment step does.
    const QString log = logText();
    EXPECT_TRUE(log.contains(QStringLiteral("TfPaymentDetailConv.btnOkClick 결제정보 이관 시작")));
    EXPECT_TRUE(log.contains(QStringLiteral("TfPaymentDetailConv.btnOkClick 결제정보 이관 종료")));
    // The customer's phone is shown with its dashes; the garment's state and the line's service as stored.
    TfConvStep *customers = OpenStep(menu, QStringLiteral("fCustomerConv"));
    ASSERT_NE(customers, nullptr);
    EXPECT_EQ(customers->Model()->index(0, 4).data().toString(), QStringLiteral("010-1234-5678"));
    TfConvStep *garments = OpenStep(menu, QStringLiteral("fLaundryGoodConv"));
    ASSERT_NE(garments, nullptr);
    EXPECT_EQ(garments->Model()->index(0, 2).data().toString(), QStringLiteral("00"));
    EXPECT_EQ(garments->Model()->index(1, 2).data().toString(), QStringLiteral("03"));
}

// A row the grid cannot show (a text column holding bytes) stops the fill of each order step's
// screen with the load's error box of code 1, and its log line names the screen and "Select".
// The payment-line step logs its start and end as the payment step does.
TEST_F(OrderConvScreens, EachOrderStepScreenShowsTheErrorBoxWhenItsGridCannotBeFilled)
{
    TfTolviaConvMenu *menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    const struct {
        const char *form, *table, *column;
    } steps[] = {{"fLaundryConv", "Tb_Laundry", "Delivery_Comment"},      {"fLaundryGoodConv", "Tb_Laundry_Good", "Good_Name"},
                 {"fLaundryProcConv", "Tb_Laundry_Proc", "Repair_Name"},  {"fLaundryClaimConv", "Tb_Laundry_Claim", "Subject"},
                 {"fPaymentConv", "Tb_Payment", "Cancel_Time"},          {"fPaymentDetailConv", "Tb_Payment_Detail", "Cancel_Time"}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.form);
        exec(QStringLiteral("Insert Into %1 (Idx, %2) Values (901, X'00FF')").arg(QLatin1String(step.table), QLatin1String(step.column)));
        bool shown = false;
        WhenModalShows(QStringLiteral("fAlertBox"), [&](QWidget *modal) {
            auto *alert = qobject_cast<TfAlertBox *>(modal);
            shown = alert && alert->pClient->Caption().contains(QStringLiteral("[Code : 1]"));
            Screenshot(ScreenSizeFolder(QStringLiteral("conversion")), QStringLiteral("load_box_%1").arg(QLatin1String(step.form).mid(1)));
            Click(alert->btnClose);
        });
        TfConvStep *screen = OpenStep(menu, QLatin1String(step.form));
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(WaitFor([&] { return shown; }, 10000));
        EXPECT_TRUE(logText().contains(QStringLiteral("T%1.Select").arg(QLatin1String(step.form)))) << step.form;
    }
    const TConvStep *lines = FindConvStep(QStringLiteral("fPaymentDetailConv"));
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->StartText, QStringLiteral("결제정보 이관 시작"));
    EXPECT_EQ(lines->EndText, QStringLiteral("결제정보 이관 종료"));
}

// A long table fills its step screen in pieces: the grid shows the rows read so far while the
// rest are still coming, and the columns of the seven order and customer screens fit what they
// show (the widest text of the rows looked at, or the caption).
TEST_F(OrderConvScreens, TheLongStepScreensFillInPiecesAndFitTheirColumnsToWhatTheyShow)
{
    exec(QStringLiteral("With Recursive n(i) As (Select 1 Union All Select i + 1 From n Where i < 5000) "
                        "Insert Into Tb_Laundry_Good (Idx, Laundry_Idx, Good_Name, Laundry_Status, Recv_Date, Recv_Time) "
                        "Select i, 1, '와이셔츠 ' || i, '00', '2026-01-01', '2026-01-01 10:00:00.000' From n"));
    TfTolviaConvMenu *menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // What the grid holds each time the screen's events run while it fills.
    QSet<int> seen;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QMdiSubWindow *sub = ShownScreen(QStringLiteral("fLaundryGoodConv")))
            if (auto *screen = qobject_cast<TfConvStep *>(sub->widget()))
                seen.insert(screen->Model()->rowCount());
    });
    watch.start();
    TfConvStep *garments = OpenStep(menu, QStringLiteral("fLaundryGoodConv"));
    ASSERT_NE(garments, nullptr);
    ASSERT_TRUE(WaitFor([&] { return garments->Model()->rowCount() == 5000 && !garments->Running(); }, 20000));
    watch.stop();
    QList<int> between;
    for (const int rows : std::as_const(seen))
        if (rows > 0 && rows < 5000)
            between << rows;
    EXPECT_GE(between.size(), 2) << "the grid showed no rows before the last came";
    EXPECT_EQ(garments->Model()->index(4999, 7).data().toString(), QStringLiteral("와이셔츠 5000"));
    Screenshot(ScreenSizeFolder(QStringLiteral("conversion")), QStringLiteral("garments_filled"));

    for (const char *form : {"fLaundryGoodConv", "fCustomerConv", "fLaundryConv", "fLaundryProcConv", "fLaundryClaimConv",
                             "fPaymentConv", "fPaymentDetailConv"}) {
        SCOPED_TRACE(form);
        TfConvStep *screen = OpenStep(menu, QLatin1String(form));
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(WaitFor([&] { return !screen->Running(); }, 20000));
        // Fitted already: fitting the columns again changes none of them.
        TGridView *grid = screen->cxGrid01;
        QList<int> shown;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            shown << grid->columnWidth(c);
        grid->resizeColumnsToContents();
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            EXPECT_EQ(shown.value(c), grid->columnWidth(c)) << grid->model()->headerData(c, Qt::Horizontal).toString().toStdString();
    }
    Screenshot(ScreenSizeFolder(QStringLiteral("conversion")), QStringLiteral("payment_lines_fitted"));
}

// The goods screen shows its bands only, no column header row under them: each price under its
// grade's band and its service's caption, every other column's caption across both rows.
TEST_F(OrderConvScreens, TheGoodsStepScreenShowsThePricesUnderTheirGradeBands)
{
    presenter = std::make_unique<RecordingPresenter>();
    TfTolviaConvMenu *menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    TfConvStep *goods = nullptr;
    for (const char *form : {"fGoodGroupConv", "fGoodConv"}) {
        SCOPED_TRACE(form);
        goods = OpenStep(menu, QLatin1String(form));
        ASSERT_NE(goods, nullptr);
        presenter->alerts.clear();
        Click(goods->btnOk);
        ASSERT_TRUE(WaitFor([&] { return !presenter->alerts.isEmpty() && !presenter->busyShown && !goods->Running(); }, 20000));
        EXPECT_TRUE(presenter->alerts.first().startsWith(QStringLiteral("요청하신 작업이 정상 처리됐습니다.")));
    }
    auto *bands = goods->findChild<TGridBandHeader *>();
    ASSERT_NE(bands, nullptr) << "no band strip";
    EXPECT_TRUE(bands->isVisible());
    EXPECT_EQ(bands->geometry().bottom() + 1, goods->cxGrid01->geometry().top()) << "the bands stand on the grid";
    EXPECT_EQ(bands->width(), goods->cxGrid01->width());
    EXPECT_FALSE(goods->cxGrid01->horizontalHeader()->isVisible()) << "a column header row under the bands";
    EXPECT_LE(goods->cxGrid01->viewport()->y(), 2) << "the rows start right under the bands";
    EXPECT_TRUE(bands->TwoRows());
    EXPECT_EQ(bands->height(), 2 * TGrid::GetHeaderHeight()) << "the captions' row and the services' row";
    QStringList expected(8);
    for (const char *grade : {"일반", "고급", "명품", "아동"})
        expected << QString::fromUtf8(grade) << QString::fromUtf8(grade) << QString::fromUtf8(grade);
    expected << QString() << QString() << QString();
    EXPECT_EQ(goods->BandTexts(), expected);
    for (int grade = 0; grade < 4; ++grade) {
        SCOPED_TRACE(grade);
        QStringList services;
        for (int s = 0; s < 3; ++s)
            services << goods->Model()->headerData(8 + 3 * grade + s, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_EQ(services, (QStringList{"드라이", "물세탁", "다림질"}));
    }
    EXPECT_EQ(goods->Model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "상품명");
    EXPECT_GT(goods->Model()->rowCount(), 0) << "the converted goods";
    const QString shot = Screenshot(ScreenSizeFolder(QStringLiteral("conversion")), QStringLiteral("goods_grade_bands"));
    EXPECT_LT(EmptyShare(shot), 0.05);
}

// The customer types' screen fits its columns once, on its first layout, and from then on
// shares the grid's width out in the proportions of those widths, none narrower than fitted.
TEST_F(OrderConvScreens, TheCustomerTypeScreenFitsItsColumnsOnceThenSharesTheGridsWidth)
{
    presenter = std::make_unique<RecordingPresenter>();
    TfTolviaConvMenu *menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    TfConvStep *types = OpenStep(menu, QStringLiteral("fCustomerTypeConv"));
    ASSERT_NE(types, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !types->Running(); }, 20000));
    TGridView *grid = types->cxGrid01;
    const auto widths = [grid] {
        QList<int> shown;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            shown << grid->columnWidth(c);
        return shown;
    };
    const auto total = [&] {
        int sum = 0;
        for (const int w : widths())
            sum += w;
        return sum;
    };
    const QList<int> first = widths();
    EXPECT_EQ(total(), grid->viewport()->width()) << "the columns share the grid's width";
    // "코드" was fitted narrower than "수정아이디", and so it stays.
    EXPECT_LT(first.value(0), first.value(6));
    // Rows with a long name change nothing: the columns were fitted before the rows came.
    old.Exec(QStringLiteral("Update TB_CUST_TYPE Set CUST_TYPE_NAME = '아주 긴 이름으로 적어 둔 단골 고객의 유형' Where CUST_TYPE_NO = 2"));
    Click(types->btnOk);
    ASSERT_TRUE(WaitFor([&] { return !presenter->alerts.isEmpty() && !types->Running(); }, 20000));
    EXPECT_TRUE(presenter->alerts.first().startsWith(QStringLiteral("요청하신 작업이 정상 처리됐습니다.")));
    ASSERT_EQ(types->Model()->rowCount(), 2);
    EXPECT_EQ(widths(), first);
    // A narrower screen shares less out, never below the fitted widths.
    const int wide = grid->viewport()->width();
    QWidget *sub = types->parentWidget();
    sub->resize(sub->width() - 200, sub->height());
    ASSERT_TRUE(WaitFor([&] { return grid->viewport()->width() < wide; }, 5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(total(), grid->viewport()->width());
    for (int c = 0; c < first.size(); ++c)
        EXPECT_GE(grid->columnWidth(c), grid->MinimumColumnWidth(c)) << c;
    Screenshot(ScreenSizeFolder(QStringLiteral("conversion")), QStringLiteral("customer_types_fitted"));
}

// The goods screen keeps each column at least at its design width and widens them to the
// grid's width: a column of a few characters is not fitted down to them.
TEST_F(OrderConvScreens, TheGoodsScreenSizesItsColumnsToTheGrid)
{
    presenter = std::make_unique<RecordingPresenter>();
    TfTolviaConvMenu *menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    TfConvStep *goods = nullptr;
    for (const char *form : {"fGoodGroupConv", "fGoodConv"}) {
        SCOPED_TRACE(form);
        goods = OpenStep(menu, QLatin1String(form));
        ASSERT_NE(goods, nullptr);
        presenter->alerts.clear();
        Click(goods->btnOk);
        ASSERT_TRUE(WaitFor([&] { return !presenter->alerts.isEmpty() && !goods->Running(); }, 20000));
    }
    ASSERT_GT(goods->Model()->rowCount(), 0);
    TGridView *grid = goods->cxGrid01;
    int sum = 0;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        SCOPED_TRACE(grid->model()->headerData(c, Qt::Horizontal).toString().toStdString());
        EXPECT_GE(grid->columnWidth(c), ScaleWidth(120));
        sum += grid->columnWidth(c);
    }
    EXPECT_GE(sum, grid->viewport()->width()) << "a strip of the grid left empty at the right";
    Screenshot(ScreenSizeFolder(QStringLiteral("conversion")), QStringLiteral("goods_sized_to_grid"));
}
