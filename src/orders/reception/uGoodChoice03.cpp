/*
 * Finds goods by name and lets the user tick them in the grid inherited from TGoodChoiceGrid. The
 * on-screen keyboard, the search button and the return key all lead to SelectGood, which turns the
 * text into a filter and refills the grid. Clicks, the check on OK and the result are the base
 * class's work.
 */
#include "uGoodChoice03.h"

#include "uReceptionLook.h"

#include "orders/reception/uReceptionReads.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "uikit/uKeyboard.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoEditPanel.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uCellKeyboard.h"

#include <QLineEdit>
#include <QScopedValueRollback>

TfGoodChoice03 *fGoodChoice03 = nullptr;

using namespace ReceptionLook;

TfGoodChoice03::TfGoodChoice03()
    : TGoodChoiceGrid(QStringLiteral("fGoodChoice03"), QStringLiteral("상품검색"), true, true)
{
    fGoodChoice03 = this;
    lblGoodName = ListTitle(pClient, QStringLiteral("상품명"));
    lblGoodName->setObjectName(QStringLiteral("lblGoodName"));
    edGoodName = KeyboardEdit(pClient, QStringLiteral("edGoodName"), imSHanguel, pGoodName);
    // The search runs only when the keyboard call returns true; otherwise the list stays as it is.
    pGoodName->OnEditButtonClick = [this](TVoEditPanel *, QObject *) {
        if (EditFieldOnKeyboard(edGoodName, ImeMode(edGoodName)))
            SelectGood();
    };
    btnSearch = DialogButton(pClient, QStringLiteral("btnSearch"), QStringLiteral("조회"), kThirdFace);
    btnSearch->OnClick = [this](TVoButton *) { SelectGood(); };
    connect(edGoodName, &QLineEdit::returnPressed, this, [this] { SelectGood(); });
    setFixedSize(ScaleWidth(860), ScaleHeight(640));
    PlaceFrame();
}

TfGoodChoice03::~TfGoodChoice03()
{
    if (fGoodChoice03 == this)
        fGoodChoice03 = nullptr;
}

void TfGoodChoice03::FirstShow()
{
    // Opens with an empty list and the cursor in the name field; nothing is read until a search is
    // started.
    FillGoods({});
    activateWindow();
    edGoodName->setFocus();
}

// The typed text goes into the like pattern as a bound value, as typed (blanks kept);
// a blank text lists every goods.
void TfGoodChoice03::SelectGood()
{
    if (ARun)
        return;
    const QScopedValueRollback<bool> running(ARun, true);
    ShowIngBox(QString());
    TDBHashMap parameter;
    // Trimming only decides whether there is a filter: "coat" binds "%coat%", while blanks alone
    // add no Name key.
    if (!edGoodName->text().trimmed().isEmpty())
        parameter.Add(QStringLiteral("Name"), u'%' + edGoodName->text() + u'%');
    ReadStep(QStringLiteral("TfGoodChoice03"), QStringLiteral("SelectGood"),
             [&] { FillGoods(ReceptionReads::Goods(parameter)); });
    CloseIngBox();
}

void TfGoodChoice03::PlaceFrame()
{
    const QRect area = PlaceBands();
    const int strip = ScaleHeight(gStyleConfig.EditHeight);
    lblGoodName->setGeometry(area.left(), area.top(), ScaleWidth(100), strip);
    const int searchWidth = ScaleWidth(100);
    // The edit gets what the caption, the button and two gaps of 5 leave: at a scale of 1 and an
    // area 840 wide, 840 - 100 - 100 - 10 = 630.
    PlaceKeyboardEdit(pGoodName, QRect(area.left() + ScaleWidth(100) + 5, area.top(),
                                       area.width() - ScaleWidth(100) - searchWidth - 10, strip));
    // QRect::right() is the last column inside the area, hence the + 1: with left 10 and width 840
    // it is 849, and the button starts at 750.
    btnSearch->setGeometry(area.right() + 1 - searchWidth, area.top(), searchWidth, strip);
    PlaceGrid(area.adjusted(0, strip + 5, 0, 0));
}


int ShowGoodSearch(QMap<int, THashMap> &choice)
{
    if (!fGoodChoice03)
        new TfGoodChoice03;
    TfGoodChoice03 *dialog = fGoodChoice03;
    // The keys in `choice` are grid row indexes and can have gaps, as the constructor asks for
    // keyByRow. Any close other than mrOk leaves the caller's map untouched.
    return ExecDialog(dialog, [&](int closed) {
        if (closed == mrOk)
            choice = dialog->GetChoiceList();
    });
}

