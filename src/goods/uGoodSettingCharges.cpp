// The goods editor's charges tab ("수선/기술료"): the page with the service names and the
// repair and technical charges, and their save.
#include "uGoodSetting.h"
#include "uGoodSettingParts.h"

#include "uGoodsChanged.h"

#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uTextLengths.h"
#include "routines/uFunctionConfig.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenMetrics.h"

#include <QStackedWidget>

// ---- the charges page

void TfGoodSetting::buildChargePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsCharge"));
    pPages->addWidget(page);
    QList<TServiceNameModel::Column> nameColumns;
    // The name is optional: a missing one shows as an empty cell, while an edit stores a string in
    // any case, so a cleared cell becomes an empty name and not a missing one.
    nameColumns.append({QStringLiteral("기본 처리명"), [](const TServiceName &s) { return s.Code_Name ? QVariant(*s.Code_Name) : QVariant(); },
                        [](TServiceName &s, const QVariant &v) { s.Code_Name = v.toString(); }});
    serviceNames = new TServiceNameModel(nameColumns, this);
    serviceNames->OnEdited = [this](int, int) { AServiceNameChange = true; };
    cxTable05 = new TEditListGrid(page, QStringLiteral("cxTable05"));
    cxTable05->SetPad(0, TEditListGrid::padKeyboard);
    cxTable05->SetMaxLength(0, TextLengths::kServiceName);
    fitGrid(cxTable05, serviceNames, {{0, ScaleWidth(120)}});

    // Builds the model of either charge list. Its edit handler keeps a reference to the flag after
    // this call has ended, so the flag must outlive the model; both callers pass a member of the
    // editor.
    const auto chargeModel = [this](const QString &nameCaption, bool &flag) {
        QList<TChargeItemModel::Column> columns;
        // The delete column comes first and has no value. The pads, the widths and the cell chosen
        // after a refusal count on the order delete 0, name 1, price 2.
        columns.append({QStringLiteral("삭제"), [](const TChargeItem &) { return QVariant(); }, {}, Qt::AlignCenter});
        columns.append({nameCaption, [](const TChargeItem &i) { return i.Name ? QVariant(*i.Name) : QVariant(); },
                        [](TChargeItem &i, const QVariant &v) { i.Name = v.toString(); }});
        columns.append({QStringLiteral("가격"), [](const TChargeItem &i) { return i.Charge ? QVariant(*i.Charge) : QVariant(); },
                        [](TChargeItem &i, const QVariant &v) {
                            // A null value clears the price instead of turning it into 0, so "no
                            // price" and "free" stay apart until the check on saving.
                            i.Charge = v.isNull() ? std::nullopt : std::optional<qint64>(v.toLongLong());
                        },
                        Qt::AlignRight | Qt::AlignVCenter, true});
        auto *model = new TChargeItemModel(columns, this);
        model->OnEdited = [&flag](int, int) { flag = true; };
        return model;
    };
    repairs = chargeModel(QStringLiteral("수선명"), ARepairChange);
    technicals = chargeModel(QStringLiteral("기술명"), ATechnicalChange);
    const auto chargeGrid = [this, page](const QString &name, TChargeItemModel *model, bool &flag) {
        auto *grid = new TEditListGrid(page, name);
        grid->SetDeleteColumn(0);
        grid->SetPad(1, TEditListGrid::padKeyboard);
        grid->SetPad(2, TEditListGrid::padNumber);
        grid->SetMaxDigits(2, NumberRanges::kScreenAmount.MaxDigits, priceRefusal());
        grid->IsBusy = [this] { return ARun; };
        // The row leaves the model at once, but the stored list follows only with the save;
        // without the flag btnOk04Click would pass over this list.
        grid->OnRemove = [model, &flag](int row) {
            model->Remove(row);
            flag = true;
        };
        fitGrid(grid, model, {{0, ScaleWidth(45), true}, {1, ScaleWidth(160)}, {2, ScaleWidth(90)}});
        return grid;
    };
    cxTable06 = chargeGrid(QStringLiteral("cxTable06"), repairs, ARepairChange);
    cxTable07 = chargeGrid(QStringLiteral("cxTable07"), technicals, ATechnicalChange);

    btnRepirAdd = barButton(page, "btnRepirAdd", QStringLiteral("수선료 추가"), kRowButton);
    btnRepairUp = barButton(page, "btnRepairUp", QStringLiteral("▲"), kRowButton);
    btnRepairDown = barButton(page, "btnRepairDown", QStringLiteral("▼"), kRowButton);
    btnTechnicalAdd = barButton(page, "btnTechnicalAdd", QStringLiteral("기술료 추가"), kRowButton);
    btnTechnicalUp = barButton(page, "btnTechnicalUp", QStringLiteral("▲"), kRowButton);
    btnTechnicalDown = barButton(page, "btnTechnicalDown", QStringLiteral("▼"), kRowButton);
    btnOk04 = barButton(page, "btnOk04", QStringLiteral("저장"), kSaveColor);
    btnClose04 = barButton(page, "btnClose04", QStringLiteral("닫기"), kCloseColor);
    const auto add = [this](TChargeItemModel *model, TEditListGrid *grid, bool &flag) {
        if (ARun)
            return;
        flag = true;
        // A new charge starts with a price of 0, not with a missing one.
        model->Append(TChargeItem{-1, QString(QLatin1String("")), 0, {}});
        // The appended row is the last, at Count() - 1, and the cursor goes to its name in column
        // 1 so that the clerk can type straight away.
        grid->setCurrentIndex(model->index(model->Count() - 1, 1));
        grid->setFocus();
    };
    btnRepirAdd->OnClick = [this, add](TVoButton *) { add(repairs, cxTable06, ARepairChange); };
    btnTechnicalAdd->OnClick = [this, add](TVoButton *) { add(technicals, cxTable07, ATechnicalChange); };
    // Each move passes the flag of its own list, so reordering the repairs does not mark the
    // technical charges for saving.
    btnRepairUp->OnClick = [this](TVoButton *) { moveRow(cxTable06, -1, ARepairChange); };
    btnRepairDown->OnClick = [this](TVoButton *) { moveRow(cxTable06, 1, ARepairChange); };
    btnTechnicalUp->OnClick = [this](TVoButton *) { moveRow(cxTable07, -1, ATechnicalChange); };
    btnTechnicalDown->OnClick = [this](TVoButton *) { moveRow(cxTable07, 1, ATechnicalChange); };
    btnOk04->OnClick = [this](TVoButton *) { btnOk04Click(); };
    btnClose04->OnClick = [this](TVoButton *) { closeTab(tabCharge); };
}

