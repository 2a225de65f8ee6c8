#pragma once

#include "UpdateRun.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QProgressBar;
class QTimer;
class TVoShapePanel;
class TVoStaticText;

// The updater's one window: the product word, the file counter and the two progress bars. About
// a second after it first shows it runs the update and then starts the main program.
class TfrmMain : public QWidget, public UpdateView
{
    Q_OBJECT
public:
    // interactive false: nobody can see the screen (no display), so a warning goes to standard
    // error and the log instead of waiting for a click.
    TfrmMain(const UpdateSettings &settings, const QString &programFolder, const QStringList &arguments,
             bool interactive, QWidget *parent = nullptr);
    ~TfrmMain() override;

    static const QString kWarningCaption;

    void ShowFileCount(const QString &text) override;
    void ShowFileName(const QString &text) override;
    void ShowTotalProgress(int position, int maximum) override;
    void ShowCurrentProgress(qint64 position, qint64 maximum) override;
    void ShowWarningBox(const QString &text) override;
    void RequestClose() override;

    TVoStaticText *FileCountText() const { return txtFileCount; }
    TVoStaticText *FileNameText() const { return txtFileName; }
    QProgressBar *TotalProgress() const { return pbTotalFile1; }
    QProgressBar *CurrentProgress() const { return pbCurrentFile1; }

signals:
    // The run is over; the program ends with this exit code.
    void Finished(int exitCode);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void Timer1Timer();

    TVoShapePanel *VoShapePanel1 = nullptr;
    TVoStaticText *txtFileCount = nullptr;
    TVoStaticText *txtFileName = nullptr;
    QProgressBar *pbTotalFile1 = nullptr;
    QProgressBar *pbCurrentFile1 = nullptr;
    QTimer *Timer1 = nullptr;

    bool FirstShow = true;
    int ShowTime = 0;
    bool m_interactive;
    QStringList m_arguments;
    UpdateRun m_run;
};
