/*
 * Lets the user pick a colour by hue, saturation and luminance. TColorPlane keeps the three
 * values, paints them and turns mouse positions into new ones. Each change goes through
 * OnColorChange to the swatch of the dialog, and the swatch is what the dialog's colour is read
 * from. ChooseColor reuses the box in fColorBox, sets the caller's colour on it first and writes a
 * new one back only after mrOk.
 */
#include "uColorBox.h"

#include "foundation/uMessageBoxes.h"
#include "uikit/uColorConverter.h"
#include "uikit/uFormStyle.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QMouseEvent>
#include <QPainter>

TfColorBox *fColorBox = nullptr;

using namespace ScreenLook;

namespace {
constexpr int kBarWidth = 24;
constexpr int kGap = 10;

TColor toTColor(const QColor &color)
{
    return RGBColor(color.red(), color.green(), color.blue());
}
} // namespace

TColorPlane::TColorPlane(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("JvFullColorPanel1"));
    setCursor(Qt::CrossCursor);
}

QRect TColorPlane::HueSaturationPlane() const
{
    // At width 300 the plane is 300 - 24 - 10 = 266 wide and the bar starts at 276. The minimum of
    // 1 keeps the plane valid in a widget narrower than bar and gap.
    return QRect(0, 0, std::max(1, width() - kBarWidth - kGap), height());
}

QRect TColorPlane::LuminanceBar() const
{
    return QRect(width() - kBarWidth, 0, kBarWidth, height());
}

void TColorPlane::SetColor(const QColor &color)
{
    const QColor hsl = color.toHsl();
    // Qt reports a hue of -1 for greys, black and white; 0 is taken instead, which puts the mark
    // at the left edge of the plane.
    m_hue = std::max(0.0f, hsl.hslHueF());
    m_saturation = hsl.hslSaturationF();
    m_lightness = hsl.lightnessF();
    update();
    if (OnColorChange)
        OnColorChange(Color());
}

void TColorPlane::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect plane = HueSaturationPlane();
    // The plane is painted at lightness 0.5 whatever the current one is, so the hues stay visible
    // even when black or white is set. The factor 0.999 matches the largest hue `pick` gives.
    QImage image(plane.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor::fromHslF(float(x) / std::max(1, image.width() - 1) * 0.999f,
                                                       1.0f - float(y) / std::max(1, image.height() - 1), 0.5f));
    painter.drawImage(plane.topLeft(), image);
    const QRect bar = LuminanceBar();
    QLinearGradient gradient(bar.topLeft(), bar.bottomLeft());
    gradient.setColorAt(0, QColor::fromHslF(m_hue, m_saturation, 1));
    gradient.setColorAt(0.5, QColor::fromHslF(m_hue, m_saturation, 0.5f));
    gradient.setColorAt(1, QColor::fromHslF(m_hue, m_saturation, 0));
    painter.fillRect(bar, gradient);
    painter.setPen(QColor(0xC9, 0xC9, 0xC9));
    painter.drawRect(bar.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    // The reverse of `pick`: saturation 1 lies at the top. On a plane 201 pixels high, saturation
    // 0.25 puts the mark at 0.75 * 200 = 150.
    const QPoint mark(plane.left() + int(m_hue * (plane.width() - 1)), plane.top() + int((1 - m_saturation) * (plane.height() - 1)));
    painter.drawEllipse(mark, 5, 5);
    const int y = bar.top() + int((1 - m_lightness) * (bar.height() - 1));
    painter.drawLine(bar.left() - 4, y, bar.right() + 4, y);
}

void TColorPlane::mousePressEvent(QMouseEvent *event)
{
    // The press decides between bar and plane, and a drag keeps that choice even when the pointer
    // crosses over. The border is the middle of the gap: with the bar at 276, x from 271 on
    // belongs to it.
    m_onBar = event->position().x() >= LuminanceBar().left() - kGap / 2;
    pick(event->position().toPoint());
}

void TColorPlane::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        pick(event->position().toPoint());
}

