/*
 * Keeps a field's input mode in a dynamic property of the widget itself, so any widget class can
 * carry one.
 */
#include "uImeMode.h"

#include <QVariant>
#include <QWidget>

namespace {
const char *const kImeModeProperty = "tolviaImeMode";
}

void SetImeMode(QWidget *field, TImeMode mode)
{
    field->setProperty(kImeModeProperty, int(mode));
}

TImeMode ImeMode(const QWidget *field)
{
    const QVariant mode = field->property(kImeModeProperty);
    return mode.isValid() ? TImeMode(mode.toInt()) : imDontCare;
}

int CapsLockState()
{
    return 0;
}
