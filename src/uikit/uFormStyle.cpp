#include "uFormStyle.h"

#include "uColorConverter.h"
#include "uCss.h"
#include "uScreenMetrics.h"
#include "uUiFonts.h"
#include "uVoButton.h"
#include "uVoShapePanel.h"

#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace {

class TDragHandle : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *title = static_cast<QWidget *>(watched);
        QWidget *window = title->window();
        if (window->isMaximized())
            return false;
        if (event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() != Qt::LeftButton)
                return false;
            if (window->windowHandle() && window->windowHandle()->startSystemMove())
                return true;
            m_dragging = true;
            m_offset = mouse->globalPosition().toPoint() - window->pos();
            return true;
        }
        if (event->type() == QEvent::MouseMove && m_dragging) {
            window->move(static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - m_offset);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && m_dragging) {
            m_dragging = false;
            return true;
        }
        return false;
    }

private:
    bool m_dragging = false;
    QPoint m_offset;
};

} // namespace

void SetFormStyle(QWidget *form)
{
    EnsureUiFonts();
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, ToQColor(gStyleConfig.FormColor));
    palette.setColor(QPalette::WindowText, ToQColor(gFontConfig.ContentFontColor));
    form->setPalette(palette);
    form->setAutoFillBackground(true);
    form->setFont(TextFont(ScaleFontSize(gFontConfig.ContentFontSize)));
    if (!qobject_cast<QMdiSubWindow *>(form->parentWidget()))
        form->setWindowFlag(Qt::FramelessWindowHint, true);
}

void StyleDialogButton(TVoButton *button, TColor face, int fontPoints, bool bold)
{
    const TColor hover = AdjustLuminance(ColorToRGBValue(face), 90);
    button->setFont(TextFont(fontPoints, bold));
    button->SetUpColor(face);
    button->SetDownColor(face);
    button->SetHoverColor(hover);
    button->SetUpBorderColor(AdjustLuminance(ColorToRGBValue(face), 95));
    button->SetDownBorderColor(AdjustLuminance(ColorToRGBValue(face), 95));
    button->SetHoverBorderColor(AdjustLuminance(ColorToRGBValue(hover), 95));
    button->SetUpFontColor(clWhite);
    button->SetDownFontColor(clWhite);
    button->SetHoverFontColor(clWhite);
    button->SetDownCaption(button->UpCaption());
    button->SetHoverCaption(button->UpCaption());
    button->SetBorderWidth(1);
    button->SetRadius(2);
}

void StyleTitleBand(TVoShapePanel *title, TVoButton *closeGlyph, TColor face, int height)
{
    title->SetSingleLine(true);
    title->SetAlignment(taLeftJustify);
    title->SetBorderType(btRect);
    title->SetBorderView(bvLeft | bvTop | bvRight);
    title->SetPadding(QMargins(ScaleWidth(10), 5, ScaleWidth(10), 6));
    title->setFont(TextFont(QStringLiteral("맑은 고딕"), GetFontSize(15, 15, 16)));
    title->SetFontColor(clWhite);
    title->SetColor(face);
    title->SetBorderColor(0x464646);
    title->setFixedHeight(height);

    closeGlyph->setFont(IconFont(GetFontSize(19, 19, 21)));
    closeGlyph->SetUpCaption(QString(QChar(kGlyphClose)));
    closeGlyph->SetHoverCaption(closeGlyph->UpCaption());
    closeGlyph->SetDownCaption(closeGlyph->UpCaption());
    closeGlyph->SetUpColor(face);
    closeGlyph->SetHoverColor(face);
    closeGlyph->SetDownColor(face);
    closeGlyph->SetUpFontColor(clWhite);
    closeGlyph->SetDownFontColor(clWhite);
    closeGlyph->SetHoverFontColor(0x0080FF);
    closeGlyph->SetUpBorderColor(0xC9C9C9);
    closeGlyph->SetDownBorderColor(0xC9C9C9);
    closeGlyph->SetHoverBorderColor(0xC9C9C9);
    closeGlyph->SetBorderType(btNone);
    closeGlyph->SetFocusEnable(false);
    closeGlyph->setFocusPolicy(Qt::NoFocus);
    const int side = height - 5 - 6;
    closeGlyph->setFixedSize(side, side);
}

void StyleKey(TVoButton *key, int fontPoints, bool bold)
{
    key->setFont(TextFont(QStringLiteral("맑은 고딕"), fontPoints, bold));
    key->SetUpColor(clWhite);
    key->SetDownColor(clWhite);
    key->SetHoverColor(0xF7F7F7);
    key->SetUpFontColor(clBlack);
    key->SetDownFontColor(clBlack);
    key->SetHoverFontColor(clBlack);
    key->SetUpBorderColor(0x464646);
    key->SetDownBorderColor(0x464646);
    key->SetHoverBorderColor(0x464646);
    key->SetHoverCaption(key->UpCaption());
    key->SetBorderWidth(1);
    key->SetRadius(2);
}

void MakeDragHandle(QWidget *title)
{
    title->installEventFilter(new TDragHandle(title));
}
