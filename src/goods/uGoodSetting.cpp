// The goods editor's host: the form with its five tabs, the switch between tabs with its
// question, each tab's load, the service names and goods-group buttons every tab reads, the
// moving of a list's rows, the closing of a tab and the layout of every page.
#include "uGoodSetting.h"
#include "uGoodSettingParts.h"

#include "foundation/uErrorCode.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uShellMessages.h"
#include "foundation/uTolviaError.h"
#include "uikit/uChildForms.h"
#include "uikit/uCss.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>

// Points to the living form, or null when there is none.
TfGoodSetting *fGoodSetting = nullptr;
CHILD_FORM_CLASS(TfGoodSetting);

namespace {

// Asked when leaving a goods tab with unsaved changes; the other tabs use the more general
// question below.
const QString kGoodsLeaveQuestion = QStringLiteral("변경된 상품목록이 존재합니다.\\n변경된 항목을 저장하지않고 이동 하시겠습니까?");
const QString kLeaveQuestion = QStringLiteral("변경된 항목이 존재합니다.\\n변경된 항목을 저장하지않고 이동 하시겠습니까?");

} // namespace

// ---- the form

TfGoodSetting::TfGoodSetting()
{
    // Set here and cleared in the destructor, so the pointer is valid as long as this form lives.
    fGoodSetting = this;
    pTitle = WhiteScreen(this, QStringLiteral("fGoodSetting"), QStringLiteral("상품정보 수정"), QStringLiteral("상품정보 수정"), btnSysClose);
    cxPageControl1 = new QTabBar(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    cxPageControl1->setExpanding(false);
    cxPageControl1->setDrawBase(false);
    for (const char *caption : {"상품 A", "상품 B", "묶음상품", "수선/기술료", "버튼명 수정 및 위치변경"})
        cxPageControl1->addTab(QString::fromUtf8(caption));
    pPages = new QStackedWidget(this);
    buildGoodsPage(0);
    buildGoodsPage(1);
    buildTiePage();
    buildChargePage();
    buildButtonPage();
    // Connected after the tabs are added: QTabBar makes its first tab current and signals it,
    // which would otherwise reach the handler before the pages are built.
    connect(cxPageControl1, &QTabBar::currentChanged, this, [this](int index) { cxPageControl1Change(index); });
    // The filter sits on the viewport because a scroll area receives its wheel events there, not
    // on the grid itself.
    for (TEditListGrid *grid : wheelGrids())
        grid->viewport()->installEventFilter(this);
}

// The two grids of the tie tab are not among them.
QList<TEditListGrid *> TfGoodSetting::wheelGrids() const
{
    return {goods[0].grid, goods[1].grid, cxTable05, cxTable06, cxTable07};
}

TfGoodSetting::~TfGoodSetting()
{
    // Clears the pointer only if it still names this form, so a newer instance keeps its own
    // registration.
    if (fGoodSetting == this)
        fGoodSetting = nullptr;
    // Posted rather than called, so the receiver handles it later and must not expect this object
    // to exist any more.
    PostWindowMessage(DefaultMessageTarget(this), UM_CHILD_CLOSED);
}

// ---- life cycle, tabs

void TfGoodSetting::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Loading waits for the first show; later shows, such as after hiding, keep the rows and
    // unsaved edits as they are.
    if (!AFirst)
        return;
    AFirst = false;
    FormRealign();
    // The first tab is normally current already, in which case setCurrentIndex signals nothing.
    // That is why TabLoad is called explicitly.
    cxPageControl1->setCurrentIndex(tabGoodsA);
    TabLoad(tabGoodsA);
}

void TfGoodSetting::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormRealign();
}

// Lays the form out again when the window message for the end of a move or resize arrives; other
// events go on to QWidget.
bool TfGoodSetting::event(QEvent *event)
{
    if (event->type() == TWindowMessageEvent::eventType()
        && static_cast<TWindowMessageEvent *>(event)->Message == WM_EXITSIZEMOVE) {
        FormRealign();
        return true;
    }
    return QWidget::event(event);
}

// Both goods tabs share one pair of flags, so a change made on "상품 A" also counts as unsaved on
// "상품 B".
bool TfGoodSetting::Changed(int tab) const
{
    switch (tab) {
    case tabGoodsA:
    case tabGoodsB: return AServiceRateChange || AServiceChargeChange;
    case tabTie: return ATieGroupChange || ATieListChange;
    case tabCharge: return AServiceNameChange || ARepairChange || ATechnicalChange;
    case tabButtons: return AGoodGroupChange;
    default: return false;
    }
}

