/*
 * Lists garments not yet handed back, lets the operator choose among them and passes the chosen
 * ones to the payment dialog. A search by date replaces the list, while a tag or receipt number
 * adds its garments to it and chooses them, so that numbers can be scanned one after another. The
 * model m_model holds rows and choices; its ChoiceChanged signal refreshes the choice figures, and
 * the totals are refreshed by the methods that change the rows. After a release the garments
 * handed back are removed. One class serves two layouts, fixed at construction by the wide flag.
 */
#include "uLaundryIntrRelease.h"

#include "uLaundryIntrPayment.h"

#include "foundation/uClock.h"
#include "foundation/uErrorCode.h"
#include "foundation/uFunctionText.h"
#include "foundation/uLog.h"
#include "foundation/uMainWindowTarget.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uShellMessages.h"
#include "foundation/uTolviaError.h"
#include "foundation/uWindowMessage.h"
#include "orders/modify/uLaundryListControls.h"
#include "orders/reception/uLaundry01Look.h"
#include "orders/release/uGarmentPhotoChange.h"
#include "orders/release/uLaundryGarmentGrid.h"
#include "shell/uShellLook.h"
#include "uikit/uCalendar02.h"
#include "uikit/uCellKeyboard.h"
#include "uikit/uChildForms.h"
#include "uikit/uColorConverter.h"
#include "uikit/uCss.h"
#include "uikit/uFormStyle.h"
#include "uikit/uGridExport.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoEditPanel.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

CHILD_FORM_CLASS(TfLaundryIntrRelease);
CHILD_FORM_CLASS(TfLaundryIntrRelease_Wide);

using namespace IntrRelease;
using namespace LaundryListControls;

namespace {

// Passed to ShowMessage with the alerts that refuse a search or a release.
constexpr int kAlertError = 1;
constexpr TColor kTitleColor = 0x382B1B; // RGB(27, 43, 56)
constexpr TColor kBorderColor = 0xC9C9C9;
constexpr TColor kRed = 0x5B5FEE;        // RGB(238, 95, 91)
constexpr TColor kFigureRed = 0x5C5CE6;  // RGB(230, 92, 92)
constexpr TColor kExcelBlue = 0x9E5B09;  // RGB(9, 91, 158)
constexpr TColor kGrey = 0xCCCCCC;
constexpr TColor kSummaryCaption = 0xF5F5F5;
// The tiles of the wide design: green, blue, yellow, red.
constexpr TColor kTileColors[] = {0x53C18D, 0xDAAE3B, 0x3BBCED, 0x0000FF};

// The position in this table is the condition's number: entry i labels button i, and the rc
// constants index the same array. The three dates come before the two typed numbers, which
// conditionChanged depends on.
const char *const kConditionCaptions[] = {"접수일자", "출고예정일", "완성일자", "택번호", "접수번호"};
// In the same order as the values in ShowTotals; the two must be changed together.
const char *const kTotalCaptions[] = {"조회건수", "정상금액", "접수금액", "할인금액", "부가세", "입금액", "미입금액"};
// In the same order as the values in CalcChoiceSummary: count, receipt amount, paid amount, amount
// due.
const char *const kChoiceNames[] = {"lblChoiceCount", "lblRCharge", "lblIAmt", "lblPCharge"};

} // namespace

