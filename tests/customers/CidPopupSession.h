#pragma once

// The caller-ID pop-up's session: the main window after a typed login, the telecom service faked,
// a customer with two garments in the shop and a rank of last month, who is the one calling.
#include "CustomerSession.h"
#include "FakeTelecom.h"

#include "customers/uCustomer01.h"
#include "customers/uCustomersLook.h"
#include "foundation/uShellMessages.h"
#include "foundation/uWindowMessage.h"
#include "gui/Screenshot.h"
#include "settings/uSystemConfig.h"
#include "shell/uCidPopup.h"
#include "shell/uMain.h"

#include <QDate>

#include <functional>

class CidPopupSession : public CustomerSession
{
protected:
    void SetUp() override
    {
        FakeTelecom::Install();
        CustomerSession::SetUp();
        ASSERT_NE(fCidPopup, nullptr) << "made by the start-up after the login";
        // The customer has unpaid amounts: the reception screen is not to ask about them here.
        gSystemConfig.PayAlert01 = gSystemConfig.PayAlert02 = 0;
        EXPECT_FALSE(fCidPopup->isVisible());
        // The login's monthly ranking ends before the customer and its rank row of last month exist.
        ASSERT_TRUE(WaitForLoginWork());
        kim = AddCustomer(QStringLiteral("김세탁"), QStringLiteral("01012345678"), QStringLiteral("서울 강남구 1"));
        Exec(QStringLiteral("Update Tb_Customer Set In_Amt = 5000, Out_Amt = 1200 Where Id = %1").arg(kim));
        const QString lastMonth = QDate::currentDate().addMonths(-1).toString("yyyy-MM");
        Exec(QStringLiteral("Insert Into Tb_Customer_Rank(Statistic_Ym, Customer_Id, Amt_Rank, Amt_Rank_Rate, Total_CustomerCnt) "
                            "Values('%1', %2, 3, 10, 57)").arg(lastMonth).arg(kim));
        Exec(QStringLiteral("Insert Into Tb_Laundry(Customer_Id, Recv_Date) Values(%1, '2024-05-01')").arg(kim));
        for (const char *good : {"와이셔츠", "정장 상의"}) {
            Exec(QStringLiteral("Insert Into Tb_Laundry_Good(Laundry_Idx, Laundry_Status, Tag_No, Good_Name, Good_Div, Hurry_Yn, "
                                "Recv_Time) Select Max(Idx), '01', '12345', '%1', 1, 1, '2024-05-01 10:00:00.000' From Tb_Laundry")
                     .arg(QString::fromUtf8(good)));
            Exec("Insert Into Tb_Laundry_Proc(Laundry_Good_Idx, Cancel_YN) Select Max(Idx), 0 From Tb_Laundry_Good");
        }
    }
    void TearDown() override
    {
        CustomerSession::TearDown();
        FakeTelecom::Remove();
    }
    // Caller ID from the telecom service, as a save of its settings starts it.
    void StartTelecom()
    {
        Exec("Delete From Tb_CidInfo");
        Exec("Insert Into Tb_CidInfo(Use_Yn, Cid_Type, Cid_Login_Id, Cid_Login_Pwd) Values(1, 1, 'shop', 'pw')");
        PostWindowMessage(fMain, UM_CALLER_ID_RESTART);
        ASSERT_TRUE(WaitFor([] { return FakeTelecom::current && !FakeTelecom::logins.isEmpty(); }, 10000));
    }
    TDBHashMapList Calls() { return Rows("Select * From Tb_CidLog Order by Idx"); }
    static QString PopupShot(const QString &name)
    {
        SaveWindowScreenshot(QStringLiteral("customers"), name + QStringLiteral("_popup"), fCidPopup);
        return Shot(name);
    }

    // The dialogs a call may come over, each with the control of the main window that opens it:
    // the number keyboard of a date box and 담당자 설정.
    struct TModalCase
    {
        const char *form;
        std::function<QWidget *()> opener;
    };
    QList<TModalCase> ModalCases()
    {
        const auto keyboardGlyph = [this] {
            OpenFromMenu({QStringLiteral("고객관리")});
            EXPECT_TRUE(WaitFor([] { return ShownScreen(QStringLiteral("fCustomer01")) != nullptr; }));
            auto *screen = qobject_cast<TfCustomer01 *>(ShownScreen(QStringLiteral("fCustomer01"))->widget());
            return static_cast<QWidget *>(qobject_cast<TEditBox *>(screen->edFrDate->parentWidget())->button);
        };
        const auto userSetting = [this] {
            OpenFromMenu({QStringLiteral("환경설정"), QStringLiteral("기본환경 설정")});
            EXPECT_TRUE(WaitFor([] { return ShownScreen(QStringLiteral("fSystemConfig")) != nullptr; }));
            return static_cast<QWidget *>(qobject_cast<TfSystemConfig *>(ShownScreen(QStringLiteral("fSystemConfig"))->widget())->btnUserSetting);
        };
        return {{"fNumberKeyboard", keyboardGlyph}, {"fUserSetting", userSetting}};
    }

    // After a first call closed with its ✖ and a second answered with "조회": the customer's
    // search tab is open, only the second call is linked to it, and the log is emptied.
    void ExpectTheSearchOfTheSecondCall()
    {
        ASSERT_TRUE(WaitForLaundryOf(kim));
        EXPECT_EQ(ShownLaundry()->ActiveTab(), 2) << "the search tab";
        EXPECT_EQ(Calls().last().GetInt("Proc_Link"), 3);
        EXPECT_EQ(Calls().first().GetInt("Proc_Link"), 0) << "the closed call took no action";
        Exec("Delete From Tb_CidLog");
    }

    qint64 kim = 0;
};
