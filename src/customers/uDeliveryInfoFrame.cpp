/*
 * Fills the shared list frame with pick-up and delivery requests and adds what can be done to
 * them. The option buttons are read into conditions, the conditions become search parameters, and
 * the rows found go into the model behind the grid. A click on a row toggles its check mark in the
 * model, and status changes and printing of chosen rows work from those marks. After a successful
 * change the search runs again, so the grid shows what the database holds. ARun blocks a second
 * action while one is running.
 */
#include "uDeliveryInfoFrame.h"

#include "uCalendar04.h"
#include "uCustomersLook.h"
#include "uRowsGrid.h"

#include "uChoicePrintType03.h"
#include "devices/uPrinterControl.h"
#include "foundation/uErrorCode.h"
#include "foundation/uHashMap.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uShellMessages.h"
#include "foundation/uFunctionPhone.h"
#include "uikit/uColorConverter.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QLineEdit>
#include <QPainter>
#include <QTableView>

using namespace CustomersLook;
using namespace ScreenLook;

namespace {

// The values are column positions in the grid, so they must follow the order in which the
// constructor appends the columns. Inserting a column in one place only would shift cxModify (9)
// and cxDeliveryStatus (8) and send clicks and colours to the wrong cells.
enum Column { cxSeq, cxRegTime, cxRequestTime, cxDeliveryDiv, cxRegPlace, cxPhoneNo, cxCustomerName, cxAddress,
              cxDeliveryStatus, cxModify, cxIdx, cxCustomerId, cxCheck, cxDeliveryContent, cxCidIdx };

// Makes a centred column that shows a stored number as its name. The lambda keeps a reference to
// the array, so the names must outlive the grid. A number outside the array shows as blank: with
// three names, 0 to 2 have a text while 3 and -1 have none. A value that does not convert to a
// number counts as 0 and shows the first name.
template <std::size_t N>
TRowColumn codeColumn(const char *name, const char *caption, const char *key, int width, const std::array<QString, N> &names)
{
    TRowColumn column = IntColumn(QString::fromLatin1(name), QString::fromUtf8(caption), QString::fromLatin1(key), width);
    column.Alignment = Qt::AlignCenter;
    column.Text = [&names](const QVariant &value, const TDBHashMap &) {
        const int v = value.toInt();
        return v >= 0 && v < int(N) ? names[std::size_t(v)] : QString();
    };
    return column;
}

// Chosen rows in the selection colour; the status in red when done, blue when cancelled.
class DeliveryGridDelegate : public TButtonCellDelegate
{
public:
    // Takes the model pointer by reference, because the delegate is built before SetUpGrid creates
    // the model.
    DeliveryGridDelegate(QTableView *view, TRowsModel *&model)
        : TButtonCellDelegate(view, cxModify, gStyleConfig.OkButtonColor, QMargins(3, 3, 3, 3)), m_model(model)
    {
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The grid's own selection is switched off, so the selected look is put on a copy of the
        // option from the row's check mark.
        QStyleOptionViewItem chosen = option;
        if (m_model && m_model->Checked(index.row()))
            chosen.state |= QStyle::State_Selected;
        if (index.column() != cxDeliveryStatus) {
            TButtonCellDelegate::paint(painter, chosen, index);
            return;
        }
        // The base paints the cell and hands back its text, which is then drawn here in the status
        // colour. The colour follows the number under EditRole, not the displayed name.
        const QString text = PaintWithoutText(painter, chosen, index);
        const int status = index.data(Qt::EditRole).toInt();
        // Saving and restoring the painter keeps the coloured pen from reaching the cells painted
        // next.
        painter->save();
        painter->setPen(status == 1 ? QColor(0xFF, 0, 0) : status == 2 ? QColor(0, 0, 0xFF) : option.palette.text().color());
        painter->drawText(option.rect, Qt::AlignCenter, text);
        painter->restore();
    }

private:
    // Refers to the frame's own Model member, so it sees the model as soon as that is assigned;
    // paint checks for null until then.
    TRowsModel *&m_model;
};

// Options that belong together share a group number: 1 for the date kind, 2 for the request kind,
// 3 for the status.
TVoButton *option(QWidget *parent, const QString &name, const QString &caption, int group)
{
    TVoButton *button = OptionButton(parent, name, caption, false);
    button->SetGroupIndex(group);
    return button;
}

} // namespace

