#include "uLinkModule.h"

#include "uModuleEntry.h"
#include "uTolviaError.h"

const TLinkFunctions &LinkFunctions()
{
#ifdef TOLVIA_LINKS_MODULE_BUILT
    const QString built = QStringLiteral(TOLVIA_LINKS_MODULE_BUILT);
#else
    const QString built;
#endif
    static const auto entry = reinterpret_cast<TLinksEntry>(
        LoadModuleEntry(QStringLiteral("libtolvia_links.so"), built, TOLVIA_LINKS_ENTRY, QStringLiteral("LinkFunctions")));
    static const TLinkFunctions *functions = entry ? entry() : nullptr;
    if (!functions)
        throw TolviaError(QStringLiteral("The links module is not installed."));
    return *functions;
}
