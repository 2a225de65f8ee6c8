// The goods editor's two goods tabs ("상품 A", "상품 B"): the page with its goods-group buttons
// and price grid, the choice of a group, the prices derived from the base price and the grade
// rates, the rounding, the added goods, the save and the Excel file.
#include "uGoodSetting.h"
#include "uGoodSettingParts.h"

#include "uGoodsChanged.h"

#include "foundation/uErrorCode.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uNumberRanges.h"
#include "foundation/uTextLengths.h"
#include "foundation/uTolviaError.h"
#include "uikit/uColorConverter.h"
#include "uikit/uGridExport.h"
#include "uikit/uCellKeyboard.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenMetrics.h"

#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>

namespace {

// A TColor holds blue, green and red from the highest byte down, so the literal reads backwards
// against the web colour beside it.
constexpr TColor kGroupButtonColor = 0x6E5F52; // #525F6E
constexpr TColor kPressedBorder = 0x5A5AFF;    // #FF5A5A
// Looked up by the price index modulo the number of services, so the same three captions repeat
// under each grade.
const QStringList kServiceCaptions{QStringLiteral("드라이"), QStringLiteral("물세탁"), QStringLiteral("다림질")};

// A rate (what "비율") or a base price (what "금액") whose grade prices would be longer than that.
QString derivedPriceRefusal(const QString &what)
{
    // Both values go into one arg call, which fills every "%1" and "%2" in a single pass, so the
    // word stands in both places where the text names it.
    return QStringLiteral("%1 입력 오류입니다.\\n등급별 금액이 %2원을 넘지 않는 %1을 입력해 주시기 바랍니다.")
        .arg(what, FormatAmount(MoneyRound::kMaxAmount));
}

} // namespace

// ---- the goods pages

