// The shop-wide release at a touch counter: "통합출고" opened from the main menu after a typed
// login, the tag and the receipt number typed on the number keyboard's own keys, the garments
// searched and released in cash through the payment dialog, the shop's database read back.
#include "FixedClock.h"
#include "PrinterFixture.h"
#include "ReceiptPrinterSim.h"
#include "RecordingPresenter.h"
#include "ReleaseShop.h"
#include "WaitFor.h"
#include "gui/Screenshot.h"
#include "gui/TouchSession.h"

#include "foundation/uParams.h"
#include "integrated/release/uLaundryIntrPayment.h"
#include "integrated/release/uLaundryIntrRelease.h"
#include "uikit/uGridView.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoEditPanel.h"

#include <QLineEdit>
#include <QTableView>

#include <memory>

using namespace IntrRelease;
using namespace ReleaseShop;

namespace {

QString folder() { return ScreenSizeFolder(QStringLiteral("touch-release")); }

} // namespace

class IntrReleasePads : public PresenterTouchSession
{
protected:
    void SetUp() override
    {
        PresenterTouchSession::SetUp();
        if (HasFatalFailure())
            return;
        gSystemConfig.ScreenDesign = 0;
        db = std::make_unique<TDBConnection>();
        db->DBOpen();
        ids = Fill(*db);
        printer = std::make_unique<ReceiptPrinterSim>(ReceiptPrinterSim::Link::Tcp);
        PrinterFixture::SetTcpPrinter(printer->port());
    }
    void TearDown() override
    {
        db.reset();
        PresenterTouchSession::TearDown();
    }

    // Taps the keyboard glyph beside the input, the digits and "입력" on the number keyboard.
    static void TypeOnPad(TVoButton *glyph, const QString &digits, const QString &opensWith)
    {
        bool typed = false;
        WhenModalShows(QStringLiteral("fNumberKeyboard"), [&typed, digits, opensWith](QWidget *modal) {
            TypeOnNumberKeyboard(modal, digits, opensWith);
            typed = true;
        });
        Click(glyph);
        EXPECT_TRUE(WaitFor([&typed] { return typed && !QApplication::activeModalWidget(); }, 5000))
            << "no number keyboard from " << glyph->objectName().toStdString();
    }
    QString statusOf(const QString &tag)
    {
        return Cell(*db, "Select Laundry_Status From Tb_Laundry_Good Where Tag_No = :Tag", {{"Tag", tag}}).toString();
    }

    FixedClock clock{QStringLiteral("2024-06-14 11:30:00")};
    std::unique_ptr<TDBConnection> db;
    std::unique_ptr<ReceiptPrinterSim> printer;
    ReleaseShop::Ids ids;
};

TEST_F(IntrReleasePads, TheTagAndTheReceiptTypedOnTheirPadsFindTheGarmentsThatAreReleased)
{
    auto *screen = OpenScreen<TfLaundryIntrRelease>({QStringLiteral("통합출고")}, QStringLiteral("fLaundryIntrRelease"));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->DownCondition(), int(rcTagNo));

    // The tag's pad starts from the tag without its dashes; its input is the tag, no search yet.
    screen->edTagNo->setText(QStringLiteral("1-1"));
    TypeOnPad(screen->btnTagNo, QStringLiteral("22001"), QStringLiteral("11"));
    EXPECT_EQ(screen->edTagNo->text(), QStringLiteral("22001"));
    EXPECT_EQ(screen->Rows().RowCount(), 0);
    Click(screen->btnSearch);
    ASSERT_TRUE(WaitFor([&] { return screen->Rows().RowCount() == 1; })) << presenter->alerts.join(u'|').toStdString();
    EXPECT_TRUE(screen->Rows().Row(0).Check);
    Screenshot(folder(), QStringLiteral("tag_typed_on_pad"));

    // Released in cash through the payment dialog.
    bool paid = false;
    WhenModalShows(QStringLiteral("fLaundryIntrPayment"), [&paid](QWidget *modal) {
        auto *dialog = qobject_cast<TfLaundryIntrPayment *>(modal);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(WaitFor([dialog] { return !dialog->Running(); }, 10000));
        const QModelIndex cash = dialog->cxTable01->model()->index(0, TIntrPaymentModel::cxChoice01);
        Click(dialog->cxTable01->viewport(), dialog->cxTable01->visualRect(cash).center());
        ASSERT_TRUE(WaitFor([dialog] { return dialog->Rows().Pay(0) == TReleasePay::Cash; }));
        paid = true;
        Click(dialog->btnOk);
    });
    Click(screen->btnOK);
    ASSERT_TRUE(paid);
    ASSERT_TRUE(WaitFor([&] { return statusOf("22001") == "04"; }, 10000)) << presenter->alerts.join(u'|').toStdString();
    EXPECT_EQ(Cell(*db, "Select Cash_Amt From Tb_Payment Where Customer_Id = :C", {{"C", ids.cash}}).toLongLong(), 8000);
    EXPECT_EQ(statusOf("11001"), "03") << "only the tag typed is released";

    // The receipt's pad takes its number as it is typed.
    Click(screen->btnSearchCond[rcLaundryIdx]);
    ASSERT_TRUE(screen->epLaundryIdx->isVisible());
    TypeOnPad(screen->btnLaundryIdx, QString::number(ids.creditReception), QString());
    EXPECT_EQ(screen->edLaundryIdx->text(), QString::number(ids.creditReception));
    Click(screen->btnSearch);
    ASSERT_TRUE(WaitFor([&] { return screen->Rows().RowCount() >= 1; })) << presenter->alerts.join(u'|').toStdString();
    for (int r = 0; r < screen->Rows().RowCount(); ++r)
        EXPECT_EQ(screen->Rows().Row(r).LaundryIdx, ids.creditReception) << r;
    Screenshot(folder(), QStringLiteral("receipt_typed_on_pad"));
}
