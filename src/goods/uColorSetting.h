#pragma once

#include "uAttributeLists.h"

#include <QColor>
#include <QSet>
#include <QWidget>

class QLineEdit;
class QScrollArea;
class TVoButton;
class TVoShapePanel;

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

// "fColorSetting", "색상설정": the colours the reception offers, one tile each. Nothing is
// written before "저장", which deletes the removed colours and writes every tile in one
// transaction; closing without saving drops the changes without asking.
class TfColorSetting : public QWidget
{
    Q_OBJECT
public:
    TfColorSetting();
    ~TfColorSetting() override;

    TVoShapePanel *pTitle;
    TVoButton *btnSysClose;
    QScrollArea *ScrollBox1;
    QWidget *pTiles;
    TVoButton *btnColorAdd, *btnOK, *btnClose;

    QList<TfColorFrame *> Tiles() const;
    QSet<qint64> Removed() const { return ADelList; }
    TfColorFrame *AddColor(const QColor &color, const QString &name, bool isNew, qint64 key);
    void ChangeColor(TfColorFrame *tile);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void SelectColor();
    void btnColorAddClick();
    void RemoveColor(TfColorFrame *tile);
    void btnOKClick();
    void ScrollBoxRealign();
    void FormRealign();

    bool ARun = false;
    bool AFirst = true;
    QSet<qint64> ADelList;
};

extern TfColorSetting *fColorSetting;
