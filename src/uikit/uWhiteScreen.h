#pragma once

#include <QWidget>

class TVoButton;
class TVoShapePanel;

// A white screen with its title band whose close glyph closes it (ScreenLook::WhiteScreen), and
// what every such settings screen does the same way: it tells the main window when it goes, lays
// itself out on every resize, and on its first show puts its controls in their first state
// (FirstShow), lays itself out and then, unless a run is already under way, reads its lists
// (FirstLoad) under the run guard with the wait box up. A screen of one frame hands it to
// SetContent, which places it under the band inside a margin.
class TWhiteScreen : public QWidget
{
    Q_OBJECT
public:
    TVoShapePanel *pTitle;
    TVoButton *btnSysClose;

protected:
    // The screen's name, its window title and the caption of its title band.
    TWhiteScreen(const QString &name, const QString &windowTitle, const QString &caption);
    ~TWhiteScreen() override;

    void SetContent(QWidget *content, int margin);
    virtual void FirstShow() {}
    virtual void FirstLoad() = 0;
    // Places the title band, its close glyph and the content; a screen of its own layout places
    // the rest after calling this.
    virtual void FormRealign();
    int TitleHeight() const;

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    bool ARun = false;
    bool AFirst = true;

private:
    QWidget *m_content = nullptr;
    int m_margin = 0;
};
