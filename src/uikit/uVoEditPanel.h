/*
 * Declares an editor frame that keeps normal and focus border settings beside a separate record of
 * the border in force, which CurrentBorderColor and CurrentBorderWidth report. The inline
 * appearance setters store the value and schedule a repaint, except those for the focus border and
 * the caption, which only store it. User actions leave the panel through std::function members
 * that receive the panel as sender.
 */
#pragma once

#include "uVoShape.h"

#include <QVariant>
#include <QWidget>

#include <functional>

class TVoButton;
class TVoEditPanel;

using TEditButtonClickEvent = std::function<void(TVoEditPanel *sender, QObject *childObj)>;

// The frame around an inner editor: its border colour and width change while the focus is
// inside; clicks on its decorations put the caret into the editor, and a click on an embedded
// button is reported as an edit-button event.
class TVoEditPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TVoEditPanel(QWidget *parent = nullptr);
    ~TVoEditPanel() override;

    int Gap() const { return m_gap; }
    void SetGap(int value) { m_gap = value; update(); }
    int Angle() const { return m_angle; }
    // The stored range is 1 to 89: 0 becomes 1 and 120 becomes 89, so Angle() can differ from the
    // value passed in.
    void SetAngle(int value) { m_angle = std::clamp(value, 1, 89); update(); }
    int LineWidth() const { return m_lineWidth; }
    void SetLineWidth(int value) { m_lineWidth = value; update(); }
    TColor LineColor() const { return m_lineColor; }
    void SetLineColor(TColor value) { m_lineColor = value; update(); }
    TBorderViews BorderView() const { return m_views; }
    void SetBorderView(TBorderViews value) { m_views = value; update(); }
    TColor NormalBorderColor() const { return m_normalBorderColor; }
    void SetNormalBorderColor(TColor value);
    TBorderType BorderType() const { return m_type; }
    void SetBorderType(TBorderType value) { m_type = value; update(); }
    int Radius() const { return m_radius; }
    void SetRadius(int value) { m_radius = value; update(); }
    int MinWidth() const { return m_minWidth; }
    // Asks for a repaint only; the widget's size is not touched by this call.
    void SetMinWidth(int value) { m_minWidth = value; update(); }
    int MinHeight() const { return m_minHeight; }
    void SetMinHeight(int value) { m_minHeight = value; update(); }
    int NormalBorderWidth() const { return m_normalBorderWidth; }
    void SetNormalBorderWidth(int value);
    TColor FocusBorderColor() const { return m_focusBorderColor; }
    // Stores the colour for later use: ABorderColor keeps its value and this call schedules no
    // repaint.
    void SetFocusBorderColor(TColor value) { m_focusBorderColor = value; }
    int FocusBorderWidth() const { return m_focusBorderWidth; }
    void SetFocusBorderWidth(int value) { m_focusBorderWidth = value; }
    TColor Color() const { return m_color; }
    void SetColor(TColor value) { m_color = value; update(); }
    QString Caption() const { return m_text; }
    void SetCaption(const QString &value) { m_text = value; }

    // The border drawn now.
    TColor CurrentBorderColor() const { return ABorderColor; }
    int CurrentBorderWidth() const { return ABorderWidth; }
    bool FocusInside() const { return AFocus; }

    // Focus frame on, then the first enabled editor takes the focus.
    void SetFocus();
    int TextHeight() const;
    int TextWidth() const;
    void ResizeWindow();

    // Calling an empty std::function throws, so each handler needs a test before it is called.
    // This one also receives the child object concerned.
    TEditButtonClickEvent OnEditButtonClick;
    std::function<void(TVoEditPanel *)> OnClick;
    QVariant Value1, Value2, Value3;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focusMoved(QWidget *now);
    void childClicked(QObject *child);
    QWidget *firstEditor() const;

    int m_gap = 2, m_angle = 15, m_lineWidth = 1;
    TColor m_lineColor;
    // A bit mask of sides: all four give 1 + 2 + 4 + 8 = 15, left and right alone give 5.
    TBorderViews m_views = kAllBorderViews;
    TColor m_normalBorderColor;
    TBorderType m_type = btRect;
    int m_radius = 10;
    int m_minWidth = 0, m_minHeight = 0;
    int m_normalBorderWidth = 1;
    TColor m_focusBorderColor;
    int m_focusBorderWidth = 1;
    TColor m_color = 0xFFFFFF;
    QString m_text;

    // The border in force, held apart from the normal and focus settings, so changing a setting
    // does not by itself change these two.
    TColor ABorderColor;
    int ABorderWidth = 1;
    bool AFocus = false;
    QMetaObject::Connection m_focusConnection;
};
