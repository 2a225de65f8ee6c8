/*
 * Posts UM_EVENTS_CHANGED to each MDI child whose widget is a laundry host form, and does nothing
 * without a main MDI area.
 */
#include "uGoodsChanged.h"

#include "foundation/uShellMessages.h"
#include "uikit/uChildForms.h"
#include "uikit/uLaundryHostForm.h"

#include <QMdiArea>
#include <QMdiSubWindow>

void NotifyLaundryScreens()
{
    QMdiArea *area = MainMdiArea();
    if (!area)
        return;
    for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::CreationOrder))
        if (auto *host = qobject_cast<TLaundryHostForm *>(sub->widget()))
            PostWindowMessage(host, UM_EVENTS_CHANGED);
}