void TfGoodSetting::buildGoodsPage(int index)
{
    // The handlers below capture the index and look the page up again, since this reference is
    // only a local name.
    TGoodsPage &p = goods[size_t(index)];
    const QString n = QStringLiteral("%1").arg(index + 1, 2, 10, QLatin1Char('0'));
    p.page = new QWidget;
    p.page->setObjectName(QStringLiteral("tsGoods%1").arg(n));
    pPages->addWidget(p.page);
    p.pGoodGroup = new QWidget(p.page);
    p.pGoodGroup->setObjectName(QStringLiteral("pGoodGroup%1").arg(n));
    for (int i = 0; i < kSlotsPerPage; ++i) {
        auto *button = new TVoButton(p.pGoodGroup, kPlaceholder);
        // The numbering runs on across the two pages: with 32 buttons to a page, the first one of
        // the second page is 1 * 32 + 0 + 1 = 33.
        button->setObjectName(QStringLiteral("btnGoodGroup%1").arg(index * kSlotsPerPage + i + 1, 2, 10, QLatin1Char('0')));
        // The buttons of a page share one group index, and GetSelectedGroupButton takes the first
        // one that is down as the chosen group.
        button->SetGroupIndex(1);
        button->SetRadius(2);
        button->SetUpColor(kGroupButtonColor);
        button->SetHoverColor(AdjustLuminance(ColorToRGBValue(kGroupButtonColor), 110));
        button->SetDownColor(AdjustLuminance(ColorToRGBValue(kGroupButtonColor), 80));
        button->SetUpBorderColor(AdjustLuminance(ColorToRGBValue(kGroupButtonColor), 95));
        button->SetHoverBorderColor(AdjustLuminance(ColorToRGBValue(kGroupButtonColor), 105));
        button->SetDownBorderColor(kPressedBorder);
        for (auto setFont : {&TVoButton::SetUpFontColor, &TVoButton::SetDownFontColor})
            (button->*setFont)(clWhite);
        button->SetHoverFontColor(clWhite);
        button->setFont(TextFont(FontPoints()));
        button->setCursor(Qt::PointingHandCursor);
        button->SetFocusEnable(false);
        button->OnClick = [this, index](TVoButton *sender) { btnGoodGroupClick(index, sender); };
        p.btnGoodGroup[size_t(i)] = button;
    }
    auto *unitCaption = new QLabel(QStringLiteral("금액단위"), p.page);
    unitCaption->setObjectName(QStringLiteral("lblRoundDiv%1").arg(n));
    unitCaption->setFont(TextFont(FontPoints()));
    p.cbRoundDiv = new QComboBox(p.page);
    p.cbRoundDiv->setObjectName(QStringLiteral("cbRoundDiv%1").arg(n));
    // The position in this list is itself the rounding unit handed to DeriveCharges: 0 for 10, 1
    // for 100 and 2 for 1000 won. New entries or another order would change what the index means.
    p.cbRoundDiv->addItems({QStringLiteral("10원"), QStringLiteral("100원"), QStringLiteral("1000원")});
    p.cbRoundDiv->setCurrentIndex(-1);
    p.cbRoundDiv->setFont(TextFont(FontPoints()));
    // QComboBox sends "activated" only for a choice by the user, so setting the other page's box
    // from code does not call the handler again.
    connect(p.cbRoundDiv, &QComboBox::activated, this, [this, index] { cbRoundDiv01PropertiesChange(index); });
    p.btnGoodAdd = barButton(p.page, "btnGoodAdd", QStringLiteral("상품 추가"), kRowButton);
    p.btnGoodUp = barButton(p.page, "btnGoodUp", QStringLiteral("▲"), kRowButton);
    p.btnGoodDown = barButton(p.page, "btnGoodDown", QStringLiteral("▼"), kRowButton);
    p.btnExcel = barButton(p.page, "btnExcel", QStringLiteral("엑셀 저장"), 0x42B073);
    p.btnOk = barButton(p.page, "btnOk", QStringLiteral("저장"), kSaveColor);
    p.btnClose = barButton(p.page, "btnClose", QStringLiteral("닫기"), kCloseColor);

    // The columns must be appended in the order of GoodColumn: the pads, the widths, goodEdited
    // and the Excel export all address them through that enum.
    QList<TGoodPriceModel::Column> columns;
    columns.append({QStringLiteral("삭제"), [](const TGoodPriceRow &) { return QVariant(); }, {}, Qt::AlignCenter});
    columns.append({QStringLiteral("상품명"), [](const TGoodPriceRow &r) { return QVariant(r.Name); },
                    [](TGoodPriceRow &r, const QVariant &v) { r.Name = v.toString(); }});
    columns.append({QStringLiteral("기본처리"), [](const TGoodPriceRow &r) { return QVariant(r.Default_Service); },
                    [](TGoodPriceRow &r, const QVariant &v) { r.Default_Service = v.toString(); }, Qt::AlignCenter});
    // The prices lie grade by grade: price i belongs to grade i / 3 and service i % 3, so i = 7 is
    // "명품" (grade 2) with "물세탁" (service 1).
    for (int i = 0; i < kPriceCount; ++i) {
        TGoodPriceModel::Column price{kServiceCaptions[i % kServiceCount], [i](const TGoodPriceRow &r) { return QVariant(r.Charge[size_t(i)]); },
                                      [i](TGoodPriceRow &r, const QVariant &v) { r.Charge[size_t(i)] = v.toLongLong(); },
                                      Qt::AlignRight | Qt::AlignVCenter, true};
        // Only the base grade's three prices get this check, because the other grades are derived
        // from them; a price typed under a higher grade derives nothing.
        if (i < kServiceCount)
            price.Accept = [this, index, i](const TGoodPriceRow &r, const QVariant &v) { return basePriceFits(index, r, i, v); };
        columns.append(price);
    }
    TGoodPriceModel::Column mileage{QStringLiteral("마일리지"), [](const TGoodPriceRow &r) { return QVariant(r.Mileage_Div); },
                                    [](TGoodPriceRow &r, const QVariant &v) { r.Mileage_Div = v.toInt(); }, Qt::AlignCenter};
    // The row stores 0 or 1 and the captions are for display. The grid receives the same pairs
    // further down, and the two lists must agree.
    mileage.Choices = {{0, QStringLiteral("안함")}, {1, QStringLiteral("적립")}};
    columns.append(mileage);
    TGoodPriceModel::Column group{QStringLiteral("상품그룹코드"), [](const TGoodPriceRow &r) { return QVariant(r.Group_Idx); }};
    // The keys of the group and of the good are columns of the model but not for the clerk;
    // fitGrid hides the columns that carry this mark.
    group.Hidden = true;
    columns.append(group);
    TGoodPriceModel::Column key{QStringLiteral("상품코드"), [](const TGoodPriceRow &r) { return QVariant(r.Idx); }};
    key.Hidden = true;
    columns.append(key);
    p.model = new TGoodPriceModel(columns, this);
    p.model->OnEdited = [this, index](int row, int column) { goodEdited(index, row, column); };

    p.grid = new TEditListGrid(p.page, QStringLiteral("cxBand%1").arg(n));
    p.grid->SetDeleteColumn(colRemove, true);
    p.grid->SetPad(colName, TEditListGrid::padKeyboard);
    p.grid->SetMaxLength(colName, TextLengths::kGoodName);
    for (int c = colCharge01; c < colMileage; ++c) {
        p.grid->SetPad(c, TEditListGrid::padNumber);
        p.grid->SetMaxDigits(c, NumberRanges::kScreenAmount.MaxDigits, priceRefusal());
    }
    p.grid->SetChoices(colMileage, {{0, QStringLiteral("안함")}, {1, QStringLiteral("적립")}});
    p.grid->IsBusy = [this] { return ARun; };
    p.grid->OnRemove = [this, index](int row) {
        // One change flag serves both goods tabs, so a removal that arrives after the tab has
        // changed is dropped instead of marking the page now shown.
        if (m_tab != index)
            return;
        RunGuard guard(ARun);
        goods[size_t(index)].model->Remove(row);
        AServiceChargeChange = true;
    };
    // The goods and their twelve prices fit the list's width, down to what their captions and
    // prices need: the last column is not cut off on a small screen.
    // A good's name and its service's name show whole, the service's beside its box's arrow; the
    // delete column keeps room for its cross.
    QList<TGridColumnWidth> widths{{colRemove, ScaleWidth(45), true, false, 0, TEditListGrid::DeleteColumnLeast()},
                                   {colName, ScaleWidth(150), false, true},
                                   {colService, ScaleWidth(80), false, true, gStyleConfig.ComboArrowWidth + 6}};
    for (int c = colCharge01; c < colMileage; ++c)
        widths.append({c, ScaleWidth(62), false, true});
    widths.append({colMileage, ScaleWidth(70)});
    fitGrid(p.grid, p.model, widths, TGridFit::Share);
    p.grid->horizontalHeader()->setSectionsClickable(true);
    showUnsorted(p.grid);
    // The band header takes its places from the grid's own header, so it is made after the grid
    // has its model and column widths.
    p.bands = new TRateBandHeader(p.grid->horizontalHeader(), p.page, this);
    p.bands->setObjectName(QStringLiteral("bands%1").arg(n));
    p.bands->OnRateClick = [this, index](int grade) { rateClicked(index, grade); };

    p.btnGoodAdd->OnClick = [this, index](TVoButton *) { btnGoodAdd01Click(index); };
    p.btnGoodUp->OnClick = [this, index](TVoButton *) { moveRow(goods[size_t(index)].grid, -1, AServiceChargeChange); };
    p.btnGoodDown->OnClick = [this, index](TVoButton *) { moveRow(goods[size_t(index)].grid, 1, AServiceChargeChange); };
    p.btnExcel->OnClick = [this, index](TVoButton *) { btnExcel01Click(index); };
    p.btnOk->OnClick = [this, index](TVoButton *) { btnOk01Click(index); };
    p.btnClose->OnClick = [this, index](TVoButton *) { closeTab(index); };
}