// The captions must stay in the order btnDateClick expects: 7 days, 15 days, 1 month, 3 months.
// The last argument makes the periods run forward from today, since requests are made for coming
// days.
TfrmDeliveryInfoFrame::TfrmDeliveryInfoFrame(QWidget *parent)
    : TListFrame(parent, QStringLiteral("frmDeliveryInfoFrame"),
                 {QStringLiteral("+ 7일"), QStringLiteral("+ 15일"), QStringLiteral("+ 1개월"), QStringLiteral("+ 3개월")}, true)
{
    btnRequestTime = option(spCond01, QStringLiteral("btnRequestTime"), QStringLiteral("요청일"), 1);
    btnRegTime = option(spCond01, QStringLiteral("btnRegTime"), QStringLiteral("등록일"), 1);
    btnPrint = ActionButton(spCond01, QStringLiteral("btnPrint"), QStringLiteral("인쇄"), kBlue);
    spCond02 = new TVoShapePanel(this);
    spCond02->setObjectName(QStringLiteral("spCond02"));
    spCond02->SetColor(clWhite);
    spCond02->SetBorderColor(kBorder);
    CaptionPanel(spCond02, QStringLiteral("조회(조건)"), ScaleWidth(100), ScaleHeight(39))->setObjectName(QStringLiteral("lblCond"));
    btnSearchCond01 = option(spCond02, QStringLiteral("btnSearchCond01"), QStringLiteral("전체"), 2);
    btnSearchCond02 = option(spCond02, QStringLiteral("btnSearchCond02"), QStringLiteral("수거"), 2);
    btnSearchCond03 = option(spCond02, QStringLiteral("btnSearchCond03"), QStringLiteral("배달"), 2);
    CaptionPanel(spCond02, QStringLiteral("완료여부"), ScaleWidth(100), ScaleHeight(39))->setObjectName(QStringLiteral("lblStatus"));
    btnStatus01 = option(spCond02, QStringLiteral("btnStatus01"), QStringLiteral("전체"), 3);
    btnStatus02 = option(spCond02, QStringLiteral("btnStatus02"), QStringLiteral("요청"), 3);
    btnStatus03 = option(spCond02, QStringLiteral("btnStatus03"), QStringLiteral("완료"), 3);
    pProcBox = new TVoShapePanel(this);
    pProcBox->setObjectName(QStringLiteral("pProcBox"));
    pProcBox->SetColor(clWhite);
    pProcBox->SetBorderColor(kBorder);
    btnComplate = ActionButton(pProcBox, QStringLiteral("btnComplate"), QStringLiteral("완료"), kRed);
    btnInComplate = ActionButton(pProcBox, QStringLiteral("btnInComplate"), QStringLiteral("미완료"), kGrey);
    btnAdd = ActionButton(pProcBox, QStringLiteral("btnAdd"), QStringLiteral("수거 / 배달요청 등록"), kGreen);
    btnChoiceAll = LightButton(pProcBox, QStringLiteral("btnChoiceAll"), QStringLiteral("전체선택"));
    btnCancelChoice = LightButton(pProcBox, QStringLiteral("btnCancelChoice"), QStringLiteral("선택취소"));

    // Appended in the order of the Column enum, the hidden columns last.
    QList<TRowColumn> columns;
    columns << SeqColumn(QStringLiteral("cxSeq"), QStringLiteral("순번"), 46);
    for (const auto &[name, caption, key] : {std::tuple{"cxRegTime", "등록일자", "Reg_Time"}, std::tuple{"cxRequestTime", "요청일자", "Request_Time"}}) {
        TRowColumn column = KeyColumn(QString::fromLatin1(name), QString::fromUtf8(caption), QString::fromLatin1(key), 70, Qt::AlignCenter);
        column.Text = [](const QVariant &value, const TDBHashMap &) { return TimeCellText(value); };
        columns << column;
    }
    columns << codeColumn("cxDeliveryDiv", "수거/배달", "Delivery_Div", 67, gDeliveryDivNames);
    columns << codeColumn("cxRegPlace", "등록위치", "Reg_Place", 67, gRegPlaceNames);
    TRowColumn phone = KeyColumn(QStringLiteral("cxPhoneNo"), QStringLiteral("전화번호"), QStringLiteral("Phone_No"), 122, Qt::AlignCenter);
    phone.Text = [](const QVariant &value, const TDBHashMap &) { return FormatPhoneNo(value.toString()); };
    columns << phone;
    TRowColumn name = KeyColumn(QStringLiteral("cxCustomerName"), QStringLiteral("고객명"), QStringLiteral("Name"), 123);
    // Customer 12 shows as "[12]" followed by the name; a row without a customer number shows
    // "[0]".
    name.Text = [](const QVariant &value, const TDBHashMap &row) {
        return QStringLiteral("[%1] %2").arg(row.GetIntDef(QStringLiteral("Customer_Id"), 0)).arg(value.toString());
    };
    // The workbook writes the name alone, the customer number as a number in a column of its own.
    name.SecondCaption = QStringLiteral("고객번호");
    // Unlike the cell text, a missing customer number stays an empty value here and does not turn
    // into 0.
    name.SecondPart = [](const TDBHashMap &row) {
        return row.HasValue(QStringLiteral("Customer_Id")) ? QVariant(row.GetIntDef(QStringLiteral("Customer_Id"), 0)) : QVariant();
    };
    columns << name;
    columns << KeyColumn(QStringLiteral("cxAddress"), QStringLiteral("주소"), QStringLiteral("Address"), 214);
    columns << codeColumn("cxDeliveryStatus", "상태", "Delivery_Status", 80, gDeliveryStatusNames);
    columns << TRowColumn{QStringLiteral("cxModify"), QStringLiteral("수정"),
                          [](const TDBHashMap &, int) { return QVariant(QStringLiteral("변경")); }, {}, 91, Qt::AlignCenter};
    // These columns stay out of sight but hold their places in the enum. The check box has no key,
    // as the mark is not a database field, and its kind also keeps it out of the sortable columns.
    for (const auto &[column, caption, key] : {std::tuple{"cxIdx", "순번", "Idx"}, std::tuple{"cxCustomerId", "고객번호", "Customer_Id"},
                                              std::tuple{"cxCheck", "선택", ""}, std::tuple{"cxDeliveryContent", "", "Delivery_Content"},
                                              std::tuple{"cxCidIdx", "", "Cid_Idx"}}) {
        TRowColumn hidden = KeyColumn(QString::fromLatin1(column), QString::fromUtf8(caption), QString::fromLatin1(key), 60);
        if (QLatin1String(column) == QLatin1String("cxCheck"))
            hidden.Kind = gkCheckBox;
        hidden.Hidden = true;
        columns << hidden;
    }
    // The delegate is constructed before SetUpGrid runs and assigns Model, which is why it holds a
    // reference to the pointer.
    SetUpGrid(columns, new DeliveryGridDelegate(cxTable01, Model));
    // Must follow SetUpGrid, which sets up the columns and turns off stretching of the last one.
    // The status column then takes the spare width.
    cxTable01->horizontalHeader()->setSectionResizeMode(cxDeliveryStatus, QHeaderView::Stretch);

    // The numbers are stored statuses, 1 done and 0 requested, not the codes of the status filter.
    btnComplate->OnClick = [this](TVoButton *) { UpdateDeliveryStatus(1); };
    btnInComplate->OnClick = [this](TVoButton *) { UpdateDeliveryStatus(0); };
    btnAdd->OnClick = [this](TVoButton *) { btnAddClick(); };
    btnPrint->OnClick = [this](TVoButton *) { btnPrintClick(); };
    btnChoiceAll->OnClick = [this](TVoButton *) { Model->SetAllChecked(true); };
    btnCancelChoice->OnClick = [this](TVoButton *) { Model->SetAllChecked(false); };
}