// The tab bar has already switched when this runs, while m_tab still holds the tab being left.
// Either the switch is accepted and the new tab loaded, or the bar is put back.
void TfGoodSetting::cxPageControl1Change(int index)
{
    if (index == m_tab)
        return;
    // Text still open in a cell editor is committed first, so that it can set its change flag
    // before Changed is asked.
    for (TEditListGrid *grid : {goods[0].grid, goods[1].grid, cxTable03, cxTable04, cxTable05, cxTable06, cxTable07})
        grid->PostEdit();
    const bool goodsTab = m_tab == tabGoodsA || m_tab == tabGoodsB;
    // While another operation runs the switch is refused without a question. Otherwise the user is
    // asked only if there are changes, and any answer but OK stays on the tab.
    if (ARun || (Changed(m_tab) && ShowMsgBox(goodsTab ? kGoodsLeaveQuestion : kLeaveQuestion) != mrOk)) {
        // Putting the bar back would signal another change; the blocker keeps this handler from
        // being entered again.
        const QSignalBlocker block(cxPageControl1);
        cxPageControl1->setCurrentIndex(m_tab);
        return;
    }
    // m_tab must be updated before the load, since later switches compare against it.
    m_tab = index;
    pPages->setCurrentIndex(index);
    TabLoad(index);
}

// Drops every change flag without asking, so callers have to settle unsaved changes beforehand.
void TfGoodSetting::ResetEditState()
{
    AServiceRateChange = AServiceChargeChange = false;
    ATieGroupChange = ATieListChange = false;
    AServiceNameChange = ARepairChange = ATechnicalChange = false;
    AGoodGroupChange = false;
    // Sets a rounding unit only while none is selected, so the user's choice survives later loads.
    // Item 1 is the one UnitExponent maps to 100 won.
    if (goods[0].cbRoundDiv->currentIndex() < 0)
        for (TGoodsPage &p : goods)
            p.cbRoundDiv->setCurrentIndex(1);
    for (TGoodsPage &p : goods)
        for (TVoButton *button : p.btnGoodGroup)
            button->SetDown(false);
    // A drag begun before the reload must not continue on slots whose content is replaced.
    m_drag.Reset();
}

// Every load empties the lists of all tabs, not just the one shown, and then fills the requested
// one. Returning to a tab therefore reads the database again and shows nothing stale.
void TfGoodSetting::TabLoad(int tab)
{
    ResetEditState();
    for (TGoodsPage &p : goods) {
        p.model->SetRows({});
        showUnsorted(p.grid);
    }
    tieSets->SetRows({});
    tieMembers->SetRows({});
    serviceNames->SetRows({});
    repairs->SetRows({});
    technicals->SetRows({});
    // From here to the end ARun is set, so tab switches, row moves and closing are refused while
    // data is loading, even if a message box lets events through.
    RunGuard guard(ARun);
    ShowIngBox(QString());
    switch (tab) {
    case tabGoodsA:
    case tabGoodsB:
        // Each read has its own try block: a failure is reported, and the remaining lists of the
        // tab are still loaded. The progress box is closed before the error is shown.
        try {
            AServiceRateArray = SelectServiceRate();
        } catch (const std::exception &e) {
            // Falls back to six zero rates instead of keeping those of an earlier load.
            AServiceRateArray = {};
            CloseIngBox();
            ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SelectServiceRate"), 0, e);
        }
        // The goods tabs load rates, service names and group buttons, but no goods: the price
        // lists stay empty at this point.
        SelectServiceCode();
        SelectGoodGroup();
        for (TGoodsPage &p : goods)
            p.bands->update();
        break;
    case tabTie:
        // Service names come before the sets, so the choices of the service column are in place
        // when rows appear.
        SelectServiceCode();
        try {
            tieSets->SetRows(SelectTieSets());
        } catch (const std::exception &e) {
            CloseIngBox();
            ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SelectTieGroup"), 0, e);
        }
        if (tieSets->Count() > 0)
            cxTable03->setCurrentIndex(tieSets->index(0, 1));
        // Called outright rather than left to the selection change, so it also runs when there is
        // no set to select.
        tieSetFocused();
        break;
    case tabCharge:
        SelectServiceCode();
        // Uses the codes just read into m_serviceCodes; after a failed read this list is empty.
        serviceNames->SetRows(m_serviceCodes);
        try {
            repairs->SetRows(SelectChargeItems(TChargeList::Repair));
        } catch (const std::exception &e) {
            CloseIngBox();
            ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SelectRepaireCharge"), 0, e);
        }
        try {
            technicals->SetRows(SelectChargeItems(TChargeList::Technical));
        } catch (const std::exception &e) {
            CloseIngBox();
            ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SelectTechnicalCharge"), 0, e);
        }
        break;
    case tabButtons:
        SelectGoodGroup();
        break;
    default:
        break;
    }
    CloseIngBox();
}

