// The reception's keyboard boxes typed by touch: the goods search's name, and the pattern, brand
// and remark of the colour and brand dialog, each on the on-screen keyboard its glyph opens; the
// garment found is received with what was typed and saved as a pay-later reception.
#include "RecordingPresenter.h"
#include "WaitFor.h"
#include "gui/FieldTouch.h"
#include "gui/Screenshot.h"

#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "orders/reception/uColorBrandChoice.h"
#include "orders/reception/uCustomerFrame01.h"
#include "orders/reception/uGoodChoice03.h"
#include "orders/reception/uGoodsPanel.h"
#include "orders/reception/uLaundry01.h"
#include "orders/reception/uLaundryRegisterFrame.h"
#include "orders/reception/uReceptionGrid.h"
#include "orders/reception/uReceptionModel.h"
#include "uikit/uVoEditPanel.h"

#include <QLineEdit>
#include <QTimer>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTableWidget>

#include <memory>

namespace {

// The one test below runs a reception from the customer search to the saved rows. The fixture
// gives it a known customer, finders for the screen and its glyphs, and its own database
// connection to read back what was stored.
class ReceptionKeyboardTouch : public FieldTouchPresenterSession
{
protected:
    void SetUp() override
    {
        FieldTouchPresenterSession::SetUp();
        // A fatal assertion inside the base SetUp only returns from that function, so without this
        // check the customer would be inserted into a session that never started.
        if (HasFatalFailure())
            return;
        gSystemConfig.ColorChoiceDiv = 0;
        gSystemConfig.PayAlert01 = 0;
        gSystemConfig.PayAlert02 = 0;
        db.DBOpen();
        // The test searches for this name, waits for the id 501 and reads the saved garment back
        // through it, so these values must stay in step with the test body.
        QueryRunner::Exec(db, QStringLiteral("Insert Into Tb_Customer (Id, Name, Phone_No, Status, Stay_Count, Complete_Count)"
                                             " Values (501, '홍길동', '01055556666', 0, 0, 0)"));
    }
    void TearDown() override
    {
        // Host() is null when the test stopped before the reception opened. When it stopped later,
        // garments may still be in the grid, and they are cleared while the screen still exists.
        if (TfLaundry01 *host = Host())
            host->frmLaundryRegisterFrame->Table01Clear();
        db.Release();
        FieldTouchPresenterSession::TearDown();
    }
    // Looks the screen up afresh on each call under either of its two names and gives null while
    // neither is shown, so a wait can poll it before the screen exists.
    static TfLaundry01 *Host()
    {
        for (const char *name : {"fLaundry01", "fLaundry01_Wide"})
            if (QMdiSubWindow *sub = ShownScreen(QString::fromLatin1(name)))
                return qobject_cast<TfLaundry01 *>(sub->widget());
        return nullptr;
    }
    static QWidget *Glyph(TVoEditPanel *panel) { return panel->findChild<TVoButton *>(QStringLiteral("btnKeyboard")); }
    // An empty cell still adds an entry, so a position in the list is also the row number; the
    // goods search below relies on that to tap the garment it found.
    static QStringList Names(QTableWidget *grid)
    {
        QStringList names;
        for (int row = 0; row < grid->rowCount(); ++row)
            names << (grid->item(row, 1) ? grid->item(row, 1)->text() : QString());
        return names;
    }

    TDBConnection db;
};

} // namespace

