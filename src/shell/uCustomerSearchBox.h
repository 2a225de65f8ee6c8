#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;
class TVoButton;
class TVoEditPanel;

// The customer search box of the main window's title bar: Enter searches with the shop's
// search kind, a click or the keyboard button searches on the on-screen keyboard, the second
// button opens the new-customer screen with the typed name. No hit opens the new-customer
// screen, one hit the customer's laundry screen, several the pick list.
class TCustomerSearchBox : public QObject
{
    Q_OBJECT
public:
    // mainWindow: the window the opened screens notify (gArgs.EventHandler).
    TCustomerSearchBox(QWidget *parent, QObject *mainWindow);

    void SearchCustomer(int searchDiv, const QString &searchText);
    void KeyboardSearch();
    void NewCustomer();
    // The laundry screen of the customer; a text beginning with "$" or "#" opens its search tab.
    static void OpenLaundryForm(int customerId, const QString &searchText);
    // The laundry screen of the customer on a tab (0 reception, 1 release, 2 search, ...); the
    // other screens but the home screen close.
    static void OpenLaundryForm(int customerId, const QString &customerName, int tab, const QString &searchText = {});
    static QString LaundryFormName();

    TVoEditPanel *pSearchText;
    QLabel *lblSearchText;
    QLineEdit *edSearchText;
    TVoButton *btnKeyboard01;
    TVoButton *btnCustomerAdd;

    void Realign(int iconPoints);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QObject *m_mainWindow;
    bool ARun = false;
};
