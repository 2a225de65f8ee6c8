/*
 * Drives the home screen against a stub web server, a fixed clock and a seeded job log, and checks
 * the store panel, today's history, the notice board and the notification windows. SetUp prepares
 * all of this before a test calls Open, so a test that wants another first answer or window size
 * changes it before that call. Feeds and notifications arrive while the event loop runs, which is
 * why the tests wait with WaitFor before reading them. Double clicks and quick buttons open child
 * forms through the registered factories.
 */
#include "HomeFixture.h"
#include "HttpStub.h"
#include "UrlRecorder.h"

#include "devices/uSingleRowTable.h"
#include "foundation/uClock.h"
#include "routines/uFunctionDate.h"
#include "foundation/uLog.h"
#include "foundation/uFunctionPhone.h"
#include "settings/uHome.h"
#include "settings/uNoticeFeed.h"
#include "foundation/uShellMessages.h"
#include "uikit/uChildForms.h"
#include "uikit/uLaundryHostForm.h"
#include "uikit/uCss.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QFile>
#include <QMdiArea>
#include <QPointer>
#include <QTableWidget>

namespace {

// Five items for a board of four rows, so the last one must not appear. The first has a CDATA
// title and an escaped ampersand in its link. The second has a title longer than 28 characters and
// a bare ampersand, which strict XML does not allow. The third has a link that is not a web
// address.
const char *kFeed = R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0">
<channel>
<title>톨비아</title>
<link>http://site.example/bbs</link>
<description>공지</description>
<item><title><![CDATA[첫 번째 공지 & 안내]]></title><link>http://site.example/bbs/board.php?bo_table=notice&amp;wr_id=1</link></item>
<item><title>두 번째 공지입니다 이 제목은 스물여덟 글자보다 훨씬 깁니다 정말로</title><link>http://site.example/bbs/board.php?bo_table=notice&wr_id=2</link></item>
<item><title>셋째</title><link>javascript:alert(1)</link></item>
<item><title>넷째</title><link>https://site.example/4</link></item>
<item><title>다섯째</title><link>https://site.example/5</link></item>
</channel>
</rss>)";

// A laundry host form that only records how it was asked to open.
class ProbeLaundryForm : public TLaundryHostForm
{
public:
    // Static because the registered factories create the forms and the tests hold no pointer to
    // them. SetUp sets both counters back to zero, so each test counts from its own start.
    static inline int created = 0, reloads = 0;
    ProbeLaundryForm() { ++created; }
    void ReLoad() override { ++reloads; }
};

} // namespace

