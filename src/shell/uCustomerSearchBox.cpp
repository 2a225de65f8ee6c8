/*
 * Takes a customer search from the edit line or the on-screen keyboard and opens the screen that
 * fits the number of rows found. Both inputs end in SearchCustomer, which leads to the
 * new-customer screen, the laundry screen or the pick list. Arguments reach those screens through
 * the global gArgs, so each path clears and fills it before it opens anything. The main window is
 * passed along as an integer handle for notifications.
 */
#include "uCustomerSearchBox.h"

#include "uCustomerPickList.h"
#include "routines/uFunctionCustomer.h"
#include "uShellLook.h"

#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "uikit/uRunGuard.h"
#include "uikit/uCellKeyboard.h"
#include "uikit/uChildForms.h"
#include "uikit/uColorConverter.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoEditPanel.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>

namespace {

// The glyph is a code of the icon font, so the button shows its symbol once Realign has set that
// font.
TVoButton *boxButton(QWidget *parent, const QString &name, char16_t glyph)
{
    auto *button = new TVoButton(parent, QString(QChar(glyph)));
    button->setObjectName(name);
    button->SetBorderType(btNone);
    // The same white for all three states leaves the glyph's colour as the only thing that changes
    // under the pointer.
    for (auto set : {&TVoButton::SetUpColor, &TVoButton::SetDownColor, &TVoButton::SetHoverColor})
        (button->*set)(clWhite);
    button->SetUpFontColor(Hex(0x015FA9));
    button->SetDownFontColor(Hex(0x015FA9));
    button->SetHoverFontColor(Hex(0xFF8000));
    button->SetFocusEnable(false);
    return button;
}

// gArgs carries the window as a plain integer, which neither owns it nor notices its destruction.
quintptr handleOf(QObject *window)
{
    return reinterpret_cast<quintptr>(window);
}

} // namespace

// The parent owns the box as a QObject and holds the search panel; mainWindow is only remembered.
TCustomerSearchBox::TCustomerSearchBox(QWidget *parent, QObject *mainWindow)
    : QObject(parent), m_mainWindow(mainWindow)
{
    pSearchText = new TVoEditPanel(parent);
    pSearchText->setObjectName(QStringLiteral("pSearchText"));
    pSearchText->SetColor(clWhite);
    pSearchText->SetRadius(3);
    pSearchText->SetBorderType(btRgn);
    pSearchText->SetNormalBorderColor(Hex(0xC9C9C9));
    pSearchText->SetFocusBorderColor(Hex(0xFF5A5A));
    lblSearchText = new QLabel(QString(QChar(0xF007)), pSearchText);
    lblSearchText->setObjectName(QStringLiteral("lblSearchText"));
    lblSearchText->setAlignment(Qt::AlignCenter);
    lblSearchText->setStyleSheet(QStringLiteral("color: #8A8E95; background: transparent"));
    edSearchText = new QLineEdit(pSearchText);
    edSearchText->setObjectName(QStringLiteral("edSearchText"));
    edSearchText->setPlaceholderText(QStringLiteral("검색어를 입력 하시기 바랍니다"));
    edSearchText->setMaxLength(100);
    edSearchText->setFrame(false);
    btnKeyboard01 = boxButton(pSearchText, QStringLiteral("btnKeyboard01"), 0xF11C);
    btnCustomerAdd = boxButton(pSearchText, QStringLiteral("btnCustomerAdd"), 0xF234);

    connect(edSearchText, &QLineEdit::returnPressed, this, [this] {
        // The text is copied before the line is cleared, because the search below still needs it.
        const QString text = edSearchText->text();
        edSearchText->clear();
        SearchCustomer(gSystemConfig.SearchDiv, text);
    });
    edSearchText->installEventFilter(this);
    pSearchText->OnEditButtonClick = [this](TVoEditPanel *, QObject *child) {
        // Only the keyboard button is compared; a click reported for any other child opens the
        // new-customer screen.
        if (child == btnKeyboard01)
            KeyboardSearch();
        else
            NewCustomer();
    };
    Realign(14);
}

// Places the children from the panel's present size, so it has to be called again after the panel
// was resized or the icon size changed.
void TCustomerSearchBox::Realign(int iconPoints)
{
    lblSearchText->setFont(IconFont(iconPoints));
    edSearchText->setFont(TextFont(11));
    btnKeyboard01->setFont(IconFont(iconPoints));
    btnCustomerAdd->setFont(IconFont(iconPoints));
    const int h = pSearchText->height(), w = pSearchText->width();
    // A panel of 300 x 34 gives squares of 30: the icon at 2, the keyboard button at 238, the add
    // button at 268, and the edit line from 34 to 234. The lower limit of 10 keeps the sizes
    // positive on a very small panel.
    const int square = qMax(h - 4, 10);
    lblSearchText->setGeometry(2, 2, square, square);
    btnCustomerAdd->setGeometry(w - 2 - square, 2, square, square);
    btnKeyboard01->setGeometry(w - 2 - 2 * square, 2, square, square);
    edSearchText->setGeometry(4 + square, 3, qMax(w - 3 * square - 10, 10), h - 6);
}

