#pragma once

#include <QImage>
#include <QVariant>
#include <QWidget>

#include <functional>

class QTimer;
class TPngButton;

using TLongPressEvent = std::function<void(TPngButton *sender)>;

// A picture that acts as a button: its own pictures for up, down and hover, an optional latching
// mode (Down), a long press after 500 ms and caller data slots.
class TPngButton : public QWidget
{
    Q_OBJECT
public:
    explicit TPngButton(QWidget *parent = nullptr);
    ~TPngButton() override;

    QImage UpPicture() const { return m_up; }
    void SetUpPicture(const QImage &value);
    QImage DownPicture() const { return m_down; }
    void SetDownPicture(const QImage &value) { m_down = value; }
    QImage HoverPicture() const { return m_hover; }
    // Ignored while the button is latched down.
    void SetHoverPicture(const QImage &value);
    bool Down() const { return m_latching; }
    void SetDown(bool value);
    bool IsDown() const { return m_isDown; }
    void SetIsDown(bool value);
    // The picture shown now.
    QImage Picture() const { return m_shown; }

    QVariant Value1, Value2, Value3;
    TLongPressEvent OnLongPress;
    std::function<void(TPngButton *)> OnClick;
    std::function<void(TPngButton *)> OnMouseEnter;
    std::function<void(TPngButton *)> OnMouseLeave;
    std::function<void(TPngButton *)> OnMouseUp;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool latched() const { return m_latching && m_isDown; }
    void show(const QImage &picture);

    QImage m_up, m_down, m_hover, m_shown;
    bool m_latching = false;
    bool m_isDown = false;
    QTimer *ATimer;
};