// Creates the widgets of one layout. The normal one has pRight and pRightHeader, the wide one pTop
// and spButton; the panels of the other layout are not created, so code that touches them must
// test m_wide first, as FormRealign does.
TfLaundryIntrRelease::TfLaundryIntrRelease(QWidget *parent, bool wide)
    : QWidget(parent), m_wide(wide), m_model(new TIntrReleaseModel(wide, this))
{
    setObjectName(wide ? QStringLiteral("fLaundryIntrRelease_Wide") : QStringLiteral("fLaundryIntrRelease"));
    setWindowTitle(QStringLiteral("통합출고"));
    SetFormStyle(this);
    setFont(TextFont(Points()));

    pTitle = ShellPanel(this, QStringLiteral("pTitle"), kTitleColor, kBorderColor, true);
    pTitle->SetCaption(QStringLiteral("통합출고"));
    pTitle->SetAlignment(taLeftJustify);
    pTitle->SetFontColor(clWhite);
    btnSysClose = ::GlyphButton(pTitle, QStringLiteral("btnSysClose"), QString(QChar(kGlyphClose)), kTitleColor,
                                GetFontSize(19, 19, 21));
    btnSysClose->OnClick = [this](TVoButton *) { close(); };
    pClient = ShellPanel(this, QStringLiteral("pClient"), clWhite, kBorderColor, false);
    QWidget *topParent = pClient;
    if (wide) {
        pTop = ShellPanel(pClient, QStringLiteral("pTop"), clWhite, kBorderColor, false);
        topParent = pTop;
    }

    // The search box: the period row and the condition row.
    pSearchBox = ShellPanel(topParent, QStringLiteral("pSearchBox"), clWhite, kBorderColor, false);
    spCond01 = ShellPanel(pSearchBox, QStringLiteral("spCond01"), clWhite, kBorderColor, true);
    spCond02 = ShellPanel(pSearchBox, QStringLiteral("spCond02"), clWhite, kBorderColor, true);
    pCond01L = LaundryLook::CaptionCell(spCond01, QStringLiteral("pCond01L"), QStringLiteral("조회기간"));
    pCond02L = LaundryLook::CaptionCell(spCond02, QStringLiteral("pCond02L"), QStringLiteral("조회조건"));
    MakePeriodRow(spCond01, this);
    btnSearch = LaundryLook::FlatButton(spCond01, QStringLiteral("btnSearch"), QStringLiteral("조회"), kRed, Points(), true);
    btnSearch->OnClick = [this](TVoButton *) { btnSearchClick(); };

    for (size_t i = 0; i < btnSearchCond.size(); ++i) {
        const QString number = QStringLiteral("%1").arg(i + 1, 2, 10, QChar(u'0'));
        auto *button = LaundryLook::CheckButton(spCond02, QStringLiteral("btnSearchCond") + number, 1, false, kRed);
        // The index is captured by value, since the handler runs long after the loop variable is
        // gone.
        button->OnChange = [this, i](TVoButton *) { conditionChanged(int(i)); };
        btnSearchCond[i] = button;
        lblSearchCond[i] = makeLabel(spCond02, QStringLiteral("lblSearchCond") + number, QString::fromUtf8(kConditionCaptions[i]));
    }
    epTagNo = EditPanel(spCond02, "epTagNo", edTagNo, "edTagNo", btnTagNo, "btnTagNo", kGlyphKeyboard, 100, false);
    epLaundryIdx = EditPanel(spCond02, "epLaundryIdx", edLaundryIdx, "edLaundryIdx", btnLaundryIdx, "btnLaundryIdx",
                             kGlyphKeyboard, 100, false);
    // The tag's keypad starts from the tag without its dashes, the receipt's from its text as it is.
    const auto tagKeypad = [this] { EditFieldOnNumberKeyboard(edTagNo, {}, edTagNo->text().remove(u'-')); };
    const auto receiptKeypad = [this] { EditFieldOnNumberKeyboard(edLaundryIdx); };
    // The panel's own edit button and the separate key button open the same keypad.
    epTagNo->OnEditButtonClick = [tagKeypad](TVoEditPanel *, QObject *) { tagKeypad(); };
    btnTagNo->OnClick = [tagKeypad](TVoButton *) { tagKeypad(); };
    epLaundryIdx->OnEditButtonClick = [receiptKeypad](TVoEditPanel *, QObject *) { receiptKeypad(); };
    btnLaundryIdx->OnClick = [receiptKeypad](TVoButton *) { receiptKeypad(); };
    for (QLineEdit *edit : {edTagNo, edLaundryIdx}) {
        edit->setAttribute(Qt::WA_InputMethodEnabled, true);
        // The filter lets eventFilter turn Enter in either box into a search.
        edit->installEventFilter(this);
    }
    // Both boxes start hidden; conditionChanged shows the one that belongs to the chosen
    // condition.
    epTagNo->hide();
    epLaundryIdx->hide();

    // The list.
    cxGrid01 = new TLaundryGarmentGrid(m_model, pClient);
    cxGrid01->setObjectName(QStringLiteral("cxGrid01"));
    cxGrid01->setFrameShape(QFrame::Box);
    cxGrid01->SetReceptionFields({TGarmentField::RecvTime, TGarmentField::CustomerName});
    cxGrid01->SetFit(TGridFit::Widen);
    // The function wants a number of columns, so the index of the goods name is raised by one to
    // keep that column frozen too.
    cxGrid01->SetFrozenColumns(m_model->ColumnOf(TGarmentField::GoodName) + 1);
    cxGrid01->SetNoRows(TGridNoRows::Centred);
    connect(cxGrid01, &TLaundryGarmentGrid::CellClicked, this, &TfLaundryIntrRelease::gridCellClicked);
    connect(cxGrid01, &TLaundryGarmentGrid::PhotoButtonClicked, this, &TfLaundryIntrRelease::changeGoodPhoto);
    // Because of this connection, code that changes a choice through the model need not refresh
    // the figures itself.
    connect(m_model, &TLaundryGarmentModel::ChoiceChanged, this, &TfLaundryIntrRelease::CalcChoiceSummary);

    // The choice figures with "출고완료" and the choice buttons: a right column (normal) or tiles
    // in the top band and a button bar (wide).
    QWidget *figureParent = pClient;
    if (!wide) {
        pRight = ShellPanel(pClient, QStringLiteral("pRight"), clWhite, kBorderColor, false);
        pRightHeader = ShellPanel(pRight, QStringLiteral("pRightHeader"), kRed, kRed, false);
        pRightHeader->SetCaption(QStringLiteral("합계"));
        pRightHeader->SetFontColor(clWhite);
        figureParent = pRight;
    } else {
        spButton = ShellPanel(pClient, QStringLiteral("spButton"), clWhite, kBorderColor, false);
        figureParent = pTop;
    }
    // The texts follow the order of kChoiceNames; just the fourth differs between the two layouts.
    const QStringList choiceCaptions{QStringLiteral("수량"), QStringLiteral("접수금액"), QStringLiteral("입금액"),
                                     wide ? QStringLiteral("결제금액") : QStringLiteral("결제예정금액")};
    for (size_t i = 0; i < lblChoice.size(); ++i) {
        pChoice[i] = ShellPanel(figureParent, QStringLiteral("pChoice%1").arg(i + 1), clWhite, kBorderColor, true);
        pChoice[i]->SetRadius(wide ? 2 : 0);
        lblChoiceCaption[i] = makeLabel(pChoice[i], QStringLiteral("lblChoiceCaption%1").arg(i + 1), choiceCaptions[int(i)]);
        lblChoice[i] = makeLabel(pChoice[i], QString::fromLatin1(kChoiceNames[i]), QStringLiteral("0"));
        if (wide) {
            // kTileColors has four entries, one for each choice figure, so a further figure needs
            // a further colour.
            lblChoiceCaption[i]->SetColor(kTileColors[i]);
            lblChoiceCaption[i]->SetFontColor(clWhite);
            lblChoiceCaption[i]->SetAlignment(taCenter);
            lblChoice[i]->SetAlignment(taCenter);
        } else {
            lblChoiceCaption[i]->SetFontColor(kFigureRed);
            lblChoice[i]->SetFontColor(kFigureRed);
            lblChoice[i]->SetAlignment(taRightJustify);
        }
    }
    btnOK = LaundryLook::FlatButton(figureParent, QStringLiteral("btnOK"), QStringLiteral("출고완료"), kRed, Points(), true);
    btnOK->OnClick = [this](TVoButton *) { btnOKClick(); };
    QWidget *buttonParent = wide ? static_cast<QWidget *>(spButton) : pRight;
    btnChoiceAll = LaundryLook::FlatButton(buttonParent, QStringLiteral("btnChoiceAll"), QStringLiteral("전체선택"), kGrey, Points(), false);
    btnCancelChoice = LaundryLook::FlatButton(buttonParent, QStringLiteral("btnCancelChoice"), QStringLiteral("선택취소"), kGrey, Points(), false);
    for (TVoButton *b : {btnChoiceAll, btnCancelChoice})
        for (auto set : {&TVoButton::SetUpFontColor, &TVoButton::SetHoverFontColor, &TVoButton::SetDownFontColor})
            (b->*set)(clBlack);
    btnExcel = LaundryLook::FlatButton(buttonParent, QStringLiteral("btnExcel"), QStringLiteral("엑셀저장"), kExcelBlue, Points(), false);
    // The choice must not change while a search or another guarded action is using the model.
    btnChoiceAll->OnClick = [this](TVoButton *) {
        if (!ARun)
            m_model->SetAllChoice(true);
    };
    btnCancelChoice->OnClick = [this](TVoButton *) {
        if (!ARun)
            m_model->SetAllChoice(false);
    };
    btnExcel->OnClick = [this](TVoButton *) { btnExcelClick(); };

    // The summary row over the whole list.
    pSummery = ShellPanel(pClient, QStringLiteral("pSummery"), clWhite, kBorderColor, false);
    for (size_t i = 0; i < edTotal.size(); ++i) {
        pTotalCaption[i] = new TVoShapePanel(pSummery);
        pTotalCaption[i]->SetCaption(QString::fromUtf8(kTotalCaptions[i]));
        pTotalCaption[i]->SetColor(kSummaryCaption);
        pTotalCaption[i]->SetBorderColor(kBorderColor);
        pTotalCaption[i]->SetFontColor(clBlack);
        edTotal[i] = LaundryLook::ValueCell(pSummery, QString::fromLatin1(kTotalNames[i]), QStringLiteral("0"));
        edTotal[i]->SetAlignment(taRightJustify);
    }
}

