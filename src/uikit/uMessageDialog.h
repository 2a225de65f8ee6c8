#pragma once

#include "uVoDialog.h"

#include "foundation/uParams.h"

// What the alert and the yes/no question share: the message left-aligned on as many lines as it
// has, in the content area under the title band, the dialog sized to the message (at least
// 310 x 240) with its buttons in the bottom bar.
class TMessageDialog : public TVoDialog
{
    Q_OBJECT
public:
    TMessageDialog(const QString &formName, const QString &caption);

protected:
    // The title band in titleColor, the content padded 30 at the sides and contentBottom below,
    // the bar padded barSide at the sides; sizes the dialog to the message and lays the frame
    // out. Returns the bar's height; the caller styles and places its buttons in it.
    int SizeToMessage(TColor titleColor, int contentBottom, int barSide);
};
