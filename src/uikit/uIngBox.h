#pragma once

#include "uShadow.h"

#include <QDialog>

class QTimer;
class TVoShapePanel;
class TVoStaticText;

// The modeless busy box: an animated picture and a message the running operation may update.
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
    int AnimationFrame() const { return m_frame; }

    TVoShapePanel *pClient;
    TVoStaticText *imgIcon;
    TVoShapePanel *pMessage;
    QTimer *Timer1;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void FormRealign();
    bool AFirst = true;
    int m_frame = 0;
    TBackgroundForm ABackgroundForm;
};

extern TfIngBox *fIngBox;
