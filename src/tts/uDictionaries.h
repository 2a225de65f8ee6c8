#pragma once

#include <QString>
#include <QStringList>

// Pronunciation dictionaries given with -d: ".bxd" rule files, ".dic" word lists and ".rex"
// expression lists, loaded once per run and applied to every part of the text before it goes
// to the engine.

extern bool DictionariesLoaded;

void LoadDictionaries(const QStringList &files);
QString ApplyDictionaries(const QString &text);
// Forgets everything loaded (tests load several sets in one process).
void ClearDictionaries();
