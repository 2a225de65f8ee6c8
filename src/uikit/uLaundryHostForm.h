#pragma once

#include <QWidget>

// The base of the two laundry host forms ("fLaundry01", "fLaundry01_Wide"): opened again with
// reload, they keep their state and reload for the new gArgs instead of being re-created.
class TLaundryHostForm : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void ReLoad() = 0;
};
