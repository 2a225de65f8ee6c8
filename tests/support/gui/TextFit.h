#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Whether every text a screen shows is drawn whole: each visible label, button, panel caption,
// tab, header section and drop-down item measured with its own font against the rectangle it
// is drawn in, and each visible widget inside its parent.
namespace TextFit {

struct TReport
{
    int screens = 0;
    int texts = 0;
    QStringList faults; // "<screen>: <widget path>: <what>"
};

// Walks the widget and every visible widget under it; `screen` names it in the faults.
// A drop-down's items are measured in its list as it opens (the list is opened and closed).
void Walk(QWidget *root, const QString &screen, TReport &report);

// The names (or class names) from under `root` down to the widget, as the faults give it.
QString WidgetPath(const QWidget *widget, const QWidget *root);

} // namespace TextFit
