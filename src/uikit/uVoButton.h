/*
 * Declares a button that keeps three stored looks and one shown look, with setters that store a
 * value and, where it affects what is visible now, request a repaint. GroupIndex and AllowUp
 * together choose the behaviour: with neither set the look follows the mouse, otherwise it follows
 * the down state. Size, child label wiring and drawing are worked out when the button is painted,
 * so callers can set properties in any order beforehand. The handlers are plain function members
 * that may be left empty.
 */
#pragma once

#include "uVoShape.h"

#include <QVariant>
#include <QWidget>

#include <functional>

class QTimer;
class TVoButton;

using TVoButtonEvent = std::function<void(TVoButton *sender)>;

// The touch button of the system: up, hover and down looks, radio groups (GroupIndex), toggles
// (AllowUp), a long press after 500 ms, and child labels that act as part of the button.
class TVoButton : public QWidget
{
    Q_OBJECT
public:
    explicit TVoButton(QWidget *parent = nullptr, const QString &caption = {});
    ~TVoButton() override;

    int MinWidth() const { return m_minWidth; }
    // Counts only while AutoSize is on, because ResizeWindow returns before the minimum otherwise.
    // 0 means no minimum.
    void SetMinWidth(int value) { m_minWidth = value; update(); }
    int MinHeight() const { return m_minHeight; }
    void SetMinHeight(int value) { m_minHeight = value; update(); }

    TColor UpColor() const { return m_upColor; }
    void SetUpColor(TColor value);
    TColor DownColor() const { return m_downColor; }
    void SetDownColor(TColor value);
    TColor HoverColor() const { return m_hoverColor; }
    // Stored only: a button already under the cursor keeps its colour until the hover look is
    // applied again.
    void SetHoverColor(TColor value) { m_hoverColor = value; }
    TColor UpBorderColor() const { return m_upBorderColor; }
    void SetUpBorderColor(TColor value);
    TColor DownBorderColor() const { return m_downBorderColor; }
    void SetDownBorderColor(TColor value);
    TColor HoverBorderColor() const { return m_hoverBorderColor; }
    void SetHoverBorderColor(TColor value) { m_hoverBorderColor = value; }
    QString UpCaption() const { return m_upCaption; }
    void SetUpCaption(const QString &value);
    QString DownCaption() const { return m_downCaption; }
    void SetDownCaption(const QString &value);
    QString HoverCaption() const { return m_hoverCaption; }
    void SetHoverCaption(const QString &value) { m_hoverCaption = value; }
    TColor UpFontColor() const { return m_upFontColor; }
    void SetUpFontColor(TColor value);
    TColor DownFontColor() const { return m_downFontColor; }
    void SetDownFontColor(TColor value);
    TColor HoverFontColor() const { return m_hoverFontColor; }
    void SetHoverFontColor(TColor value) { m_hoverFontColor = value; }

    TBorderType BorderType() const { return m_borderType; }
    void SetBorderType(TBorderType value) { m_borderType = value; update(); }
    int Radius() const { return m_radius; }
    void SetRadius(int value) { m_radius = value; update(); }
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool value) { m_autoSize = value; update(); }
    bool AllowUp() const { return m_allowUp; }
    // With a positive group index this turns a radio button into a toggle: it can be released by a
    // tap and no longer releases its siblings.
    void SetAllowUp(bool value) { m_allowUp = value; update(); }
    int GroupIndex() const { return m_groupIndex; }
    void SetGroupIndex(int value);
    bool Down() const { return m_down; }
    void SetDown(bool value);
    bool FocusEnable() const { return m_focusEnable; }
    // Set this before the button is first shown, because the focus policy is adjusted at the
    // Polish event. Click reads the flag each time, so a later change affects only focus taken by
    // a tap.
    void SetFocusEnable(bool value) { m_focusEnable = value; }
    TBorderViews BorderView() const { return m_borderView; }
    void SetBorderView(TBorderViews value) { m_borderView = value; update(); }
    bool SingleLine() const { return m_singleLine; }
    void SetSingleLine(bool value) { m_singleLine = value; update(); }
    // 0 (black) stands for the parent's colour around the shape.
    TColor BackGroundColor() const { return m_backGroundColor; }
    void SetBackGroundColor(TColor value) { m_backGroundColor = value; update(); }
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int value) { m_borderWidth = value; update(); }
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment value) { m_alignment = value; update(); }
    QMargins Padding() const { return m_padding; }
    void SetPadding(const QMargins &value) { m_padding = value; update(); }
    TAlign Align() const { return m_align; }
    // Moves nothing by itself; ResizeWindow reads it to decide which of width and height it may
    // change.
    void SetAlign(TAlign value) { m_align = value; }

    // The text shown now and the colours of the current look.
    QString Caption() const { return m_text; }
    TColor CurrentColor() const { return m_color; }
    TColor CurrentBorderColor() const { return m_borderColor; }
    TColor CurrentFontColor() const { return m_fontColor; }
    // True for a button outside a group and without AllowUp. Only such buttons change their look
    // on hover and press.
    bool IsPlain() const { return m_groupIndex < 1 && !m_allowUp; }

    int TextHeight() const;
    int TextWidth() const;
    // Where the caption is drawn: the button less its border and padding (a single line elided
    // to its width).
    QRect TextRect() const;
    // Binds the child labels in any case, and changes the size only with AutoSize on.
    void ResizeWindow();
    // What a tap does: stops the long press, takes the focus where allowed, fires OnClick,
    // then presses (radio) or toggles (AllowUp) a group button.
    void Click();

    // Runs before the down state changes, so a handler still reads the old value from Down(). It
    // may free the button.
    TVoButtonEvent OnClick;
    // Runs after m_down is stored, also when SetDown was called with the value it already had.
    TVoButtonEvent OnChange;
    TVoButtonEvent OnLongPress;
    // Room for the owner's own data; the button's methods do not read them.
    QVariant Value1, Value2, Value3;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Chooses between the up and down values in the setters. The index is tested first, so a
    // button outside a group counts as up.
    bool downInGroup() const { return m_groupIndex > 0 && m_down; }
    void applyUpLook();
    void applyDownLook();
    void applyHoverLook();
    void bindChildLabels();
    void mouseEntered();
    void mouseLeft();

    int m_minWidth = 0, m_minHeight = 0;
    TColor m_upColor, m_downColor, m_hoverColor;
    TColor m_upBorderColor, m_downBorderColor, m_hoverBorderColor;
    QString m_upCaption, m_downCaption, m_hoverCaption;
    TColor m_upFontColor = 0, m_downFontColor = 0, m_hoverFontColor = 0;
    TBorderType m_borderType = btRgn;
    int m_radius = 10;
    bool m_autoSize = false;
    bool m_allowUp = false;
    int m_groupIndex = 0;
    // Changed only by SetDown and SetGroupIndex, which keep it false while the group index is 0 or
    // less.
    bool m_down = false;
    bool m_focusEnable = true;
    TBorderViews m_borderView = kAllBorderViews;
    bool m_singleLine = true;
    TColor m_backGroundColor = 0;
    int m_borderWidth = 0;
    TAlignment m_alignment = taCenter;
    QMargins m_padding;
    TAlign m_align = alNone;

    // The look on screen, copied from the stored values above by the apply methods. A new look
    // property needs a stored value for each state and a line in each of those methods.
    QString m_text;
    TColor m_color, m_borderColor, m_fontColor = 0;
    QTimer *ATimer;
};
