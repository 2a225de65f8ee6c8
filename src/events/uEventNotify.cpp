/*
 * Tells the main window, when there is one, and the laundry screens that events changed.
 */
#include "uEventNotify.h"

#include "foundation/uShellMessages.h"
#include "foundation/uWindowMessage.h"
#include "goods/uGoodsChanged.h"
#include "uikit/uChildForms.h"

void NotifyEventsChanged()
{
    if (QWidget *main = MainForm())
        PostWindowMessage(main, UM_EVENT_COUNT_REFRESH);
    NotifyLaundryScreens();
}