// Reads the service names and hands them to every list with a service column. A failure is only
// logged, leaving the choices empty, whereas the other loads show an error.
void TfGoodSetting::SelectServiceCode()
{
    try {
        m_serviceCodes = GoodChargeLists::SelectServiceCode();
    } catch (const std::exception &e) {
        m_serviceCodes.clear();
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("SelectServiceCode"));
    }
    // The list is built once and then copied into the Choice type of each model, because the goods
    // and the tie members each define their own.
    QList<QPair<QVariant, QString>> choices;
    for (const TServiceName &code : m_serviceCodes)
        choices.append({code.Code, code.Code_Name.value_or(QString())});
    QList<TGoodPriceModel::Choice> goodChoices;
    QList<TTieMemberModel::Choice> memberChoices;
    for (const auto &choice : choices) {
        goodChoices.append({choice.first, choice.second});
        memberChoices.append({choice.first, choice.second});
    }
    // Grid and model each keep a copy of the choices, so both have to be set together or they
    // would disagree.
    for (TGoodsPage &p : goods) {
        p.grid->SetChoices(colService, choices);
        p.model->ColumnAt(colService).Choices = goodChoices;
    }
    // Column 3 is the service column of the tie members, in the grid and in its model alike.
    cxTable04->SetChoices(3, choices);
    tieMembers->ColumnAt(3).Choices = memberChoices;
}

// Fills the group buttons of both goods tabs and the slots of the button tab from one read, so all
// three show the same order.
void TfGoodSetting::SelectGoodGroup()
{
    try {
        m_slots = GoodGroupSlots::SelectGoodGroup();
    } catch (const std::exception &e) {
        m_slots.clear();
        CloseIngBox();
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SelectGoodGroup"), 0, e);
    }
    for (int i = 0; i < kSlotCount; ++i) {
        // The first 32 slots belong to "상품 A", the rest to "상품 B": index 40 is button 8 of the
        // second page.
        TVoButton *button = goods[size_t(i / kSlotsPerPage)].btnGoodGroup[size_t(i % kSlotsPerPage)];
        const bool held = i < m_slots.size();
        // After a failed read m_slots is empty, so every button falls back to the placeholder.
        const QString caption = held ? m_slots[i].Name : kPlaceholder;
        button->SetUpCaption(caption);
        button->SetDownCaption(caption);
        button->SetHoverCaption(caption);
        // Carries the group's key on the button; 0 marks one without a group.
        button->setProperty("Tag", held ? m_slots[i].Idx : 0);
        showSlot(i);
    }
}

// ---- rows of every list

void TfGoodSetting::moveRow(TEditListGrid *grid, int delta, bool &flag)
{
    if (ARun)
        return;
    // A negative target means there is nowhere to move, and the change flag stays untouched.
    const int to = grid->MoveTarget(delta);
    if (to < 0)
        return;
    // Row and column are taken before the swap, as they are needed afterwards to place the cursor.
    const QModelIndex current = grid->currentIndex();
    const int row = current.row();
    RunGuard guard(ARun);
    // Every list of the form is a TEditListModel; the swap goes through the model's own rows.
    if (grid == cxTable03)
        tieSets->Swap(row, to);
    else if (grid == cxTable04)
        tieMembers->Swap(row, to);
    else if (grid == cxTable06)
        repairs->Swap(row, to);
    else if (grid == cxTable07)
        technicals->Swap(row, to);
    else
        for (TGoodsPage &p : goods)
            if (grid == p.grid)
                p.model->Swap(row, to);
    // The cursor follows the moved row in the same column, so repeated presses carry the same row
    // further.
    grid->setCurrentIndex(grid->model()->index(to, current.column()));
    // The caller passes the change flag of its own list, which is what later makes Changed ask
    // before leaving.
    flag = true;
}

// ---- closing a tab