bool TCustomerSearchBox::eventFilter(QObject *watched, QEvent *event)
{
    // ARun is held while the keyboard is open, so a further click on the line meanwhile does not
    // open a second one.
    if (watched == edSearchText && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && !ARun) {
        RunGuard running(ARun);
        KeyboardSearch();
        // The release is consumed, so the edit line does not handle it after the keyboard has
        // closed.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void TCustomerSearchBox::KeyboardSearch()
{
    // The keyboard in its search form, opened empty: its text searches by the kind chosen on it.
    const QPointer<TCustomerSearchBox> self(this);
    // No value means the keyboard gave no search. The focus then returns to the edit line, but
    // only if the box still exists, as self becomes null when it is destroyed in the meantime.
    if (const std::optional<TKeyboardSearch> search = SearchOnKeyboard(this, imSHanguel))
        SearchCustomer(search->SearchDiv, search->Text);
    else if (self)
        edSearchText->setFocus();
}

void TCustomerSearchBox::NewCustomer()
{
    // Clearing first keeps arguments of an earlier screen out of this one. The typed text is
    // handed over as the name without being searched.
    ClearArgs(gArgs);
    gArgs.Apply = true;
    gArgs.Customer_Name = edSearchText->text();
    gArgs.EventHandler = handleOf(m_mainWindow);
    CreateChildForm(QStringLiteral("fCustomer02"), true);
}

void TCustomerSearchBox::SearchCustomer(int searchDiv, const QString &searchText)
{
    TDBHashMapList rows;
    CustomerSearch(searchDiv, searchText, QStringLiteral("0"), QString(), rows);
    if (rows.isEmpty()) {
        ClearArgs(gArgs);
        gArgs.Apply = true;
        gArgs.Customer_Name = searchText;
        gArgs.EventHandler = handleOf(m_mainWindow);
        CreateChildForm(QStringLiteral("fCustomer02"), true);
    } else if (rows.size() == 1) {
        // A single row needs no choice, so its customer is opened directly.
        OpenLaundryForm(int(rows.first().GetIntDef(QStringLiteral("Id"), 0)), searchText);
    } else {
        // The pick list takes the handle from gArgs when it is shown and passes it on if the user
        // goes to the new-customer screen, so it must be filled before the call.
        ClearArgs(gArgs);
        gArgs.Apply = true;
        gArgs.EventHandler = handleOf(m_mainWindow);
        int customerId = 0;
        const int result = ShowCustomerPickList(rows, customerId);
        // After mrYes nothing is left to do, because the list has opened the new-customer screen
        // itself; taking the focus back would disturb it. Any other result counts as cancelled.
        if (result == mrOk)
            OpenLaundryForm(customerId, searchText);
        else if (result != mrYes)
            edSearchText->setFocus();
    }
    // Runs for every outcome, so the line is empty for the next search after a cancel too.
    edSearchText->clear();
}

// ScreenDesign 1 selects the wide form, any other value the normal one.
QString TCustomerSearchBox::LaundryFormName()
{
    return gSystemConfig.ScreenDesign == 1 ? QStringLiteral("fLaundry01_Wide") : QStringLiteral("fLaundry01");
}

void TCustomerSearchBox::OpenLaundryForm(int customerId, const QString &searchText)
{
    const bool search = searchText.startsWith(u'$') || searchText.startsWith(u'#');
    OpenLaundryForm(customerId, QString(), search ? 1 : 0, search ? searchText : QString());
}

// Being static, it has no main window at hand, so unlike the new-customer calls it sets no
// EventHandler. The tab and the search text travel in Etc1 and Etc2.
void TCustomerSearchBox::OpenLaundryForm(int customerId, const QString &customerName, int tab, const QString &searchText)
{
    ClearArgs(gArgs);
    gArgs.Apply = true;
    gArgs.Customer_Id = customerId;
    gArgs.Customer_Name = customerName;
    gArgs.Etc1 = tab;
    gArgs.Etc2 = searchText;
    // The name is resolved once, so the screen spared from closing is the same one that is then
    // requested.
    const QString formName = LaundryFormName();
    CloseChildFormsExcept(formName);
    CreateChildForm(formName, true);
}
