#include "uConvStepScreen.h"

#include "uConvScreenFrame.h"
#include "uConvSteps.h"

#include "foundation/uDBConnection.h"
#include "foundation/uErrorCode.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uTolviaError.h"
#include "foundation/uWindowMessage.h"
#include "routines/uFunctionConfig.h"
#include "foundation/uShellMessages.h"
#include "uikit/uChildForms.h"
#include "uikit/uCss.h"
#include "uikit/uFormStyle.h"
#include "uikit/uGridView.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QPointer>
#include <QPainter>

using namespace ScreenLook;

namespace {

struct PaintingScope {
    explicit PaintingScope(const TConvRowsModel *model) : model(model) { model->SetPainting(true); }
    ~PaintingScope() { model->SetPainting(false); }
    const TConvRowsModel *model;
};

// The colour columns: a framed swatch of the stored BBGGRR colour left of the centred text.
class ConvColorDelegate : public TGridCellDelegate
{
public:
    ConvColorDelegate(QAbstractItemView *view, const TConvRowsModel *model) : TGridCellDelegate(view), m_model(model) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // A row the grid has not at hand is asked for and painted once read.
        const PaintingScope painting(m_model);
        if (m_model->CellKind(index.column()) != TConvCell::Color) {
            TGridCellDelegate::paint(painter, option, index);
            return;
        }
        const QString text = PaintWithoutText(painter, option, index);
        const int margin = 3;
        const QRect cell = option.rect;
        const int side = cell.height() - 2 * margin;
        const QRect swatch(cell.left() + margin, cell.top() + (cell.height() - side) / 2, side, side);
        bool ok = false;
        const uint bgr = text.trimmed().toUInt(&ok, 16);
        // Stored blue first: the lowest byte is red.
        const QColor color = ok && !text.trimmed().isEmpty() ? QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF)
                                                             : QColor(Qt::white);
        painter->save();
        painter->fillRect(swatch, color);
        painter->setPen(QColor(0xC9, 0xC9, 0xC9));
        painter->drawRect(swatch.adjusted(0, 0, -1, -1));
        painter->setPen(option.palette.color(QPalette::Text));
        painter->setFont(option.font);
        painter->drawText(QRect(swatch.right() + margin, cell.top(), cell.right() - swatch.right() - margin, cell.height()),
                          Qt::AlignCenter, text);
        painter->restore();
    }

    // Room for the swatch beside the text when the column fits its contents.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = TGridCellDelegate::sizeHint(option, index);
        if (m_model->CellKind(index.column()) == TConvCell::Color)
            size.rwidth() += size.height() + 12;
        return size;
    }

private:
    const TConvRowsModel *m_model;
};

// Every step's screen class, registered under its own name.
[[maybe_unused]] const bool kRegistered = [] {
    for (const TConvStep &step : ConvSteps())
        RegisterChildFormClass(QLatin1Char('T') + step.FormName,
                               [&step] { return static_cast<QWidget *>(new TfConvStep(step)); });
    return true;
}();

} // namespace

TfConvStep::TfConvStep(const TConvStep &step, QWidget *parent) : QWidget(parent), m_step(step)
{
    setObjectName(step.FormName);
    setWindowTitle(step.Title);
    SetFormStyle(this);
    pTitle = TitleBand(this, step.Title, kScreenTitleColor, btnSysClose);
    pClient = new TVoShapePanel(this);
    pClient->setObjectName(QStringLiteral("pClient"));
    pClient->SetColor(0xFFFFFF);
    cxGrid01 = new TGridView(pClient);
    cxGrid01->setObjectName(QStringLiteral("cxGrid01"));
    m_model = new TConvRowsModel(step.Columns, this);
    cxGrid01->setModel(m_model);
    cxGrid01->SetCellDelegate(new ConvColorDelegate(cxGrid01, m_model));
    cxGrid01->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid01->SetNoRows(TGridNoRows::Centred);
    // Fitting a column to its contents looks at the rows shown and this many more: a table of a
    // million rows fits as quickly as one of a hundred.
    cxGrid01->horizontalHeader()->setResizeContentsPrecision(100);
    if (!step.Bands.isEmpty()) {
        cxBands = new TGridBandHeader(cxGrid01->horizontalHeader(), pClient);
        cxBands->setObjectName(QStringLiteral("cxBands"));
        for (const TConvBand &band : step.Bands)
            cxBands->AddBand(band.Caption, band.First, band.Count);
        // The bands stand in place of the column header: each column's caption under its band.
        cxBands->SetTwoRows(true);
        cxGrid01->horizontalHeader()->hide();
    }
    pBottom = ConvBottomBar(this, QStringLiteral("실행"), btnOk, btnClose, btnSysClose);
    btnOk->OnClick = [this](TVoButton *) { btnOkClick(); };
    resize(ScaleWidth(1008), ScaleHeight(718));
    FormRealign();
}

QString TfConvStep::unit() const { return QLatin1Char('T') + m_step.FormName; }

