#include "uGoodSetting.h"

#include "uEditListGrid.h"
#include "uGoodChoice01.h"
#include "uGoodGroupDialogs.h"
#include "uGoodsChanged.h"

#include "foundation/uErrorCode.h"
#include "foundation/uFunctionText.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uMoneyRound.h"
#include "foundation/uParams.h"
#include "foundation/uShellMessages.h"
#include "foundation/uTolviaError.h"
#include "uikit/uChildForms.h"
#include "uikit/uColorConverter.h"
#include "uikit/uCss.h"
#include "uikit/uFormStyle.h"
#include "uikit/uGridExport.h"
#include "uikit/uNumberKeyboard.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QWheelEvent>

TfGoodSetting *fGoodSetting = nullptr;
CHILD_FORM_CLASS(TfGoodSetting);

using namespace ScreenLook;
using namespace GoodPrices;
using namespace GoodTieSets;
using namespace GoodChargeLists;
using namespace GoodGroupSlots;

namespace {

const QString kUnit = QStringLiteral("TfGoodSetting");
constexpr TColor kGroupButtonColor = 0x6E5F52; // #525F6E
constexpr TColor kPressedBorder = 0x5A5AFF;    // #FF5A5A
constexpr TColor kRowButton = 0xBAB513;        // #13B5BA
const QStringList kGradeCaptions{QStringLiteral("일반"), QStringLiteral("고급"), QStringLiteral("명품"), QStringLiteral("아동")};
const QStringList kServiceCaptions{QStringLiteral("드라이"), QStringLiteral("물세탁"), QStringLiteral("다림질")};
const QString kPlaceholder = QStringLiteral("상품추가");

const QString kGoodsLeaveQuestion = QStringLiteral("변경된 상품목록이 존재합니다.\\n변경된 항목을 저장하지않고 이동 하시겠습니까?");
const QString kLeaveQuestion = QStringLiteral("변경된 항목이 존재합니다.\\n변경된 항목을 저장하지않고 이동 하시겠습니까?");

// The rate as its shortest decimal text: 150, 70, 12.5.
QString rateText(double rate)
{
    return QString::number(rate, 'g', 15);
}

// A price the grid does not take: longer than the amounts the shop prints.
QString priceRefusal()
{
    return QStringLiteral("금액 입력 오류입니다.\\n%1원 이하의 금액을 입력해 주시기 바랍니다.").arg(FormatAmount(MoneyRound::kMaxAmount));
}

// A rate (what "비율") or a base price (what "금액") whose grade prices would be longer than that.
QString derivedPriceRefusal(const QString &what)
{
    return QStringLiteral("%1 입력 오류입니다.\\n등급별 금액이 %2원을 넘지 않는 %1을 입력해 주시기 바랍니다.")
        .arg(what, FormatAmount(MoneyRound::kMaxAmount));
}

TVoButton *barButton(QWidget *parent, const char *name, const QString &caption, TColor face)
{
    TVoButton *button = ActionButton(parent, QString::fromLatin1(name), caption, face);
    button->SetFocusEnable(false);
    return button;
}

// Draws the picture file into a square on white, stretched to the square.
QPixmap groupPicture(const QString &fileName, int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::white);
    const QImage file(gSystemConfig.ImageFolder + fileName);
    if (file.isNull()) {
        WriteLog(QStringLiteral("picture %1 cannot be read").arg(fileName), kUnit, QStringLiteral("SetGoodGroupImage"));
        return {};
    }
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, side, side), file);
    return QPixmap::fromImage(image);
}

template <typename Model>
void fitGrid(TEditListGrid *grid, Model *model, const QList<TGridColumnWidth> &widths, TGridFit fit = TGridFit::Widen)
{
    grid->setModel(model);
    for (int c = 0; c < model->columnCount(); ++c)
        grid->setColumnHidden(c, model->ColumnAt(c).Hidden);
    grid->SetColumnWidths(widths, fit);
}

} // namespace

// The goods grid sorts by every column that shows a value (all but the delete marks); a new
// load shows the goods unsorted again.
static void showUnsorted(TEditListGrid *grid)
{
    QList<int> columns;
    for (int c = TfGoodSetting::colName; c <= TfGoodSetting::colMileage; ++c)
        columns << c;
    grid->SetSortableColumns(columns);
}

// ---- the grade headers with their rate boxes

// The band header of a goods grid: over each grade's three service columns its caption with the
// grade's rate in a box and "%"; a click on the box of "고급", "명품" or "아동" edits the rate.
class TRateBandHeader : public TGridBandHeader
{
public:
    TRateBandHeader(QHeaderView *header, QWidget *parent, TfGoodSetting *owner)
        : TGridBandHeader(header, parent), m_owner(owner)
    {
        for (int grade = 0; grade < kGradeCount; ++grade)
            AddBand(QString(), TfGoodSetting::colCharge01 + grade * kServiceCount, kServiceCount);
        setMouseTracking(true);
    }
    std::function<void(int grade)> OnRateClick;

