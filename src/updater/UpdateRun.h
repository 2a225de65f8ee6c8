#pragma once

#include "DCP_crc64ecma.h"
#include "UpdateSettings.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

class UpdateClient;

// What the run shows while it works; the progress window implements it.
class UpdateView
{
public:
    virtual ~UpdateView() = default;
    virtual void ShowFileCount(const QString &text) = 0;                 // txtFileCount
    virtual void ShowFileName(const QString &text) = 0;                  // txtFileName
    virtual void ShowTotalProgress(int position, int maximum) = 0;       // pbTotalFile1
    virtual void ShowCurrentProgress(qint64 position, qint64 maximum) = 0; // pbCurrentFile1
    // A warning the clerk must acknowledge before the run goes on.
    virtual void ShowWarningBox(const QString &text) = 0;
    // The run asks for the window to close once it is done.
    virtual void RequestClose() = 0;
};

// One update run of the program folder: the file list of the update service, the files that are
// missing or older than listed, their verified downloads, the move named on the command line, and
// the start of the main program. Everything runs on the calling thread, which keeps its events
// running while it waits on the network.
class UpdateRun
{
public:
    UpdateRun(const UpdateSettings &settings, const QString &programFolder, UpdateView &view);
    ~UpdateRun();

    // The whole run as the start timer does it: list, downloads, move (only when something
    // needed an update), launch. Returns the program's exit code: 0, or 1 when the main program
    // could not be started.
    int Run(const QString &moveTarget, const QString &moveSource);

    void RequestFileList(const QString &address);
    // The service's answer to the file-list request: fills the lists and marks what needs an
    // update, or shows the failure the answer gives. Raises TolviaError on an answer it cannot
    // read (no JSON object, a member missing, a number that is none or out of range).
    void ReadFileList(const QByteArray &body);
    void CheckNeedUpdate(int index);
    void DownloadFiles();
    // Fetches entry index into a temporary file beside its target, checks its size and CRC-64,
    // sets its time and puts it in place by one rename. False leaves the installed file as it was.
    bool DownloadFile(int index, QString &error);
    // Starts the program folder's main program with the start token; on failure shows why.
    bool LaunchMainProgram();

    // The file list's path under the service address.
    static const QString kFileListPath;

    // The state of the run, one list element per entry of the answer's file array.
    QString sDefaultDNAddress;
    QString sFileCount;
    QStringList sFileNameList;
    QStringList sEncodeFileNameList;
    QStringList sFileVerList; // listed last-write time, whole seconds since 1970 UTC
    QStringList sFileSizeList;
    QStringList sFileCRC64List;
    QStringList sFileIsUpdateList;
    bool UpdateOK = false;
    int ErrorCount = 0;
    int nUpdateNeedCount = 0;

private:
    int fileCount() const { return sFileCount.toInt(); }
    QString localPath(int index) const { return m_programFolder + sFileNameList.at(index); }
    bool isOwnFile(int index) const;

    UpdateSettings m_settings;
    QString m_programFolder; // ends with '/'
    UpdateView &m_view;
    QUrl m_service;
    std::unique_ptr<UpdateClient> m_client;
    TDCP_crc64ecma m_crc;
};

// Moves source onto target, replacing it, across file systems when needed. False when it failed.
bool MoveFileReplacing(const QString &source, const QString &target);