// ---- service names, repair and technical charges

void TfGoodSetting::btnOk04Click()
{
    if (ARun)
        return;
    // Text in an open cell editor is not in the model yet. Posting it first lets it arrive there
    // and raise its list's change flag before the flags are tested below.
    for (TEditListGrid *grid : {cxTable05, cxTable06, cxTable07})
        grid->PostEdit();
    RunGuard guard(ARun);
    ShowIngBox(QString());
    bool saved = false;
    // The wait box is closed before the message shows, and the cursor then goes to the refused
    // cell: column 0 in the one-column name list, otherwise 2 for a price and 1 for a name. A
    // refused price in row 3 selects row 3, column 2.
    const auto refuse = [](TEditListGrid *grid, const TCheckFailure &failure) {
        CloseIngBox();
        ShowMessage(failure.Text, 1);
        grid->setCurrentIndex(grid->model()->index(failure.Row, grid->model()->columnCount() > 1 ? (failure.OnCharge ? 2 : 1) : 0));
        grid->setFocus();
    };
    // The three lists are checked and written one after the other, so names already stored stay
    // stored when a charge list is refused afterwards.
    if (AServiceNameChange) {
        if (const auto failure = CheckServiceName(serviceNames->Rows())) {
            refuse(cxTable05, *failure);
            return;
        }
        try {
            UpdateServiceCode(serviceNames->Rows());
        } catch (const std::exception &e) {
            CloseIngBox();
            ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("UpdateServiceCode"), 0, e);
            return;
        }
        // Every screen names the services from the code dictionary: the new names hold from
        // the next garment on, without a restart.
        SelectCode();
        // Cleared before the charges are tried: if one of those fails, the next save does not
        // write the names again.
        AServiceNameChange = false;
        saved = true;
    }
    // An unchanged list counts as success so that the chain below goes on. False means that the
    // refusal or the error has already been shown and the wait box closed.
    const auto saveItems = [&](TChargeList list, TChargeItemModel *model, TEditListGrid *grid, bool &flag, const char *routine) {
        if (!flag)
            return true;
        if (const auto failure = CheckChargeItems(list, model->Rows())) {
            refuse(grid, *failure);
            return false;
        }
        try {
            // The returned items replace the rows by position, item i for row i, which relies on
            // their coming back in the order in which the rows were handed over.
            const QList<TChargeItem> stored = UpdateChargeItems(list, model->Rows());
            for (int i = 0; i < stored.size(); ++i)
                model->Change(i, [&](TChargeItem &item) { item = stored[i]; });
        } catch (const std::exception &e) {
            CloseIngBox();
            ShowErrorCode(ErrorCode::Failed, kUnit, QString::fromLatin1(routine), 0, e);
            return false;
        }
        flag = false;
        saved = true;
        return true;
    };
    // The first failure ends the chain: after a refused repair list the technical charges are
    // neither checked nor written, and their flag keeps its value for the next attempt.
    if (!saveItems(TChargeList::Repair, repairs, cxTable06, ARepairChange, "UpdateRepairCharge")
        || !saveItems(TChargeList::Technical, technicals, cxTable07, ATechnicalChange, "UpdateTechnicalCharge")) {
        // Names or repairs may be stored although a later list failed, so the laundry screens are
        // told even though no success message follows.
        if (saved)
            NotifyLaundryScreens();
        return;
    }
    CloseIngBox();
    // With no list changed the save ends silently, without a notification or a message.
    if (saved) {
        NotifyLaundryScreens();
        ShowCodeMessage(ErrorCode::Success, 0);
    }
}
