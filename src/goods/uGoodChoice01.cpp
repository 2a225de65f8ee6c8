/*
 * Lets the clerk pick several goods for a set. Opening the dialog fills the service choices and
 * puts the goods groups on the buttons; pressing a group button replaces the grid's rows with that
 * group's goods, and ticks, grade and service are then changed in the model, from which Picked
 * collects the ticked rows. ChooseSetGoods is the way in and hands the result over only after a
 * confirmed close. ARun, held while data loads, makes clicks on the buttons and the grid do
 * nothing.
 */
#include "uGoodChoice01.h"

#include "uEditListGrid.h"
#include "uGoodChargeLists.h"
#include "uGoodGroupSlots.h"

#include "foundation/uLog.h"
#include "foundation/uTolviaError.h"
#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "uikit/uChildForms.h"
#include "uikit/uColorConverter.h"
#include "uikit/uCss.h"
#include "uikit/uFormStyle.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QHeaderView>
#include <QStackedWidget>
#include <QTabBar>

// Set by the constructor and cleared by the destructor, so ChooseSetGoods knows whether it can use
// the present dialog or must create one.
TfGoodChoice01 *fGoodChoice01 = nullptr;

using namespace ScreenLook;

namespace {
const QString kUnit = QStringLiteral("TfGoodChoice01");
const QString kPlaceholder = QStringLiteral("상품추가");
}

TfGoodChoice01::TfGoodChoice01() : TVoDialog(QStringLiteral("fGoodChoice01"), QStringLiteral("묶음상품 선택"))
{
    fGoodChoice01 = this;
    pTitle->SetCaption(QStringLiteral("묶음상품 선택"));
    cxPageControl1 = new QTabBar(pClient);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    cxPageControl1->addTab(QStringLiteral("상품 A"));
    cxPageControl1->addTab(QStringLiteral("상품 B"));
    cxPageControl1->setDrawBase(false);
    pPages = new QStackedWidget(pClient);
    for (int page = 0; page < 2; ++page) {
        auto *panel = new QWidget;
        panel->setObjectName(QStringLiteral("pGoodGroup%1").arg(page + 1, 2, 10, QLatin1Char('0')));
        pPages->addWidget(panel);
        for (int i = 0; i < 32; ++i) {
            auto *button = new TVoButton(panel, kPlaceholder);
            // Buttons are numbered from 1 across both pages, the array from 0. The first button of
            // the second page has page = 1 and i = 0, so n = 33, the name btnGoodGroup33 and array
            // place 32.
            const int n = page * 32 + i + 1;
            button->setObjectName(QStringLiteral("btnGoodGroup%1").arg(n, 2, 10, QLatin1Char('0')));
            button->SetGroupIndex(1);
            button->SetRadius(2);
            button->SetUpColor(0x6E5F52);
            button->SetDownColor(0x4A3F36);
            button->SetHoverColor(0x86776A);
            button->SetDownBorderColor(0x5A5AFF);
            button->SetUpFontColor(clWhite);
            button->SetDownFontColor(clWhite);
            button->SetHoverFontColor(clWhite);
            button->SetFocusEnable(false);
            button->setFont(TextFont(FontPoints()));
            // Tag holds the key of the group; 0 marks a button without one, which GroupClick
            // ignores.
            button->setProperty("Tag", 0);
            button->OnClick = [this](TVoButton *sender) { GroupClick(sender); };
            btnGoodGroup[size_t(n - 1)] = button;
        }
    }
    // The tab bar and the stack are separate widgets, and only this connection makes the page
    // follow the tab.
    connect(cxPageControl1, &QTabBar::currentChanged, pPages, &QStackedWidget::setCurrentIndex);

    static const QStringList grades{QStringLiteral("일반"), QStringLiteral("고급"), QStringLiteral("명품"), QStringLiteral("아동")};
    // The columns must be appended in the order of the Column enum, because cxChoice to cxCharge
    // are used as indexes into both model and grid. Only grade and service have a setter; the
    // price is worked out from those two each time it is read.
    QList<TSetChoiceModel::Column> columns;
    columns.append({QStringLiteral("선택"), [](const TSetChoiceRow &r) { return QVariant(r.Choice); }, {}, Qt::AlignCenter});
    columns.append({QStringLiteral("상품명"), [](const TSetChoiceRow &r) { return QVariant(r.Name); }});
    TSetChoiceModel::Column grade{QStringLiteral("상품구분"), [](const TSetChoiceRow &r) { return QVariant(r.Good_Div); },
                                   [](TSetChoiceRow &r, const QVariant &v) { r.Good_Div = v.toInt(); }, Qt::AlignCenter};
    for (int g = 0; g < grades.size(); ++g)
        grade.Choices.append({g, grades[g]});
    columns.append(grade);
    columns.append({QStringLiteral("기본처리"), [](const TSetChoiceRow &r) { return QVariant(r.Default_Service); },
                    [](TSetChoiceRow &r, const QVariant &v) { r.Default_Service = v.toString(); }, Qt::AlignCenter});
    columns.append({QStringLiteral("가격"), [](const TSetChoiceRow &r) { return QVariant(r.Charge()); }, {},
                    Qt::AlignRight | Qt::AlignVCenter, true});
    model = new TSetChoiceModel(columns, this);
    model->SetHeaderCheck(cxChoice, false);
    cxTable01 = new TEditListGrid(pClient, QStringLiteral("cxTable01"));
    cxTable01->setModel(model);
    cxTable01->CellDelegate()->SetColumnKind(cxChoice, gkCheckBox);
    // A ticked row shows in the selection colour, whichever row the clerk touched last.
    cxTable01->CellDelegate()->SetChosenRows([this](int row) { return row < model->Count() && model->At(row).Choice; });
    // The grid gets the same grades as the model column above. A new grade belongs in the grades
    // list, whose position is the number kept in Good_Div.
    QList<QPair<QVariant, QString>> gradeChoices;
    for (int g = 0; g < grades.size(); ++g)
        gradeChoices.append({g, grades[g]});
    cxTable01->SetChoices(cxGoodDiv, gradeChoices);
    cxTable01->SetColumnWidths({{cxChoice, ScaleWidth(50), true}, {cxGoodName, ScaleWidth(220)}, {cxGoodDiv, ScaleWidth(90)},
                                {cxDefaultService, ScaleWidth(100)}, {cxCharge, ScaleWidth(100)}},
                               TGridFit::Widen);
    // CurrentChanged opens the editor as soon as a cell becomes current, so one touch is enough to
    // change a grade or service.
    cxTable01->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked);
    connect(cxTable01, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        // A click on the grade or service cell is left to its editor. If it toggled as well,
        // changing the grade of a ticked good would untick it.
        if (!ARun && (index.column() == cxChoice || index.column() == cxGoodName || index.column() == cxCharge))
            toggle(index.row());
    });
    connect(cxTable01->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section != cxChoice || ARun)
            return;
        // The header box has its own state, which is passed to every row of the group.
        ACheckAll = !ACheckAll;
        model->ChangeAll([this](TSetChoiceRow &r) { r.Choice = ACheckAll; });
        model->SetHeaderCheck(cxChoice, ACheckAll);
    });
    btnOk = ActionButton(pBottom, QStringLiteral("btnOk"), QStringLiteral("확인"), kSaveColor);
    btnClose = ActionButton(pBottom, QStringLiteral("btnClose"), QStringLiteral("닫기"), kCloseColor);
    btnOk->OnClick = [this](TVoButton *) { btnOkClick(); };
    btnClose->OnClick = [this](TVoButton *) { CloseWith(mrCancel); };
    const QSize area = MainForm() ? MainForm()->size() : QSize(1024, 768);
    // Takes 80 percent of the main form where that is above the limit, else a fixed size, and then
    // keeps it inside the form. A form of 1920 x 1080 gives 1536 x 864. For 1024 x 768 the width
    // falls back to 1008 and is cut to 1004, while the height becomes 718.
    const int w = area.width() * 8 / 10 > 1024 ? area.width() * 8 / 10 : 1008;
    const int h = area.height() * 8 / 10 > 768 ? area.height() * 8 / 10 : 718;
    resize(std::min(w, std::max(640, area.width() - 20)), std::min(h, std::max(480, area.height() - 20)));
}

