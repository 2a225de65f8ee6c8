#pragma once

#include "foundation/uDBConnection.h"

#include <QString>

#include <memory>

// The shop's database file: made from the template when it is missing, and filled once with
// the first-run data of every table class.
class TInitDatabase
{
public:
    // True when the database file exists or was copied from the template. A copy made here
    // leaves Created() true, so that the caller fills the new shop once.
    bool CheckDatabase();
    // The first-run rows of every table class in one transaction; in conversion mode only the
    // version, configuration, users, code groups and codes (the conversion brings the rest).
    // False after the alert of error code 2, with nothing written.
    bool initDatabase();

    bool Created() const { return m_created; }

    static QString DatabasePath();
    // True when the database file cannot be read as a whole SQLite database (not a database,
    // or its quick check finds damage). It only reads the file.
    static bool DatabaseDamaged();
    // The template of the data-init folder or, when that folder lacks one, the template that
    // was installed beside the program.
    static QString TemplatePath();

    std::unique_ptr<TDBConnection> ADBConnection;

private:
    bool m_created = false;
};
