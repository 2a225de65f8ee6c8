/*
 * Runs a drag with a text beside the cursor that tells whether the control may be dropped. Start
 * takes both images from GetDragImages, hands them to QDrag and blocks until the drop, while
 * FPrevAccepted follows the target's answer.
 */
#include "uVoDragControlObject.h"

#include <QDrag>
#include <QFontMetrics>
#include <QMimeData>
#include <QPainter>
#include <QWidget>

namespace {

const QString kRefused = QStringLiteral("이동할 수 없습니다.");
const QString kAccepted = QStringLiteral("이동이 가능합니다.");

} // namespace

TMyDragControlObject::TMyDragControlObject(QWidget *control)
    : m_control(control)
{
}

TMyDragControlObject::~TMyDragControlObject() = default;

const QList<QPixmap> &TMyDragControlObject::GetDragImages()
{
    // The images are kept once built, so a later change of the control's font does not show in
    // them.
    if (!FDragImages.isEmpty())
        return FDragImages;
    ++m_builds;
    const QFont font = m_control ? m_control->font() : QFont();
    const QFontMetrics metrics(font);
    // Both images take the size of the longer refusal text.
    const QSize size(metrics.horizontalAdvance(kRefused) + 20, metrics.height());
    for (const QString &text : {kRefused, kAccepted}) {
        QPixmap image(size);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(20, 0, size.width() - 20, size.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
        FDragImages << image;
    }
    return FDragImages;
}

QPixmap TMyDragControlObject::GetDragCursor(bool Accepted)
{
    const QList<QPixmap> &images = GetDragImages();
    if (Accepted != FPrevAccepted)
        FPrevAccepted = Accepted;
    return images.at(FPrevAccepted ? 1 : 0);
}

Qt::DropAction TMyDragControlObject::Start(QMimeData *data)
{
    if (!m_control) {
        // QDrag takes ownership of the data below; without a control there is no drag, so it is
        // freed here.
        delete data;
        return Qt::IgnoreAction;
    }
    auto *drag = new QDrag(m_control);
    drag->setMimeData(data);
    // The platform switches between the two cursor images as targets accept or refuse the move.
    drag->setDragCursor(GetDragImages().at(1), Qt::MoveAction);
    drag->setDragCursor(GetDragImages().at(0), Qt::IgnoreAction);
    FPrevAccepted = false;
    // The lambda uses this object, which must therefore live until exec returns.
    QObject::connect(drag, &QDrag::actionChanged, drag, [this](Qt::DropAction action) { GetDragCursor(action != Qt::IgnoreAction); });
    return drag->exec(Qt::MoveAction);
}