// One option per group is pressed, so Conditions() then gives the request date, kind 0 and status
// 0. No search is started.
void TfrmDeliveryInfoFrame::FieldsClear()
{
    TListFrame::FieldsClear();
    btnRequestTime->SetDown(true);
    btnSearchCond01->SetDown(true);
    btnStatus01->SetDown(true);
}

// Called by FormRealign once the export button has its place, from which the period bar is filled
// leftwards. Returns where the grid begins: at scale 1 a top of 44 puts the condition bar at 44,
// the action bar at 88 and the grid at 132.
int TfrmDeliveryInfoFrame::LayoutBars(int top, int width)
{
    const int row = ScaleHeight(39), gap = 5, option = ScaleWidth(60);
    // The print button and the date kind share the period bar, left of the export.
    int right = btnExcel->x() - gap;
    // The search button is moved again here, since the print button takes the place the base gave
    // it. At scale 1 and width 1000 export stands at 905, print at 810 and search at 715.
    for (TVoButton *button : {btnPrint, btnSearch}) {
        right -= btnExcel->width();
        button->setGeometry(right, 4, btnExcel->width(), row - 8);
        right -= gap;
    }
    for (TVoButton *button : {btnRegTime, btnRequestTime}) {
        right -= option;
        button->setGeometry(right, 4, option, row - 8);
    }

    spCond02->setGeometry(0, top, width, row);
    int x = 0;
    for (QWidget *w : {static_cast<QWidget *>(spCond02->findChild<QWidget *>(QStringLiteral("lblCond"))), static_cast<QWidget *>(btnSearchCond01),
                       static_cast<QWidget *>(btnSearchCond02), static_cast<QWidget *>(btnSearchCond03),
                       static_cast<QWidget *>(spCond02->findChild<QWidget *>(QStringLiteral("lblStatus"))), static_cast<QWidget *>(btnStatus01),
                       static_cast<QWidget *>(btnStatus02), static_cast<QWidget *>(btnStatus03)}) {
        // Captions are shape panels and fill the bar's full height; the option buttons are inset
        // by 4 pixels and stand side by side without a gap.
        const bool caption = qobject_cast<TVoShapePanel *>(w) != nullptr;
        const int wide = caption ? ScaleWidth(100) : option;
        w->setGeometry(x, caption ? 0 : 4, wide, caption ? row : row - 8);
        x += wide + (caption ? gap : 0);
        // Sets the status group apart from the kind group: at scale 1 the kinds end at 285 and the
        // status caption starts at 300.
        if (w == btnSearchCond03)
            x += 3 * gap;
    }
    top += row + gap;
    pProcBox->setGeometry(0, top, width, row);
    x = 4;
    for (TVoButton *button : {btnComplate, btnInComplate, btnAdd}) {
        const int wide = ScaleWidth(button == btnAdd ? 170 : 90);
        button->setGeometry(x, 4, wide, row - 8);
        x += wide + gap;
    }
    right = width - 4;
    // Placed from the right edge inwards, so the first button in the list ends up outermost.
    for (TVoButton *button : {btnCancelChoice, btnChoiceAll}) {
        right -= ScaleWidth(90);
        button->setGeometry(right, 4, ScaleWidth(90), row - 8);
        right -= gap;
    }
    return top + row + gap;
}

