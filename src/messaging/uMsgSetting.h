#pragma once

#include "foundation/uHttpPost.h"

#include <QList>
#include <QWidget>

#include <array>

class TfrmMyMsgFrame;
class TMsgBalanceStrip;
class TMsgTileBox;
class TVoButton;
class TVoShapePanel;

// "문자서비스 설정": the registered sender number, the point balance with the prices, and the
// shop's message templates, edited in tiles and written together by "저장".
class TfMsgSetting : public QWidget
{
    Q_OBJECT
public:
    explicit TfMsgSetting(QWidget *parent = nullptr);
    ~TfMsgSetting() override;

    QList<TfrmMyMsgFrame *> Tiles() const;
    bool Running() const { return ARun; }

    TVoShapePanel *pTitle;
    TVoButton *btnSysClose;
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
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void FormShow();
    void FieldsClear();
    void FormRealign();
    void SelectMsgSetting();
    void SelectMsgTemplate();
    TfrmMyMsgFrame *AddMsgFrame(qint64 key);
    void AddNewMsgFrame(qint64 key);
    qint64 MaxFrameTag() const;
    void btnAddClick();
    void OnChildComponentRemove();
    void realignKeepingPosition();
    void ScrollboxClear();
    void btnOkClick();
    bool SaveMsgTemplate();
    void btnCallbackNoRegClick();
    void btnPointChargeClick();

    bool AFirst = true;
    bool ARun = false;
};

extern TfMsgSetting *fMsgSetting;
