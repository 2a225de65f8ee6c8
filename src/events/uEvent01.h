#pragma once

#include <QWidget>

class QTabWidget;
class TfrmEventList;
class TfrmEventRegister;
class TVoButton;
class TVoShapePanel;

// "fEvent01", "이벤트관리": the event list and the event editor on two pages. "설정" on a list row
// loads that event into the editor ("이벤트수정"); the editor's tab from the list gives a new one
// ("이벤트등록"). Going back to the list, by its tab, by "전단계" or after a save, end or restart,
// drops what the editor held; the list is loaded again after each change.
class TfEvent01 : public QWidget
{
    Q_OBJECT
public:
    TfEvent01();
    ~TfEvent01() override;

    TVoShapePanel *pTitle;
    TVoButton *btnSysClose;
    QTabWidget *cxPageControl1;
    TfrmEventList *frmEventList;
    TfrmEventRegister *frmEventRegister;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void cxPageControl1Change(int index);
    void frmEventListShowEventDetail(qint64 eventIdx);
    void frmEventRegisterEventRegisterSuccess();
    void FormRealign();

    bool AFirst = true;
    bool ARun = false;
};

extern TfEvent01 *fEvent01;