class HomeScreenTest : public HomeTest
{
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        // Holds the clock at 17 May 2024, so the jobs dated 2024-05-17 count as today's and the
        // one dated 2024-05-16 does not.
        SetClockSource([] { return QDateTime(QDate(2024, 5, 17), QTime(14, 5, 0)); });
        gInstallConfig.SiteUrl = stub.url();
        gInstallConfig.NotificationServiceUrl = stub.url();
        gLoginInfo.Join_No = QStringLiteral("J-77");
        ConfigureLogger(LogFileName(), false);
        // Both answers are registered before the screen exists, since showing it is what sends the
        // requests.
        stub.on("/bbs/rss.php", HttpStub::Answer{200, kFeed, "text/xml; charset=utf-8"});
        stub.on("/v1/update/getNotification",
                HttpStub::Answer{200, R"({"DATA":[{"NOTIFICATION_TEXT":"<p>첫 알림</p>"},{"NOTIFICATION_TEXT":"<p>둘째 <a href='file:///etc/passwd'>x</a></p>"}]})"});
        Exec(QStringLiteral("Insert Into Tb_Customer (Id, Name, Phone_No, Status) Values (11, '홍길동', '01012345678', 0)"));
        // Status 9 is the case where the history is expected to put [탈퇴고객] on a line above the
        // name.
        Exec(QStringLiteral("Insert Into Tb_Customer (Id, Name, Phone_No, Status) Values (12, '김탈퇴', '0212345678', 9)"));
        // Newest first, today's rows become kind 8 at 11:30, kind 0 at 10:20 and kind 4 at 09:10.
        // The tests address history rows by these positions, so a new job here shifts them.
        AddJob(11, 4, "2024-05-17", "2024-05-17 09:10:11");
        AddJob(12, 0, "2024-05-17", "2024-05-17 10:20:00");
        AddJob(11, 8, "2024-05-17", "2024-05-17 11:30:00");
        AddJob(11, 5, "2024-05-16", "2024-05-16 12:00:00");
        TPrintFormTable::InsertInitialData(*db);
        Exec(QStringLiteral("Update Tb_PrintForm Set Store_Name = '톨비아 세탁', Store_Owner_Name = '이대표', Store_Tel_No = '0311234567'"));
        // Both the plain and the wide name create the same probe, so its counters cover either
        // design.
        RegisterChildFormClass(QStringLiteral("TfLaundry01"), [] { return new ProbeLaundryForm; });
        RegisterChildFormClass(QStringLiteral("TfLaundry01_Wide"), [] { return new ProbeLaundryForm; });
        RegisterChildFormClass(QStringLiteral("TfLaundryIntrRelease_Wide"), [] { return new QWidget; });
        RegisterChildFormClass(QStringLiteral("TfLaundryIntrSearch"), [] { return new QWidget; });
        ProbeLaundryForm::created = ProbeLaundryForm::reloads = 0;
        area = new QMdiArea;
        area->resize(1024, 768);
        SetMainMdiArea(area);
    }
    void TearDown() override
    {
        // The viewers are top-level windows, so they are searched for here. topLevelWidgets
        // returns a list of its own, and deleting a viewer does not disturb the loop over it.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TNoticeViewer *>(w))
                delete w;
        // The QPointer is null if the screen was never opened or is already gone, and deleting
        // null does nothing.
        delete home.data();
        // Cleared before the area is deleted, so that the global does not keep a dangling pointer.
        SetMainMdiArea(nullptr);
        delete area.data();
        SetClockSource({});
        CloseLogger();
        HomeTest::TearDown();
    }
    void AddJob(int customer, int kind, const char *date, const char *time)
    {
        Exec(QStringLiteral("Insert Into Tb_Customer_Job_Log (Customer_Id, Job_Div, Job_Date, Reg_Time, Reg_Id)"
                            " Values (:c, :k, :d, :t, 'admin')"),
             {{"c", customer}, {"k", kind}, {"d", QString::fromLatin1(date)}, {"t", QString::fromLatin1(time)}});
    }
    // The size is read from gStyleConfig at the time of the call, so a test for another design has
    // to calculate the application size first.
    void Open()
    {
        home = new TfHome;
        home->resize(gStyleConfig.AppWidth, gStyleConfig.AppHeight);
        home->show();
        home->FormRealign();
    }
    // Looks for an item because the row count cannot tell: an emptied board still has its four
    // rows.
    bool BoardFilled() const { return home->cxTable02->item(0, 0) != nullptr; }
    // Leaves out hidden viewers, so waiting for a count of two means that two are on screen.
    QList<TNoticeViewer *> Viewers() const
    {
        QList<TNoticeViewer *> viewers;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *viewer = qobject_cast<TNoticeViewer *>(w); viewer && viewer->isVisible())
                viewers << viewer;
        return viewers;
    }
    // Closes the logger before reading the file and configures it again afterwards, so the screen
    // can go on logging while a test polls this through WaitFor.
    QString LogText() const
    {
        CloseLogger();
        QFile file(LogFileName());
        file.open(QIODevice::ReadOnly);
        const QString text = QString::fromUtf8(file.readAll());
        ConfigureLogger(LogFileName(), false);
        return text;
    }
    // visualRect gives viewport coordinates, so the double click goes to the viewport and not to
    // the table itself.
    void DoubleClickHistory(int row)
    {
        const QRect cell = home->cxTable01->visualRect(home->cxTable01->model()->index(row, TfHome::cxCustomerName));
        QTest::mouseDClick(home->cxTable01->viewport(), Qt::LeftButton, {}, cell.center());
    }

    HttpStub stub;
    QPointer<TfHome> home;
    QPointer<QMdiArea> area;
};

