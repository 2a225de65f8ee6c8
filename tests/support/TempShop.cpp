/*
 * Builds a throwaway shop folder, points the global settings at it and creates the data module on
 * top. The order matters: the folders and TOLVIA_HOME come before InitParams, and the database
 * path is read from the global records only after it. As the environment and those records belong
 * to the whole process, two shops cannot be in use side by side.
 */
#include "TempShop.h"

#include "foundation/uDataModule.h"
#include "foundation/uParams.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

TempShop::TempShop(bool withDatabase)
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot make a temporary shop folder");
    const QDir dir(m_dir.path());
    for (const char *folder : {"conf", "data", "template", "log", "lib", "backup", "images", "tmp"})
        dir.mkpath(QString::fromLatin1(folder));
    qputenv("TOLVIA_HOME", QFile::encodeName(m_dir.path()));
    InitParams();
    if (!QFile::copy(templatePath(), path(QStringLiteral("template/init.tolvia.db3"))))
        throw std::runtime_error("cannot copy the template database");
    if (withDatabase && !QFile::copy(templatePath(), databasePath()))
        throw std::runtime_error("cannot copy the template database");
    TfDataModule::CloseManager();
    TfDataModule::DataModuleCreate();
}

TempShop::~TempShop()
{
    // Closed in the body because m_dir, which removes the folder, is destroyed only after it.
    TfDataModule::CloseManager();
    qunsetenv("TOLVIA_HOME");
}

QString TempShop::base() const
{
    return m_dir.path() + u'/';
}

QString TempShop::path(const QString &relative) const
{
    return base() + relative;
}

QString TempShop::databasePath() const
{
    return gSystemConfig.DataFolder + gDatabaseConfig.DBName;
}

QString TempShop::templatePath()
{
    const QString fromEnv = qEnvironmentVariable("TOLVIA_TEMPLATE_DB");
    // A variable that is set but empty counts as unset.
    return fromEnv.isEmpty() ? QStringLiteral(TOLVIA_TEMPLATE_DB_DEFAULT) : fromEnv;
}

void TempShop::writeConfig(const QString &text) const
{
    QFile file(path(QStringLiteral("conf/tolvia.conf")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0)
        throw std::runtime_error("cannot write the configuration file");
}
