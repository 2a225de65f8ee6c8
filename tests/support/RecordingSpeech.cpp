/*
 * Puts a shell script in place of the speech program and reads back what it logged. Script and
 * reader meet only in spoken.txt in the library folder, so the folder must stay the same between
 * the two calls.
 */
#include "RecordingSpeech.h"

#include "foundation/uParams.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

void InstallRecordingSpeech()
{
    QDir().mkpath(gSystemConfig.LibraryFolder);
    QFile script(gSystemConfig.LibraryFolder + QStringLiteral("parlun"));
    if (!script.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the speech stand-in");
    // Called with "-t hello", the script appends "hello" to spoken.txt beside itself; other
    // arguments are skipped.
    script.write("#!/bin/sh\n"
                 "while [ $# -gt 0 ]; do\n"
                 "  if [ \"$1\" = \"-t\" ]; then printf '%s\\n' \"$2\" >> \"$(dirname \"$0\")/spoken.txt\"; fi\n"
                 "  shift\n"
                 "done\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QStringList SpokenLines()
{
    QFile file(gSystemConfig.LibraryFolder + QStringLiteral("spoken.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}
