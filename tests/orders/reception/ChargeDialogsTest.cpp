// The price grade dialog and the charge input of technical and repair lines, opened over the
// main window as a garment line opens them.
#include "ReceptionDialogSession.h"

#include "orders/reception/uLaundryGradeChoice.h"
#include "orders/reception/uReceptionLook.h"
#include "orders/reception/uTechnicalRepairChargeInput.h"
#include "uikit/uKeyPad.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoStaticText.h"

namespace {

// Adds one good with a different price for each grade, so a price on screen tells which column it
// came from. The tests set up a handler for the modal dialog first and then call the Show
// function, which returns after the handler has closed the dialog.
class ChargeDialogs : public ReceptionDialogSession
{
protected:
    void SetUp() override
    {
        ReceptionDialogSession::SetUp();
        // For service "00" the four grades cost 8,000, 9,000, 12,000 and 6,000 (Charge01, 11, 21,
        // 31). Charge02 gives service "01" its 5,000 for the normal grade; its other grades show
        // 0.
        goodIdx = Insert(QStringLiteral("Insert Into Tb_Good (Group_Idx, Name, Status, Default_Service, Charge01, Charge02, "
                                        "Charge11, Charge21, Charge31) Values (1, '코트', 0, '00', 8000, 5000, 9000, 12000, 6000)"));
    }

    // The pad keys by caption, clicked through the window as the clerk's finger does.
    static void Pad(TfKeyPad *pad, const QStringList &keys)
    {
        for (const QString &key : keys) {
            TVoButton *button = pad->Key(key == QLatin1String("<-") ? QString(QChar(0xF060)) : key);
            ASSERT_NE(button, nullptr) << key.toStdString();
            Click(button);
        }
    }

    qint64 goodIdx = 0;
};

} // namespace

// Follows the charge through grade, re-laundry and back. The preset 7,000 differs from grade 1's
// price of 9,000 on purpose, which shows whether the box holds the preset or a computed price.
TEST_F(ChargeDialogs, GradeChoicePricesTheChosenGradeAndReLaundryMakesItZero)
{
    TGradeValues values{int(goodIdx), 1, QStringLiteral("00"), 7000, 0, 0};
    WhenModalShows([&](QWidget *modal) {
        auto *dialog = qobject_cast<TfLaundryGradeChoice *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), "fLaundryGradeChoice");
        QStringList prices;
        for (TVoStaticText *label : dialog->lblGradeCharge)
            prices << label->Caption();
        EXPECT_EQ(prices, QStringList({"8,000", "9,000", "12,000", "6,000"}));
        EXPECT_TRUE(dialog->btnGrade[1]->Down());
        EXPECT_EQ(dialog->edCharge->text(), "7,000") << "the preset charge stands although the high price differs";

        Click(dialog->btnGrade[2]);
        EXPECT_FALSE(dialog->btnGrade[1]->Down());
        EXPECT_EQ(dialog->edCharge->text(), "12,000");
        Click(dialog->btnReLaundary);
        EXPECT_EQ(dialog->edCharge->text(), "0");
        EXPECT_EQ(dialog->GetReRecv(), 1);
        Shot(QStringLiteral("grade_choice"));
        // Releasing re-laundry computes the price again from the grade that is down: grade 2 gives
        // 12,000, neither the 0 just shown nor the preset 7,000.
        Click(dialog->btnReLaundary);
        EXPECT_EQ(dialog->edCharge->text(), "12,000") << "the grade's price comes back, not the preset";
        Click(dialog->btnGrade[2]);
        EXPECT_TRUE(dialog->btnGrade[2]->Down()) << "the chosen grade cannot be released";
        Click(dialog->btnHurryYn);
        EXPECT_EQ(dialog->GetNCharge(), dialog->GetRCharge());
        Click(dialog->btnOk);
    });
    // The values are filled on OK: grade 2 at 12,000, re-laundry off again after its second click,
    // and hurry on.
    ASSERT_EQ(ShowLaundryGradeChoice(values), mrOk);
    EXPECT_EQ(values.Charge, 12000);
    EXPECT_EQ(values.GoodDiv, 2);
    EXPECT_EQ(values.ReRecv, 0);
    EXPECT_EQ(values.HurryYn, 1);
}

