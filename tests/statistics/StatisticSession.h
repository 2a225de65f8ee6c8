#pragma once

// What the screen tests of the statistics screens share: the logged-in main window, a statistics
// screen as it is shown and a cell of its grid as the grid's model gives its text.
#include "gui/MainWindowSession.h"

#include "statistics/uStatisticGrid.h"
#include "statistics/uStatisticModel.h"

#include <QMdiSubWindow>

class StatisticSession : public MainWindowSession
{
protected:
    template <typename Form>
    static Form *screen(const QString &formName)
    {
        QMdiSubWindow *sub = ShownScreen(formName);
        return sub ? qobject_cast<Form *>(sub->widget()) : nullptr;
    }

    static QString cell(TStatisticGrid *grid, int row, const QString &column)
    {
        TStatisticModel *model = grid->Model();
        return model->data(model->index(row, model->ColumnOf(column)), Qt::DisplayRole).toString();
    }
};
