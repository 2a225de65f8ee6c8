#pragma once

#include "uEventsLook.h"

class TfrmEventList;
class TfrmEventRegister;

// "fEvent01", "이벤트관리": the event list and the event editor on two pages. "설정" on a list row
// loads that event into the editor ("이벤트수정"); the editor's tab from the list gives a new one
// ("이벤트등록"). Going back to the list, by its tab, by "전단계" or after a save, end or restart,
// drops what the editor held; the list is loaded again after each change.
class TfEvent01 : public TTabbedScreen
{
    Q_OBJECT
public:
    TfEvent01();
    ~TfEvent01() override;

    TfrmEventList *frmEventList;
    TfrmEventRegister *frmEventRegister;

protected:
    void FirstShow() override;
    void FirstLoad() override;

private:
    void cxPageControl1Change(int index);
    void frmEventListShowEventDetail(qint64 eventIdx);
    void frmEventRegisterEventRegisterSuccess();
};

extern TfEvent01 *fEvent01;