TfLaundryIntrRelease::~TfLaundryIntrRelease()
{
    // Tells the main window that this child is gone. Without a main form the message goes to the
    // parent widget, which is still reachable here because the QWidget base is destroyed later.
    QObject *mainForm = MainForm();
    PostWindowMessage(mainForm ? mainForm : parentWidget(), UM_CHILD_CLOSED);
}

TVoStaticText *TfLaundryIntrRelease::makeLabel(QWidget *parent, const QString &name, const QString &text)
{
    return LaundryLook::RowLabel(parent, name, text, Points());
}

// ---- conditions ---------------------------------------------------------------------------------

void TfLaundryIntrRelease::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events also come when the window is hidden and shown again. The conditions and the list
    // are reset on the first one alone, so the operator's work survives the later ones.
    if (!AFirst)
        return;
    AFirst = false;
    InitSearchCondition();
    ClearTotals();
    ClearChoiceSummary();
    m_model->Clear();
}

// Starts with today in both dates and the tag number as the condition.
void TfLaundryIntrRelease::InitSearchCondition()
{
    const QString today = ClockToday().toString(QStringLiteral("yyyy-MM-dd"));
    edFrDate->setText(today);
    edToDate->setText(today);
    btnSearchCond[rcTagNo]->SetDown(true);
    // Called directly so that the tag box is shown and placed even if SetDown finds the button
    // down already and reports no change.
    conditionChanged(rcTagNo);
    edTagNo->clear();
    edLaundryIdx->clear();
}