// ---- goods tabs

TVoButton *TfGoodSetting::GetSelectedGroupButton(int page) const
{
    // Null means that no group is chosen, and a caller has to test for it before reading the
    // button's "Tag".
    for (TVoButton *button : goods[size_t(page)].btnGoodGroup)
        if (button->Down())
            return button;
    return nullptr;
}

int TfGoodSetting::GetRoundDiv() const
{
    // On a goods tab this is the box's index, which is -1 while nothing is chosen. The other tabs
    // have no box and answer 1, the index of 100 won.
    if (m_tab == tabGoodsA || m_tab == tabGoodsB)
        return goods[size_t(m_tab)].cbRoundDiv->currentIndex();
    return 1;
}

void TfGoodSetting::btnGoodGroupClick(int page, TVoButton *button)
{
    if (ARun)
        return;
    // "Tag" holds the key of the group on the button. A button without the property reads as 0, so
    // a click on an unused one leaves the list alone.
    const qint64 tag = button->property("Tag").toLongLong();
    if (tag <= 0)
        return;
    RunGuard guard(ARun);
    ShowIngBox(QString());
    TGoodsPage &p = goods[size_t(page)];
    // An open edit is finished while its own row is still there; after SetRows it would meet the
    // goods of another group.
    p.grid->PostEdit();
    try {
        p.model->SetRows(SelectGood(tag));
    } catch (const std::exception &e) {
        // After a failed load the list is emptied, so that the goods of the former group do not
        // stand under the newly chosen button.
        p.model->SetRows({});
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("SelectGood"));
    }
    showUnsorted(p.grid);
    // The flag speaks of the rows now shown. Posting the edit above may have raised it for rows
    // that are gone, so it is cleared only after the load.
    AServiceChargeChange = false;
    CloseIngBox();
}

