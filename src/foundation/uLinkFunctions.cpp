/*
 * Loads the links module's function table on the first call and keeps the outcome in statics, so a
 * failed load is not tried again and later calls throw too.
 */
#include "uLinkModule.h"

#include "uModuleEntry.h"
#include "uTolviaError.h"

const TLinkFunctions &LinkFunctions()
{
    static const auto entry = LoadTypedModuleEntry<TLinksEntry>(
        "libtolvia_links.so", TOLVIA_LINKS_MODULE_BUILT, TOLVIA_LINKS_ENTRY, QStringLiteral("LinkFunctions"));
    static const TLinkFunctions *functions = entry ? entry() : nullptr;
    if (!functions)
        throw TolviaError(QStringLiteral("The links module is not installed."));
    return *functions;
}
