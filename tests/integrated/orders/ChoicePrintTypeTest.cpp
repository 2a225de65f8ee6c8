// The print-kind dialogs of the shop-wide search screen as a clerk meets them: "선택인쇄" and
// "조회인쇄" pressed on the screen opened from the main menu, each dialog answered from inside
// its loop by one of its buttons or its close glyph, against the receipt-printer simulator; the
// goods list of "선택인쇄" after a tag search, under the tag the search remembered.
#include "ListFixture.h"
#include "PrinterFixture.h"
#include "ReceiptPrinterSim.h"
#include "RecordingPresenter.h"
#include "WaitFor.h"
#include "gui/TouchSession.h"

#include "foundation/uClock.h"
#include "foundation/uDBConnection.h"
#include "foundation/uMessageBoxes.h"
#include "integrated/orders/uChoicePrintType.h"
#include "integrated/orders/uChoicePrintType02.h"
#include "integrated/orders/uLaundryIntrSearch.h"
#include "orders/modify/uLaundryListGrid.h"
#include "orders/modify/uLaundryListModel.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoEditPanel.h"
#include "uikit/uVoShapePanel.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTest>

#include <functional>
#include <memory>

using ListFixture::G;
using ListFixture::Line;

namespace {

QString screenFolder()
{
    const QSize size = QGuiApplication::primaryScreen()->size();
    return QStringLiteral("integrated/%1x%2").arg(size.width()).arg(size.height());
}

} // namespace

class ChoicePrintType : public PresenterTouchSession
{
protected:
    void SetUp() override
    {
        PresenterTouchSession::SetUp();
        if (HasFatalFailure())
            return;
        TDBConnection db;
        db.DBOpen();
        ListFixture::AddCustomer(db, 501, QStringLiteral("홍길동"));
        ListFixture::AddReception(db, 501, ClockToday().toString("yyyy-MM-dd"),
                                  {G("와이셔츠", "01001", {Line{"00", 5000}}), G("바지", "01002", {Line{"01", 4000}})});
        db.Release();
        printer = std::make_unique<ReceiptPrinterSim>(ReceiptPrinterSim::Link::Tcp);
        PrinterFixture::SetTcpPrinter(printer->port());
    }

    TfLaundryIntrSearch *openSearch()
    {
        return OpenScreen<TfLaundryIntrSearch>({QStringLiteral("통합조회")}, QStringLiteral("fLaundryIntrSearch"));
    }
    // The first listed reception chosen by a touch on its customer, then "선택인쇄" answered with
    // "상품리스트만\n인쇄" once `look` has read the dialog.
    static void printFirstGoodsList(TfLaundryIntrSearch *screen, const std::function<void(TfChoicePrintType *)> &look)
    {
        TLaundryListGrid *grid = screen->cxGrid01;
        Click(grid->viewport(), grid->visualRect(grid->model()->index(0, LaundryList::cxCustomerName)).center());
        ASSERT_TRUE(WaitFor([&] { return screen->Rows().Row(0).Check; }, 10000));
        WhenModalShows(QStringLiteral("fChoicePrintType"), [look](QWidget *modal) {
            auto *dialog = qobject_cast<TfChoicePrintType *>(modal);
            ASSERT_NE(dialog, nullptr);
            if (look)
                look(dialog);
            Click(dialog->btnClose);
        });
        Click(screen->btnPrint01);
    }

    std::unique_ptr<ReceiptPrinterSim> printer;
};

// Each button hands its kind back; the close glyph a cancel (-1). Every dialog is a fresh one
// whose choice starts at 0, the kinds stand side by side in their order, and Esc closes nothing.
TEST_F(ChoicePrintType, EachButtonHandsItsKindBackAndTheCloseGlyphCancels)
{
    struct Case
    {
        const char *form;
        const char *button; // empty: the close glyph
        int kind;
    };
    const Case cases[] = {
        {"fChoicePrintType", "btnOk", 0},
        {"fChoicePrintType", "btnClose", 1},
        {"fChoicePrintType", "", -1},
        {"fChoicePrintType02", "btnCustNameOrderPrint", 0},
        {"fChoicePrintType02", "btnTagNoOrderPrint", 1},
        {"fChoicePrintType02", "btnGoodListPrint", 2},
        {"fChoicePrintType02", "", -1},
    };
    for (const Case &c : cases) {
        const QString form = QString::fromLatin1(c.form);
        bool looked = false;
        WhenModalShows(form, [&](QWidget *modal) {
            auto *dialog = qobject_cast<TfChoicePrintType *>(modal);
            ASSERT_NE(dialog, nullptr) << c.form;
            looked = true;
            EXPECT_EQ(dialog->GetPrintType(), 0) << "a fresh dialog";
            EXPECT_EQ(dialog->pTitle->Caption(), "인쇄유형 선택");
            const QList<TVoButton *> buttons = dialog->Buttons();
            ASSERT_EQ(buttons.size(), form.endsWith(u'2') ? 3 : 2);
            for (int i = 1; i < buttons.size(); ++i)
                EXPECT_GT(buttons[i]->x(), buttons[i - 1]->geometry().right()) << c.form << " button " << i;
            if (c.kind == 0)
                EXPECT_FALSE(Screenshot(screenFolder(), QStringLiteral("choice_print_") + form).isEmpty());
            QTest::keyClick(dialog, Qt::Key_Escape);
            QCoreApplication::processEvents();
            EXPECT_TRUE(dialog->isVisible()) << "Esc closes nothing";
            if (*c.button == 0) {
                Click(dialog->btnSysClose);
                return;
            }
            auto *button = dialog->findChild<TVoButton *>(QString::fromLatin1(c.button));
            ASSERT_NE(button, nullptr) << c.button;
            Click(button);
        });
        const int kind = form.endsWith(u'2') ? ChooseChoicePrintType02() : ChooseChoicePrintType();
        EXPECT_TRUE(looked) << c.form;
        EXPECT_EQ(kind, c.kind) << c.form << " " << c.button;
    }
}