TEST_F(HomeScreenTest, FirstShowFillsStorePanelHistoryBoardAndNotificationsOnce)
{
    Open();
    EXPECT_EQ(home->spStoreName->Caption(), "톨비아 세탁");
    EXPECT_EQ(home->lblOwnerName->Caption(), "이대표");
    EXPECT_EQ(home->spStoreTelNo->Caption(), FormatPhoneNo(QStringLiteral("0311234567")));
    EXPECT_EQ(home->lblPoint->Caption(), "0");
    EXPECT_EQ(home->lblToday->Caption(), DateTimeToStringWithWeekAnd12Hour(ClockNow()));
    EXPECT_EQ(home->lblTodayHistory->Caption(), "고객 HISTORY (오늘)");

    QTableWidget *history = home->cxTable01;
    // An assertion and not an expectation: with fewer rows, item() below would return null and the
    // test would crash instead of failing.
    ASSERT_EQ(history->rowCount(), 3) << "today's rows only";
    EXPECT_EQ(history->item(0, TfHome::cxJobDiv)->data(Qt::UserRole).toInt(), 8) << "newest first";
    EXPECT_EQ(history->item(0, TfHome::cxTime)->text(), "11:30");
    EXPECT_EQ(history->item(1, TfHome::cxCustomerName)->text(), "[탈퇴고객]\r\n김탈퇴");
    EXPECT_GT(history->rowHeight(1), history->rowHeight(0)) << "the two-line name is taller";
    EXPECT_EQ(history->item(2, TfHome::cxPhoneNo)->text(), FormatPhoneNo(QStringLiteral("01012345678")));

    ASSERT_TRUE(WaitFor([&] { return BoardFilled(); }));
    EXPECT_EQ(home->cxTable02->rowCount(), 4);
    EXPECT_EQ(home->cxTable02->item(0, 0)->text(), "첫 번째 공지 & 안내");
    // The limit includes the dots, so 25 characters come from the title and 3 are the dots.
    EXPECT_EQ(home->cxTable02->item(1, 0)->text().size(), 28);
    EXPECT_TRUE(home->cxTable02->item(1, 0)->text().endsWith("..."));
    EXPECT_EQ(home->cxTable02->item(3, 0)->text(), "넷째") << "four rows, in document order";
    // Index 0 relies on the board's feed being requested before the notifications.
    EXPECT_EQ(stub.requests()[0].query, "bo_table=notice");

    // One window for each of the two entries in the DATA array.
    ASSERT_TRUE(WaitFor([&] { return Viewers().size() == 2; }));
    EXPECT_EQ(Viewers()[0]->windowTitle(), "톨비아");
    EXPECT_EQ(Viewers()[0]->width(), 740);
    size_t notifications = 0;
    for (const auto &request : stub.requests())
        if (request.path == "/v1/update/getNotification") {
            ++notifications;
            // The query is percent-encoded JSON, so it is decoded before it is compared.
            EXPECT_EQ(QUrl::fromPercentEncoding(QByteArray::fromStdString(request.query)), R"({"JOIN_NO":"J-77","DATA_TYPE":"1"})");
        }
    EXPECT_EQ(notifications, 1u);
    home->FormRealign();
    // Two requests are expected by now, one for the feed and one for the notifications. The wait
    // has to run its full 1500 ms without seeing a third, although the screen was laid out again
    // just before.
    EXPECT_FALSE(WaitFor([&] { return stub.requestCount() > 2; }, 1500)) << "asked once per run";
    SavePng(home, QStringLiteral("home"));
}

