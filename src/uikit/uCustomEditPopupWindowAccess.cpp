#include "uCustomEditPopupWindowAccess.h"

#include "uGridStyles.h"
#include "uUiFonts.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QPainter>

namespace {

// Lies over the drop-down's frame, lets every press through and draws the grey line on top.
class TPopupBorder : public QWidget
{
public:
    explicit TPopupBorder(QFrame *popup)
        : QWidget(popup)
    {
        setObjectName(QStringLiteral("popupBorder"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        popup->installEventFilter(this);
        follow(popup);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest)
            follow(static_cast<QFrame *>(watched));
        return false;
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        TcxCustomEditPopupWindowAccess::OnCustomDrawBorder(painter, rect());
    }

private:
    void follow(QFrame *popup)
    {
        // The line covers the style's own one-pixel frame. The frame and the margins stay as the
        // combo box measured them when it sized the list: changed afterwards, they took two
        // pixels from the list, which then scrolled and hid its last item under a scroll arrow.
        setGeometry(popup->rect());
        raise();
    }
};

} // namespace

void TcxCustomEditPopupWindowAccess::OnComboboxPropertiesPopup(QObject *Sender)
{
    if (auto *combo = qobject_cast<QComboBox *>(Sender))
        ComboBoxPopup(combo);
}

void TcxCustomEditPopupWindowAccess::ComboBoxPopup(QComboBox *Sender)
{
    QAbstractItemView *list = Sender->view();
    auto *popup = qobject_cast<QFrame *>(list->parentWidget());
    if (!popup || popup->findChild<QWidget *>(QStringLiteral("popupBorder"), Qt::FindDirectChildrenOnly))
        return;
    list->setFrameShape(QFrame::NoFrame);
    new TPopupBorder(popup);
}

void TcxCustomEditPopupWindowAccess::OnCustomDrawBorder(QPainter &painter, const QRect &rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(ToQColor(kGridHeaderLineColor));
    pen.setWidth(1);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}
