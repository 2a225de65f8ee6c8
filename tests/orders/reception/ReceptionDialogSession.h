#pragma once

#include "gui/MainWindowSession.h"

#include "foundation/uDBConnection.h"
#include "foundation/uDBHashMap.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uQueryRunner.h"
#include "uikit/uAlertBox.h"
#include "uikit/uVoShapePanel.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// The reception's dialogs as the reception screen opens them: modally over the real main window
// after a typed login, answered from inside their loop, with the shop's database at hand.
class ReceptionDialogSession : public MainWindowSession
{
protected:
    void SetUp() override
    {
        MainWindowSession::SetUp();
        db = std::make_unique<TDBConnection>();
        db->DBOpen();
    }
    void TearDown() override
    {
        db.reset();
        MainWindowSession::TearDown();
    }

    TDBHashMapList Rows(const QString &sql, const TDBHashMap &params = {}) const
    {
        return QueryRunner::Rows(*db, sql, params);
    }
    void Exec(const QString &sql, const TDBHashMap &params = {}) const { QueryRunner::Exec(*db, sql, params); }
    qint64 Insert(const QString &sql, const TDBHashMap &params = {}) const
    {
        Exec(sql, params);
        return QueryRunner::Scalar(*db, QStringLiteral("Select last_insert_rowid()"), {}).toLongLong();
    }

    // build/screenshots/reception/<name>.png of the whole main window with the dialog over it.
    static void Shot(const QString &name) { EXPECT_FALSE(Screenshot(QStringLiteral("reception"), name).isEmpty()); }

    // A click on a cell of a grid, as the clerk taps it.
    static void ClickCell(QTableWidget *grid, int row, int column = 0)
    {
        const QModelIndex index = grid->model()->index(row, column);
        grid->scrollTo(index);
        Click(grid->viewport(), grid->visualRect(index).center());
    }
    static QStringList Column(QTableWidget *grid, int column = 0)
    {
        QStringList texts;
        for (int row = 0; row < grid->rowCount(); ++row)
            texts << (grid->item(row, column) ? grid->item(row, column)->text() : QString());
        return texts;
    }

    // Runs `inside` from the loop of the next dialog of that class once it shows modally (one that
    // the dialog being answered opens over itself), then closes it when it is still open.
    template <typename Dialog>
    static void WhenShows(std::function<void(Dialog *)> inside)
    {
        auto *poll = new QTimer;
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, [poll, inside] {
            auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible() || !dialog->windowHandle() || !dialog->windowHandle()->isExposed())
                return;
            poll->stop();
            poll->deleteLater();
            const QPointer<QWidget> shown = dialog;
            inside(dialog);
            if (shown && shown->isVisible())
                shown->close();
        });
        poll->start();
    }

    // Closes the next alert box when it shows and keeps its text (line breaks as "\\n") and
    // whether it was in the error style.
    static void AnswerNextAlert(QString &text, bool *error = nullptr)
    {
        WhenShows<TfAlertBox>([&text, error](TfAlertBox *alert) {
            text = alert->pClient->Caption().replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
            if (error)
                *error = alert->AlertStyle() == alError;
            alert->CloseWith(mrOk);
        });
    }

    std::unique_ptr<TDBConnection> db;
};
