#pragma once

#include <QProxyStyle>

// The application-wide look of the program's controls: the flat headers of the grids for any
// header view, no dotted focus rectangles, the grid selection colour, and combo drop-downs
// framed by one grey line; and the touch counter's least sizes (ScreenLook::kFingerSize) for the
// rows of drop-downs, lists and trees, the check boxes of list rows and the scroll bars of lists
// and trees. Forms keep their own frames (they draw themselves borderless).
class TTolviaStyle : public QProxyStyle
{
    Q_OBJECT
public:
    TTolviaStyle();

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr, const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    void polish(QPalette &palette) override;
    void polish(QWidget *widget) override;
    using QProxyStyle::polish;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Puts the program's look on the application (the skin "QuarvelSkin" of the shop PC).
void ApplySkin();
