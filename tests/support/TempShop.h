#pragma once

#include <QString>
#include <QTemporaryDir>

// A shop of its own for one test: a fresh base folder (conf/, data/, template/, log/, lib/,
// backup/, images/) with the database made from the template, the global records at their
// start-up state and the connection definition pointing at that database.
class TempShop
{
public:
    // withDatabase false: the folder only, for tests of a missing database.
    explicit TempShop(bool withDatabase = true);
    ~TempShop();

    QString base() const;          // ends with '/'
    QString path(const QString &relative) const;
    QString databasePath() const;
    static QString templatePath();
    // Writes conf/tolvia.conf with the given text.
    void writeConfig(const QString &text) const;

private:
    QTemporaryDir m_dir;
};