// Gives the index of the first button that is down, or -1 when none is. The callers treat -1 like
// a date condition, as it matches neither typed number.
int TfLaundryIntrRelease::DownCondition() const
{
    for (size_t i = 0; i < btnSearchCond.size(); ++i)
        if (btnSearchCond[i]->Down())
            return int(i);
    return -1;
}

// Runs for the button that goes down and for the one that is released. A released date button has
// nothing to undo and is skipped; a released tag or receipt button must go on, to hide its input
// box.
void TfLaundryIntrRelease::conditionChanged(int index)
{
    const bool down = btnSearchCond[size_t(index)]->Down();
    if (index < rcTagNo && !down)
        return;
    // Every change of the condition starts over with an empty list.
    m_model->Clear();
    ClearTotals();
    ClearChoiceSummary();
    if (index == rcTagNo || index == rcLaundryIdx) {
        TVoEditPanel *panel = index == rcTagNo ? epTagNo : epLaundryIdx;
        // Visibility is set before the layout, because layoutSearchBox reserves width just for a
        // visible box.
        panel->setVisible(down);
        if (down) {
            layoutSearchBox(pSearchBox->width());
            (index == rcTagNo ? edTagNo : edLaundryIdx)->setFocus();
        }
    }
}

// Refuses a receipt search without a number. The other conditions pass, including an empty tag
// number.
bool TfLaundryIntrRelease::CheckSearchCondition()
{
    if (DownCondition() == rcLaundryIdx && edLaundryIdx->text().trimmed().isEmpty()) {
        ShowMessage(EmptyLaundryIdx(), kAlertError);
        return false;
    }
    return true;
}

// ---- search -------------------------------------------------------------------------------------

void TfLaundryIntrRelease::btnSearchClick()
{
    if (ARun)
        return;
    // Taken before the check, so that an Enter or a click arriving while the alert is open does
    // not start a second search.
    RunGuard running(ARun);
    if (!CheckSearchCondition())
        return;
    ShowIngBox(QString());
    // This method catches standard exceptions itself, so the busy box is closed after a failed
    // query as well.
    SelectNotOutList();
    CloseIngBox();
}

// Reads the typed number, queries and hands the rows to LoadNotOutList. It does not look at ARun:
// btnSearchClick guards it, and changeGoodPhoto uses it as its refresh.
void TfLaundryIntrRelease::SelectNotOutList()
{
    const int cond = DownCondition();
    QLineEdit *input = cond == rcTagNo ? edTagNo : cond == rcLaundryIdx ? edLaundryIdx : nullptr;
    // Copied before the box is cleared below; the duplicate check and the query both need it.
    const QString typed = input ? input->text() : QString();
    if (input) {
        // A number listed already, or the one just searched, leaves the box empty for the next scan.
        input->clear();
        input->setFocus();
        if (IsAlreadyListed(*m_model, cond, typed))
            return;
    }
    try {
        // The namespace must be written out, since the member function of the same name hides the
        // free one. If the query throws, the list stays as it was.
        LoadNotOutList(IntrRelease::SelectNotOutList(SearchParams(cond, edFrDate->text(), edToDate->text(), typed)));
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, QStringLiteral("TfLaundryIntrRelease"), QStringLiteral("SelectNotOutList"), 0, e);
    }
}

