#pragma once

#include "foundation/uParams.h"
#include "uikit/uGridView.h"
#include "uikit/uImeMode.h"

#include <QLineEdit>
#include <QObject>

#include <functional>

class QDialog;
class QTableWidget;
class TfKeyPad;
class TVoButton;
class TVoDialog;
class TVoEditPanel;
class TVoShapePanel;

// What the reception's choice dialogs share: their title band and button bar, the round
// check buttons, the charge box, the grids whose chosen rows are painted as selected, and the
// number pad that types into a box without taking its focus.
namespace ReceptionLook {
inline constexpr TColor kTitleFace = 0x68574F;   // RGB(79, 87, 104)
inline constexpr TColor kOkFace = 0x5B5FEE;      // RGB(238, 95, 91)
inline constexpr TColor kCloseFace = 0x958E8A;   // RGB(138, 142, 149)
inline constexpr TColor kThirdFace = 0xD69030;   // RGB(48, 144, 214)
inline constexpr TColor kFrameColor = 0xC9C9C9;
inline constexpr TColor kCheckUpFace = 0xBBBBBB;
inline constexpr TColor kCheckDownFace = 0x5B5FEE; // RGB(238, 95, 91)
inline constexpr TColor kAccentColor = 0x5344DA;   // RGB(218, 68, 83)

int FontPoints();      // 13/13/15 px
int LabelPoints();     // 15/15/16 px
int NumberPoints();    // 20/20/22 px

// Title band, content font and a bottom bar of ScaleHeight(40) plus padding.
void StyleDialog(TVoDialog *dialog, const QString &title);
TVoButton *DialogButton(QWidget *parent, const QString &name, const QString &caption, TColor face);
// The bar's buttons, ScaleWidth(125) wide: `right` from the right edge inwards, `left` at the left.
void PlaceBarButtons(TVoDialog *dialog, const QList<TVoButton *> &right, TVoButton *left = nullptr);
// A square check button showing the check glyph: grey when up, red when down.
TVoButton *CheckButton(QWidget *parent, const QString &name, int groupIndex, bool allowUp);
// The header strip of a list column ("무늬", "브랜드", ...).
TVoShapePanel *ListTitle(QWidget *parent, const QString &caption);
// A headerless read-only list with the shared cell drawing and an always visible scroll bar.
QTableWidget *ChoiceList(QWidget *parent, const QString &name, int columns);
// A one-line edit in a framed panel with the on-screen keyboard button; the keyboard opens on
// the edit's text and its mode, and an accepted text replaces the edit's (a text change).
QLineEdit *KeyboardEdit(QWidget *parent, const QString &name, TImeMode mode, TVoEditPanel *&panel);
void PlaceKeyboardEdit(TVoEditPanel *panel, const QRect &rect);
// Runs a read of the core (which opens its own connection); a failure shows error code 1 and is
// logged as "<unit>.<step> <message>". False when it failed.
bool ReadStep(const QString &unit, const QString &step, const std::function<void()> &read);
// Shows the dialog modally, centred over the main window; `read` gets the result as the dialog
// closes, before it frees itself, so the caller reads the dialog's getters there.
int ExecDialog(QDialog *dialog, const std::function<void(int result)> &read);
// The framed, right-aligned, bold number box of the pad dialogs: `edit` moves into a new frame
// under `parent`, Latin input.
TVoEditPanel *NumberBox(QWidget *parent, const QString &panelName, QLineEdit *edit, const QString &editName);
void PlaceNumberBox(TVoEditPanel *panel, const QRect &rect);
// The pad keys as the dialogs style them: ScaleWidth(80) by ScaleHeight(60), 5 px apart.
void StyleNumPad(TfKeyPad *pad);
}

// A grid cell delegate that paints a row as selected while the row is chosen, with an optional
// column of the row in the highlight colour.
class TChoiceCellDelegate : public TGridCellDelegate
{
public:
    TChoiceCellDelegate(QAbstractItemView *view, std::function<bool(int row)> chosen,
                        std::function<int(int row)> highlightColumn = {});
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    std::function<bool(int)> m_chosen;
    std::function<int(int)> m_highlight;
};

// The charge box: whole numbers shown with thousands separators, right-aligned, bold; digits,
// a leading minus and backspace are typed into it, Enter is left to its dialog.
class TCurrencyEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TCurrencyEdit(QWidget *parent = nullptr);
    qint64 Value() const;
    void SetValue(qint64 value);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void reformat();
};
