// The release payment dialog's choice headers: each holds a " 전체선택" button inside its cell,
// and a touch on it puts every customer on that choice. Opened over "통합출고" after a typed
// login, tags scanned, read back from the model and the screen's pixels.
#include "IntrReleaseSession.h"
#include "ReleaseShop.h"
#include "WaitFor.h"
#include "gui/Screenshot.h"

#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "integrated/release/uLaundryIntrPayment.h"
#include "integrated/release/uLaundryIntrRelease.h"
#include "uikit/uGridView.h"
#include "uikit/uVoButton.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTest>

#include <memory>

using namespace IntrRelease;

namespace {

// Checks the choice headers of the payment dialog by pixel and by effect. The fixture fills the
// shop's tables before the screen is opened, and the test lists four tags and opens the dialog
// with the OK button. The checks run in a handler registered before that click, reading a grab of
// the header and then the dialog's model, and the test ends only when the handler has been
// reported as run.
class PaymentHeader : public IntrReleaseSession
{
protected:
    void SetUp() override
    {
        IntrReleaseSession::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before the database is touched.
        if (HasFatalFailure())
            return;
        db = std::make_unique<TDBConnection>();
        db->DBOpen();
        ReleaseShop::Fill(*db);
    }
};

TEST_F(PaymentHeader, EachChoiceHeaderHoldsAChooseAllButtonThatPutsEveryCustomerOnItsChoice)
{
    OpenFromMenu({QStringLiteral("통합출고")});
    QMdiSubWindow *sub = ShownScreen(QStringLiteral("fLaundryIntrRelease"));
    auto *screen = sub ? qobject_cast<TfLaundryIntrRelease *>(sub->widget()) : nullptr;
    ASSERT_NE(screen, nullptr);
    for (const char *tag : {"1-1001", "11002", "22001", "33001"}) {
        screen->edTagNo->setFocus();
        QTest::keyClicks(screen->edTagNo, QString::fromLatin1(tag));
        QTest::keyClick(screen->edTagNo, Qt::Key_Return);
    }
    // Tag 1-1001 fills two rows and the other three tags one each: 2 + 1 + 1 + 1 = 5.
    ASSERT_TRUE(WaitFor([&] { return screen->Rows().RowCount() == 5; })) << "four garments, one of two lines";

    bool shown = false;
    WhenPaymentShows([&](TfLaundryIntrPayment *dialog) {
        QHeaderView *header = dialog->cxTable01->horizontalHeader();
        const TIntrPaymentModel &rows = dialog->Rows();
        // The wait below is also true for a table without rows, so the three customers are
        // required first.
        ASSERT_EQ(rows.rowCount(), 3);
        const QImage pixels = header->grab().toImage();
        // The reference colour comes from the header of a column outside the choices, 5 pixels in
        // from its corner.
        const QColor face = pixels.pixelColor(header->sectionViewportPosition(TIntrPaymentModel::cxSeq) + 5, 5);
        for (int column : {int(TIntrPaymentModel::cxChoice01), int(TIntrPaymentModel::cxChoice03), int(TIntrPaymentModel::cxChoice02)}) {
            const int left = header->sectionViewportPosition(column), width = header->sectionSize(column);
            // The button's frame 3 pixels inside the cell, the header's own fill around it.
            EXPECT_EQ(pixels.pixelColor(left + 1, header->height() / 2), face) << column;
            EXPECT_NE(pixels.pixelColor(left + width / 2, 3), face) << "the button's top edge, column " << column;
            EXPECT_EQ(pixels.pixelColor(left + width / 2, 1), face) << column;
        }
        Screenshot(QStringLiteral("integrated/release/%1x%2")
                       .arg(QGuiApplication::primaryScreen()->size().width())
                       .arg(QGuiApplication::primaryScreen()->size().height()),
                   QStringLiteral("payment_choice_headers"));
        // Customers start on credit, so cash goes first: a wait for credit at the start would pass
        // without any touch.
        const struct
        {
            int column;
            TReleasePay pay;
        } touches[] = {{TIntrPaymentModel::cxChoice01, TReleasePay::Cash}, // (cards want a terminal: left out here)
                       {TIntrPaymentModel::cxChoice02, TReleasePay::Credit}};
        for (const auto &touch : touches) {
            // Section positions are in viewport coordinates, so the click goes to the viewport and
            // not to the header itself.
            const QPoint at(header->sectionViewportPosition(touch.column) + header->sectionSize(touch.column) / 2, header->height() / 2);
            Click(header->viewport(), at);
            ASSERT_TRUE(WaitFor([&] {
                for (int r = 0; r < rows.rowCount(); ++r)
                    if (rows.Pay(r) != touch.pay)
                        return false;
                return true;
            }, 3000)) << touch.column;
        }
        // Leaves through the close button, so nothing is released.
        Click(dialog->btnClose);
    }, &shown);
    Click(screen->btnOK);
    ASSERT_TRUE(WaitFor([&] { return shown; }, 10000));
}

} // namespace
