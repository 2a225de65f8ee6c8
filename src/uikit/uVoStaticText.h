#pragma once

#include "uVoShape.h"

#include <QVariant>
#include <QWidget>

// The label of the system: one line of text painted off-screen on its own colour. Screens keep
// the raw value behind a formatted text in Value1.
class TVoStaticText : public QWidget
{
    Q_OBJECT
public:
    explicit TVoStaticText(QWidget *parent = nullptr, const QString &text = {});

    QString Caption() const { return m_text; }
    void SetCaption(const QString &value);
    TTextLayout Layout() const { return m_layout; }
    void SetLayout(TTextLayout value) { m_layout = value; }
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment value) { m_alignment = value; update(); }
    TColor Color() const { return m_color; }
    void SetColor(TColor value) { m_color = value; update(); }
    TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor value) { m_fontColor = value; update(); }
    QMargins Padding() const { return m_padding; }
    void SetPadding(const QMargins &value) { m_padding = value; update(); }
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool value);

    // Measured on the pieces of the text split at '|'.
    int TextHeight(const QFontMetrics &metrics) const;
    int TextWidth(const QFontMetrics &metrics) const;

    QSize sizeHint() const override;

    QVariant Value1, Value2, Value3;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fitToText();

    QString m_text;
    TTextLayout m_layout = tlCenter;
    TAlignment m_alignment = taLeftJustify;
    TColor m_color;
    TColor m_fontColor = 0;
    QMargins m_padding;
    bool m_autoSize = true;
};
