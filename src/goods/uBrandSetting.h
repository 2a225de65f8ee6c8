#pragma once

#include "uAttributeLists.h"
#include "uEditListModel.h"

#include <QWidget>

#include <array>

class TEditListGrid;
class TVoButton;
class TVoShapePanel;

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

// "fBrandSetting", "무늬&브랜드&특이사항 설정": the patterns, brands and remarks the reception
// offers, side by side; "저장" writes the three lists one after the other, each in its own
// transaction, stopping at the first that fails.
class TfBrandSetting : public QWidget
{
    Q_OBJECT
public:
    TfBrandSetting();
    ~TfBrandSetting() override;

    TVoShapePanel *pTitle;
    TVoButton *btnSysClose;
    std::array<TfAttributeListFrame *, 3> lists{};
    TVoButton *btnOk, *btnClose;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void btnOkClick();
    void FormRealign();

    bool ARun = false;
    bool AFirst = true;
};

extern TfBrandSetting *fBrandSetting;
