#pragma once

// Whether a refused button is drawn as refused: its face, above the caption and inside the
// rounded corners, is the greyed face of a disabled button (#D9DBDE) and it is disabled.
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

inline ::testing::AssertionResult DrawnDisabled(TVoButton *button)
{
    const QImage face = button->grab().toImage();
    const QColor middle = face.pixelColor(face.width() / 2, std::max(2, face.height() / 6));
    const QColor grey(0xD9, 0xDB, 0xDE);
    const bool greyed = std::abs(middle.red() - grey.red()) <= 3 && std::abs(middle.green() - grey.green()) <= 3
                        && std::abs(middle.blue() - grey.blue()) <= 3;
    if (greyed && !button->isEnabled())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << button->objectName().toStdString() << (button->isEnabled() ? " enabled" : "")
                                         << " drawn " << middle.name().toStdString() << ", its enabled face "
                                         << ToQColor(button->UpColor()).name().toStdString();
}