TEST_F(HomeScreenTest, BoardLinksOpenOnlyAsWebAddressesWithPlainAmpersands)
{
    UrlRecorder browser;
    Open();
    ASSERT_TRUE(WaitFor([&] { return BoardFilled(); }));
    // Four clicks give three addresses, because row 2 holds the javascript: link. Rows 0 and 1
    // show that an escaped and a bare ampersand in the feed both end up as a plain one.
    for (int row : {0, 1, 2, 3}) {
        const QRect cell = home->cxTable02->visualRect(home->cxTable02->model()->index(row, 0));
        QTest::mouseClick(home->cxTable02->viewport(), Qt::LeftButton, {}, cell.center());
    }
    EXPECT_EQ(browser.opened, (QStringList{"http://site.example/bbs/board.php?bo_table=notice&wr_id=1",
                                           "http://site.example/bbs/board.php?bo_table=notice&wr_id=2",
                                           "https://site.example/4"}));
    // a link inside a notification page: only the web
    ASSERT_TRUE(WaitFor([&] { return Viewers().size() == 2; }));
    // Raises the viewer's signal directly instead of clicking in the page. The count staying at 3
    // shows that the file: address did not reach the browser.
    emit Viewers()[1]->anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
    EXPECT_EQ(browser.opened.size(), 3);
}

TEST_F(HomeScreenTest, SwitchingTabsEmptiesTheBoardAndAsksForThatFeed)
{
    Open();
    ASSERT_TRUE(WaitFor([&] { return BoardFilled(); }));
    // The answer is replaced only after the first feed has arrived, so the board is seen going
    // from the old items to the single new one.
    stub.on("/bbs/rss.php", HttpStub::Answer{200, "<rss><channel><item><title>장터</title><link>http://m/1</link></item></channel></rss>",
                                             "text/xml", 300});
    Click(home->btnNotices[1]);
    // Read without a wait, so the click itself must have emptied the board before the new answer
    // comes in.
    EXPECT_FALSE(BoardFilled()) << "emptied at once";
    EXPECT_EQ(home->cxTable02->rowCount(), 4);
    ASSERT_TRUE(WaitFor([&] { return BoardFilled(); }));
    EXPECT_EQ(home->cxTable02->item(0, 0)->text(), "장터");
    EXPECT_EQ(home->cxTable02->item(1, 0), nullptr);
    // Compares path and query, so that notification requests and the feeds of other tabs are not
    // counted.
    const auto asked = [&](const char *query) {
        int count = 0;
        for (const auto &request : stub.requests())
            count += request.path == "/bbs/rss.php" && request.query == query;
        return count;
    };
    // Pressing the tab that is down again leaves the board as it is and asks nothing; the
    // next tab's request, sent after it, shows that nothing went out before.
    Click(home->btnNotices[1]);
    EXPECT_TRUE(BoardFilled()) << "not emptied";
    Click(home->btnNotices[2]);
    ASSERT_TRUE(WaitFor([&] { return asked("bo_table=community") == 1; }));
    EXPECT_EQ(asked("bo_table=market"), 1);
}

TEST_F(HomeScreenTest, AFeedThatIsDownOrMalformedLeavesTheScreenWorkingAndIsLogged)
{
    // The document breaks off inside its second item, so one complete item is read before the
    // parser fails.
    stub.on("/bbs/rss.php", HttpStub::Answer{200, "<rss><channel><item><title>a</title><link>http://x/1</link></item><item><title>broken", "text/xml"});
    stub.on("/v1/update/getNotification", HttpStub::Answer{200, "not json"});
    Open();
    ASSERT_TRUE(WaitFor([&] { return BoardFilled(); }));
    EXPECT_EQ(home->cxTable02->item(0, 0)->text(), "a") << "rows read before the fault stay";
    ASSERT_TRUE(WaitFor([&] { return LogText().contains("TfHome.OnNoticePopup"); }));
    EXPECT_TRUE(LogText().contains("TfHome.onNotice"));
    EXPECT_TRUE(Viewers().isEmpty());

    // Port 1 is used as an address that does not answer. This failure is expected under
    // TfHome.onBoard in the log, and the board, emptied by the tab click, stays empty.
    gInstallConfig.SiteUrl = QStringLiteral("http://127.0.0.1:1");
    Click(home->btnNotices[2]);
    ASSERT_TRUE(WaitFor([&] { return LogText().contains("TfHome.onBoard"); }, 15000));
    EXPECT_FALSE(BoardFilled());
    // a DTD is refused, so no entity of the document is expanded
    QList<TNoticeItem> items;
    EXPECT_ANY_THROW(ParseNoticeFeed(QStringLiteral("<!DOCTYPE rss [<!ENTITY a \"aaaa\">]><rss><channel><item><title>&a;</title>"
                                                    "<link>http://x</link></item></channel></rss>"), 4, items));
    EXPECT_TRUE(items.isEmpty());
    Click(home->btnQuick[8]);
    EXPECT_NE(FindChildForm(QStringLiteral("fLaundryIntrSearch")), nullptr) << "the screen still answers";
}