// Runs three unusual presets and leaves each by cancelling. What the dialog holds is read while it
// is open, because afterwards the caller's values are unchanged.
TEST_F(ChargeDialogs, GradeChoiceEdgesOfItsPreset)
{
    struct Case
    {
        const char *service;
        int goodDiv;
        int reRecv;
        qint64 charge;
        QStringList prices;
        int downGrade; // -1: none
        int returnedDiv;
        qint64 boxAfterNormalClick;
    };
    // Service "03" has no price in any grade. Grade 7 matches no button, so none is down and the
    // dialog reports grade 0. With re-laundry preset, clicking the normal grade gives 0 instead of
    // 8,000. The last value of the first case is not used, because grade 0 is already down there.
    const Case cases[] = {
        {"03", 0, 0, 4000, {"0", "0", "0", "0"}, 0, 0, 0},                       // not a cleaning service
        {"01", 7, 0, 4000, {"5,000", "0", "0", "0"}, -1, 0, 5000},               // no such grade: none down
        {"00", 3, 1, 4000, {"8,000", "9,000", "12,000", "6,000"}, 3, 3, 0},       // re-laundry preset
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.service);
        TGradeValues values{int(goodIdx), c.goodDiv, QString::fromLatin1(c.service), c.charge, c.reRecv, 0};
        int returnedDiv = -1;
        qint64 returnedCharge = -1;
        WhenModalShows([&](QWidget *modal) {
            auto *dialog = qobject_cast<TfLaundryGradeChoice *>(modal);
            ASSERT_NE(dialog, nullptr);
            QStringList prices;
            for (TVoStaticText *label : dialog->lblGradeCharge)
                prices << label->Caption();
            EXPECT_EQ(prices, c.prices);
            for (int grade = 0; grade < 4; ++grade)
                EXPECT_EQ(dialog->btnGrade[size_t(grade)]->Down(), grade == c.downGrade) << grade;
            EXPECT_EQ(dialog->edCharge->text(), "4,000") << "the preset charge is shown whatever the rule gave";
            // Taken before any click, so these are the values the preset alone leads to; the
            // charge is still 4,000 in all three cases.
            returnedDiv = dialog->GetGoodDiv();
            returnedCharge = dialog->GetNCharge();
            // Clicking a grade that is already down would show nothing new, so the click is made
            // where another grade or none is down.
            if (c.downGrade != 0) {
                Click(dialog->btnGrade[0]);
                EXPECT_EQ(dialog->edCharge->Value(), c.boxAfterNormalClick);
            }
            Click(dialog->btnClose);
        });
        EXPECT_EQ(ShowLaundryGradeChoice(values), mrCancel);
        EXPECT_EQ(returnedDiv, c.returnedDiv);
        EXPECT_EQ(returnedCharge, 4000);
        EXPECT_EQ(values.Charge, c.charge) << "a cancel changes nothing";
    }
}

// Shows that clicking pad keys leaves the focus in the charge box, so pad and real keyboard can be
// mixed: the amount is tapped and then confirmed with Return.
TEST_F(ChargeDialogs, PadKeysTypeIntoTheChargeBoxWhichKeepsTheFocus)
{
    TGradeValues values{int(goodIdx), 0, QStringLiteral("00"), 8000, 0, 0};
    WhenModalShows([&](QWidget *modal) {
        auto *dialog = qobject_cast<TfLaundryGradeChoice *>(modal);
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->focusWidget(), dialog->edCharge);
        // The first "<-" after opening removes the whole 8,000, so the digits that follow make
        // 1,500.
        Pad(dialog->fNumPad, {"<-", "1", "5", "0", "0"});
        EXPECT_EQ(dialog->edCharge->text(), "1,500");
        EXPECT_EQ(dialog->focusWidget(), dialog->edCharge);
        // Now "<-" takes a single digit: 1,500 becomes 150, and "00" makes it 15,000.
        Pad(dialog->fNumPad, {"<-", "00"});
        EXPECT_EQ(dialog->edCharge->text(), "15,000");
        QTest::keyClick(dialog->edCharge, Qt::Key_Return);
    });
    ASSERT_EQ(ShowLaundryGradeChoice(values), mrOk);
    EXPECT_EQ(values.Charge, 15000);
}

