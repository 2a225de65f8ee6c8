// The goods editor's sets tab ("묶음상품"): the page with the sets and the goods of the chosen
// set, the members kept with their set, the goods added to a set and the save.
#include "uGoodSetting.h"
#include "uGoodSettingParts.h"

#include "uGoodChoice01.h"
#include "uGoodsChanged.h"

#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenMetrics.h"

#include <QStackedWidget>

// ---- the sets page

void TfGoodSetting::buildTiePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsTie"));
    pPages->addWidget(page);
    QList<TTieSetModel::Column> setColumns;
    // Columns are addressed by position in SetDeleteColumn, SetPad and fitGrid below, so inserting
    // one means changing those numbers too.
    setColumns.append({QStringLiteral("삭제"), [](const TTieSet &) { return QVariant(); }, {}, Qt::AlignCenter});
    setColumns.append({QStringLiteral("묶음상품명"), [](const TTieSet &s) { return s.Name ? QVariant(*s.Name) : QVariant(); },
                       [](TTieSet &s, const QVariant &v) { s.Name = v.toString(); }});
    setColumns.append({QStringLiteral("합계"), [](const TTieSet &s) { return QVariant(s.Total_Charge); }, {},
                       Qt::AlignRight | Qt::AlignVCenter, true});
    tieSets = new TTieSetModel(setColumns, this);
    tieSets->OnEdited = [this](int, int) { ATieGroupChange = true; };
    cxTable03 = new TEditListGrid(page, QStringLiteral("cxTable03"));
    cxTable03->SetDeleteColumn(0);
    cxTable03->SetPad(1, TEditListGrid::padKeyboard);
    cxTable03->IsBusy = [this] { return ARun; };
    // A set carries its members, so removing its row drops them as well. The member grid is then
    // refilled from whichever set is current now.
    cxTable03->OnRemove = [this](int row) {
        tieSets->Remove(row);
        ATieGroupChange = true;
        tieSetFocused();
    };
    fitGrid(cxTable03, tieSets, {{0, ScaleWidth(45), true}, {1, ScaleWidth(200)}, {2, ScaleWidth(90)}});
    connect(cxTable03->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { tieSetFocused(); });

    QList<TTieMemberModel::Column> memberColumns;
    memberColumns.append({QStringLiteral("삭제"), [](const TTieMember &) { return QVariant(); }, {}, Qt::AlignCenter});
    memberColumns.append({QStringLiteral("상품명"), [](const TTieMember &m) { return QVariant(m.Good_Name); }});
    TTieMemberModel::Column grade{QStringLiteral("상품구분"), [](const TTieMember &m) { return QVariant(m.Good_Div); }, {}, Qt::AlignCenter};
    for (int g = 0; g < kGradeCount; ++g)
        grade.Choices.append({g, kGradeCaptions[g]});
    memberColumns.append(grade);
    // This is column 3, the number tieMembersEdited tests to look the price up again, so its
    // position must not shift.
    memberColumns.append({QStringLiteral("기본처리"), [](const TTieMember &m) { return QVariant(m.Service_Code); },
                          [](TTieMember &m, const QVariant &v) { m.Service_Code = v.toString(); }, Qt::AlignCenter});
    memberColumns.append({QStringLiteral("정상금액"), [](const TTieMember &m) { return QVariant(m.Charge); }, {},
                          Qt::AlignRight | Qt::AlignVCenter, true});
    memberColumns.append({QStringLiteral("묶음금액"), [](const TTieMember &m) { return m.Tie_Charge ? QVariant(*m.Tie_Charge) : QVariant(); },
                          [](TTieMember &m, const QVariant &v) {
                              // A cleared cell is kept as no price rather than 0; TieTotalCharge
                              // counts it as 0.
                              m.Tie_Charge = v.isNull() ? std::nullopt : std::optional<qint64>(v.toLongLong());
                          },
                          Qt::AlignRight | Qt::AlignVCenter, true});
    tieMembers = new TTieMemberModel(memberColumns, this);
    tieMembers->OnEdited = [this](int row, int column) { tieMembersEdited(row, column); };
    cxTable04 = new TEditListGrid(page, QStringLiteral("cxTable04"));
    cxTable04->SetDeleteColumn(0);
    cxTable04->SetPad(5, TEditListGrid::padNumber);
    cxTable04->SetMaxDigits(5, NumberRanges::kScreenAmount.MaxDigits, priceRefusal());
    cxTable04->IsBusy = [this] { return ARun; };
    cxTable04->OnRemove = [this](int row) {
        tieMembers->Remove(row);
        // The member model holds only the current set's rows, so the removal has to be copied back
        // into the set.
        ATieListChange = true;
        syncMembers();
    };
    fitGrid(cxTable04, tieMembers,
            {{0, ScaleWidth(45), true}, {1, ScaleWidth(160)}, {2, ScaleWidth(70)}, {3, ScaleWidth(80)}, {4, ScaleWidth(80)}, {5, ScaleWidth(80)}});

    btnTieGroupAdd = barButton(page, "btnTieGroupAdd", QStringLiteral("묶음상품 추가"), kRowButton);
    btnTieGroupUp = barButton(page, "btnTieGroupUp", QStringLiteral("▲"), kRowButton);
    btnTiegroupDown = barButton(page, "btnTiegroupDown", QStringLiteral("▼"), kRowButton);
    btnTieGoodAdd = barButton(page, "btnTieGoodAdd", QStringLiteral("상품 추가"), kRowButton);
    btnTieGoodUp = barButton(page, "btnTieGoodUp", QStringLiteral("▲"), kRowButton);
    btnTieGoodDown = barButton(page, "btnTieGoodDown", QStringLiteral("▼"), kRowButton);
    btnOk03 = barButton(page, "btnOk03", QStringLiteral("저장"), kSaveColor);
    btnClose03 = barButton(page, "btnClose03", QStringLiteral("닫기"), kCloseColor);
    // The new set has Idx -1, which makes UpdateTieList insert it without a key. Making its row
    // current runs tieSetFocused, so the member grid turns empty for it.
    btnTieGroupAdd->OnClick = [this](TVoButton *) {
        if (ARun)
            return;
        ATieGroupChange = true;
        TTieSet set;
        set.Name = QString(QLatin1String(""));
        tieSets->Append(set);
        cxTable03->setCurrentIndex(tieSets->index(tieSets->Count() - 1, 1));
        cxTable03->setFocus();
    };
    btnTieGroupUp->OnClick = [this](TVoButton *) { moveRow(cxTable03, -1, ATieGroupChange); };
    btnTiegroupDown->OnClick = [this](TVoButton *) { moveRow(cxTable03, 1, ATieGroupChange); };
    btnTieGoodAdd->OnClick = [this](TVoButton *) { btnTieGoodAddClick(); };
    // The order of the member rows becomes their Sort_Seq in the save, so a move is written back
    // to the set at once.
    btnTieGoodUp->OnClick = [this](TVoButton *) {
        moveRow(cxTable04, -1, ATieListChange);
        syncMembers();
    };
    btnTieGoodDown->OnClick = [this](TVoButton *) {
        moveRow(cxTable04, 1, ATieListChange);
        syncMembers();
    };
    btnOk03->OnClick = [this](TVoButton *) { btnOk03Click(); };
    btnClose03->OnClick = [this](TVoButton *) { closeTab(tabTie); };
}

