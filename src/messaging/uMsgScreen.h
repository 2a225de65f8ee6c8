#pragma once

#include <QWidget>

class TVoButton;
class TVoShapePanel;

// What the messaging screens share as MDI children: the running flag of their requests, the
// first show, the layout on every resize and after a move of the main window (WM_EXITSIZEMOVE),
// the busy box closed with a screen closed while a request is out, and UM_CHILD_CLOSED to the
// main window when the screen goes.
class TMsgScreen : public QWidget
{
    Q_OBJECT
public:
    ~TMsgScreen() override;
    bool Running() const { return ARun; }

    TVoShapePanel *pTitle;
    TVoButton *btnSysClose; // closes the screen

protected:
    TMsgScreen(QWidget *parent, const QString &formName, const QString &caption);
    // Lays the title band across the top; returns its height.
    int PlaceTitle();
    // Runs at the first show; it clears AFirst.
    virtual void FormShow() = 0;
    // Lays the screen out: the title band, then FormRealign, the screen's own, with the drawing
    // held back meanwhile.
    void Realign();
    // The screen's own layout under the title band.
    virtual void FormRealign() = 0;
    // Posts the messages' objects to the message service's path, the answer coming back to the
    // screen as the event `answer`; with no object the clerk is told `nothing` instead. True when
    // the request went out.
    bool PostMsgObjects(const QString &path, int answer, const QStringList &objects, const QString &nothing);

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

    bool AFirst = true;
    bool ARun = false;
};