void TfLaundryIntrRelease::LoadNotOutList(const TDBHashMapList &rows)
{
    const int cond = DownCondition();
    if (cond == rcTagNo || cond == rcLaundryIdx) {
        // A scanned garment joins the list chosen.
        const int first = m_model->RowCount();
        m_model->Add(rows);
        const int seq = m_model->ColumnOf(TGarmentField::Seq);
        // The row is tested each time because a toggle works on a group. If two new garments
        // belong together, choosing the first also chooses the second, and a second toggle would
        // undo both.
        for (int r = first; r < m_model->RowCount(); ++r)
            if (!m_model->Row(r).Check)
                m_model->ToggleGroupChoice(r, seq, true);
    } else {
        // A date search replaces the list, so the old choice goes with it.
        m_model->Load(rows);
        ClearChoiceSummary();
    }
    ShowTotals();
    CalcChoiceSummary();
}

// Recomputes the totals from the whole model, so it has to be called after the rows change. The
// values stand in the order of kTotalCaptions.
void TfLaundryIntrRelease::ShowTotals()
{
    const TReleaseTotals totals = Totals(*m_model);
    const qint64 values[] = {totals.Count, totals.NCharge, totals.RCharge, totals.DCharge, totals.Vat, totals.IAmt, totals.InAmt};
    for (size_t i = 0; i < edTotal.size(); ++i) {
        edTotal[i]->SetCaption(FormatAmount(values[i]));
        // Keeps the plain number beside the formatted text, so it can be used without parsing the
        // caption.
        edTotal[i]->Value1 = values[i];
    }
}

void TfLaundryIntrRelease::ClearTotals()
{
    for (TVoStaticText *total : edTotal) {
        total->SetCaption(QStringLiteral("0"));
        total->Value1 = 0;
    }
}

// Recomputes the figures from the rows rather than adding and subtracting, so they cannot drift
// from the choice. It runs on ChoiceChanged and after the list has been loaded or reduced.
void TfLaundryIntrRelease::CalcChoiceSummary()
{
    const TReleaseChoice choice = Choice(*m_model);
    const qint64 values[] = {choice.Count, choice.RCharge, choice.IAmt, choice.PCharge};
    for (size_t i = 0; i < lblChoice.size(); ++i) {
        lblChoice[i]->SetCaption(FormatAmount(values[i]));
        lblChoice[i]->Value1 = values[i];
    }
    // Repaints the visible part of the grid as a whole, since a group choice can change rows other
    // than the one clicked.
    cxGrid01->viewport()->update();
}

void TfLaundryIntrRelease::ClearChoiceSummary()
{
    for (TVoStaticText *label : lblChoice) {
        label->SetCaption(QStringLiteral("0"));
        label->Value1 = 0;
    }
}

// The index must be from 0 to 6, in the order of kTotalCaptions.
QString TfLaundryIntrRelease::TotalText(int index) const
{
    return edTotal[size_t(index)]->Caption();
}

// The index must be from 0 to 3, in the order of kChoiceNames.
QString TfLaundryIntrRelease::ChoiceText(int index) const
{
    return lblChoice[size_t(index)]->Caption();
}

// ---- choosing, photos, Excel --------------------------------------------------------------------

void TfLaundryIntrRelease::gridCellClicked(int row, int column)
{
    if (ARun || row < 0 || row >= m_model->RowCount())
        return;
    // The figures follow through ChoiceChanged, so nothing else is refreshed here.
    m_model->ToggleGroupChoice(row, column, false);
}

void TfLaundryIntrRelease::changeGoodPhoto(int row)
{
    if (ARun || row < 0 || row >= m_model->RowCount())
        return;
    // Taken as a copy, because the refresh passed below can replace the model's rows while the
    // values are still in use.
    const TLaundryGarmentRow garment = m_model->Row(row);
    ChangeGarmentPhotos(int(garment.CustomerId), garment.CustomerName, garment.LaundryImageIdx, garment.LaundryGoodIdx, ARun,
                        QStringLiteral("TfLaundryIntrRelease"), [this] { SelectNotOutList(); });
}

void TfLaundryIntrRelease::btnExcelClick()
{
    if (ARun || m_model->RowCount() == 0)
        return;
    // The proposed name is the current time down to the second, so exports made one after another
    // get different names.
    const QString fileName =
        AskExcelFileName(this, ClockNow().toString(QStringLiteral("yyyyMMddhhmmss")) + QStringLiteral(".xls"));
    // An empty name means that no file was chosen, and the export is dropped without a message.
    if (!fileName.isEmpty())
        ExportTo(fileName);
}

// Writes the grid to the given file and reports the outcome to the operator either way; the return
// value tells the caller whether the file was written.
bool TfLaundryIntrRelease::ExportTo(const QString &fileName)
{
    try {
        ExportGridToExcel(cxGrid01, fileName, windowTitle());
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, QStringLiteral("TfLaundryIntrRelease"), QStringLiteral("btnExcelClick"), 0, e);
        return false;
    }
    // The doubled backslashes put a backslash and an n into the text, not a line break character.
    ShowMessage(gCodes.GetCodeName(ErrorCode::Success) + QStringLiteral("\\n파일저장위치:\\n") + fileName, 0);
    return true;
}