    QRect RateBox(int grade) const
    {
        const QRect band = ColumnsRect(TfGoodSetting::colCharge01 + grade * kServiceCount, kServiceCount);
        if (!band.isValid())
            return {};
        const QFontMetrics metrics(font());
        const QString rate = rateText(m_owner->ServiceRates()[grade]);
        const int boxWidth = metrics.horizontalAdvance(rate) + 20;
        const int total = metrics.horizontalAdvance(kGradeCaptions[grade]) + 2 + boxWidth + 2 + metrics.horizontalAdvance(u'%');
        const int left = band.center().x() - total / 2 + metrics.horizontalAdvance(kGradeCaptions[grade]) + 2;
        return QRect(left, 2, boxWidth, height() - 4);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        TGridBandHeader::paintEvent(event);
        QPainter painter(this);
        painter.setFont(font());
        const QFontMetrics metrics(font());
        for (int grade = 0; grade < kGradeCount; ++grade) {
            const QRect box = RateBox(grade);
            if (!box.isValid())
                continue;
            const QString caption = kGradeCaptions[grade];
            painter.setPen(Qt::white);
            painter.drawText(QRect(box.left() - 2 - metrics.horizontalAdvance(caption), 0, metrics.horizontalAdvance(caption), height()),
                             Qt::AlignCenter, caption);
            painter.fillRect(box, Qt::white);
            painter.setPen(ToQColor(kBorderColor));
            painter.drawRect(box.adjusted(0, 0, -1, -1));
            painter.setPen(Qt::black);
            painter.drawText(box, Qt::AlignCenter, rateText(m_owner->ServiceRates()[grade]));
            painter.setPen(Qt::white);
            painter.drawText(QRect(box.right() + 3, 0, metrics.horizontalAdvance(u'%') + 2, height()), Qt::AlignCenter, QStringLiteral("%"));
        }
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        setCursor(gradeAt(event->position().toPoint()) > 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        TGridBandHeader::mouseReleaseEvent(event);
        const int grade = gradeAt(event->position().toPoint());
        if (event->button() == Qt::LeftButton && grade > 0 && OnRateClick)
            QTimer::singleShot(0, this, [this, grade] { OnRateClick(grade); });
    }

private:
    // The editable grade whose rate box holds the point; 0 for none ("일반" never edits).
    int gradeAt(const QPoint &point) const
    {
        for (int grade = 1; grade < kGradeCount; ++grade)
            if (RateBox(grade).contains(point))
                return grade;
        return 0;
    }
    TfGoodSetting *m_owner;
};

// ---- slots of the button tab

TGroupSlot::TGroupSlot(TfGoodSetting *owner, int number, QWidget *parent) : QWidget(parent), m_number(number)
{
    setObjectName(QStringLiteral("spGoodGroup%1").arg(number, 2, 10, QLatin1Char('0')));
    btnImage = new QLabel(this);
    btnImage->setObjectName(QStringLiteral("btnImage%1").arg(number, 2, 10, QLatin1Char('0')));
    btnImage->setCursor(Qt::PointingHandCursor);
    btnImage->setAlignment(Qt::AlignCenter);
    lblGroupName = new TVoStaticText(this);
    lblGroupName->setObjectName(QStringLiteral("lblGroupName%1").arg(number, 2, 10, QLatin1Char('0')));
    lblGroupName->SetCaption(kPlaceholder);
    lblGroupName->setFont(TextFont(FontPoints()));
    for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(btnImage), static_cast<QWidget *>(lblGroupName)}) {
        w->setProperty("slot", number);
        w->installEventFilter(owner);
    }
    setCursor(Qt::PointingHandCursor);
}

void TGroupSlot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(ToQColor(kBorderColor));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---- the form

TfGoodSetting::TfGoodSetting()
{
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
    connect(cxPageControl1, &QTabBar::currentChanged, this, [this](int index) { cxPageControl1Change(index); });
    for (TEditListGrid *grid : wheelGrids())
        grid->viewport()->installEventFilter(this);
}

QList<TEditListGrid *> TfGoodSetting::wheelGrids() const
{
    return {goods[0].grid, goods[1].grid, cxTable05, cxTable06, cxTable07};
}

TfGoodSetting::~TfGoodSetting()
{
    if (fGoodSetting == this)
        fGoodSetting = nullptr;
    PostWindowMessage(DefaultMessageTarget(this), UM_CHILD_CLOSED);
}