// ---- sets

void TfGoodSetting::tieSetFocused()
{
    // Loads the current set's members into the member grid, or an empty list when no set is
    // current (row -1). Changes made in the grid reach the set only through syncMembers.
    const int row = cxTable03->currentIndex().row();
    tieMembers->SetRows(row >= 0 && row < tieSets->Count() ? tieSets->At(row).Members : QList<TTieMember>());
}

// The way back from tieSetFocused: the grid's rows replace the current set's members and the total
// is added up again, so set prices 3000, none and 2000 give 5000. It must run before another set
// becomes current, or the change is lost when the grid is refilled.
void TfGoodSetting::syncMembers()
{
    const int row = cxTable03->currentIndex().row();
    if (row < 0 || row >= tieSets->Count())
        return;
    tieSets->Change(row, [this](TTieSet &set) {
        set.Members = tieMembers->Rows();
        set.Total_Charge = TieTotalCharge(set);
    });
}

// Whatever the column, the list is marked changed and the rows are copied to the set. A new
// service is priced first, so that the copied total already contains its charge.
void TfGoodSetting::tieMembersEdited(int row, int column)
{
    ATieListChange = true;
    if (column == 3 && !ARun) {
        RunGuard guard(ARun);
        const TTieMember member = tieMembers->At(row);
        qint64 charge = 0;
        try {
            charge = GetServiceCharge(member.Good_Idx, member.Good_Div, member.Service_Code);
        } catch (const std::exception &e) {
            ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("GetServiceCharge"), 0, e);
        }
        // A set price typed earlier is replaced: when the new service costs 4500, both prices
        // become 4500 until the set price is edited again.
        tieMembers->Change(row, [charge](TTieMember &m) {
            m.Charge = charge;
            m.Tie_Charge = charge;
        });
    }
    syncMembers();
}

void TfGoodSetting::btnTieGoodAddClick()
{
    if (ARun)
        return;
    const int row = cxTable03->currentIndex().row();
    if (row < 0 || row >= tieSets->Count()) {
        ShowMessage(QStringLiteral("선택된 묶음상품이 없습니다.\\n추가하실 묶음상품을 선택해 주시기 바랍니다."), 1);
        return;
    }
    QList<TPickedGood> picked;
    if (!ChooseSetGoods(picked))
        return;
    ATieListChange = true;
    // Here the set is changed first and the grid refilled from it, the reverse of syncMembers.
    tieSets->Change(row, [&picked](TTieSet &set) { AddPickedGoods(set, picked); });
    tieSetFocused();
}

void TfGoodSetting::btnOk03Click()
{
    if (ARun)
        return;
    // Open cell edits are posted before the guard sets ARun, because tieMembersEdited skips the
    // price lookup while ARun is on, and before the change flags are read, because posting can set
    // them.
    cxTable03->PostEdit();
    cxTable04->PostEdit();
    RunGuard guard(ARun);
    ShowIngBox(QString());
    QList<TTieSet> stored;
    try {
        stored = UpdateTieList(tieSets->Rows(), ATieGroupChange, ATieListChange);
    } catch (const std::exception &e) {
        // The flags stay set on failure, so pressing save again writes the same changes.
        CloseIngBox();
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("UpdateTieList"), 0, e);
        return;
    }
    const bool changed = ATieGroupChange || ATieListChange;
    const int current = cxTable03->currentIndex().row();
    // The stored sets come back in the order of the grid's rows, so index i fits both. They bring
    // the new keys and times, without which the next save would insert new sets under another key.
    for (int i = 0; i < stored.size(); ++i)
        tieSets->Change(i, [&](TTieSet &set) { set = stored[i]; });
    // The member grid is refilled too; otherwise the next syncMembers would put back rows without
    // their stored Reg_Time.
    if (current >= 0)
        tieSetFocused();
    ATieGroupChange = ATieListChange = false;
    CloseIngBox();
    if (changed)
        NotifyLaundryScreens();
    ShowCodeMessage(ErrorCode::Success, 0);
}
