#pragma once

#include "uAttributeLists.h"
#include "uEditListModel.h"

#include <QWidget>

#include <array>
#include <functional>

class TEditListGrid;
class TVoButton;

using TAttributeModel = TEditListModel<AttributeLists::TAttributeRow>;

// One attribute list (patterns, brands or remarks) as a screen edits it: the names in their order
// with the delete cross, the keyboard on a double click, and its add and arrow buttons. The rows
// are written by AttributeLists::SaveAttributes.
class TfAttributeListFrame : public QWidget
{
    Q_OBJECT
public:
    TfAttributeListFrame(QWidget *parent, AttributeLists::TAttributeList list, const QString &nameCaption,
                         const QString &addCaption, const QString &name);

    AttributeLists::TAttributeList List() const { return m_list; }
    TEditListGrid *grid;
    TAttributeModel *model;
    TVoButton *btnAdd, *btnUp, *btnDown;
    std::function<bool()> IsBusy;

    // The stored rows in use; raises when they cannot be read.
    void Load();
    // Saves the list in its transaction and takes the new keys; raises when it failed.
    void Save();
    void Add();
    void Move(int delta);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    AttributeLists::TAttributeList m_list;
};

// The patterns, brands and remarks the reception offers, side by side, with "저장" and "닫기": the
// content of the pattern, brand and remark screen and of the second tab of the colour, pattern
// and brand screen. "저장" writes the three lists one after the other, each in its own
// transaction, stopping at the first that fails; the host closes on "닫기" and decides what
// follows a save.
class TfrmBrandSettingFrame : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmBrandSettingFrame(QWidget *parent);

    std::array<TfAttributeListFrame *, 3> lists{};
    TVoButton *btnOk, *btnClose;
    // After all three lists were committed.
    std::function<void()> OnSaved;
    std::function<void()> OnClose;

    // Empties the three grids.
    void TableClear();
    // Loads the three lists; each failure is shown and logged.
    void SelectLists();
    void FormRealign();
    // The look of the colour, pattern and brand screen's tab: the add and arrow buttons in green,
    // "저장" in its red and "닫기" in grey, all bold; the pattern, brand and remark screen keeps
    // the frame's own colours.
    void UseSettingsTabLook();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void btnOkClick();

    bool ARun = false;
};