void TfGoodSetting::buildGoodsPage(int index)
{
    TGoodsPage &p = goods[size_t(index)];
    const QString n = QStringLiteral("%1").arg(index + 1, 2, 10, QLatin1Char('0'));
    p.page = new QWidget;
    p.page->setObjectName(QStringLiteral("tsGoods%1").arg(n));
    pPages->addWidget(p.page);
    p.pGoodGroup = new QWidget(p.page);
    p.pGoodGroup->setObjectName(QStringLiteral("pGoodGroup%1").arg(n));
    for (int i = 0; i < kSlotsPerPage; ++i) {
        auto *button = new TVoButton(p.pGoodGroup, kPlaceholder);
        button->setObjectName(QStringLiteral("btnGoodGroup%1").arg(index * kSlotsPerPage + i + 1, 2, 10, QLatin1Char('0')));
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
    p.cbRoundDiv->addItems({QStringLiteral("10원"), QStringLiteral("100원"), QStringLiteral("1000원")});
    p.cbRoundDiv->setCurrentIndex(-1);
    p.cbRoundDiv->setFont(TextFont(FontPoints()));
    connect(p.cbRoundDiv, &QComboBox::activated, this, [this, index] { cbRoundDiv01PropertiesChange(index); });
    p.btnGoodAdd = barButton(p.page, "btnGoodAdd", QStringLiteral("상품 추가"), kRowButton);
    p.btnGoodUp = barButton(p.page, "btnGoodUp", QStringLiteral("▲"), kRowButton);
    p.btnGoodDown = barButton(p.page, "btnGoodDown", QStringLiteral("▼"), kRowButton);
    p.btnExcel = barButton(p.page, "btnExcel", QStringLiteral("엑셀 저장"), 0x42B073);
    p.btnOk = barButton(p.page, "btnOk", QStringLiteral("저장"), kSaveColor);
    p.btnClose = barButton(p.page, "btnClose", QStringLiteral("닫기"), kCloseColor);

    QList<TGoodPriceModel::Column> columns;
    columns.append({QStringLiteral("삭제"), [](const TGoodPriceRow &) { return QVariant(); }, {}, Qt::AlignCenter});
    columns.append({QStringLiteral("상품명"), [](const TGoodPriceRow &r) { return QVariant(r.Name); },
                    [](TGoodPriceRow &r, const QVariant &v) { r.Name = v.toString(); }});
    columns.append({QStringLiteral("기본처리"), [](const TGoodPriceRow &r) { return QVariant(r.Default_Service); },
                    [](TGoodPriceRow &r, const QVariant &v) { r.Default_Service = v.toString(); }, Qt::AlignCenter});
    for (int i = 0; i < kPriceCount; ++i) {
        TGoodPriceModel::Column price{kServiceCaptions[i % kServiceCount], [i](const TGoodPriceRow &r) { return QVariant(r.Charge[size_t(i)]); },
                                      [i](TGoodPriceRow &r, const QVariant &v) { r.Charge[size_t(i)] = v.toLongLong(); },
                                      Qt::AlignRight | Qt::AlignVCenter, true};
        if (i < kServiceCount)
            price.Accept = [this, index, i](const TGoodPriceRow &r, const QVariant &v) { return basePriceFits(index, r, i, v); };
        columns.append(price);
    }
    TGoodPriceModel::Column mileage{QStringLiteral("마일리지"), [](const TGoodPriceRow &r) { return QVariant(r.Mileage_Div); },
                                    [](TGoodPriceRow &r, const QVariant &v) { r.Mileage_Div = v.toInt(); }, Qt::AlignCenter};
    mileage.Choices = {{0, QStringLiteral("안함")}, {1, QStringLiteral("적립")}};
    columns.append(mileage);
    TGoodPriceModel::Column group{QStringLiteral("상품그룹코드"), [](const TGoodPriceRow &r) { return QVariant(r.Group_Idx); }};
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
    for (int c = colCharge01; c < colMileage; ++c) {
        p.grid->SetPad(c, TEditListGrid::padNumber);
        p.grid->SetMaxDigits(c, MoneyRound::kMaxAmountDigits, priceRefusal());
    }
    p.grid->SetChoices(colMileage, {{0, QStringLiteral("안함")}, {1, QStringLiteral("적립")}});
    p.grid->IsBusy = [this] { return ARun; };
    p.grid->OnRemove = [this, index](int row) {
        if (m_tab != index)
            return;
        RunGuard guard(ARun);
        goods[size_t(index)].model->Remove(row);
        AServiceChargeChange = true;
    };
    // The goods and their twelve prices fit the list's width, down to what their captions and
    // prices need: the last column is not cut off on a small screen.
    QList<TGridColumnWidth> widths{{colRemove, ScaleWidth(45), true}, {colName, ScaleWidth(150)}, {colService, ScaleWidth(80)}};
    for (int c = colCharge01; c < colMileage; ++c)
        widths.append({c, ScaleWidth(62), false, true});
    widths.append({colMileage, ScaleWidth(70)});
    fitGrid(p.grid, p.model, widths, TGridFit::Share);
    p.grid->horizontalHeader()->setSectionsClickable(true);
    showUnsorted(p.grid);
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

void TfGoodSetting::buildTiePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsTie"));
    pPages->addWidget(page);
    QList<TTieSetModel::Column> setColumns;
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
    memberColumns.append({QStringLiteral("기본처리"), [](const TTieMember &m) { return QVariant(m.Service_Code); },
                          [](TTieMember &m, const QVariant &v) { m.Service_Code = v.toString(); }, Qt::AlignCenter});
    memberColumns.append({QStringLiteral("정상금액"), [](const TTieMember &m) { return QVariant(m.Charge); }, {},
                          Qt::AlignRight | Qt::AlignVCenter, true});
    memberColumns.append({QStringLiteral("묶음금액"), [](const TTieMember &m) { return m.Tie_Charge ? QVariant(*m.Tie_Charge) : QVariant(); },
                          [](TTieMember &m, const QVariant &v) {
                              m.Tie_Charge = v.isNull() ? std::nullopt : std::optional<qint64>(v.toLongLong());
                          },
                          Qt::AlignRight | Qt::AlignVCenter, true});
    tieMembers = new TTieMemberModel(memberColumns, this);
    tieMembers->OnEdited = [this](int row, int column) { tieMembersEdited(row, column); };
    cxTable04 = new TEditListGrid(page, QStringLiteral("cxTable04"));
    cxTable04->SetDeleteColumn(0);
    cxTable04->SetPad(5, TEditListGrid::padNumber);
    cxTable04->SetMaxDigits(5, MoneyRound::kMaxAmountDigits, priceRefusal());
    cxTable04->IsBusy = [this] { return ARun; };
    cxTable04->OnRemove = [this](int row) {
        tieMembers->Remove(row);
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

void TfGoodSetting::buildChargePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsCharge"));
    pPages->addWidget(page);
    QList<TServiceNameModel::Column> nameColumns;
    nameColumns.append({QStringLiteral("기본 처리명"), [](const TServiceName &s) { return s.Code_Name ? QVariant(*s.Code_Name) : QVariant(); },
                        [](TServiceName &s, const QVariant &v) { s.Code_Name = v.toString(); }});
    serviceNames = new TServiceNameModel(nameColumns, this);
    serviceNames->OnEdited = [this](int, int) { AServiceNameChange = true; };
    cxTable05 = new TEditListGrid(page, QStringLiteral("cxTable05"));
    cxTable05->SetPad(0, TEditListGrid::padKeyboard);
    fitGrid(cxTable05, serviceNames, {{0, ScaleWidth(120)}});

    const auto chargeModel = [this](const QString &nameCaption, bool &flag) {
        QList<TChargeItemModel::Column> columns;
        columns.append({QStringLiteral("삭제"), [](const TChargeItem &) { return QVariant(); }, {}, Qt::AlignCenter});
        columns.append({nameCaption, [](const TChargeItem &i) { return i.Name ? QVariant(*i.Name) : QVariant(); },
                        [](TChargeItem &i, const QVariant &v) { i.Name = v.toString(); }});
        columns.append({QStringLiteral("가격"), [](const TChargeItem &i) { return i.Charge ? QVariant(*i.Charge) : QVariant(); },
                        [](TChargeItem &i, const QVariant &v) {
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
        grid->SetMaxDigits(2, MoneyRound::kMaxAmountDigits, priceRefusal());
        grid->IsBusy = [this] { return ARun; };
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
        model->Append(TChargeItem{-1, QString(QLatin1String("")), 0, {}});
        grid->setCurrentIndex(model->index(model->Count() - 1, 1));
        grid->setFocus();
    };
    btnRepirAdd->OnClick = [this, add](TVoButton *) { add(repairs, cxTable06, ARepairChange); };
    btnTechnicalAdd->OnClick = [this, add](TVoButton *) { add(technicals, cxTable07, ATechnicalChange); };
    btnRepairUp->OnClick = [this](TVoButton *) { moveRow(cxTable06, -1, ARepairChange); };
    btnRepairDown->OnClick = [this](TVoButton *) { moveRow(cxTable06, 1, ARepairChange); };
    btnTechnicalUp->OnClick = [this](TVoButton *) { moveRow(cxTable07, -1, ATechnicalChange); };
    btnTechnicalDown->OnClick = [this](TVoButton *) { moveRow(cxTable07, 1, ATechnicalChange); };
    btnOk04->OnClick = [this](TVoButton *) { btnOk04Click(); };
    btnClose04->OnClick = [this](TVoButton *) { closeTab(tabCharge); };
}

void TfGoodSetting::buildButtonPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsButtons"));
    pPages->addWidget(page);
    for (int i = 0; i < kSlotCount; ++i)
        spGoodGroup[size_t(i)] = new TGroupSlot(this, i + 1, page);
    for (int section = 0; section < 2; ++section) {
        auto *heading = new QLabel(section == 0 ? QStringLiteral("상품 A") : QStringLiteral("상품 B"), page);
        heading->setObjectName(section == 0 ? QStringLiteral("lblGroup01") : QStringLiteral("lblGroup02"));
        QFont font = TextFont(FontPoints());
        font.setBold(true);
        heading->setFont(font);
        heading->setStyleSheet(QStringLiteral("color: #FF8000;"));
    }
    // Between the two sections: the arrows up and down of the icon font, the way a group moves
    // from one section to the other.
    spArrow = new QLabel(QString(QChar(0xF062)) + QStringLiteral("  ") + QChar(0xF063), page);
    spArrow->setObjectName(QStringLiteral("spArrow"));
    spArrow->setFont(IconFont(GetFontSize(20, 20, 22)));
    spArrow->setAlignment(Qt::AlignCenter);
    spArrow->setStyleSheet(QStringLiteral("color: #8B8E95;"));
    btnOk05 = barButton(page, "btnOk05", QStringLiteral("저장"), kSaveColor);
    btnClose05 = barButton(page, "btnClose05", QStringLiteral("닫기"), kCloseColor);
    btnOk05->OnClick = [this](TVoButton *) { btnOk05Click(); };
    btnClose05->OnClick = [this](TVoButton *) { closeTab(tabButtons); };
}

// ---- life cycle, tabs

void TfGoodSetting::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!AFirst)
        return;
    AFirst = false;
    FormRealign();
    cxPageControl1->setCurrentIndex(tabGoodsA);
    TabLoad(tabGoodsA);
}

void TfGoodSetting::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormRealign();
}

bool TfGoodSetting::event(QEvent *event)
{
    if (event->type() == TWindowMessageEvent::eventType()
        && static_cast<TWindowMessageEvent *>(event)->Message == WM_EXITSIZEMOVE) {
        FormRealign();
        return true;
    }
    return QWidget::event(event);
}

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

void TfGoodSetting::cxPageControl1Change(int index)
{
    if (index == m_tab)
        return;
    for (TEditListGrid *grid : {goods[0].grid, goods[1].grid, cxTable03, cxTable04, cxTable05, cxTable06, cxTable07})
        grid->PostEdit();
    const bool goodsTab = m_tab == tabGoodsA || m_tab == tabGoodsB;
    if (ARun || (Changed(m_tab) && ShowMsgBox(goodsTab ? kGoodsLeaveQuestion : kLeaveQuestion) != mrOk)) {
        const QSignalBlocker block(cxPageControl1);
        cxPageControl1->setCurrentIndex(m_tab);
        return;
    }
    m_tab = index;
    pPages->setCurrentIndex(index);
    TabLoad(index);
}

void TfGoodSetting::ResetEditState()
{
    AServiceRateChange = AServiceChargeChange = false;
    ATieGroupChange = ATieListChange = false;
    AServiceNameChange = ARepairChange = ATechnicalChange = false;
    AGoodGroupChange = false;
    if (goods[0].cbRoundDiv->currentIndex() < 0)
        for (TGoodsPage &p : goods)
            p.cbRoundDiv->setCurrentIndex(1);
    for (TGoodsPage &p : goods)
        for (TVoButton *button : p.btnGoodGroup)
            button->SetDown(false);
    AMouseDown = ADragging = false;
    ADragFirst = {};
}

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
    RunGuard guard(ARun);
    ShowIngBox(QString());
    switch (tab) {
    case tabGoodsA:
    case tabGoodsB:
        try {
            AServiceRateArray = SelectServiceRate();
        } catch (const std::exception &e) {
            AServiceRateArray = {};
            CloseIngBox();
            ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SelectServiceRate"), 0, e);
        }
        SelectServiceCode();
        SelectGoodGroup();
        for (TGoodsPage &p : goods)
            p.bands->update();
        break;
    case tabTie:
        SelectServiceCode();
        try {
            tieSets->SetRows(SelectTieSets());
        } catch (const std::exception &e) {
            CloseIngBox();
            ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SelectTieGroup"), 0, e);
        }
        if (tieSets->Count() > 0)
            cxTable03->setCurrentIndex(tieSets->index(0, 1));
        tieSetFocused();
        break;
    case tabCharge:
        SelectServiceCode();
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

void TfGoodSetting::SelectServiceCode()
{
    try {
        m_serviceCodes = GoodChargeLists::SelectServiceCode();
    } catch (const std::exception &e) {
        m_serviceCodes.clear();
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("SelectServiceCode"));
    }
    QList<QPair<QVariant, QString>> choices;
    for (const TServiceName &code : m_serviceCodes)
        choices.append({code.Code, code.Code_Name.value_or(QString())});
    QList<TGoodPriceModel::Choice> goodChoices;
    QList<TTieMemberModel::Choice> memberChoices;
    for (const auto &choice : choices) {
        goodChoices.append({choice.first, choice.second});
        memberChoices.append({choice.first, choice.second});
    }
    for (TGoodsPage &p : goods) {
        p.grid->SetChoices(colService, choices);
        p.model->ColumnAt(colService).Choices = goodChoices;
    }
    cxTable04->SetChoices(3, choices);
    tieMembers->ColumnAt(3).Choices = memberChoices;
}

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
        TVoButton *button = goods[size_t(i / kSlotsPerPage)].btnGoodGroup[size_t(i % kSlotsPerPage)];
        const bool held = i < m_slots.size();
        const QString caption = held ? m_slots[i].Name : kPlaceholder;
        button->SetUpCaption(caption);
        button->SetDownCaption(caption);
        button->SetHoverCaption(caption);
        button->setProperty("Tag", held ? m_slots[i].Idx : 0);
        showSlot(i);
    }
}