DeliveryRequest::TListConditions TfrmDeliveryInfoFrame::Conditions() const
{
    DeliveryRequest::TListConditions c;
    c.ByRequestTime = btnRequestTime->Down();
    c.FrDate = edFrDate->text();
    c.ToDate = edToDate->text();
    // Neither button down means "전체", which is 0.
    c.Kind = btnSearchCond02->Down() ? 1 : btnSearchCond03->Down() ? 2 : 0;
    // The filter counts one higher than the stored status, because 0 means every status here: done
    // is 2 in the filter but 1 in the table.
    c.Status = btnStatus02->Down() ? 1 : btnStatus03->Down() ? 2 : 0;
    return c;
}

int TfrmDeliveryInfoFrame::GetChoiceCount() const
{
    return int(Model->CheckedRows().size());
}

// When the search raises, SetRows is not reached, so the previous rows stay in the grid under the
// error message.
bool TfrmDeliveryInfoFrame::Select()
{
    try {
        Model->SetRows(DeliveryRequest::Search(DeliveryRequest::SearchParams(Conditions())));
        return true;
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, AUnit, QStringLiteral("SelectDeliveryInfo"), 0, e);
        return false;
    }
}

void TfrmDeliveryInfoFrame::GridMouseUp(int column, int row, const QPoint &pos)
{
    // The row arrives as 16 unsigned bits and cannot be negative, so the upper bound is enough to
    // ignore a click below the last row.
    if (row >= Model->rowCount())
        return;
    if (column == cxModify) {
        // A click in this column but beside the button does nothing, so a near miss does not
        // change the row's check mark.
        if (Buttons->Hit(row, pos))
            ModifyDeliveryInfo(row);
        return;
    }
    Model->SetChecked(row, !Model->Checked(row));
}

