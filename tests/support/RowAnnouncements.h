#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QStringList>

#include <utility>

// What a model told its views, in order, each announcement once however often it came in a row:
// "insert 2-2", "remove 0-1", "change 0-3", and "reset" for a reset. The model is checked for
// consistency at every announcement (a broken one stops the test program).
class RowAnnouncements
{
public:
    explicit RowAnnouncements(QAbstractItemModel *model)
        : m_tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal)
    {
        const auto range = [this](const char *kind, int first, int last) {
            note(QStringLiteral("%1 %2-%3").arg(QLatin1String(kind)).arg(first).arg(last));
        };
        QObject::connect(model, &QAbstractItemModel::rowsInserted, model,
                         [range](const QModelIndex &, int first, int last) { range("insert", first, last); });
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, model,
                         [range](const QModelIndex &, int first, int last) { range("remove", first, last); });
        QObject::connect(model, &QAbstractItemModel::dataChanged, model,
                         [range](const QModelIndex &from, const QModelIndex &to) { range("change", from.row(), to.row()); });
        QObject::connect(model, &QAbstractItemModel::modelReset, model, [this] { note(QStringLiteral("reset")); });
    }
    // What was announced since the last call.
    QStringList Take() { return std::exchange(m_events, {}); }

private:
    void note(const QString &event)
    {
        if (m_events.isEmpty() || m_events.last() != event)
            m_events << event;
    }

    QAbstractItemModelTester m_tester;
    QStringList m_events;
};