bool TfGoodSetting::closeTab(int tab)
{
    // Returns true only when the form was told to close; a running operation or a declined
    // question gives false.
    if (ARun)
        return false;
    static const QString goodsQuestion = QStringLiteral("변경된 상품목록이 존재합니다.\\n변경된 항목을 저장하지않고 종료 하시겠습니까?");
    static const QString tieQuestion = QStringLiteral("변경된 묶음상품 목록이 존재합니다.\\n변경된 항목을 저장하지않고 종료 하시겠습니까?");
    static const QString otherQuestion = QStringLiteral("변경된 항목이 존재합니다.\\n변경된 항목을 저장하지않고 종료 하시겠습니까?");
    // Relies on the two goods tabs coming first in the tab numbering, so everything up to
    // tabGoodsB gets the goods question.
    const QString &question = tab <= tabGoodsB ? goodsQuestion : tab == tabTie ? tieQuestion : otherQuestion;
    if (Changed(tab) && ShowMsgBox(question) != mrOk)
        return false;
    close();
    return true;
}

// ---- layout

void TfGoodSetting::FormRealign()
{
    // Every page is laid out, not just the visible one, so switching tabs needs no new layout. A
    // form without a size yet is skipped.
    const int w = width(), h = height();
    if (w <= 0 || h <= 0)
        return;
    const int titleHeight = ScaleHeight(35), barHeight = ScaleHeight(40), gap = ScaleWidth(5), margin = 10;
    pTitle->setGeometry(0, 0, w, titleHeight);
    btnSysClose->setGeometry(w - titleHeight, 0, titleHeight, titleHeight);
    const int tabHeight = TGrid::GetTabHeight();
    cxPageControl1->setFont(TextFont(FontPoints()));
    cxPageControl1->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: %1px; height: %2px; }").arg(ScaleWidth(150)).arg(tabHeight));
    cxPageControl1->setGeometry(margin, titleHeight + margin, w - 2 * margin, tabHeight);
    // What is left below the title and the tab bar, with a margin of 10 on each side and at the
    // bottom. Positions below are relative to this area.
    const QRect area(margin, titleHeight + margin + tabHeight, w - 2 * margin, h - titleHeight - 2 * margin - tabHeight);
    pPages->setGeometry(area);
    const int pw = area.width(), ph = area.height();
    const int bottom = ph - barHeight - margin; // top of the bottom bar
    const int buttonWidth = ScaleWidth(125);
    // Places the pair at the right edge: close outermost, the confirming button to its left.
    const auto placeBottom = [&](TVoButton *ok, TVoButton *close) {
        close->setGeometry(pw - buttonWidth, bottom, buttonWidth, barHeight);
        ok->setGeometry(pw - 2 * buttonWidth - gap, bottom, buttonWidth, barHeight);
    };
    const int rowHeight = ScaleHeight(40), small = ScaleWidth(40), wide = ScaleWidth(110);
    for (TGoodsPage &p : goods) {
        // Eight buttons per row leave seven gaps. With a width of 1000 and a gap of 5 each is
        // (1000 - 35) / 8 = 120 wide, and button 9 starts the second column of the second row at x
        // = 125.
        const int buttonW = (pw - 7 * gap) / 8;
        for (int i = 0; i < kSlotsPerPage; ++i)
            p.btnGoodGroup[size_t(i)]->setGeometry((i % 8) * (buttonW + gap), (i / 8) * (rowHeight + gap), buttonW, rowHeight);
        p.pGoodGroup->setGeometry(0, margin, pw, 4 * rowHeight + 3 * gap);
        const int barY = p.pGoodGroup->geometry().bottom() + margin;
        int x = 0;
        for (TVoButton *button : {p.btnGoodAdd, p.btnGoodUp, p.btnGoodDown}) {
            const int bw = button == p.btnGoodAdd ? wide : small;
            button->setGeometry(x, barY, bw, ScaleHeight(35));
            x += bw + gap;
        }
        p.btnExcel->setGeometry(pw - wide, barY, wide, ScaleHeight(35));
        // The label is found as the first QLabel directly under the page, so another one added
        // there earlier would be moved in its place.
        auto *label = p.page->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
        if (label)
            label->setGeometry(pw - wide - gap - ScaleWidth(110) - ScaleWidth(70), barY, ScaleWidth(70), ScaleHeight(35));
        p.cbRoundDiv->setGeometry(pw - wide - gap - ScaleWidth(110), barY, ScaleWidth(110), ScaleHeight(35));
        const int gridTop = barY + ScaleHeight(35) + gap;
        // The band strip takes the header height above the grid, and the grid starts right below
        // it.
        const int bandHeight = TGrid::GetHeaderHeight();
        p.bands->setGeometry(0, gridTop, pw, bandHeight);
        p.grid->setGeometry(0, gridTop + bandHeight, pw, bottom - margin - gridTop - bandHeight);
        placeBottom(p.btnOk, p.btnClose);
    }
    {
        // The sets take 37 % and the members the rest: at 1000 wide, the members start at 370 and
        // the sets end 5 earlier with a gap of 5.
        const int setWidth = pw * 37 / 100;
        // The grids stop early enough to leave room for the row of list buttons between them and
        // the bottom bar.
        const int gridTop = margin, gridBottom = bottom - margin - ScaleHeight(35) - gap;
        cxTable03->setGeometry(0, gridTop, setWidth - gap, gridBottom - gridTop);
        cxTable04->setGeometry(setWidth, gridTop, pw - setWidth, gridBottom - gridTop);
        int x = 0;
        for (TVoButton *button : {btnTieGroupAdd, btnTieGroupUp, btnTiegroupDown}) {
            const int bw = button == btnTieGroupAdd ? wide : small;
            button->setGeometry(x, gridBottom + gap, bw, ScaleHeight(35));
            x += bw + gap;
        }
        x = setWidth;
        for (TVoButton *button : {btnTieGoodAdd, btnTieGoodUp, btnTieGoodDown}) {
            const int bw = button == btnTieGoodAdd ? wide : small;
            button->setGeometry(x, gridBottom + gap, bw, ScaleHeight(35));
            x += bw + gap;
        }
        placeBottom(btnOk03, btnClose03);
    }
    {
        // Three columns of 20, 40 and the remaining 40 percent. The last is computed as a
        // remainder, so it absorbs the pixels lost to integer division.
        const int nameWidth = pw * 20 / 100, repairWidth = pw * 40 / 100;
        const int top = margin + ScaleHeight(35) + gap;
        const int gridHeight = bottom - margin - top;
        cxTable05->setGeometry(0, top, nameWidth - gap, gridHeight);
        cxTable06->setGeometry(nameWidth, top, repairWidth - gap, gridHeight);
        cxTable07->setGeometry(nameWidth + repairWidth, top, pw - nameWidth - repairWidth, gridHeight);
        int x = nameWidth;
        for (TVoButton *button : {btnRepirAdd, btnRepairUp, btnRepairDown}) {
            const int bw = button == btnRepirAdd ? wide : small;
            button->setGeometry(x, margin, bw, ScaleHeight(35));
            x += bw + gap;
        }
        x = nameWidth + repairWidth;
        for (TVoButton *button : {btnTechnicalAdd, btnTechnicalUp, btnTechnicalDown}) {
            const int bw = button == btnTechnicalAdd ? wide : small;
            button->setGeometry(x, margin, bw, ScaleHeight(35));
            x += bw + gap;
        }
        placeBottom(btnOk04, btnClose04);
    }
    {
        QWidget *page = btnOk05->parentWidget();
        // The 35 is seven gaps of 5, which here are fixed rather than scaled like those of the
        // goods pages.
        const int slotW = (pw - 35) / 8, slotH = ScaleHeight(40), headH = ScaleHeight(30);
        int y = margin;
        // y runs down the page: heading and four rows for the first 32 slots, the arrow strip,
        // then the same again for the second 32.
        for (int section = 0; section < 2; ++section) {
            if (auto *heading = page->findChild<QLabel *>(section == 0 ? QStringLiteral("lblGroup01") : QStringLiteral("lblGroup02")))
                heading->setGeometry(0, y, pw, headH);
            y += headH;
            for (int i = 0; i < kSlotsPerPage; ++i) {
                TGroupSlot *slot = spGoodGroup[size_t(section * kSlotsPerPage + i)];
                slot->setGeometry((i % 8) * (slotW + 5), y + (i / 8) * (slotH + 5), slotW, slotH);
                // The picture is a square with 4 pixels around it, and the name takes the width to
                // its right.
                const int side = slotH - 8;
                slot->btnImage->setGeometry(4, 4, side, side);
                slot->lblGroupName->setGeometry(side + 8, 0, slotW - side - 12, slotH);
                // Fitted after setGeometry, because the label has its new width only then.
                fitSlotName(slot->lblGroupName);
            }
            y += 4 * (slotH + 5);
            if (section == 0) {
                spArrow->setGeometry(0, y, pw, headH);
                y += headH;
            } else {
                y += margin;
            }
        }
        // Runs last, when each slot and its picture button already have their new size.
        for (int i = 0; i < kSlotCount; ++i)
            showSlot(i);
        placeBottom(btnOk05, btnClose05);
    }
}