// The charge and the re-laundry button are both changed before leaving, so values that stay the
// same prove that the changes were dropped. The values are built anew for each way out.
TEST_F(ChargeDialogs, TheCloseGlyphEscAndCancelChangeNothing)
{
    for (const char *way : {"glyph", "esc", "button"}) {
        SCOPED_TRACE(way);
        TLineChargeValues values{QStringLiteral("단추수선"), 3000, 3000, 0, 0};
        WhenModalShows([&](QWidget *modal) {
            auto *dialog = qobject_cast<TfTechnicalRepairChargeInput *>(modal);
            ASSERT_NE(dialog, nullptr);
            Pad(dialog->fNumPad, {"<-", "9"});
            Click(dialog->btnReLaundary);
            if (QLatin1String(way) == QLatin1String("glyph"))
                Click(dialog->btnSysClose);
            else if (QLatin1String(way) == QLatin1String("esc"))
                QTest::keyClick(dialog->edCharge, Qt::Key_Escape);
            else
                Click(dialog->btnClose);
        });
        EXPECT_EQ(ShowTechnicalRepairChargeInput(values), mrCancel);
        EXPECT_EQ(values.NCharge, 3000);
        EXPECT_EQ(values.ReRecv, 0);
    }
}

// The preset has a charge of 5,000, 4,500 received and re-laundry on. The box opens with the
// 5,000, not the 4,500 and not 0: a preset re-laundry does not touch the charge, while switching
// it on by a click does.
TEST_F(ChargeDialogs, LineChargeReLaundryGivesZeroAndBackTheNormalCharge)
{
    TLineChargeValues values{QStringLiteral("얼룩제거"), 5000, 4500, 1, 0};
    WhenModalShows([&](QWidget *modal) {
        auto *dialog = qobject_cast<TfTechnicalRepairChargeInput *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), "fTechnicalRepairChargeInput");
        EXPECT_EQ(dialog->lblLaundryName->Caption(), "얼룩제거");
        EXPECT_EQ(dialog->lblLaundryCharge->Caption(), "5,000");
        EXPECT_TRUE(dialog->btnReLaundary->Down());
        EXPECT_EQ(dialog->edCharge->text(), "5,000") << "the preset re-laundry leaves the charge";
        EXPECT_TRUE(dialog->btnLaundry->Down());
        EXPECT_FALSE(dialog->btnLaundry->isEnabled());
        Shot(QStringLiteral("technical_repair_charge"));

        Click(dialog->btnReLaundary);
        EXPECT_EQ(dialog->edCharge->text(), "5,000");
        // The typed amount is there to be lost: re-laundry on gives 0, and off again brings the
        // 5,000 back.
        Pad(dialog->fNumPad, {"<-", "3"});
        Click(dialog->btnReLaundary);
        EXPECT_EQ(dialog->edCharge->text(), "0");
        Click(dialog->btnReLaundary);
        EXPECT_EQ(dialog->edCharge->text(), "5,000") << "the normal charge, not the typed one";
        // With the whole text selected, "<-" empties the box, so "2", "0" and "00" make 2,000.
        dialog->edCharge->selectAll();
        Pad(dialog->fNumPad, {"<-", "2", "0", "00"});
        EXPECT_EQ(dialog->edCharge->text(), "2,000");
        EXPECT_EQ(dialog->focusWidget(), dialog->edCharge);
        Click(dialog->btnHurryYn);
        Click(dialog->btnOk);
    });
    ASSERT_EQ(ShowTechnicalRepairChargeInput(values), mrOk);
    EXPECT_EQ(values.NCharge, 2000);
    // The received charge follows the entered one, so the preset 4,500 is gone as well.
    EXPECT_EQ(values.RCharge, 2000);
    EXPECT_EQ(values.ReRecv, 0);
    EXPECT_EQ(values.HurryYn, 1);
}