// ---- the release --------------------------------------------------------------------------------

void TfLaundryIntrRelease::btnOKClick()
{
    if (ARun)
        return;
    // Built from the model once and kept in this method: the dialog and the callback both refer to
    // it, so it has to live until exec() has returned.
    const QList<TReleaseCustomer> list = MakeReleaseList(*m_model);
    if (list.isEmpty()) {
        ShowMessage(NothingToRelease(), kAlertError);
        return;
    }
    // The dialog resets this pointer when it is destroyed, so each release starts with a new
    // dialog and freshly loaded settings.
    if (!fLaundryIntrPayment)
        fLaundryIntrPayment = new TfLaundryIntrPayment;
    TfLaundryIntrPayment *dialog = fLaundryIntrPayment;
    dialog->SetData(list);
    // Filled by the callback during the run. The dialog cannot be asked afterwards, as it is gone
    // once exec() has returned.
    QSet<qint64> released;
    dialog->OnRunEnded = [&](const TReleaseOutcome &outcome) { released = ReleasedGarments(list, outcome); };
    if (dialog->exec() != mrOk)
        return; // nothing released: the list and its choice stay
    // Sent after a run that ended, also when some customers failed, so that the main window can
    // bring its release count up to date.
    PostWindowMessage(MainWindowTarget(), UM_RELEASE_COUNT_REFRESH, 0, 0);
    // What was handed back leaves the list; a customer that failed, or was not reached after a
    // failure, keeps its garments listed and chosen, to be released again. The figures follow.
    m_model->RemoveGarments(released);
    ShowTotals();
    CalcChoiceSummary();
}

// ---- events -------------------------------------------------------------------------------------

