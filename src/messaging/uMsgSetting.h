/*
 * Declares the settings screen with its widgets and handlers. The constructor makes the widgets
 * and gives them Qt parents, which own them, so the pointers are valid only as long as the screen.
 * Loading, saving and layout are private and start from FormShow, the buttons and event().
 */
#pragma once

#include "uMsgScreen.h"

#include "foundation/uHttpPost.h"

#include <QList>

#include <array>

class TfrmMyMsgFrame;
class TMsgBalanceStrip;
class TMsgTileBox;
class TVoButton;
class TVoShapePanel;

// "문자서비스 설정": the registered sender number, the point balance with the prices, and the
// shop's message templates, edited in tiles and written together by "저장".
class TfMsgSetting : public TMsgScreen
{
    Q_OBJECT
public:
    explicit TfMsgSetting(QWidget *parent = nullptr);
    ~TfMsgSetting() override;

    // Looked up anew at each call; a list kept over a removal would hold pointers to deleted
    // frames.
    QList<TfrmMyMsgFrame *> Tiles() const;

    TVoShapePanel *pCallbackNo, *lblCallbackNoTitle;
    std::array<TVoShapePanel *, 3> spCallbackNo{};
    TVoButton *btnCallbackNoReg;
    TMsgBalanceStrip *pBalance;
    TVoShapePanel *pTemplates, *lblTemplates;
    TMsgTileBox *ScrollBox1;
    TVoShapePanel *spAdd;
    TVoButton *btnAdd;
    TVoShapePanel *pBottom;
    TVoButton *btnOk, *btnClose;

protected:
    bool event(QEvent *event) override;

private:
    void FormShow() override;
    void FieldsClear();
    void FormRealign() override;
    void SelectMsgSetting();
    void SelectMsgTemplate();
    TfrmMyMsgFrame *AddMsgFrame(qint64 key);
    void AddNewMsgFrame(qint64 key);
    // The highest key among the tiles, or 0 without tiles.
    qint64 MaxFrameTag() const;
    void btnAddClick();
    void OnChildComponentRemove();
    void realignKeepingPosition();
    void ScrollboxClear();
    void btnOkClick();
    bool SaveMsgTemplate();
    void btnCallbackNoRegClick();
    void btnPointChargeClick();

};

extern TfMsgSetting *fMsgSetting;