TEST_F(ChoicePrintType, TheSearchScreensListPrintAsksItsKindAndPrintsNothingWhenClosed)
{
    TfLaundryIntrSearch *screen = openSearch();
    ASSERT_NE(screen, nullptr);
    Click(screen->btnSearch);
    ASSERT_TRUE(WaitFor([&] { return !screen->Running() && screen->Rows().RecordCount() > 0; }, 10000));

    WhenModalShows(QStringLiteral("fChoicePrintType02"), [&](QWidget *modal) {
        auto *dialog = qobject_cast<TfChoicePrintType02 *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->btnCustNameOrderPrint->Caption(), "고객이름순\n인쇄");
        EXPECT_EQ(dialog->btnTagNoOrderPrint->Caption(), "택번호순\n인쇄");
        EXPECT_EQ(dialog->btnGoodListPrint->Caption(), "상품리스트만\n인쇄");
        EXPECT_FALSE(Screenshot(screenFolder(), QStringLiteral("choice_print_type02")).isEmpty());
        Click(dialog->btnSysClose);
    });
    Click(screen->btnPrint02);
    QCoreApplication::processEvents();
    EXPECT_TRUE(printer->received().isEmpty()) << "closed: nothing printed";

    WhenModalShows(QStringLiteral("fChoicePrintType02"), [&](QWidget *modal) {
        auto *dialog = qobject_cast<TfChoicePrintType02 *>(modal);
        ASSERT_NE(dialog, nullptr);
        Click(dialog->btnGoodListPrint);
    });
    Click(screen->btnPrint02);
    EXPECT_TRUE(printer->waitForCuts(1, 5000)) << "the goods list of the result";
    EXPECT_GE(printer->paper(48).find(QStringLiteral("와이셔츠")), 0);

    // "선택인쇄" of the chosen reception asks between its slip and its goods list.
    ASSERT_NO_FATAL_FAILURE(printFirstGoodsList(screen, [](TfChoicePrintType *dialog) {
        EXPECT_EQ(dialog->btnOk->Caption(), "접수증\n인쇄");
        EXPECT_EQ(dialog->btnClose->Caption(), "상품리스트만\n인쇄");
    }));
    EXPECT_TRUE(printer->waitForCuts(2, 5000)) << "the goods list of the chosen garments";
    EXPECT_TRUE(presenter->alerts.isEmpty()) << presenter->alerts.join(u'\n').toStdString();
}

// A tag search empties the tag box; "선택인쇄" of the chosen garment's goods list still prints
// under the tag the search remembered, and only that garment.
TEST_F(ChoicePrintType, TheChosenGoodsListAfterATagSearchPrintsUnderTheRememberedTag)
{
    TfLaundryIntrSearch *screen = openSearch();
    ASSERT_NE(screen, nullptr);
    Click(screen->btnSearchCond[9]);
    ASSERT_TRUE(WaitFor([&] { return screen->epTagNo->isVisible(); }, 10000));
    bool typed = false;
    WhenModalShows(QStringLiteral("fNumberKeyboard"), [&](QWidget *modal) {
        TypeOnNumberKeyboard(modal, QStringLiteral("01002"), QString());
        typed = true;
    });
    Click(screen->btnTagNo);
    ASSERT_TRUE(WaitFor([&] { return typed && QApplication::activeModalWidget() == nullptr; }, 10000)) << "no number keyboard from the tag's glyph";
    Click(screen->btnSearch);
    ASSERT_TRUE(WaitFor([&] { return !screen->Running() && screen->Rows().RecordCount() == 1; }, 10000));
    ASSERT_EQ(screen->Rows().Row(0).Text(LaundryList::cxGoodName), "바지");
    EXPECT_TRUE(screen->edTagNo->text().isEmpty()) << "the search empties the tag box";

    ASSERT_NO_FATAL_FAILURE(printFirstGoodsList(screen, {}));
    ASSERT_TRUE(printer->waitForCuts(1, 5000)) << "the goods list of the chosen garment";
    const auto paper = printer->paper(48);
    EXPECT_GE(paper.find(QStringLiteral("택 번 호 : 01002")), 0) << "the remembered tag heads the list";
    EXPECT_GE(paper.find(QStringLiteral("바지")), 0);
    EXPECT_LT(paper.find(QStringLiteral("와이셔츠")), 0) << "a garment of another tag";
    EXPECT_TRUE(presenter->alerts.isEmpty()) << presenter->alerts.join(u'\n').toStdString();
    EXPECT_FALSE(Screenshot(screenFolder(), QStringLiteral("chosen_print_after_tag")).isEmpty());
}