void TfGoodSetting::goodEdited(int page, int row, int column)
{
    AServiceChargeChange = true;
    // Only the three base prices have others derived from them. The calculation waits for the next
    // turn of the event loop, when the grid is done with its edit, and is skipped if the clerk has
    // left the tab by then.
    if (column >= colCharge01 && column < colCharge01 + kServiceCount)
        QTimer::singleShot(0, this, [this, page, row] {
            if (m_tab == page)
                CalcServieCharge(page, false, row);
        });
}

bool TfGoodSetting::ratesFit(const TRates &rates) const
{
    for (int page = 0; page < 2; ++page) {
        const int unit = goods[size_t(page)].cbRoundDiv->currentIndex();
        // Each good is taken as a copy because DeriveCharges writes into the prices it is given;
        // the trial must leave the model as it is.
        for (TGoodPriceRow good : goods[size_t(page)].model->Rows())
            if (!DeriveCharges(good.Charge, rates, unit))
                return false;
    }
    // With no good shown the rate must still leave the arithmetic its range.
    TPrices probe{};
    return DeriveCharges(probe, rates, 0);
}

bool TfGoodSetting::basePriceFits(int page, const TGoodPriceRow &row, int service, const QVariant &value)
{
    // The typed price is tried in a copy, so a refusal leaves the row untouched. The service
    // number, 0 to 2, serves directly as the price index because the base grade comes first.
    TPrices prices = row.Charge;
    prices[size_t(service)] = value.toLongLong();
    if (DeriveCharges(prices, AServiceRateArray, goods[size_t(page)].cbRoundDiv->currentIndex()))
        return true;
    // The grid is still inside its edit: the message waits until it has closed its editor.
    if (!m_priceRefusalDue) {
        // While one message is due, further refusals do not queue another. The flag drops before
        // the message opens, so a later refusal can ask for a new one.
        m_priceRefusalDue = true;
        QTimer::singleShot(0, this, [this] {
            m_priceRefusalDue = false;
            ShowMessage(derivedPriceRefusal(QStringLiteral("금액")), 1);
        });
    }
    return false;
}

// Derives the prices of one row, or of all rows when "row" is negative. "mark" says whether the
// result counts as a change to save; goodEdited passes false because it has raised the flag
// itself.
void TfGoodSetting::CalcServieCharge(int page, bool mark, int row)
{
    TGoodPriceModel *model = goods[size_t(page)].model;
    if (model->Count() == 0)
        return;
    try {
        const int unit = goods[size_t(page)].cbRoundDiv->currentIndex();
        // A good whose prices would leave the printed amounts (one stored so before these
        // checks, of a group not shown when the rate changed) keeps its prices.
        QStringList kept;
        const auto derive = [this, unit, &kept](TGoodPriceRow &good) {
            if (!DeriveCharges(good.Charge, AServiceRateArray, unit))
                kept.append(good.Name);
        };
        // Both ways run the same function on the rows, and the names of goods whose prices did not
        // fit are gathered for a single log line.
        if (row < 0)
            model->ChangeAll(derive);
        else
            model->Change(row, derive);
        if (mark)
            AServiceChargeChange = true;
        if (!kept.isEmpty())
            WriteLog(QStringLiteral("prices beyond the printed amounts kept: %1").arg(kept.join(QStringLiteral(", "))), kUnit,
                     QStringLiteral("CalcServieCharge"));
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("CalcServieCharge"));
    }
}

