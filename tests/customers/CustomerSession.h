#pragma once

// The customer screens as a clerk meets them: the real main window after a typed login, the
// screens opened from its menu and buttons, every dialog answered from inside its own loop.
#include "gui/MainWindowSession.h"
#include "gui/NextModal.h"
#include "WaitFor.h"

#include "customers/uCustomerData.h"
#include "orders/reception/uLaundry01.h"
#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "uikit/uAlertBox.h"
#include "uikit/uMsgBox.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QMdiSubWindow>
#include <QPointer>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

class CustomerSession : public MainWindowSession
{
protected:
    void SetUp() override
    {
        MainWindowSession::SetUp();
        // A dialog nobody answers would hold the test until its time-out: after a while it is
        // reported, pictured and closed, and the test fails.
        watchdog = new QTimer;
        watchdog->setInterval(15000);
        QObject::connect(watchdog, &QTimer::timeout, [] {
            if (QWidget *modal = QApplication::activeModalWidget(); modal && !IsBusyBox(modal)) {
                QFile log(LogFileName());
                const QString logTail = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()).right(1500) : QString();
                ADD_FAILURE() << "unanswered dialog " << modal->objectName().toStdString() << ": "
                              << ModalText(modal).toStdString() << " "
                              << Screenshot(QStringLiteral("failures"), modal->objectName()).toStdString() << "\n"
                              << logTail.toStdString();
                modal->close();
            }
        });
        watchdog->start();
    }
    void TearDown() override
    {
        delete watchdog;
        MainWindowSession::TearDown();
    }

    static void Exec(const QString &sql, const TDBHashMap &params = {})
    {
        TDBConnection connection;
        connection.DBOpen();
        QueryRunner::Exec(connection, sql, params);
    }
    static TDBHashMapList Rows(const QString &sql, const TDBHashMap &params = {})
    {
        TDBConnection connection;
        connection.DBOpen();
        return QueryRunner::Rows(connection, sql, params);
    }
    static qint64 Scalar(const QString &sql, const TDBHashMap &params = {})
    {
        TDBConnection connection;
        connection.DBOpen();
        return QueryRunner::Scalar(connection, sql, params).toLongLong();
    }
    static qint64 AddCustomer(const QString &name, const QString &phone, const QString &address = {})
    {
        CustomerCard::TCard card;
        card.Name = name;
        card.PhoneNo = phone;
        card.Address = address;
        card.CustomerType = 1;
        return CustomerCard::Insert(card, 0);
    }

    template <typename Form>
    static Form *Screen(const QString &formName)
    {
        QMdiSubWindow *sub = ShownScreen(formName);
        return sub ? qobject_cast<Form *>(sub->widget()) : nullptr;
    }

    // The customer's laundry screen (either design) as it is shown, or nullptr.
    static TfLaundry01 *ShownLaundry()
    {
        for (const char *name : {"fLaundry01", "fLaundry01_Wide"})
            if (auto *form = Screen<TfLaundry01>(QString::fromLatin1(name)))
                return form;
        return nullptr;
    }
    static bool WaitForLaundryOf(qint64 customerId, int timeoutMs = 20000)
    {
        return WaitFor([customerId] { return ShownLaundry() && ShownLaundry()->CustomerId() == customerId; }, timeoutMs);
    }

    // The text of an alert or a question as the clerk reads it, line breaks as "\n".
    static QString ModalText(QWidget *modal)
    {
        QString text;
        if (auto *alert = qobject_cast<TfAlertBox *>(modal))
            text = alert->pClient->Caption();
        else if (auto *question = qobject_cast<TfMsgBox *>(modal))
            text = question->pClient->Caption();
        return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }

    // Answers the coming modal dialogs one after the other: each step sees its dialog shown
    // (and may press its buttons); what each said is kept in `said`. A dialog a step leaves open
    // is closed. The dialog shown when the answers are set up (the one whose button asks the
    // next question) is never taken for the next one.
    void AnswerInTurn(QList<std::function<void(QWidget *modal)>> steps)
    {
        if (steps.isEmpty())
            return;
        auto step = steps.takeFirst();
        QPointer<QWidget> present = QApplication::activeModalWidget();
        auto *poll = new QTimer;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, [this, poll, present, step, steps] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal == present || IsBusyBox(modal) || !modal->isVisible() || !modal->windowHandle()
                || !modal->windowHandle()->isExposed())
                return;
            poll->stop();
            poll->deleteLater();
            said.append(ModalText(modal));
            shown.append(modal->objectName());
            QPointer<QWidget> answered = modal;
            step(modal);
            if (answered && answered->isVisible())
                answered->close();
            AnswerInTurn(steps);
        });
        poll->start();
    }
    // A step that only reads the dialog (it is then closed).
    static void Read(QWidget *) {}
    static void PressOk(QWidget *modal)
    {
        if (auto *question = qobject_cast<TfMsgBox *>(modal))
            Click(question->btnOk);
    }
    static QString Shot(const QString &name) { return Screenshot(QStringLiteral("customers"), name); }

    // Types the file's name into the save dialog and presses its button.
    static void SaveAs(QWidget *modal, const QString &fileName)
    {
        auto *name = modal->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr) << modal->objectName().toStdString();
        name->setText(fileName);
        QTest::keyClick(name, Qt::Key_Return);
    }

    // The centre of a cell of a grid, in its viewport.
    static QPoint CellCentre(QTableView *view, int row, int column)
    {
        return view->visualRect(view->model()->index(row, column)).center();
    }
    static void ClickCell(QTableView *view, int row, int column)
    {
        view->scrollTo(view->model()->index(row, column));
        Click(view->viewport(), CellCentre(view, row, column));
    }

    QStringList said;
    QStringList shown;
    QTimer *watchdog = nullptr;
};