void TColorPlane::pick(const QPoint &point)
{
    // Positions outside are clamped, so dragging past an edge holds the extreme value. On a bar
    // 201 pixels high, y = 50 gives lightness 1 - 50 / 200 = 0.75.
    if (m_onBar) {
        const QRect bar = LuminanceBar();
        m_lightness = 1.0f - std::clamp(float(point.y() - bar.top()) / std::max(1, bar.height() - 1), 0.0f, 1.0f);
    } else {
        const QRect plane = HueSaturationPlane();
        m_hue = std::clamp(float(point.x() - plane.left()) / std::max(1, plane.width() - 1), 0.0f, 0.999f);
        m_saturation = 1.0f - std::clamp(float(point.y() - plane.top()) / std::max(1, plane.height() - 1), 0.0f, 1.0f);
        if (m_lightness <= 0.0f || m_lightness >= 1.0f)
            m_lightness = 0.5f; // white or black has no hue to show
    }
    update();
    if (OnColorChange)
        OnColorChange(Color());
}

TfColorBox::TfColorBox() : TVoDialog(QStringLiteral("fColorBox"), QStringLiteral("색상선택"))
{
    fColorBox = this;
    pTitle->SetCaption(QStringLiteral("색상선택"));
    JvFullColorPanel1 = new TColorPlane(pClient);
    pColor = new TVoShapePanel(pBottom);
    pColor->setObjectName(QStringLiteral("pColor"));
    pColor->SetBorderColor(kBorderColor);
    btnOk = ActionButton(pBottom, QStringLiteral("btnOk"), QStringLiteral("예"), kSaveColor);
    btnClose = ActionButton(pBottom, QStringLiteral("btnClose"), QStringLiteral("아니요"), kCloseColor);
    btnOk->OnClick = [this](TVoButton *) { CloseWith(mrOk); };
    btnClose->OnClick = [this](TVoButton *) { CloseWith(mrCancel); };
    // TColorPlane::SetColor fires this too, so the swatch already holds the starting colour before
    // the first click.
    JvFullColorPanel1->OnColorChange = [this](const QColor &color) { pColor->SetColor(toTColor(color)); };
    setFixedSize(ScaleWidth(500), ScaleHeight(500));
}

TfColorBox::~TfColorBox()
{
    if (fColorBox == this)
        fColorBox = nullptr;
}

void TfColorBox::SetColor(const QColor &color)
{
    JvFullColorPanel1->SetColor(color);
}

QColor TfColorBox::Color() const
{
    // Read from the swatch and not from the plane, so the result is exactly the colour shown, in
    // whole 8-bit channels.
    return ToQColor(pColor->Color());
}

void TfColorBox::PlaceFrame()
{
    StyleTitleBand(pTitle, btnSysClose, kDialogTitleColor, ScaleHeight(35));
    pBottom->setFixedHeight(ScaleHeight(40) + 10);
    LayoutFrame(pTitle->height(), pBottom->height());
    JvFullColorPanel1->setGeometry(10, 10, pClient->width() - 20, pClient->height() - 20);
    const int bw = ScaleWidth(100), h = ScaleHeight(40);
    btnClose->setGeometry(pBottom->width() - bw - 10, 5, bw, h);
    btnOk->setGeometry(pBottom->width() - 2 * bw - 15, 5, bw, h);
    // Unscaled, with a bottom band of 500, the buttons start at 285 and 390 and the swatch runs
    // from 10 to 275.
    pColor->setGeometry(10, 5, pBottom->width() - 2 * bw - 35, h);
}

bool ChooseColor(QColor &color)
{
    if (!fColorBox)
        fColorBox = new TfColorBox;
    TfColorBox *box = fColorBox;
    box->SetColor(color);
    // Going through a local leaves the caller's colour untouched after any result but mrOk.
    QColor picked;
    if (box->ExecAndRead([&picked, box] { picked = box->Color(); }) != mrOk)
        return false;
    color = picked;
    return true;
}
