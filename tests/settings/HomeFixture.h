/*
 * Gives the settings tests a seeded shop database and a logged-in administrator, with helpers to
 * query, click and save pictures. SetUp builds the shop, then the presenter, then the open
 * connection, and seeds the tables before SelectSystemConfig runs. Rows, Scalar and Exec share
 * that one connection, so they work only between SetUp and TearDown. A derived fixture calls the
 * base SetUp first and the base TearDown last.
 */
#pragma once

#include "RecordingPresenter.h"
#include "TempShop.h"
#include "WaitFor.h"
#include "gui/NextModal.h"
#include "gui/Screenshot.h"

#include "foundation/uDBConnection.h"
#include "routines/uFunctionConfig.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uWindowMessage.h"
#include "tables/master/uCustomerTypeTable.h"
#include "tables/master/uHotKeyTable.h"
#include "tables/master/uSystemConfigTable.h"
#include "tables/master/uUserTable.h"
#include "tables/master/uUserTagInfoTable.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <ostream>

// GoogleTest finds this overload through the argument's type and uses it in failure messages,
// which then show quoted text instead of a list of characters.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// Keeps the window messages a screen posts to the main window.
class MessageRecorder : public QObject
{
public:
    QList<int> messages;
    bool received(int message) const { return messages.contains(message); }

protected:
    bool event(QEvent *event) override
    {
        // The cast below relies on this type check. Matching events are kept in arrival order and
        // reported as handled; others go on to QObject.
        if (event->type() == TWindowMessageEvent::eventType()) {
            messages.append(static_cast<TWindowMessageEvent *>(event)->Message);
            return true;
        }
        return QObject::event(event);
    }
};

// A shop with its first-run users, tags, settings, customer types and hot keys, logged in as
// the administrator, with the dialogs answered by a recording presenter.
class HomeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shop = std::make_unique<TempShop>();
        presenter = std::make_unique<RecordingPresenter>();
        gInstallConfig.InitUserPasswordDigest = QStringLiteral("817DBB620833CA83C7E023DD08E9D302");
        db = std::make_unique<TDBConnection>();
        db->DBOpen();
        TUserTable::InsertInitialData(*db);
        TUserTagInfoTable::InsertInitialData(*db);
        TSystemConfigTable::InsertInitialData(*db);
        TCustomerTypeTable::InsertInitialData(*db);
        THotKeyTable::InsertInitialData(*db);
        SelectSystemConfig();
        gLoginInfo.User_Id = QStringLiteral("admin");
        gLoginInfo.Auth_Code = 1;
    }
    void TearDown() override
    {
        // Reset in the reverse order of SetUp, so the connection is gone before the shop it was
        // opened in.
        db.reset();
        presenter.reset();
        shop.reset();
    }

    TDBHashMapList Rows(const QString &sql, const TDBHashMap &params = {}) const
    {
        return QueryRunner::Rows(*db, sql, params);
    }
    qint64 Scalar(const QString &sql, const TDBHashMap &params = {}) const
    {
        return variantText::toInt(QueryRunner::Scalar(*db, sql, params));
    }
    void Exec(const QString &sql, const TDBHashMap &params = {}) const { QueryRunner::Exec(*db, sql, params); }

    // The click lands at the centre of the widget's current rectangle, so the widget must be laid
    // out first.
    static void Click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

    // build/screenshots/settings/<name>.png of the widget.
    static QString SavePng(QWidget *widget, const QString &name)
    {
        return SaveWindowScreenshot(QStringLiteral("settings"), name, widget);
    }

    std::unique_ptr<TempShop> shop;
    std::unique_ptr<RecordingPresenter> presenter;
    std::unique_ptr<TDBConnection> db;
};

