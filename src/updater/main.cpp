// KestrovanUpdater: until the file-list update is in place it starts the main program at once.
#include "foundation/uParams.h"

#include <QApplication>
#include <QDir>
#include <QProcess>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tolviaM"));
    QProcess::startDetached(program, {LaunchToken()});
    return 0;
}
