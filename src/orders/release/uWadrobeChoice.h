#pragma once

#include "uikit/uVoDialog.h"

#include <QHash>

class QLineEdit;
class QTableView;
class TVoButton;
class TVoStaticText;

// "옷장선택": every wardrobe slot of the shop as a numbered tile, red with its number of pieces
// where completed garments hang, green where it is free. A click on a slot, or its number typed
// with Enter or the number pad, closes it with mrOk; GetWardrobeNo then gives the slot (0 after a
// cancel). Each use creates a fresh dialog with fresh counts; it frees itself when it closes.
class TfWadrobeChoice : public TVoDialog
{
    Q_OBJECT
public:
    TfWadrobeChoice();
    ~TfWadrobeChoice() override;

    int GetWardrobeNo() const { return AWadrobeNo; }
    // The pieces shown on a slot (0 when it is free).
    qint64 PiecesOf(int slot) const { return AWadrobeCount.value(slot, 0); }
    int SlotCount() const { return m_slotCount; }
    // The slot of a cell of the grid; 0 for a blank cell.
    int SlotAt(int row, int column) const;
    // Chooses the slot the text names and closes with mrOk; a text that names no slot does nothing.
    void SearchSlot(const QString &text);

    QTableView *cxTable01;
    TVoStaticText *lblSearch;
    QLineEdit *edSearchText;
    TVoButton *btnKeyboard;
    TVoButton *btnCancel;

protected:
    void FirstShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SumWadrobeCount();
    void FormRealign();
    void choose(int slot);

    int AWadrobeNo = 0;
    QHash<int, qint64> AWadrobeCount;
    int m_slotCount = 0;
    bool ARun = false;
};

extern TfWadrobeChoice *fWadrobeChoice;

// Shows the slot choice modally; true with the chosen slot, false (wardrobeNo unchanged) when cancelled.
bool ChooseWardrobe(int &wardrobeNo);
