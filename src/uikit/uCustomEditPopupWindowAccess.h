#pragma once

class QComboBox;
class QObject;
class QPainter;
class QRect;

// Frames the drop-down list of a combo box with one grey ($C9C9C9) line in place of the style's
// border. Screens hand each of their combo boxes to OnComboboxPropertiesPopup once; every later
// drop-down of that box is framed.
class TcxCustomEditPopupWindowAccess
{
public:
    // Does nothing for anything but a combo box.
    static void OnComboboxPropertiesPopup(QObject *Sender);
    static void ComboBoxPopup(QComboBox *Sender);
    // The border itself: one pixel on all four sides of the rectangle.
    static void OnCustomDrawBorder(QPainter &painter, const QRect &rect);
};
