#pragma once

#include "uShadow.h"

#include <QDialog>

#include <functional>

class TVoButton;
class TVoShapePanel;

// The shape of every dialog of the system: borderless, a title band that drags it with a close
// glyph, a content area and a bottom button bar, the dimmed background behind it while open.
// Accepting gives mrOk; the glyph, the cancel button and Esc give mrCancel. It frees itself on
// close; the owner of its instance variable clears it in the destructor.
class TVoDialog : public QDialog
{
    Q_OBJECT
public:
    TVoDialog(const QString &formName, const QString &caption, bool dimBackground = true);
    ~TVoDialog() override;

    TVoShapePanel *pTitle;
    TVoButton *btnSysClose;
    TVoShapePanel *pClient;
    TVoShapePanel *pBottom;

    // Closes with mrOk or mrCancel.
    void CloseWith(int modalResult);
    // Shows the dialog modally and returns its result; `read` runs as it closes, while its
    // controls still exist (the dialog frees itself once it is closed).
    int ExecAndRead(const std::function<void()> &read);
    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // First show or activation only.
    virtual void FirstShow() {}
    // Places the title band, the content and the bar; subclasses size the content first.
    void LayoutFrame(int titleHeight, int bottomHeight);
    // Run on every resize; dialogs with more bands than title, content and bar place them here.
    virtual void PlaceFrame() { LayoutFrame(m_titleHeight(), m_bottomHeight()); }
    int m_titleHeight() const;
    int m_bottomHeight() const;

    bool AFirst = true;
    TBackgroundForm ABackgroundForm;
};
