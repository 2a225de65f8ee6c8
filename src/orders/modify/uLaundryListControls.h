#pragma once

// The controls of a garment-order list's condition rows and totals, shared by the laundry
// screen's search and modify tabs and the shop-wide order screens: one text size, the glyph
// buttons inside edit boxes, and the captions of the period buttons and the totals.

#include <QString>

class QLineEdit;
class QWidget;
class TVoButton;
class TVoEditPanel;

namespace LaundryListControls {

// The boxes of the totals row, in the order of their captions.
inline const char *const kTotalNames[] = {"edTotalCount", "edTotalNCharge", "edTotalRCharge", "edTotalDCharge",
                                          "edTotalVat",   "edTotalIAmt",    "edTotalInAmt"};
inline const char *const kPeriodCaptions[] = {"최근 7일", "15일", "1개월", "3개월", "6개월", "12개월"};

// The point size of the lists' texts at this screen size.
int Points();
// A white glyph button (FontAwesome) that turns orange under the pointer and takes no focus.
TVoButton *GlyphButton(QWidget *parent, const QString &name, char16_t glyph);
// An edit box with its glyph button at the right end; placed with PlaceInPanel.
TVoEditPanel *EditPanel(QWidget *parent, const QString &name, QLineEdit *&edit, const QString &editName,
                        TVoButton *&button, const QString &buttonName, char16_t glyph, int maxLength, bool readOnly);
void PlaceInPanel(TVoEditPanel *panel, QLineEdit *edit, TVoButton *button);

} // namespace LaundryListControls
