#pragma once

#include "uAttributeLists.h"

#include <QColor>
#include <QSet>
#include <QWidget>

#include <functional>

class QLineEdit;
class QScrollArea;
class TVoButton;

// A colour tile: the colour button, which opens the colour box, and the name with its keyboard
// and remove buttons. The tile only shows; the screen that holds it keeps the list.
class TfColorFrame : public QWidget
{
    Q_OBJECT
public:
    TfColorFrame(QWidget *parent, qint64 key, const QColor &color, const QString &name, bool isNew);
    qint64 Key() const { return m_key; }
    bool IsNew() const { return m_new; }
    void SetNew(bool value) { m_new = value; }
    QColor Color() const { return m_color; }
    void SetColor(const QColor &color);
    // The tile as the colour table stores it (BBGGRR).
    AttributeLists::TColorTile Tile() const;

    TVoButton *btnColor;
    QLineEdit *edInputText;
    TVoButton *btnKeyboard, *btnDel;
    std::function<void(TfColorFrame *)> OnRemove;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    qint64 m_key;
    QColor m_color;
    bool m_new;
};

// The colours the reception offers, one tile each, with "색상 추가", "저장" and "닫기": the content
// of the colour screen and of the colour tab of the colour, pattern and brand screen. Nothing is
// written before "저장", which deletes the removed colours and writes every tile in one
// transaction; the host closes on "닫기" and decides what follows a save.
class TfrmColorSettingFrame : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmColorSettingFrame(QWidget *parent);

    QScrollArea *ScrollBox1;
    QWidget *pTiles;
    TVoButton *btnColorAdd, *btnOK, *btnClose;
    // After a committed save and its message.
    std::function<void()> OnSaved;
    std::function<void()> OnClose;

    QList<TfColorFrame *> Tiles() const;
    QSet<qint64> Removed() const { return ADelList; }
    TfColorFrame *AddColor(const QColor &color, const QString &name, bool isNew, qint64 key);
    void ChangeColor(TfColorFrame *tile);
    // Removes every tile.
    void ClearScrollbox();
    // Loads every colour into tiles; a failure is shown and logged.
    void SelectColor();
    // Writes the changes; true when committed (the failure shown and logged).
    bool SaveColor();
    void FormRealign();

protected:
    void resizeEvent(QResizeEvent *event) override;
    // The wheel over the tiles scrolls them by one page.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void btnColorAddClick();
    void RemoveColor(TfColorFrame *tile);
    void btnOKClick();
    void ScrollBoxRealign();

    bool ARun = false;
    QSet<qint64> ADelList;
    // The largest key of the stored colours a failed load could not show; new tiles go above it.
    qint64 AUnshownKey = 0;
};
