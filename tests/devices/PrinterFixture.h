#pragma once

#include "RecordingPresenter.h"
#include "TempShop.h"
// Every test of this folder prints Qt values the same way (one definition of the printers).
#include "QtPrinters.h"

#include "foundation/uDBHashMap.h"

#include <gtest/gtest.h>

#include <QString>

// Settings rows and side tables for the printer tests, written as the settings screen and the
// other subsystems would leave them.
namespace PrinterFixture {
// Replaces the printer row; the map holds the columns to set (Device_Kind is always given).
void SetPrinter(const TDBHashMap &row);
void SetTcpPrinter(int port, int columnSize = 48, int deviceKind = 1);
// Names COM1 and maps it to the device path.
void SetSerialPrinter(const QString &devicePath, const QString &baudRate, int columnSize = 48);
// Sets the given layout columns on the layout row.
void SetLayout(const TDBHashMap &columns);
void SetSafeBox(const QString &hotKey, int autoOpen);

// Customer and approval-log rows, on tables that the customer and order subsystems own.
void AddCustomer(qint64 id, const QString &name, const QString &phoneNo, const QString &address,
                 const QString &comment, qint64 inAmt = 0, qint64 outAmt = 0, qint64 stayCount = 0);
qint64 AddVanLog(const TDBHashMap &row);

// The shop's log from now on, and its text so far.
void StartLog();
QString LogText();
}

// A shop of its own with the shop's log open and a recording alert box.
class PrinterTest : public ::testing::Test
{
protected:
    void SetUp() override { PrinterFixture::StartLog(); }
    void TearDown() override;

    TempShop shop;
    RecordingPresenter presenter;
};