void TfConvStep::FormRealign()
{
    const int margin = ScaleWidth(10);
    LayOutConvFrame(this, margin, pTitle, btnSysClose, pClient, pBottom, btnOk, btnClose);
    const int bandHeight = cxBands ? 2 * TGrid::GetHeaderHeight() : 0;
    if (cxBands)
        cxBands->setGeometry(margin, margin, pClient->width() - 2 * margin, bandHeight);
    cxGrid01->setGeometry(margin, margin + bandHeight, pClient->width() - 2 * margin, pClient->height() - margin - bandHeight);
    if (m_step.FitToContents) {
        FitColumns();
        return;
    }
    if (m_step.FitThenSize) {
        // Fitted once, on the first layout; afterwards the fitted widths are the columns' least
        // and their shares of the grid's width.
        if (m_fittedWidths.isEmpty()) {
            FitColumns();
            for (int c = 0; c < m_step.Columns.size(); ++c)
                m_fittedWidths << TGridColumnWidth{c, cxGrid01->columnWidth(c), false, false, 0, cxGrid01->columnWidth(c)};
        }
        cxGrid01->SetColumnWidths(m_fittedWidths, TGridFit::Share);
        return;
    }
    QList<TGridColumnWidth> widths;
    for (int c = 0; c < m_step.Columns.size(); ++c)
        // A time stamp is never cut at the design size.
        widths << TGridColumnWidth{c, ScaleWidth(m_step.Columns[c].Cell == TConvCell::DateTime ? 190 : 120), false};
    cxGrid01->SetColumnWidths(widths, TGridFit::Widen);
}

void TfConvStep::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormRealign();
}

void TfConvStep::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!AFirst)
        return;
    AFirst = false;
    TableClear();
    if (m_step.Load)
        RunWithIngBox(ARun, [this] { Select(); });
}

TfConvStep::~TfConvStep() { PostWindowMessage(DefaultMessageTarget(this), UM_CHILD_CLOSED); }

void TfConvStep::TableClear() { m_model->Clear(); }

void TfConvStep::Select()
{
    try {
        if (m_step.Pages)
            SelectInPages();
        else
            SetTableData(LoadConvStepRows(m_step));
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, unit(), m_step.LoadLiteral, 0, e);
    }
}

void TfConvStep::SetTableData(const TDBHashMapList &rows)
{
    try {
        m_model->SetRows(rows);
    } catch (const std::exception &e) {
        FillFailed(e);
    }
    if (m_step.FitToContents)
        FitColumns();
}

namespace {

// A long table is read a page at a time on the connection's worker, the screen answering
// meanwhile (a page small enough that taking its rows over is no pause of the screen); its rows go into the grid with the screen's events run after every hundredth
// (rows 0, 100, 200, ...), and the grid is told of them in runs.
constexpr int kPageRows = 1000;
constexpr int kAnswerEvery = 100;
constexpr int kShowEvery = 2000;

} // namespace

void TfConvStep::SelectInPages()
{
    const QPointer<TfConvStep> alive(this);
    TDBConnection connection;
    connection.DBOpen();
    const TUnmappedReads unmapped(connection);
    if (m_step.ByKey)
        m_model->SetRereads(m_step.Pages);
    else
        m_model->Clear();
    TDBHashMap last;
    qint64 read = 0;
    bool fitted = false;
    while (true) {
        const TDBHashMapList page = m_step.Pages(connection, read == 0 ? nullptr : &last, read, kPageRows);
        if (!alive)
            return;
        for (const TDBHashMap &row : page) {
            try {
                m_model->Append(row);
            } catch (const std::exception &e) {
                m_model->ShowAppended();
                FillFailed(e);
                return;
            }
            if (read++ % kAnswerEvery == 0) {
                if (m_model->Pending() >= kShowEvery)
                    m_model->ShowAppended();
                QCoreApplication::processEvents();
                if (!alive)
                    return;
            }
        }
        m_model->ShowAppended();
        if (m_step.FitToContents && !fitted) {
            // The first page's widths show at once; the last page's are the ones kept.
            FitColumns();
            fitted = true;
        }
        if (page.size() < kPageRows)
            break;
        last = page.last();
    }
    if (m_step.FitToContents)
        FitColumns();
}

void TfConvStep::FillFailed(const std::exception &e)
{
    if (m_step.LoadBox)
        throw;
    WriteLog(exceptionMessage(e), unit(), QStringLiteral("SetTableData"));
}

void TfConvStep::FitColumns()
{
    cxGrid01->resizeColumnsToContents();
}

QStringList TfConvStep::BandTexts() const
{
    QStringList texts(m_step.Columns.size());
    for (const TConvBand &band : m_step.Bands)
        for (int c = band.First; c < band.First + band.Count && c < texts.size(); ++c)
            texts[c] = band.Caption;
    return texts;
}

void TfConvStep::closeEvent(QCloseEvent *event)
{
    // A load or a run holds the screen's rows and its busy box until it ends.
    if (ARun) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TfConvStep::btnOkClick()
{
    if (ARun)
        return;
    RunGuard guard(ARun);
    if (ShowMsgBox(QStringLiteral("데이터를 이관하시면 기존의 데이터는 삭제됩니다.\\n계속 하시겠습니까?")) != mrOk) {
        CloseIngBox();
        return;
    }
    ShowIngBox(QString());
    WriteLog(m_step.StartText, unit(), QStringLiteral("btnOkClick"), TLogLevel::Info);
    const bool converted = m_step.Run();
    if (converted) {
        ShowCodeMessage(ErrorCode::Success, 0);
        ShowIngBox(QString());
        if (m_step.Load)
            Select();
        if (m_step.ReloadConfig) {
            // The converted settings in force, and with their design the main window's geometry
            // reckoned again, as at the start.
            SelectSystemConfig();
            CalcApplicationSize();
        }
    }
    WriteLog(m_step.EndText, unit(), QStringLiteral("btnOkClick"), TLogLevel::Info);
    CloseIngBox();
}
