#pragma once

#include <QList>
#include <QPixmap>
#include <QPointer>

class QDrag;
class QMimeData;
class QWidget;

// The drag of a button, panel, label or picture button on the hot-key and goods editors: next to
// the cursor a text says whether the control may be dropped where the cursor is.
class TMyDragControlObject
{
public:
    explicit TMyDragControlObject(QWidget *control);
    ~TMyDragControlObject();

    // Image 0 "이동할 수 없습니다.", image 1 "이동이 가능합니다.", in the control's font, built on
    // the first call.
    const QList<QPixmap> &GetDragImages();
    // The image for the acceptance at the cursor; switches only when the acceptance changed.
    QPixmap GetDragCursor(bool Accepted);
    bool PrevAccepted() const { return FPrevAccepted; }
    int ImagesBuilt() const { return m_builds; }

    // Runs the drag of the control with the given data: the refusing image by default, the
    // accepting one wherever a target accepts the move.
    Qt::DropAction Start(QMimeData *data);

private:
    QPointer<QWidget> m_control;
    QList<QPixmap> FDragImages;
    bool FPrevAccepted = false;
    int m_builds = 0;
};
