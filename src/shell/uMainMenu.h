#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>

class TMenuTile;
class TVoButton;
class TVoShapePanel;

// The drop-down main menu over the main window below its title bar: the screen behind it,
// slightly darkened, and on the left a column with the drawer, memo and shop buttons, eleven
// tiles and a footer with remote support and help.
class TfrmMainMenu : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmMainMenu(QWidget *parent);

    void Show(int ALeft, int ATop, int AWidth, int AHeight);
    void Hide();
    TMenuTile *GetMainPanel(int ATag) const; // tiles 1 to 11, nullptr otherwise
    QList<TMenuTile *> Tiles() const { return m_tiles; }
    void MouseUp(int tag);
    void btnSafeBoxClick();
    void btnMemoClick();
    void btnAsClick();

    // The memo pad dialog; the shell opens it when the memo screens have installed it.
    static std::function<void()> &MemoPadOpener();

    TVoShapePanel *pMainMenu;
    TVoShapePanel *pHeader;
    TVoShapePanel *pFooter;
    TVoButton *btnSafeBox;
    TVoButton *btnMemo;
    TVoButton *btnShop;
    TVoButton *btnAs;
    TVoButton *btnHelp;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormRealign();
    QList<TMenuTile *> m_tiles;
    QPixmap ABmp;
};