TEST_F(ReceptionKeyboardTouch, AGarmentFoundAndDescribedOnTheKeyboardIsReceived)
{
    SearchCustomer(QStringLiteral("홍길동"));
    // The customer's id alone is not enough: the wait also lasts until Timer1 has stopped. Host()
    // is tested first because it is null until the screen opens.
    ASSERT_TRUE(WaitFor([] { return Host() && Host()->frmLaundryRegisterFrame->frmCustomer01->CustomerId() == 501 && !Host()->Timer1->isActive(); },
                        20000));
    TfrmLaundryRegisterFrame *reception = Host()->frmLaundryRegisterFrame;

    // The goods search page of the goods panel: the name typed on the keyboard searches at once.
    QStringList found;
    // The handler is set up before the tap on the search tab further down, because the dialog is
    // answered from inside its own modal loop.
    WhenModalShows(QStringLiteral("fGoodChoice03"), [&](QWidget *modal) {
        auto *search = qobject_cast<TfGoodChoice03 *>(modal);
        ASSERT_NE(search, nullptr);
        // The keys are single letters that the keyboard composes: the first ㄹ closes 털 and the
        // second opens 롱. The macro is needed because a fatal failure in the helper would
        // otherwise only leave the helper.
        ASSERT_NO_FATAL_FAILURE(TapFieldKeyboard(Glyph(search->pGoodName), kKeyboard,
                                                 [](QWidget *k) { TypeOnKeyboard(k, QStringLiteral("ㅌㅓㄹㄹㅗㅇ"), QString()); }));
        EXPECT_EQ(search->edGoodName->text(), "털롱");
        // No search button is pressed; the two rows have to appear from the typing alone.
        ASSERT_TRUE(WaitFor([&] { return search->cxGrid->rowCount() == 2; }, 10000)) << Names(search->cxGrid).join(u'|').toStdString();
        found = Names(search->cxGrid);
        const int duck = int(found.indexOf(QStringLiteral("오리털롱코트")));
        ASSERT_GE(duck, 0);
        const QModelIndex cell = search->cxGrid->model()->index(duck, 1);
        Click(search->cxGrid->viewport(), search->cxGrid->visualRect(cell).center());
        QCoreApplication::processEvents();
        Screenshot(ScreenSizeFolder(QStringLiteral("touch")), QStringLiteral("goods_search_typed"));
        Click(search->btnOk);
    });
    TGoodsPanel *panel = reception->cxPageControl1;
    Click(panel->Tabs(), panel->Tabs()->tabRect(TGoodsPanel::pgSearch).center());
    ASSERT_TRUE(WaitFor([&] { return reception->Rows().RecordCount() == 1; }, 10000)) << "the garment found is received";
    EXPECT_EQ(found, (QStringList{QStringLiteral("오리털롱코트"), QStringLiteral("거위털롱코트")}));
    EXPECT_EQ(reception->Rows().Row(0).Text(cxGoodName), "오리털롱코트");

    // The brand cell opens the colour and brand dialog; each box typed on its keyboard.
    bool described = false;
    WhenModalShows(QStringLiteral("fColorBrandChoice"), [&](QWidget *modal) {
        auto *dialog = qobject_cast<TfColorBrandChoice *>(modal);
        ASSERT_NE(dialog, nullptr);
        // Typed letters and the text they compose to. In 나이키 the ㅇ can first close the syllable
        // before it and moves on when ㅣ follows, so the table also exercises letters that change
        // syllable.
        const struct {
            TVoEditPanel *panel;
            QLineEdit *edit;
            const char *keys, *shown;
        } boxes[] = {{dialog->pPattern, dialog->edPattern, "ㅈㅜㄹ", "줄"},
                     {dialog->pBrand, dialog->edBrand, "ㄴㅏㅇㅣㅋㅣ", "나이키"},
                     {dialog->pRemark, dialog->edRemark, "ㅂㅗㅍㅜㄹ", "보풀"}};
        for (const auto &box : boxes) {
            SCOPED_TRACE(box.edit->objectName().toStdString());
            const QString keys = QString::fromUtf8(box.keys);
            ASSERT_NO_FATAL_FAILURE(TapFieldKeyboard(Glyph(box.panel), kKeyboard, [keys](QWidget *k) { TypeOnKeyboard(k, keys); }));
            EXPECT_EQ(box.edit->text(), QString::fromUtf8(box.shown));
        }
        Screenshot(ScreenSizeFolder(QStringLiteral("touch")), QStringLiteral("colour_brand_typed"));
        // Set before the tap on OK, so the flag is already true when the dialog goes.
        described = true;
        Click(dialog->btnOk);
    });
    TReceptionGrid *grid = reception->cxGrid01;
    Click(grid->viewport(), grid->visualRect(grid->model()->index(0, cxBrandName)).center());
    // Without the flag the wait could end at once, since no modal dialog is active before this one
    // opens either.
    ASSERT_TRUE(WaitFor([&] { return described && QApplication::activeModalWidget() == nullptr; }, 10000));
    ASSERT_TRUE(WaitFor([&] { return reception->Rows().Row(0).Text(cxBrandName) == QStringLiteral("나이키"); }, 10000))
        << reception->Rows().Row(0).Text(cxBrandName).toStdString();

    // "후불 (미인쇄)" saves the reception as it stands.
    Click(reception->btnNoPrint);
    // An emptied grid together with an alert marks the end of the save; the database is read only
    // after both.
    ASSERT_TRUE(WaitFor([&] { return reception->Rows().RecordCount() == 0 && !presenter->alerts.isEmpty(); }, 10000))
        << presenter->alerts.join(u'|').toStdString();
    EXPECT_TRUE(presenter->alerts.last().startsWith(QStringLiteral("요청하신 작업이 정상 처리됐습니다."))) << presenter->alerts.join(u'|').toStdString();
    // The garment row is reached through its reception, which holds the customer. With no row
    // stored, value(0) gives an empty map and the comparisons below fail instead of reading past
    // the list.
    const TDBHashMap garment = QueryRunner::Rows(db, QStringLiteral("Select G.* From Tb_Laundry_Good G Join Tb_Laundry L On L.Idx = G.Laundry_Idx"
                                                                    " Where L.Customer_Id = 501"), {}).value(0);
    EXPECT_EQ(garment.GetString("Good_Name"), "오리털롱코트");
    EXPECT_EQ(garment.GetString("Pattern_Name"), "줄");
    EXPECT_EQ(garment.GetString("Brand_Name"), "나이키");
    EXPECT_TRUE(garment.GetString("Remark_Name").contains(QStringLiteral("보풀"))) << garment.GetString("Remark_Name").toStdString();
}