void TfrmDeliveryInfoFrame::UpdateDeliveryStatus(int status)
{
    if (ARun)
        return;
    if (GetChoiceCount() == 0) {
        ShowMessage(QStringLiteral("선택된 항목이 없습니다.\\n처리하실 항목을 선택하신 후 다시 처리하시기 바랍니다."), 1);
        return;
    }
    // The numbers are collected before saving, while the checked rows are still in the model; the
    // search afterwards replaces them.
    QList<qint64> idxs;
    for (const int r : Model->CheckedRows())
        idxs.append(Model->Row(r).GetIntDef(QStringLiteral("Idx"), 0));
    // The reload waits until RunSave has returned, because btnSearchClick does nothing while ARun
    // is set. After a failed save the list is left as it was.
    if (RunSave(ARun, AUnit, QStringLiteral("UpdateDeliveryStatus"), [&] { DeliveryRequest::UpdateStatus(idxs, status); }))
        btnSearchClick();
}

// Hands the row's values to the request dialog, which is created on first use and then kept for
// both changing and adding. Missing fields go in as 0 or an empty text. The list is read again
// only after OK.
void TfrmDeliveryInfoFrame::ModifyDeliveryInfo(int row)
{
    if (ARun)
        return;
    const TDBHashMap &r = Model->Row(row);
    if (!fCalendar04)
        fCalendar04 = new TfCalendar04;
    fCalendar04->SetData(int(r.GetIntDef(QStringLiteral("Idx"), 0)), int(r.GetIntDef(QStringLiteral("Customer_Id"), 0)),
                         r.GetStringDef(QStringLiteral("Name"), QString()), r.GetStringDef(QStringLiteral("Request_Time"), QString()),
                         int(r.GetIntDef(QStringLiteral("Delivery_Div"), 0)), r.GetStringDef(QStringLiteral("Delivery_Content"), QString()),
                         int(r.GetIntDef(QStringLiteral("Cid_Idx"), 0)));
    if (fCalendar04->exec() == mrOk)
        btnSearchClick();
}

void TfrmDeliveryInfoFrame::btnAddClick()
{
    if (ARun)
        return;
    // Cleared before the dialog opens, so arguments left over from an earlier call are not there
    // for a new request.
    ClearArgs(gArgs);
    if (!fCalendar04)
        fCalendar04 = new TfCalendar04;
    if (fCalendar04->exec() != mrOk)
        return;
    // A new request changes the number of requests, so the message is posted here, after OK only;
    // changing a request does not post it.
    PostWindowMessage(DefaultMessageTarget(this), UM_DELIVERY_COUNT_REFRESH);
    btnSearchClick();
}

// Asks for the kind and the range, reads the rows afresh and passes them to the printer. The
// grid's rows are not used, because the kind printed may differ from the kind listed.
void TfrmDeliveryInfoFrame::btnPrintClick()
{
    if (ARun)
        return;
    int kind = 0;
    bool onlyChosen = false;
    if (ShowChoicePrintType03(kind, onlyChosen) != mrOk)
        return;
    // Taken after the choice dialog and held until the method returns, on the early exits too, so
    // no search or save starts while printing.
    RunGuard running(ARun);
    TDBHashMapList rows;
    try {
        rows = DeliveryRequest::Search(DeliveryRequest::PrintParams(Conditions(), kind));
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, AUnit, QStringLiteral("SelectPrintData"), 0, e);
        return;
    }
    THashMap chosen;
    // The check marks belong to the grid's rows, while the print has rows of its own; the two are
    // matched by Idx. If only chosen rows are wanted and none is checked, nothing is printed.
    if (onlyChosen) {
        for (const int r : Model->CheckedRows())
            chosen.Add(Model->Row(r).GetIntDef(QStringLiteral("Idx"), 0), 0);
        if (chosen.Count() == 0)
            return;
    }
    if (rows.isEmpty())
        return;
    TPrinterControl printer;
    // The rows are not narrowed to the chosen ones here; the printer gets the full result together
    // with the chosen numbers and the flag.
    printer.DeliveryInfoPrint(rows, chosen, kind, onlyChosen);
}