// ---- goods tabs

TVoButton *TfGoodSetting::GetSelectedGroupButton(int page) const
{
    for (TVoButton *button : goods[size_t(page)].btnGoodGroup)
        if (button->Down())
            return button;
    return nullptr;
}

int TfGoodSetting::GetRoundDiv() const
{
    if (m_tab == tabGoodsA || m_tab == tabGoodsB)
        return goods[size_t(m_tab)].cbRoundDiv->currentIndex();
    return 1;
}

void TfGoodSetting::btnGoodGroupClick(int page, TVoButton *button)
{
    if (ARun)
        return;
    const qint64 tag = button->property("Tag").toLongLong();
    if (tag <= 0)
        return;
    RunGuard guard(ARun);
    ShowIngBox(QString());
    TGoodsPage &p = goods[size_t(page)];
    p.grid->PostEdit();
    try {
        p.model->SetRows(SelectGood(tag));
    } catch (const std::exception &e) {
        p.model->SetRows({});
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("SelectGood"));
    }
    showUnsorted(p.grid);
    AServiceChargeChange = false;
    CloseIngBox();
}

void TfGoodSetting::goodEdited(int page, int row, int column)
{
    AServiceChargeChange = true;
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
    TPrices prices = row.Charge;
    prices[size_t(service)] = value.toLongLong();
    if (DeriveCharges(prices, AServiceRateArray, goods[size_t(page)].cbRoundDiv->currentIndex()))
        return true;
    // The grid is still inside its edit: the message waits until it has closed its editor.
    if (!m_priceRefusalDue) {
        m_priceRefusalDue = true;
        QTimer::singleShot(0, this, [this] {
            m_priceRefusalDue = false;
            ShowMessage(derivedPriceRefusal(QStringLiteral("금액")), 1);
        });
    }
    return false;
}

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
    if (grade < 1 || grade >= kGradeCount)
        return;
    AServiceRateArray[size_t(grade)] = rate;
    AServiceRateChange = true;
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
    return goods[size_t(page)].bands->RateBox(grade);
}

