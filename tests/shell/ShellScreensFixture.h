/*
 * Sets up a fresh shop for shell tests, with fake screens in place of the real ones. SetUp
 * registers a factory under each form's class name; when the code under test opens a form, the
 * factory builds a fake that notes the current `gArgs` under its name. Window messages sent to a
 * plain fake are added to the same log, which tests then read. The log is shared by the whole
 * program, so SetUp empties it each time.
 */
#pragma once

#include "RecordingPresenter.h"
#include "ShellDb.h"
#include "TempShop.h"
#include "WaitFor.h"

#include "foundation/uParams.h"
#include "foundation/uWindowMessage.h"
#include "shell/uInitDatabase.h"
#include "uikit/uChildForms.h"
#include "uikit/uLaundryHostForm.h"

#include <QDir>
#include <QHash>
#include <QList>

#include <gtest/gtest.h>

// Stand-ins for the screens other work builds: each keeps the arguments it was opened with and
// the window messages it received.
struct ScreenLog
{
    static QHash<QString, QList<int>> &messages()
    {
        static QHash<QString, QList<int>> received;
        return received;
    }
    static QHash<QString, TArgs> &openedWith()
    {
        static QHash<QString, TArgs> args;
        return args;
    }
};

class FakeScreen : public QWidget
{
public:
    // A later opening under the same name replaces the earlier entry, so the log holds the latest
    // arguments only.
    explicit FakeScreen(const QString &name) : m_name(name) { ScreenLog::openedWith().insert(name, gArgs); }

protected:
    bool event(QEvent *event) override
    {
        // Window messages are recorded and stop here; other events keep QWidget's normal handling.
        if (event->type() == TWindowMessageEvent::eventType()) {
            ScreenLog::messages()[m_name].append(static_cast<TWindowMessageEvent *>(event)->Message);
            return true;
        }
        return QWidget::event(event);
    }

private:
    QString m_name;
};

class FakeLaundry : public TLaundryHostForm
{
public:
    explicit FakeLaundry(const QString &name) : m_name(name) { ScreenLog::openedWith().insert(name, gArgs); }
    void ReLoad() override
    {
        // A reload overwrites the noted arguments, and `reloads` tells it apart from a new
        // opening.
        ++reloads;
        ScreenLog::openedWith().insert(m_name, gArgs);
    }
    int reloads = 0;

private:
    QString m_name;
};

inline void RegisterFakeScreens()
{
    for (const char *name : {"fHome", "fCustomer02", "fSystemConfig", "fLaundryIntrRelease", "fLaundryIntrRelease_Wide",
                             "fCustomer01", "fStatistic03", "fDeliveryInfo"}) {
        const QString form = QString::fromLatin1(name);
        // `form` is captured by value because the factory runs after the loop has ended. "fHome"
        // is registered as "TfHome".
        RegisterChildFormClass(u'T' + form, [form] { return static_cast<QWidget *>(new FakeScreen(form)); });
    }
    for (const char *name : {"fLaundry01", "fLaundry01_Wide"}) {
        const QString form = QString::fromLatin1(name);
        RegisterChildFormClass(u'T' + form, [form] { return static_cast<QWidget *>(new FakeLaundry(form)); });
    }
}

// A new shop with its first-run data, the dialogs recorded instead of shown.
class ShellScreens : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TInitDatabase().initDatabase());
        // Drops what was recorded while the database was being made.
        presenter.busy.clear();
        ScreenLog::messages().clear();
        ScreenLog::openedWith().clear();
        RegisterFakeScreens();
    }

    TempShop shop;
    RecordingPresenter presenter;
};