void TfGoodSetting::SetServiceRate(int grade, double rate)
{
    // Grade 0 is the base the others are derived from and takes no rate. The value itself is not
    // checked here: rateClicked tests it first, and any other caller must bring a rate that fits.
    if (grade < 1 || grade >= kGradeCount)
        return;
    AServiceRateArray[size_t(grade)] = rate;
    AServiceRateChange = true;
    // The rates are common to both goods tabs, so both headers are painted again, while only the
    // prices of the shown tab are derived anew.
    for (int page = 0; page < 2; ++page)
        goods[size_t(page)].bands->update();
    if (m_tab == tabGoodsA || m_tab == tabGoodsB)
        CalcServieCharge(m_tab, true, -1);
}

QWidget *TfGoodSetting::RateBands(int page) const
{
    return goods[size_t(page)].bands;
}

QRect TfGoodSetting::RateBox(int page, int grade) const
{
    // The rectangle is in the band header's own coordinates, so a caller places it through the
    // widget RateBands returns. It is invalid while the grade's columns have no valid place.
    return goods[size_t(page)].bands->RateBox(grade);
}

void TfGoodSetting::rateClicked(int page, int grade)
{
    // The header delivers the click through a timer, so a run may have begun or the tab changed in
    // the meantime.
    if (ARun || m_tab != page)
        return;
    QString text = rateText(AServiceRateArray[size_t(grade)]);
    if (!EditTextOnNumberKeyboard(text))
        return;
    // Text that is no number, an empty one included, fails the conversion and gets the same
    // refusal as a negative rate.
    bool ok = false;
    const double rate = text.toDouble(&ok);
    if (!ok || rate < 0) {
        ShowMessage(QStringLiteral("비율 입력 오류입니다.\\n0 이상의 숫자를 입력해 주시기 바랍니다."), 1);
        return;
    }
    // A rate beyond the shop's rates could be stored but never restored from its backup.
    if (!NumberRanges::kRate.Contains(rate)) {
        ShowMessage(NumberRanges::kRate.Refusal(QStringLiteral("비율")), 1);
        return;
    }
    // The new rate is tried in a copy of the whole set. The rates in use change only in
    // SetServiceRate, after all the checks have passed.
    TRates rates = AServiceRateArray;
    rates[size_t(grade)] = rate;
    if (!ratesFit(rates)) {
        ShowMessage(derivedPriceRefusal(QStringLiteral("비율")), 1);
        return;
    }
    SetServiceRate(grade, rate);
}

void TfGoodSetting::cbRoundDiv01PropertiesChange(int page)
{
    if (m_tab != tabGoodsA && m_tab != tabGoodsB)
        return;
    // The page is 0 or 1, so 1 - page is the other one; both boxes keep showing the same unit, and
    // the goods of either tab are rounded alike.
    goods[size_t(1 - page)].cbRoundDiv->setCurrentIndex(goods[size_t(page)].cbRoundDiv->currentIndex());
    // A new unit changes the derived prices of all goods shown, so they are calculated again and
    // marked for saving.
    CalcServieCharge(m_tab, true, -1);
}

