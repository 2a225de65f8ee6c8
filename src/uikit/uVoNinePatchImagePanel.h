#pragma once

#include <QImage>
#include <QWidget>

class QPainter;

// A panel whose background is a picture stretched as a nine-patch: the parts left of column
// PatchX and above row PatchY keep their size in the corners, the part from there on keeps its
// size at the right and bottom, and only that one column and row fill the extra size.
class TNinePatchImagePanel : public QWidget
{
    Q_OBJECT
public:
    explicit TNinePatchImagePanel(QWidget *parent = nullptr);

    QImage Picture() const { return FPicture; }
    void SetPicture(const QImage &value);
    int PatchX() const { return FXPos; }
    void SetPatchX(int value);
    int PatchY() const { return FYPos; }
    void SetPatchY(int value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage FPicture;
    int FXPos = 0;
    int FYPos = 0;
};

// The nine-patch of the picture over a target of the given size, drawn from (0, 0).
void DrawNinePatch(QPainter &painter, const QImage &picture, int patchX, int patchY, const QSize &size);