void TfGoodSetting::rateClicked(int page, int grade)
{
    if (ARun || m_tab != page)
        return;
    QString text = rateText(AServiceRateArray[size_t(grade)]);
    if (!EditOnNumberKeyboard(text))
        return;
    bool ok = false;
    const double rate = text.toDouble(&ok);
    if (!ok || rate < 0) {
        ShowMessage(QStringLiteral("비율 입력 오류입니다.\\n0 이상의 숫자를 입력해 주시기 바랍니다."), 1);
        return;
    }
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
    goods[size_t(1 - page)].cbRoundDiv->setCurrentIndex(goods[size_t(page)].cbRoundDiv->currentIndex());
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
    row.Mileage_Div = 1;
    p.model->Append(row);
    CalcServieCharge(page, true, -1);
    p.grid->setCurrentIndex(p.model->index(p.model->ShownRow(p.model->Count() - 1), colName));
    p.grid->setFocus();
}

void TfGoodSetting::btnOk01Click(int page)
{
    if (ARun || m_tab != page)
        return;
    TGoodsPage &p = goods[size_t(page)];
    p.grid->PostEdit();
    RunGuard guard(ARun);
    ShowIngBox(QString());
    TVoButton *button = GetSelectedGroupButton(page);
    const std::optional<qint64> group = button && AServiceChargeChange ? std::optional<qint64>(button->property("Tag").toLongLong())
                                                                       : std::nullopt;
    QList<qint64> keys;
    try {
        keys = UpdataGood(AServiceRateChange ? std::optional<TRates>(AServiceRateArray) : std::nullopt, group, p.model->SavedRows());
    } catch (const std::exception &e) {
        CloseIngBox();
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("UpdataGood"), 0, e);
        return;
    }
    // Only now do the new goods get the keys the table gave them.
    for (int i = 0; i < keys.size() && i < p.model->Count(); ++i)
        p.model->Change(p.model->ShownRow(i), [&](TGoodPriceRow &row) { row.Idx = keys[i]; });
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
        ExportGridToExcel(goods[size_t(page)].grid, fileName, QStringLiteral("상품목록"), {colRemove});
        ShowMessage(QStringLiteral("%1\\n파일저장위치: %2").arg(gCodes.GetCodeName(ErrorCode::Success), fileName), 0);
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("btnExcel01Click"), 0, e);
    }
}

