#pragma once

#include "orders/reception/uCameraSource.h"

#include <QColor>
#include <QImage>

// Stands in for the webcam: one still frame. Install it with
// SetCameraFactory([] { return std::make_unique<StillCamera>(); }).
class StillCamera : public TCameraSource
{
public:
    bool Start() override
    {
        m_frame = QImage(640, 480, QImage::Format_RGB32);
        m_frame.fill(QColor(90, 140, 200));
        emit FrameChanged();
        return true;
    }
    void Stop() override {}
    QImage Frame() const override { return m_frame; }

private:
    QImage m_frame;
};
