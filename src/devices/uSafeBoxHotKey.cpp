/*
 * Turns a function key into its name and opens the drawer when the configured name is the same.
 */
#include "uSafeBoxHotKey.h"

#include "uPrinterControl.h"

#include "foundation/uParams.h"

#include <Qt>

bool CheckSafeBoxHotKey(int key)
{
    if (key < Qt::Key_F1 || key > Qt::Key_F12)
        return false;
    // Qt::Key_F5 gives "F5"; an empty setting matches no key.
    const QString name = QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
    if (name != gSafeBoxConfig.HotKey)
        return false;
    TPrinterControl printer;
    return printer.SafeBoxOpen(true);
}
