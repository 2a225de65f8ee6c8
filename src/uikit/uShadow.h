#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

// The dimmed background: a borderless window laid over the main form (or the login form) while
// a dialog is open. It shows a darkened picture of the window behind it, taken when it opens,
// so it looks the same whether or not the desktop composes translucent windows.
class TfShadow : public QWidget
{
    Q_OBJECT
public:
    TfShadow();
    ~TfShadow() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap ABmp;
};

using TBackgroundForm = QPointer<TfShadow>;

void ShowBackgroundForm(TBackgroundForm &form);
void CloseBackgroundForm(TBackgroundForm &form);

// The window a dialog centres over: the main form when it shows, else the login form shown
// modally, else the active window unless it is the background form or `self`; nullptr if none.
QWidget *DialogReferenceForm(const QWidget *self = nullptr);
// Centres the window over the reference; without one it stays where the platform put it.
void CentreOverReference(QWidget *window);
