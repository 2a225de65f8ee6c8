#pragma once

#include "uikit/uVoDialog.h"

#include <QColor>

class TVoShapePanel;

// The full-colour picker of the colour box: hue across, saturation down, and the luminance bar
// beside it; every change is reported, and the colour can be set from outside.
class TColorPlane : public QWidget
{
    Q_OBJECT
public:
    explicit TColorPlane(QWidget *parent = nullptr);
    void SetColor(const QColor &color);
    QColor Color() const { return QColor::fromHslF(m_hue, m_saturation, m_lightness); }
    std::function<void(const QColor &)> OnColorChange;
    // The strip at the right that takes the luminance.
    QRect LuminanceBar() const;
    QRect HueSaturationPlane() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void pick(const QPoint &point);
    float m_hue = 0, m_saturation = 0, m_lightness = 1;
    bool m_onBar = false;
};

// "색상선택": the colour box. The caller sets the colour being edited; the swatch always shows
// the colour "예" returns.
class TfColorBox : public TVoDialog
{
    Q_OBJECT
public:
    TfColorBox();
    ~TfColorBox() override;
    void SetColor(const QColor &color);
    QColor Color() const;

    TColorPlane *JvFullColorPanel1;
    TVoShapePanel *pColor;
    TVoButton *btnOk, *btnClose;

protected:
    void PlaceFrame() override;
};

extern TfColorBox *fColorBox;

// Opens the colour box on the colour; true with the picked colour after "예".
bool ChooseColor(QColor &color);
