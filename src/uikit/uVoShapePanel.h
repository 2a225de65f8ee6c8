/*
 * Declares a panel whose state falls into two groups: the look, which is handed whole to
 * PaintShape, and the caption with its font colour, alignment and padding, which the panel draws
 * itself. Getters read these fields directly, while the setters defined outside the class also
 * request a repaint. Fitting combines both groups, since the border widths count towards the size;
 * a caller that needs the fitted size before the next paint turns Fit on and calls ResizeWindow.
 */
#pragma once

#include "uVoShape.h"

#include <QVariant>
#include <QWidget>

// The system's custom-drawn panel: flat, rectangular or rounded, with an optional header band,
// per-side borders and a caption; painted off-screen, antialiased.
class TVoShapePanel : public QWidget
{
    Q_OBJECT
public:
    explicit TVoShapePanel(QWidget *parent = nullptr);

    int Gap() const { return m_gap; }
    void SetGap(int value);
    int Angle() const { return m_angle; }
    void SetAngle(int value);
    int LineWidth() const { return m_lineWidth; }
    void SetLineWidth(int value);
    TColor LineColor() const { return m_lineColor; }
    void SetLineColor(TColor value);
    TBorderViews BorderView() const { return m_look.Views; }
    void SetBorderView(TBorderViews value);
    TColor BorderColor() const { return m_look.Border; }
    void SetBorderColor(TColor value);
    TBorderType BorderType() const { return m_look.Type; }
    void SetBorderType(TBorderType value);
    int Radius() const { return m_look.Radius; }
    void SetRadius(int value);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool value);
    bool Fit() const { return m_fit; }
    void SetFit(bool value);
    int MinWidth() const { return m_minWidth; }
    void SetMinWidth(int value);
    int MinHeight() const { return m_minHeight; }
    void SetMinHeight(int value);
    int BorderWidth() const { return m_look.BorderWidth; }
    void SetBorderWidth(int value);
    bool SingleLine() const { return m_singleLine; }
    void SetSingleLine(bool value);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &value);
    TTextLayout Layout() const { return m_layout; }
    void SetLayout(TTextLayout value);
    int HeaderHeight() const { return m_look.HeaderHeight; }
    void SetHeaderHeight(int value);
    TColor HeaderColor() const { return m_look.HeaderColor; }
    void SetHeaderColor(TColor value);
    TColor Color() const { return m_look.Fill; }
    void SetColor(TColor value);
    TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor value);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment value);
    QMargins Padding() const { return m_padding; }
    void SetPadding(const QMargins &value);
    TAlign Align() const { return m_align; }
    // Only records the value, without moving the panel or repainting it; ResizeWindow reads it to
    // decide which dimensions it may change.
    void SetAlign(TAlign value) { m_align = value; }

    // Both measure with the widget's current font and leave out padding and borders. The height is
    // the number of lines times the font height, the width that of the widest piece.
    int TextHeight() const;
    int TextWidth() const;
    // Where the caption is drawn (and clipped): the panel less its padding.
    QRect TextRect() const;
    // Sizes the panel to its caption when Fit is set; otherwise does nothing.
    void ResizeWindow();

    // Free slots for the caller; the panel's own code neither reads nor writes them.
    QVariant Value1, Value2, Value3;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int m_gap = 2;
    int m_angle = 15;
    int m_lineWidth = 1;
    TColor m_lineColor;
    // Holds the border, fill, header and radius settings together, so paintEvent can pass them on
    // without copying them one by one.
    TShapeLook m_look;
    bool m_autoSize = false;
    bool m_fit = false;
    // Both minimums apply only while fitting; a size set from elsewhere is not checked against
    // them.
    int m_minWidth = 0;
    int m_minHeight = 0;
    // Also selects how TextRect works: the padded area for one line, a vertically centred block
    // otherwise.
    bool m_singleLine = true;
    QString m_caption;
    TTextLayout m_layout = tlCenter;
    TColor m_fontColor = 0;
    TAlignment m_alignment = taCenter;
    QMargins m_padding;
    TAlign m_align = alNone;
};
