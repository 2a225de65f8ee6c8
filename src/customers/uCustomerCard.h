#pragma once

#include "customers/uCustomerData.h"

#include <QWidget>

#include <array>

class QComboBox;
class QLineEdit;
class TEditBox;
class TVoButton;
class TVoShapePanel;

// The customer card that the new-customer and the edit screens share: the fields, their
// keyboards and phone formatting, the type list with its rates, and the checks before a save.
// The two screens add what they do with it.
class TCustomerCardForm : public QWidget
{
    Q_OBJECT
public:
    TCustomerCardForm(const QString &formName, const QString &caption, bool editScreen);

    TVoShapePanel *pTitle;
    TVoButton *btnSysClose;
    QWidget *pCard;
    QLineEdit *edId; // hidden: the customer's Id as text
    QLineEdit *edName, *edPhoneNo, *edAddress, *edComment;
    std::array<QLineEdit *, 3> edTelNo;
    std::array<QLineEdit *, 3> edTelNoComment;
    TVoButton *btnSmsAgree01, *btnSmsAgree02, *btnAdvAgree01, *btnAdvAgree02;
    QComboBox *cbCustomerType;
    QLineEdit *edDiscountRate;
    std::array<TVoButton *, 3> btnCustomerProp;
    QComboBox *cbBirthDay01, *cbBirthDay02, *cbBirthDay03;
    QLineEdit *edMileage = nullptr, *edBalance = nullptr; // the edit screen's
    TVoButton *btnOK;
    TVoButton *btnClose;

    // The card as the fields show it.
    CustomerCard::TCard Card() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // The first show: the card cleared, the opener's arguments taken (when gArgs.Apply), the
    // type list and the customer loaded under the busy box, gArgs cleared.
    virtual void FirstShow();
    virtual void TakeArgs() = 0;
    virtual void LoadCustomer() {}

    // Empties the fields to their start: both agreements, "B", no type, no birth date.
    virtual void FieldsClear();
    // The type list: a blank entry, then every type; the first type chosen.
    void SelectCustomerType();
    // The checks; false after the refusal was shown and the field focused.
    bool FieldsCheck();
    // The stored row into the fields (the address without its zip part).
    void ShowCustomerData(const TDBHashMap &customer);
    virtual void FormRealign();
    // Where the bottom strip's own buttons start from the left (the edit screen puts one there).
    virtual int LeftButtonsWidth() const { return 0; }
    int CardWidth() const;

    bool ARun = false;
    bool AFirst = true;
    quintptr AEventHandler = 0;
    QString AUnit;

private:
    enum TKeyboard { kbLetters, kbPhone, kbNumber };
    QWidget *addRow(const QString &caption);
    // A text beside a row's controls (the agreements' notes, the rate's "%").
    void addNote(QWidget *row, QWidget *note);
    TEditBox *addEdit(QWidget *row, const QString &name, const QString &hint, int maxLength, TKeyboard keyboard, int width);
    void cbCustomerTypePropertiesChange();
    void edPhoneNoPropertiesChange(QLineEdit *edit);
    void fillBirthDayLists();

    bool m_editScreen;
};
