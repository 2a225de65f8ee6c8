#pragma once

#include "uShadow.h"

#include <QDialog>

class QTimer;
class TVoShapePanel;
class TVoStaticText;

// The busy box: an animated picture and a message the running operation may update. It blocks
// every other window while it shows (the work runs while events do, and what opened the box must
// stay until the work returns), and neither Esc, a click nor the window manager closes it: only
// Finish, when the work is done.
class TfIngBox : public QDialog
{
    Q_OBJECT
public:
    TfIngBox();
    ~TfIngBox() override;

    // A blank message keeps the shown one; the picture moves on either way.
    void setMessage(const QString &msg);
    // Raises the box to the top of the window order.
    void RefreshICon();
    // Closes the box (and its dimmed background): the work is done.
    void Finish();
    int AnimationFrame() const { return m_frame; }

    TVoShapePanel *pClient;
    TVoStaticText *imgIcon;
    TVoShapePanel *pMessage;
    QTimer *Timer1;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormRealign();
    bool AFirst = true;
    bool m_painted = false; // its first text is painted at once, the later ones with the next events
    bool AFinishing = false;
    int m_frame = 0;
    TBackgroundForm ABackgroundForm;
};

extern TfIngBox *fIngBox;
