#pragma once

#include "uikit/uSlotDrag.h"

#include <QPoint>
#include <QWidget>

#include <array>

class TVoButton;
class TVoShapePanel;

// "단축키설정": the 32 texts of the on-screen keyboard's hot-key pad in four groups of eight.
// A tap edits a slot; a slot dragged more than 10 pixels is dropped on another to swap them.
class TfHotKeySetting : public QWidget
{
    Q_OBJECT
public:
    explicit TfHotKeySetting(QWidget *parent = nullptr);
    ~TfHotKeySetting() override;

    TVoShapePanel *pTitle;
    TVoButton *btnSysClose;
    std::array<TVoShapePanel *, 4> pGroup;
    std::array<TVoButton *, 32> btnHotKey; // slot n at n - 1
    TVoButton *btnSave, *btnClose;

    bool Dragging() const { return m_drag.Dragging(); }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormRealign();
    void editSlot(TVoButton *slot);
    // The lifted slot dropped where the pointer is: the two slots' texts change places.
    void dropSlot(QWidget *lifted, const QPoint &globalPos);
    void btnSaveClick();
    static void setSlotText(TVoButton *slot, const QString &text);

    bool AFirst = true;
    bool ARun = false;
    TSlotDrag m_drag{this, TSlotDrag::TGrip::Pressed};
};

extern TfHotKeySetting *fHotKeySetting;
