#pragma once

#include "uLaundryModify.h"

#include <QPointer>
#include <QWidget>

// The modify tab's dialogs as the clerk meets them: the goods, colour, photo, tag, date-time,
// price grade, line charge, number and service dialogs of the reception and the card-cancel
// dialog, each a fresh instance per use. The tab hands one to TLaundryModify.
class TModifyScreenDialogs : public TModifyDialogs
{
public:
    TModifyScreenDialogs() = default;
    // The dialogs of `screen`: a number typed while the screen was closed (hidden, as the laundry
    // screen is kept, or freed) is given to no correction.
    explicit TModifyScreenDialogs(const QWidget *screen) : m_screen(screen), m_owned(true) {}
    int ConfirmCardCancel(const TDBHashMapList &AVanLogList, int &ACancelDiv) override;
    void Alert(const QString &text) override;
    int ChooseGood(qint64 &AGoodIdx, int &AGoodDiv) override;
    int ChooseColorBrand(TColorBrandChange &AValues) override;
    int ChooseGoodPhoto(qint64 ACustomerId, const QString &ACustomerName, QStringList &APhotos) override;
    int ChooseTag(QString &ATagNo, QString &ATagColor) override;
    int ChooseDate(QString &ADate) override;
    int ChooseGrade(TGradeChange &AValues) override;
    int EnterLineCharge(TLineChargeEntry &AValues) override;
    int EnterNumber(const QString &ACaption, QString &AText) override;
    int ChooseService(const TServiceChoiceInput &AInput, TServiceChoice &AChoice) override;

private:
    bool screenOpen() const;

    QPointer<const QWidget> m_screen;
    bool m_owned = false;
};
