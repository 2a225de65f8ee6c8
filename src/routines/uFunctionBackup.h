#pragma once

#include <QString>

// The local copy of the shop's database made when the counter closes.

// Copies the database through SQLite's online backup into a temporary file beside the target
// and renames it over the target only when complete, so a target is always a whole copy.
// Raises TolviaError when the copy cannot be made; the target is then as it was.
void CopyDatabaseFile(const QString &source, const QString &target);

// With the local backup on: copies the database into the backup folder as DBName + "." +
// yyyymmdd, then deletes the copies at or before the day LocalBackupFileKeepDay days back and
// the ".part" files (and their journals) of copies that were stopped halfway.
// A failed copy is shown and logged, and no older copy is deleted. True when a copy was made.
bool LocalDatabaseBackup();
