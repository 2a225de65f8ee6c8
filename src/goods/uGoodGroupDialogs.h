#pragma once

#include "uikit/uVoDialog.h"

#include <QList>

class QLabel;
class QLineEdit;
class QStackedWidget;
class QTabBar;
class TVoButton;

// "상품그룹 변경": a goods group's name and whether it is shoes, which lets the reception print
// the sneaker-laundry consent form with its goods. Enter in the name confirms like "적용".
class TfGoodGroupNameInput : public TVoDialog
{
    Q_OBJECT
public:
    TfGoodGroupNameInput();
    ~TfGoodGroupNameInput() override;
    void SetData(const QString &ATitle, const QString &AText, int AGroupType);

    QLineEdit *edInputText;
    TVoButton *btnKeyboard, *btnShoes, *btnClose, *btnOk;

protected:
    void FirstShow() override;
    void PlaceFrame() override;

private:
    QList<QLabel *> m_lines;
};

// A picture tile of the picture dialog: one file of the images folder, framed while chosen.
class TGroupImageTile : public QWidget
{
    Q_OBJECT
public:
    TGroupImageTile(const QString &fileName, QWidget *parent);
    QString FileName() const { return m_fileName; } // empty when the file is missing
    void SetChosen(bool chosen);
    bool Chosen() const { return m_chosen; }
    std::function<void(TGroupImageTile *)> OnClick;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_fileName;
    QPixmap m_picture;
    bool m_chosen = false;
};

// The picture of a goods group, chosen from the clothing ("c1.png" ...) and shoe ("s1.png" ...)
// pictures of the images folder; an empty tile stands for no picture.
class TfGroupImage : public TVoDialog
{
    Q_OBJECT
public:
    static constexpr int kClothingTiles = 68;
    static constexpr int kShoeTiles = 70;

    TfGroupImage();
    ~TfGroupImage() override;
    void SetData(const QString &AFileName);
    QString GetChoiceName() const { return AChoiceFileName; }

    QTabBar *cxPageControl1;
    QStackedWidget *pPages;
    QList<TGroupImageTile *> clothing, shoes;
    TVoButton *btnClose, *btnOk;

protected:
    void FirstShow() override;
    void PlaceFrame() override;

private:
    void choose(TGroupImageTile *tile);
    QString AChoiceFileName;
};

extern TfGoodGroupNameInput *fGoodGroupNameInput;
extern TfGroupImage *fGroupImage;

// The two dialogs as the goods editor uses them; true with the new values after "적용".
bool InputGroupName(const QString &title, QString &name, bool &shoes);
bool ChooseGroupImage(QString &fileName);