// ---- rows of every list

void TfGoodSetting::moveRow(TEditListGrid *grid, int delta, bool &flag)
{
    if (ARun)
        return;
    grid->PostEdit();
    const QModelIndex current = grid->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row(), to = row + delta;
    if (to < 0 || to >= grid->model()->rowCount())
        return;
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
    grid->setCurrentIndex(grid->model()->index(to, current.column()));
    flag = true;
}

// ---- sets

void TfGoodSetting::tieSetFocused()
{
    const int row = cxTable03->currentIndex().row();
    tieMembers->SetRows(row >= 0 && row < tieSets->Count() ? tieSets->At(row).Members : QList<TTieMember>());
}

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
    tieSets->Change(row, [&picked](TTieSet &set) { AddPickedGoods(set, picked); });
    tieSetFocused();
}

void TfGoodSetting::btnOk03Click()
{
    if (ARun)
        return;
    cxTable03->PostEdit();
    cxTable04->PostEdit();
    RunGuard guard(ARun);
    ShowIngBox(QString());
    QList<TTieSet> stored;
    try {
        stored = UpdateTieList(tieSets->Rows(), ATieGroupChange, ATieListChange);
    } catch (const std::exception &e) {
        CloseIngBox();
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("UpdateTieList"), 0, e);
        return;
    }
    const bool changed = ATieGroupChange || ATieListChange;
    const int current = cxTable03->currentIndex().row();
    for (int i = 0; i < stored.size(); ++i)
        tieSets->Change(i, [&](TTieSet &set) { set = stored[i]; });
    if (current >= 0)
        tieSetFocused();
    ATieGroupChange = ATieListChange = false;
    CloseIngBox();
    if (changed)
        NotifyLaundryScreens();
    ShowCodeMessage(ErrorCode::Success, 0);
}

