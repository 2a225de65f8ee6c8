#pragma once

#include <QString>

// Where a workbook is saved: the folder the save dialog opens in. The shop folder's own export
// folder on the first save, then the folder the clerk last saved into, kept per shop in the
// shop folder; never the folder the program was started from.
namespace ExportFolder {

// export/ under the shop folder, with a closing separator.
QString ShopExportFolder();
// The file under the shop folder that keeps the folder last saved into.
QString RememberedFileName();
// The folder last saved into when it is still there and takes a file; else the shop's export
// folder, made now when missing (empty when it cannot be made or takes no file). The setting is
// read only from a regular file, never waiting on it, and names the folder as it was saved.
QString Proposed();
// Keeps the folder of a workbook just chosen for the shop's next save.
void Remember(const QString &savedFileName);

} // namespace ExportFolder