TEST_F(HomeScreenTest, DoubleClickOpensTheLaundryScreenOnTheKindsTab)
{
    Open();
    DoubleClickHistory(1); // kind 0: nothing
    EXPECT_EQ(ProbeLaundryForm::created, 0);
    DoubleClickHistory(0); // kind 8: modify and cancel
    EXPECT_EQ(ProbeLaundryForm::created, 1);
    EXPECT_NE(FindChildForm(QStringLiteral("fLaundry01")), nullptr);
    // Etc1 carries the tab to open: kind 8 gives 4 here, and kind 4 gives 0 further down.
    // Customer_Id comes from the job in the clicked row.
    EXPECT_EQ(gArgs.Etc1, 4);
    EXPECT_EQ(gArgs.Customer_Id, 11);
    EXPECT_TRUE(gArgs.Apply);
    DoubleClickHistory(2); // kind 4: reception, the open screen reloads
    // The form opened by the previous double click is reused, so the creation count stays at 1 and
    // only the reload count rises.
    EXPECT_EQ(ProbeLaundryForm::created, 1);
    EXPECT_EQ(ProbeLaundryForm::reloads, 1);
    EXPECT_EQ(gArgs.Etc1, 0);

    // Changed while the home screen is already open, so the design has to be looked up on each
    // opening and not remembered from the start.
    gSystemConfig.ScreenDesign = 1;
    DoubleClickHistory(0);
    EXPECT_NE(FindChildForm(QStringLiteral("fLaundry01_Wide")), nullptr);
    Click(home->btnQuick[7]); // 통합출고 allows the wide variant
    EXPECT_NE(FindChildForm(QStringLiteral("fLaundryIntrRelease_Wide")), nullptr);
    Click(home->btnQuick[8]); // 통합조회 does not
    EXPECT_NE(FindChildForm(QStringLiteral("fLaundryIntrSearch")), nullptr);
    EXPECT_EQ(FindChildForm(QStringLiteral("fLaundryIntrRelease_Wide")), nullptr) << "the others close first";
}

TEST_F(HomeScreenTest, ForwardedMessagesReloadHistoryAndStorePanel)
{
    Open();
    // Both changes are in the database before the messages are posted, because the screen reads it
    // again when it handles them. Today's three jobs become four, and the one at 13:00 is the
    // newest and takes row 0.
    AddJob(11, 7, "2024-05-17", "2024-05-17 13:00:00");
    Exec(QStringLiteral("Update Tb_PrintForm Set Store_Name = '새 이름'"));
    PostWindowMessage(home, UM_JOB_LOG_CHANGED);
    PostWindowMessage(home, UM_PRINT_FORM_CHANGED);
    ASSERT_TRUE(WaitFor([&] { return home->cxTable01->rowCount() == 4; }));
    EXPECT_EQ(home->cxTable01->item(0, TfHome::cxJobDiv)->data(Qt::UserRole).toInt(), 7);
    EXPECT_TRUE(WaitFor([&] { return home->spStoreName->Caption() == "새 이름"; }));
}

TEST_F(HomeScreenTest, TheWideDesignLaysOutAtTheLargerTextSize)
{
    CalcApplicationSize(QRect(0, 0, 1920, 1080));
    Open();
    EXPECT_EQ(home->btnQuick[0]->font().pointSize(), GetFontSize(13, 13, 15));
    const int bw = home->btnQuick[0]->width();
    // A sixth of what the panel's width leaves after 70 pixels, in integer division: a panel of
    // 1000 would give 930 / 6 = 155.
    EXPECT_EQ(bw, (home->spQuick->width() - 70) / 6);
    home->FormRealign();
    EXPECT_EQ(home->btnQuick[0]->width(), bw) << "a second layout does not compound";
    SavePng(home, QStringLiteral("home-wide"));
}