void TfGoodSetting::btnGoodAdd01Click(int page)
{
    if (ARun || m_tab != page)
        return;
    TVoButton *button = GetSelectedGroupButton(page);
    if (!button) {
        ShowMessage(QStringLiteral("추가하실 상품의 그룹을 선택해 주시기 바랍니다."), 1);
        return;
    }
    const qint64 tag = button->property("Tag").toLongLong();
    // The button knows only the group's key; the slot found by it supplies the default service for
    // the new good. A key without a slot is reported and nothing is added.
    const auto slot = std::find_if(m_slots.cbegin(), m_slots.cend(), [tag](const TGoodGroupSlot &s) { return s.Idx == tag; });
    if (slot == m_slots.cend()) {
        ShowErrorCode(-1, kUnit, QStringLiteral("btnGoodAdd01Click"), 0, TolviaError(QStringLiteral("no group %1").arg(tag)));
        return;
    }
    TGoodsPage &p = goods[size_t(page)];
    p.grid->PostEdit();
    TGoodPriceRow row;
    row.Group_Idx = tag;
    row.Default_Service = slot->Default_Service;
    // 1 is "적립" in the mileage column, so a new good earns mileage unless the clerk changes it.
    row.Mileage_Div = 1;
    p.model->Append(row);
    CalcServieCharge(page, true, -1);
    // The good is appended last, but a sorted grid may show it elsewhere. ShownRow turns the
    // position Count() - 1 into the row on the screen, where the cursor goes to the name.
    p.grid->setCurrentIndex(p.model->index(p.model->ShownRow(p.model->Count() - 1), colName));
    p.grid->setFocus();
}

void TfGoodSetting::btnOk01Click(int page)
{
    if (ARun || m_tab != page)
        return;
    TGoodsPage &p = goods[size_t(page)];
    // Posting the open cell can raise AServiceChargeChange, so it must come before the flag is
    // read below.
    p.grid->PostEdit();
    RunGuard guard(ARun);
    ShowIngBox(QString());
    TVoButton *button = GetSelectedGroupButton(page);
    // The rates and the goods are passed on separately, each left out when unchanged. The group is
    // given only if one is chosen and its goods were edited, so a change of the rates alone
    // carries no group.
    const std::optional<qint64> group = button && AServiceChargeChange ? std::optional<qint64>(button->property("Tag").toLongLong())
                                                                       : std::nullopt;
    QList<qint64> keys;
    try {
        keys = UpdataGood(AServiceRateChange ? std::optional<TRates>(AServiceRateArray) : std::nullopt, group, p.model->SavedRows());
    } catch (const std::exception &e) {
        // Neither flag is cleared on a failure, so the next save hands over the same rates and
        // goods again.
        CloseIngBox();
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("UpdataGood"), 0, e);
        return;
    }
    // Only now do the new goods get the keys the table gave them.
    for (int i = 0; i < keys.size() && i < p.model->Count(); ++i)
        p.model->Change(p.model->ShownRow(i), [&](TGoodPriceRow &row) { row.Idx = keys[i]; });
    // Worked out before the flags are cleared, since it depends on them. A save with nothing
    // changed still shows success but does not notify the laundry screens.
    const bool changed = AServiceRateChange || group;
    AServiceRateChange = AServiceChargeChange = false;
    CloseIngBox();
    if (changed)
        NotifyLaundryScreens();
    ShowCodeMessage(ErrorCode::Success, 0);
}

void TfGoodSetting::btnExcel01Click(int page)
{
    if (ARun || m_tab != page || goods[size_t(page)].model->Count() == 0)
        return;
    const QString fileName = AskExcelFileName(this, QString());
    if (fileName.isEmpty())
        return;
    try {
        // Each grade's caption over its three service columns, as the band header shows it.
        QStringList bands(goods[size_t(page)].model->columnCount());
        // Fills a list with one entry per model column: with three services and prices starting at
        // column 3, grade 1 puts "고급" into columns 6 to 8. The other columns keep an empty
        // caption.
        for (int grade = 0; grade < kGradeCount; ++grade)
            for (int service = 0; service < kServiceCount; ++service)
                bands[colCharge01 + grade * kServiceCount + service] = kGradeCaptions[grade];
        // The delete column is left out of the file, but the band list still counts it, because
        // its entries follow the model's column numbers.
        ExportGridToExcel(goods[size_t(page)].grid, fileName, QStringLiteral("상품목록"), {colRemove}, bands);
        ShowMessage(QStringLiteral("%1\\n파일저장위치: %2").arg(gCodes.GetCodeName(ErrorCode::Success), fileName), 0);
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("btnExcel01Click"), 0, e);
    }
}