TfGoodChoice01::~TfGoodChoice01()
{
    // The test keeps a dialog that is no longer the current one from clearing the pointer to its
    // successor.
    if (fGoodChoice01 == this)
        fGoodChoice01 = nullptr;
}

void TfGoodChoice01::PlaceFrame()
{
    // The title and bottom bands get their heights first, as LayoutFrame takes them; the size of
    // pClient is read only after that.
    StyleTitleBand(pTitle, btnSysClose, kDialogTitleColor, ScaleHeight(35));
    pBottom->setFixedHeight(ScaleHeight(40) + 10);
    LayoutFrame(pTitle->height(), pBottom->height());
    const int w = pClient->width() - 20, gap = 5, rowHeight = ScaleHeight(40);
    const int tabHeight = TGrid::GetTabHeight();
    cxPageControl1->setGeometry(10, 10, w, tabHeight);
    // The 35 is the seven gaps of 5 between eight buttons. With w = 980 each button is 945 / 8 =
    // 118 wide, and the row ends at 979.
    const int buttonW = (w - 35) / 8;
    for (int n = 0; n < 64; ++n) {
        // Both pages use the same grid of eight by four, placed relative to their own panel.
        // Button n = 41 has i = 9 and stands in the second row, second column.
        const int i = n % 32;
        btnGoodGroup[size_t(n)]->setGeometry((i % 8) * (buttonW + gap), (i / 8) * (rowHeight + gap), buttonW, rowHeight);
    }
    pPages->setGeometry(10, 10 + tabHeight + gap, w, 4 * rowHeight + 3 * gap);
    const int gridTop = pPages->geometry().bottom() + 10;
    cxTable01->setGeometry(10, gridTop, w, pClient->height() - gridTop - 10);
    const int bw = ScaleWidth(125);
    btnClose->setGeometry(pBottom->width() - bw - 10, 5, bw, ScaleHeight(40));
    btnOk->setGeometry(pBottom->width() - 2 * bw - 15, 5, bw, ScaleHeight(40));
}

