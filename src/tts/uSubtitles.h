#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Subtitle files read as speech: SubRip, SubStation Alpha (also Advanced) and SAMI.

struct TSubtitle
{
    qint64 StartMs = 0;
    qint64 EndMs = 0;
    QString Text;
};

bool IsSubtitleFile(const QString &fileName);
int SubtitleFormatOf(const QString &fileName);
// Time values of SubRip (separator ',') and SubStation ('.').
qint64 SubtitleTime(const QString &value, QChar separator);

QList<TSubtitle> ReadSrt(const QStringList &lines);
QList<TSubtitle> ReadSsa(const QStringList &lines);
QList<TSubtitle> ReadSmi(const QStringList &lines);
