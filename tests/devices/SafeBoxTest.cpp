/*
 * Checks that the cash drawer opens on the configured hot key. SetSafeBox stores the settings,
 * SelectSafeBox loads them into the global gSafeBoxConfig, and CheckSafeBoxHotKey compares a
 * pressed key with what was loaded, so a changed setting needs another SelectSafeBox before keys
 * are tried.
 */
#include "PrinterFixture.h"
#include "ReceiptPrinterSim.h"

#include "devices/uSafeBoxHotKey.h"
#include "foundation/uDBConnection.h"
#include "routines/uFunctionConfig.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uParams.h"

#include <Qt>

#include <gtest/gtest.h>

using namespace PrinterFixture;

using SafeBox = PrinterTest;

TEST_F(SafeBox, SelectSafeBoxLoadsTheHotKeyAndAutoOpen)
{
    SetSafeBox("F5", 1);
    ASSERT_TRUE(SelectSafeBox());
    EXPECT_EQ(gSafeBoxConfig.HotKey, "F5");
    EXPECT_EQ(gSafeBoxConfig.AutoOpen, 1);
}

TEST_F(SafeBox, SelectSafeBoxReportsAnUnreadableDatabase)
{
    TDBConnection connection;
    connection.DBOpen();
    QueryRunner::Exec(connection, "Drop Table Tb_SafeBox");
    EXPECT_FALSE(SelectSafeBox());
    EXPECT_TRUE(LogText().contains("uFunciton.SelectSafeBox"));
}

TEST_F(SafeBox, OnlyTheConfiguredFunctionKeyOpensTheDrawer)
{
    ReceiptPrinterSim sim(ReceiptPrinterSim::Link::Tcp);
    SetTcpPrinter(sim.port());
    SetSafeBox("F5", 0);
    ASSERT_TRUE(SelectSafeBox());
    EXPECT_FALSE(CheckSafeBoxHotKey(Qt::Key_F4));
    EXPECT_FALSE(CheckSafeBoxHotKey(Qt::Key_A));
    EXPECT_TRUE(CheckSafeBoxHotKey(Qt::Key_F5));
    ASSERT_TRUE(sim.waitForDrawerKicks(1));
    // The length is given because the command contains a zero byte, at which a plain string
    // literal would end.
    EXPECT_EQ(sim.received(), QByteArray("\x1B\x70\x00\x40\x50", 5));

    // With no hot key set no key opens it.
    SetSafeBox("", 0);
    ASSERT_TRUE(SelectSafeBox());
    for (int key = Qt::Key_F1; key <= Qt::Key_F12; ++key)
        EXPECT_FALSE(CheckSafeBoxHotKey(key));
    // Still the five bytes of the first kick, so none of the twelve keys sent another.
    EXPECT_EQ(sim.received().size(), 5);
}