// ---- service names, repair and technical charges

void TfGoodSetting::btnOk04Click()
{
    if (ARun)
        return;
    for (TEditListGrid *grid : {cxTable05, cxTable06, cxTable07})
        grid->PostEdit();
    RunGuard guard(ARun);
    ShowIngBox(QString());
    bool saved = false;
    const auto refuse = [](TEditListGrid *grid, const TCheckFailure &failure) {
        CloseIngBox();
        ShowMessage(failure.Text, 1);
        grid->setCurrentIndex(grid->model()->index(failure.Row, grid->model()->columnCount() > 1 ? (failure.OnCharge ? 2 : 1) : 0));
        grid->setFocus();
    };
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
        AServiceNameChange = false;
        saved = true;
    }
    const auto saveItems = [&](TChargeList list, TChargeItemModel *model, TEditListGrid *grid, bool &flag, const char *routine) {
        if (!flag)
            return true;
        if (const auto failure = CheckChargeItems(list, model->Rows())) {
            refuse(grid, *failure);
            return false;
        }
        try {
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
    if (!saveItems(TChargeList::Repair, repairs, cxTable06, ARepairChange, "UpdateRepairCharge")
        || !saveItems(TChargeList::Technical, technicals, cxTable07, ATechnicalChange, "UpdateTechnicalCharge")) {
        if (saved)
            NotifyLaundryScreens();
        return;
    }
    CloseIngBox();
    if (saved) {
        NotifyLaundryScreens();
        ShowCodeMessage(ErrorCode::Success, 0);
    }
}

// ---- goods-group buttons

QList<TGoodGroupSlot> TfGoodSetting::Slots() const
{
    return m_slots;
}

void TfGoodSetting::showSlot(int slot)
{
    TGroupSlot *widget = spGoodGroup[size_t(slot)];
    const bool held = slot < m_slots.size();
    widget->lblGroupName->SetCaption(held ? m_slots[slot].Name : kPlaceholder);
    const QString image = held ? m_slots[slot].Image_Name : QString();
    const int side = std::max(8, std::min(widget->btnImage->width(), widget->btnImage->height()));
    widget->btnImage->setPixmap(image.isEmpty() || !IsBareImageName(image) ? QPixmap() : groupPicture(image, side));
}

bool TfGoodSetting::eventFilter(QObject *watched, QEvent *event)
{
    // The wheel over a goods, service-name, repair or technical list without the focus moves it
    // one row a notch; a list with the focus scrolls as lists do.
    if (event->type() == QEvent::Wheel)
        for (TEditListGrid *grid : wheelGrids())
            if (watched == grid->viewport() && !grid->hasFocus()) {
                const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
                QScrollBar *bar = grid->verticalScrollBar();
                if (delta != 0)
                    bar->setValue(bar->value() + (delta > 0 ? -bar->singleStep() : bar->singleStep()));
                return true;
            }
    const QVariant number = watched->property("slot");
    if (!number.isValid() || tabButtons != m_tab)
        return QWidget::eventFilter(watched, event);
    const int slot = number.toInt() - 1;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && !ARun) {
            AMouseDown = true;
            ADragFirst = mouse->globalPosition().toPoint();
        }
        return true;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (ADragging) {
            if (m_dragImage)
                m_dragImage->move(mapFromGlobal(mouse->globalPosition().toPoint()) - QPoint(m_dragImage->width() / 2, m_dragImage->height() / 2));
        } else if (AMouseDown && IsDragMove(ADragFirst, mouse->globalPosition().toPoint())) {
            startDrag(slot);
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return true;
        if (ADragging) {
            endDrag(mouse->globalPosition().toPoint());
        } else if (AMouseDown) {
            AMouseDown = false;
            const bool onImage = watched == spGoodGroup[size_t(slot)]->btnImage;
            QTimer::singleShot(0, this, [this, slot, onImage] { slotClicked(slot, onImage); });
        }
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void TfGoodSetting::startDrag(int slot)
{
    ADragging = true;
    m_dragSlot = slot;
    m_dragImage = new QLabel(this);
    m_dragImage->setPixmap(spGoodGroup[size_t(slot)]->grab());
    m_dragImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_dragImage->move(spGoodGroup[size_t(slot)]->mapTo(this, QPoint(0, 0)));
    m_dragImage->show();
    m_dragImage->raise();
}

void TfGoodSetting::endDrag(const QPoint &globalPos)
{
    delete m_dragImage.data();
    const int from = m_dragSlot;
    m_dragSlot = -1;
    AMouseDown = ADragging = false;
    int to = -1;
    for (QWidget *w = childAt(mapFromGlobal(globalPos)); w && w != this; w = w->parentWidget())
        if (auto *target = qobject_cast<TGroupSlot *>(w)) {
            to = target->Number() - 1;
            break;
        }
    if (to < 0 || from < 0 || from >= m_slots.size() || to >= m_slots.size())
        return;
    AGoodGroupChange = true;
    MoveSlot(m_slots, from, to);
    showSlot(from);
    showSlot(to);
}

void TfGoodSetting::slotClicked(int slot, bool onImage)
{
    if (ARun || slot >= m_slots.size())
        return;
    TGoodGroupSlot &group = m_slots[slot];
    if (onImage) {
        QString name = group.Image_Name;
        if (!ChooseGroupImage(name))
            return;
        AGoodGroupChange = true;
        group.Image_Name = name;
    } else {
        QString name = group.Name == kPlaceholder ? QString() : group.Name;
        bool shoes = group.Group_Type == QLatin1String("01");
        if (!InputGroupName(QStringLiteral("상품그룹 변경"), name, shoes))
            return;
        AGoodGroupChange = true;
        group.Name = name;
        group.Group_Type = shoes ? QStringLiteral("01") : QStringLiteral("00");
    }
    showSlot(slot);
}

void TfGoodSetting::btnOk05Click()
{
    if (ARun)
        return;
    RunGuard guard(ARun);
    ShowIngBox(QString());
    if (AGoodGroupChange) {
        try {
            UpdateGoodGroup(m_slots);
        } catch (const std::exception &e) {
            CloseIngBox();
            ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("UpdateGoodGroup"), 0, e);
            return;
        }
        AGoodGroupChange = false;
        NotifyLaundryScreens();
    }
    CloseIngBox();
    ShowCodeMessage(ErrorCode::Success, 0);
}

bool TfGoodSetting::closeTab(int tab)
{
    if (ARun)
        return false;
    static const QString goodsQuestion = QStringLiteral("변경된 상품목록이 존재합니다.\\n변경된 항목을 저장하지않고 종료 하시겠습니까?");
    static const QString tieQuestion = QStringLiteral("변경된 묶음상품 목록이 존재합니다.\\n변경된 항목을 저장하지않고 종료 하시겠습니까?");
    static const QString otherQuestion = QStringLiteral("변경된 항목이 존재합니다.\\n변경된 항목을 저장하지않고 종료 하시겠습니까?");
    const QString &question = tab <= tabGoodsB ? goodsQuestion : tab == tabTie ? tieQuestion : otherQuestion;
    if (Changed(tab) && ShowMsgBox(question) != mrOk)
        return false;
    close();
    return true;
}

// ---- layout

void TfGoodSetting::FormRealign()
{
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
    const QRect area(margin, titleHeight + margin + tabHeight, w - 2 * margin, h - titleHeight - 2 * margin - tabHeight);
    pPages->setGeometry(area);
    const int pw = area.width(), ph = area.height();
    const int bottom = ph - barHeight - margin; // top of the bottom bar
    const int buttonWidth = ScaleWidth(125);
    const auto placeBottom = [&](TVoButton *ok, TVoButton *close) {
        close->setGeometry(pw - buttonWidth, bottom, buttonWidth, barHeight);
        ok->setGeometry(pw - 2 * buttonWidth - gap, bottom, buttonWidth, barHeight);
    };
    const int rowHeight = ScaleHeight(40), small = ScaleWidth(40), wide = ScaleWidth(110);
    for (TGoodsPage &p : goods) {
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
        auto *label = p.page->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
        if (label)
            label->setGeometry(pw - wide - gap - ScaleWidth(110) - ScaleWidth(70), barY, ScaleWidth(70), ScaleHeight(35));
        p.cbRoundDiv->setGeometry(pw - wide - gap - ScaleWidth(110), barY, ScaleWidth(110), ScaleHeight(35));
        const int gridTop = barY + ScaleHeight(35) + gap;
        const int bandHeight = TGrid::GetHeaderHeight();
        p.bands->setGeometry(0, gridTop, pw, bandHeight);
        p.grid->setGeometry(0, gridTop + bandHeight, pw, bottom - margin - gridTop - bandHeight);
        placeBottom(p.btnOk, p.btnClose);
    }
    {
        const int setWidth = pw * 37 / 100;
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
        const int slotW = (pw - 35) / 8, slotH = ScaleHeight(40), headH = ScaleHeight(30);
        int y = margin;
        for (int section = 0; section < 2; ++section) {
            if (auto *heading = page->findChild<QLabel *>(section == 0 ? QStringLiteral("lblGroup01") : QStringLiteral("lblGroup02")))
                heading->setGeometry(0, y, pw, headH);
            y += headH;
            for (int i = 0; i < kSlotsPerPage; ++i) {
                TGroupSlot *slot = spGoodGroup[size_t(section * kSlotsPerPage + i)];
                slot->setGeometry((i % 8) * (slotW + 5), y + (i / 8) * (slotH + 5), slotW, slotH);
                const int side = slotH - 8;
                slot->btnImage->setGeometry(4, 4, side, side);
                slot->lblGroupName->setGeometry(side + 8, 0, slotW - side - 12, slotH);
            }
            y += 4 * (slotH + 5);
            if (section == 0) {
                spArrow->setGeometry(0, y, pw, headH);
                y += headH;
            } else {
                y += margin;
            }
        }
        for (int i = 0; i < kSlotCount; ++i)
            showSlot(i);
        placeBottom(btnOk05, btnClose05);
    }
}