bool TfLaundryIntrRelease::eventFilter(QObject *watched, QEvent *event)
{
    // The period fields come first; what they do not handle is tested for Enter in the two number
    // boxes.
    if (PeriodClicked(watched, event))
        return true;
    if (EnterPressedIn(watched, event, {edTagNo, edLaundryIdx})) {
        // Enter is consumed here even when a running action makes btnSearchClick return at once.
        btnSearchClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool TfLaundryIntrRelease::event(QEvent *event)
{
    // The event type is tested before the cast, since Message exists only in that event class. The
    // message marks the end of moving or sizing the window, and the layout is then brought up to
    // date.
    if (event->type() == TWindowMessageEvent::eventType()
        && static_cast<TWindowMessageEvent *>(event)->Message == WM_EXITSIZEMOVE) {
        FormRealign();
        return true;
    }
    return QWidget::event(event);
}

void TfLaundryIntrRelease::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Layout here is a pure function of the current size and settings, so repeating it is
    // harmless.
    FormRealign();
}

// ---- layout -------------------------------------------------------------------------------------

int TfLaundryIntrRelease::searchBoxNeed() const
{
    const int rowHeight = ScaleHeight(39);
    // Equals the check size in layoutSearchBox: a row of 39 gives 25 here, and there inner is 31,
    // less 6 is 25. The spacing below mirrors that method as well, so a change in one belongs in
    // both.
    const int check = rowHeight - 14;
    const QFontMetrics metrics(lblSearchCond[0]->font());
    int need = ScaleWidth(90) + 6;
    for (const TVoStaticText *label : lblSearchCond)
        need += check + 3 + metrics.horizontalAdvance(label->Caption()) + 16;
    // Room for one input box is enough, as the tag and receipt boxes go with alternative
    // conditions.
    return need + ScaleWidth(150) + 10;
}

// Places both rows for the given width. It is also called by conditionChanged, because showing an
// input box pushes the conditions to its right further along.
void TfLaundryIntrRelease::layoutSearchBox(int width)
{
    const int rowHeight = ScaleHeight(39);
    const int caption = ScaleWidth(90);
    const int inner = rowHeight - 8;
    spCond01->setGeometry(0, 0, width, rowHeight);
    // Starts one pixel higher, so the two rows share a border line; this is why the box height is
    // 2 * rowHeight - 1, or 77 for rows of 39.
    spCond02->setGeometry(0, rowHeight - 1, width, rowHeight);
    for (TVoShapePanel *cell : {pCond01L, pCond02L})
        cell->setGeometry(0, 0, caption, rowHeight);

    const int search = ScaleWidth(80);
    PlacePeriodRow(caption + 6, inner, width - 5 - search, ScaleWidth(60));
    btnSearch->setGeometry(width - 5 - search, 4, search, inner);

    int x = caption + 6;
    const int check = inner - 6;
    const QFontMetrics metrics(lblSearchCond[0]->font());
    for (size_t i = 0; i < btnSearchCond.size(); ++i) {
        btnSearchCond[i]->setGeometry(x, (rowHeight - check) / 2, check, check);
        x += check + 3;
        const int lw = metrics.horizontalAdvance(lblSearchCond[i]->Caption()) + 8;
        lblSearchCond[i]->setGeometry(x, 4, lw, inner);
        x += lw + 4;
        TVoEditPanel *panel = i == size_t(rcTagNo) ? epTagNo : i == size_t(rcLaundryIdx) ? epLaundryIdx : nullptr;
        if (panel) {
            // The box takes 150 scaled pixels where they fit, otherwise the rest of the row, but
            // at least 60. Unscaled, with a width of 700, a start at 600 leaves 95, and a start at
            // 660 would leave 35 and gets 60.
            const int pw = std::min(ScaleWidth(150), std::max(width - x - 5, 60));
            panel->setGeometry(x, 4, pw, inner);
            PlaceInPanel(panel, panel == epTagNo ? edTagNo : edLaundryIdx, panel == epTagNo ? btnTagNo : btnLaundryIdx);
            // A hidden box is given its place but uses up no width, so the next condition moves up
            // to it.
            if (panel->isVisible())
                x += pw + 6;
        }
        x += 4;
    }
}

// Places everything from the current window size. The summary row at the bottom comes first,
// because the grid and the right column end above it.
void TfLaundryIntrRelease::FormRealign()
{
    // Goes before the rest, since the measurements below are taken from pClient.
    PlaceScreenTitle(this, pTitle, btnSysClose, pClient);
    const QMargins pad(ScaleWidth(10), ScaleHeight(5), ScaleWidth(10), ScaleHeight(10));
    const int w = std::max(pClient->width() - pad.left() - pad.right(), 0);
    const int rowHeight = ScaleHeight(39);
    const int boxHeight = 2 * rowHeight - 1;
    const int gap = ScaleHeight(5);

    // The summary row at the bottom.
    const int totalHeight = TGrid::GetRowHeight() + 10;
    pSummery->setGeometry(pad.left(), pClient->height() - pad.bottom() - totalHeight, w, totalHeight);
    // Seven boxes with six gaps of 5 pixels make up the 30. A width of 1000 gives boxes of 138,
    // which together with the gaps fill 996.
    const int box = (w - 30) / 7;
    const int captionWidth = std::min(ScaleWidth(70), box / 2);
    for (size_t i = 0; i < edTotal.size(); ++i) {
        const int bx = int(i) * (box + 5);
        pTotalCaption[i]->setFont(TextFont(Points()));
        pTotalCaption[i]->setGeometry(bx, 5, captionWidth, TGrid::GetRowHeight());
        // Begins one pixel to the left so that caption and value share a border, and is one pixel
        // wider so that the pair still ends at bx + box.
        edTotal[i]->setGeometry(bx + captionWidth - 1, 5, box - captionWidth + 1, TGrid::GetRowHeight());
    }

    const QFont figureFont = TextFont(QStringLiteral("맑은 고딕"), GetFontSize(19, 19, 19), true);
    if (!m_wide) {
        // The right column takes 14 percent: of 1000 pixels it gets 140, and the grid 855 after a
        // gap of 5.
        const int rightWidth = w * 14 / 100;
        const int searchWidth = w;
        pSearchBox->setGeometry(pad.left(), pad.top(), searchWidth, boxHeight);
        layoutSearchBox(searchWidth);
        const int top = pSearchBox->geometry().bottom() + 1 + gap;
        const int bottom = pSummery->y() - gap;
        pRight->setGeometry(pad.left() + w - rightWidth, top, rightWidth, std::max(bottom - top, 0));
        cxGrid01->setGeometry(pad.left(), top, std::max(w - rightWidth - gap, 0), std::max(bottom - top, 0));
        pRightHeader->setFont(TextFont(QStringLiteral("맑은 고딕"), GetFontSize(19, 19, 19), true));
        pRightHeader->setGeometry(0, 0, rightWidth, ScaleHeight(35));
        int y = pRightHeader->height() + 4;
        const int figureHeight = ScaleHeight(50);
        for (size_t i = 0; i < lblChoice.size(); ++i) {
            pChoice[i]->setGeometry(0, y, rightWidth, figureHeight);
            lblChoiceCaption[i]->setFont(TextFont(QStringLiteral("맑은 고딕"), GetFontSize(15, 15, 15)));
            lblChoiceCaption[i]->setGeometry(4, 2, rightWidth - 8, figureHeight / 2 - 2);
            lblChoice[i]->setFont(figureFont);
            lblChoice[i]->setGeometry(4, figureHeight / 2, rightWidth - 10, figureHeight / 2 - 2);
            y += figureHeight + 4;
        }
        const int buttonHeight = rowHeight - 8;
        btnOK->setFont(figureFont);
        btnOK->setGeometry(0, y + 4, rightWidth, ScaleHeight(50));
        y = btnOK->geometry().bottom() + 1 + 4;
        const int halfWidth = (rightWidth - 4) / 2;
        btnChoiceAll->setGeometry(0, y, halfWidth, buttonHeight);
        // Takes what the first half leaves, so an odd width loses no pixel: 141 gives 68 and 69
        // with a gap of 4.
        btnCancelChoice->setGeometry(halfWidth + 4, y, rightWidth - halfWidth - 4, buttonHeight);
        btnExcel->setGeometry(0, y + buttonHeight + 4, halfWidth, buttonHeight);
    } else {
        // At least as high as the search box, which would otherwise be cut off when both stand
        // side by side.
        const int topHeight = std::max(TSize::GetSummHeight(), boxHeight);
        // The tiles keep a width of their own where the screen size hides the summary panels.
        const int tile = TSize::GetSummWidth() > 0 ? TSize::GetSummWidth() : ScaleWidth(110);
        const bool large = gStyleConfig.AppWidth > 1899;
        const int lead = large ? 25 : 4, step = large ? 10 : 4;
        // Five tiles, the four figures and btnOK, with a step after each figure. With tiles of 110
        // on a smaller screen this is 4 + 440 + 16 + 110 = 570.
        const int tilesWidth = lead + 4 * tile + 4 * step + tile;
        // Beside the search box where both fit; on a narrower window the tiles go under it, at
        // the left of the button bar.
        const bool beside = w - tilesWidth >= searchBoxNeed();
        const int searchWidth = beside ? w - tilesWidth : w;
        pTop->setGeometry(pad.left(), pad.top(), w, beside ? topHeight : boxHeight + gap + topHeight);
        // Beside the tiles the box is centred on their height; otherwise it sits at the top with
        // the tiles under it.
        pSearchBox->setGeometry(0, beside ? (topHeight - boxHeight) / 2 : 0, searchWidth, boxHeight);
        layoutSearchBox(searchWidth);
        int x = beside ? searchWidth + lead : 0;
        const int tileTop = beside ? 0 : boxHeight + gap;
        // Falls back to a third of the tile for the caption when the settings give no header
        // height.
        const int header = TSize::GetSummHeader() > 0 ? TSize::GetSummHeader() : topHeight / 3;
        const QFont tileFont = TextFont(QStringLiteral("맑은 고딕"), GetFontSize(15, 18, 20), true);
        for (size_t i = 0; i < lblChoice.size(); ++i) {
            pChoice[i]->setGeometry(x, tileTop, tile, topHeight);
            lblChoiceCaption[i]->setFont(tileFont);
            lblChoiceCaption[i]->setGeometry(1, 1, tile - 2, header);
            lblChoice[i]->setFont(tileFont);
            lblChoice[i]->setGeometry(1, header + 1, tile - 2, topHeight - header - 2);
            x += tile + step;
        }
        btnOK->setFont(TextFont(QStringLiteral("맑은 고딕"), GetFontSize(15, 22, 25), true));
        btnOK->setGeometry(x, tileTop, tile, topHeight);
        // With the tiles below, the bar sits level with them. The tiles are placed inside pTop and
        // the bar inside pClient, so the top margin is added here to reach the same height.
        const int barTop = beside ? pTop->geometry().bottom() + 1 + gap : pad.top() + boxHeight + gap;
        // Begins one step to the right of btnOK. With tiles of 110 and a step of 4, btnOK covers
        // 456 to 565 and the bar starts at 570.
        const int barLeft = beside ? 0 : btnOK->geometry().right() + 1 + step;
        spButton->setGeometry(pad.left() + barLeft, barTop, w - barLeft, rowHeight);
        const int bw = ScaleWidth(90), inner = rowHeight - 8;
        int rx = spButton->width();
        // Placed from the right edge inwards, so on screen they read select all, cancel, Excel
        // from left to right.
        for (TVoButton *button : {btnExcel, btnCancelChoice, btnChoiceAll}) {
            rx -= bw;
            button->setGeometry(rx, 4, bw, inner);
            rx -= 4;
        }
        // In the narrow arrangement pTop spans the full width and lies under the bar; unless the
        // bar is raised, pTop could cover its buttons.
        spButton->raise();
        // Either panel can reach lower: the bar when it is under the tiles, pTop when the bar
        // stands beside them. The grid starts below whichever does.
        const int top = std::max(spButton->geometry().bottom(), pTop->geometry().bottom()) + 1 + gap;
        cxGrid01->setGeometry(pad.left(), top, w, std::max(pSummery->y() - gap - top, 0));
    }
}