void TfGoodChoice01::FirstShow()
{
    RunGuard guard(ARun);
    ShowIngBox(QString());
    QList<QPair<QVariant, QString>> services;
    QList<TSetChoiceModel::Choice> serviceChoices;
    // A failure here is only logged: the dialog still opens, with the service choices read so far
    // or none.
    try {
        for (const auto &code : GoodChargeLists::SelectServiceCode()) {
            services.append({code.Code, code.Code_Name.value_or(QString())});
            serviceChoices.append({code.Code, code.Code_Name.value_or(QString())});
        }
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("SelectServiceCode"));
    }
    cxTable01->SetChoices(cxDefaultService, services);
    // The model needs the choices as well as the grid, just as for the grades; here they are known
    // only after the query.
    model->ColumnAt(cxDefaultService).Choices = serviceChoices;
    try {
        const auto groups = GoodGroupSlots::SelectGoodGroup();
        // Groups fill the buttons in the order they are read. Those past the 64th get no button,
        // and buttons left over keep the placeholder and Tag 0.
        for (int i = 0; i < groups.size() && i < 64; ++i) {
            TVoButton *button = btnGoodGroup[size_t(i)];
            button->SetUpCaption(groups[i].Name);
            button->SetDownCaption(groups[i].Name);
            button->SetHoverCaption(groups[i].Name);
            button->setProperty("Tag", groups[i].Idx);
        }
    } catch (const std::exception &e) {
        // The wait box goes away before the message, so it does not stay up while the clerk reads
        // the error.
        CloseIngBox();
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SelectGoodGroup"), 0, e);
    }
    CloseIngBox();
    PlaceFrame();
}

void TfGoodChoice01::GroupClick(TVoButton *button)
{
    const qint64 tag = button->property("Tag").toLongLong();
    if (ARun || tag <= 0)
        return;
    RunGuard guard(ARun);
    ShowIngBox(QString());
    // The new rows start without ticks, so the header box is reset too. Ticks made in the former
    // group are lost: one confirmation covers goods of one group only.
    ACheckAll = false;
    model->SetHeaderCheck(cxChoice, false);
    QList<TSetChoiceRow> rows;
    try {
        // Each good starts unticked, in grade 0 and with its own default service. All its prices
        // come along, so a later change needs no further query.
        for (const GoodPrices::TGoodPriceRow &good : GoodPrices::SelectGood(tag))
            rows.append({false, good.Idx, good.Group_Idx, good.Name, 0, good.Default_Service, good.Charge});
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("SelectGood"));
    }
    // Also reached after a failed read, so the goods of the former group do not stay under the
    // newly pressed button.
    model->SetRows(rows);
    CloseIngBox();
}

void TfGoodChoice01::toggle(int row)
{
    model->Change(row, [](TSetChoiceRow &r) { r.Choice = !r.Choice; });
}

// Takes grade, service and price as they stand in the rows at the moment of the call, in grid
// order.
QList<GoodTieSets::TPickedGood> TfGoodChoice01::Picked() const
{
    QList<GoodTieSets::TPickedGood> picked;
    for (const TSetChoiceRow &row : model->Rows())
        if (row.Choice)
            picked.append({row.Idx, row.Name, row.Good_Div, row.Default_Service, row.Charge()});
    return picked;
}

void TfGoodChoice01::btnOkClick()
{
    // Must come before Picked: a grade or service still open in its editor would otherwise be
    // missing from the model.
    cxTable01->PostEdit();
    if (Picked().isEmpty()) {
        ShowMessage(QStringLiteral("선택된 상품이 없습니다.\\n묶음상품으로 추가하실 상품을 선택해 주시기 바랍니다."), 1);
        return;
    }
    CloseWith(mrOk);
}

bool ChooseSetGoods(QList<GoodTieSets::TPickedGood> &picked)
{
    if (!fGoodChoice01)
        fGoodChoice01 = new TfGoodChoice01;
    TfGoodChoice01 *dialog = fGoodChoice01;
    QList<GoodTieSets::TPickedGood> chosen;
    // The goods are read in the callback, and the dialog is not touched once ExecAndRead has
    // returned. On any result but mrOk the caller's list stays as it was.
    const int result = dialog->ExecAndRead([&chosen, dialog] { chosen = dialog->Picked(); });
    if (result != mrOk)
        return false;
    picked = chosen;
    return true;
}
