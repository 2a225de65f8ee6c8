/*
 * Gives the statistics screens their common frame, search row layout, guarded loading, workbook
 * export and search controls. A screen builds its controls in its constructor; the first show then
 * calls its FirstShow, and each resize calls its FormRealign, which places the search row first
 * and the client area under it. Loads pass through RunGuarded, which sets ARun for their duration,
 * and the exports check that flag before they open the save dialog. Errors from both are reported
 * under AUnit and a routine name.
 */
#include "uStatisticForm.h"

#include "uStatisticGrid.h"

#include "uikit/uGridView.h"

#include "foundation/uClock.h"
#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uShellMessages.h"
#include "foundation/uTolviaError.h"
#include "foundation/uWindowMessage.h"
#include "uikit/uCalendar02.h"
#include "uikit/uChildForms.h"
#include "uikit/uColorConverter.h"
#include "uikit/uCustomEditPopupWindowAccess.h"
#include "uikit/uFormStyle.h"
#include "uikit/uImeMode.h"
#include "uikit/uGridExport.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uCellKeyboard.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

// AUnit, the unit name in error reports, is the object name with a T in front: "fStatistic07"
// gives "TfStatistic07". pTitle, btnSysClose and pClient exist once this has run, so a derived
// constructor can put its lists into pClient.
TStatisticForm::TStatisticForm(const QString &formName, const QString &caption) : AUnit(QLatin1Char('T') + formName)
{
    setObjectName(formName);
    setWindowTitle(caption);
    SetFormStyle(this);
    pTitle = ScreenLook::TitleBand(this, caption, ScreenLook::kScreenTitleColor, btnSysClose);
    btnSysClose->OnClick = [this](TVoButton *) { close(); };
    pClient = new QWidget(this);
    pClient->setObjectName(QStringLiteral("pClient"));
}

TStatisticForm::~TStatisticForm()
{
    PostWindowMessage(MainForm(), UM_CHILD_CLOSED);
}

int TStatisticForm::PlaceTitle()
{
    const int titleHeight = ScaleHeight(35);
    pTitle->setGeometry(0, 0, width(), titleHeight);
    // The close button is a square as high as the band, flush with the right edge.
    btnSysClose->setGeometry(width() - titleHeight, 0, titleHeight, titleHeight);
    return titleHeight;
}

namespace {
int sideMargin() { return ScaleWidth(10); }
int topMargin() { return ScaleHeight(5); }
int bottomMargin() { return ScaleHeight(10); }
} // namespace

void TStatisticForm::TSearchRow::Caption(QWidget *widget, int w)
{
    widget->setGeometry(X, 0, w, Height);
    X += w + Inner;
}

// Unlike Caption, this moves X by the bare width, so the caller adds Gap() where the next control
// should stand apart.
void TStatisticForm::TSearchRow::Field(QWidget *widget, int w)
{
    widget->setGeometry(X, Inner, w, FieldHeight);
    X += w;
}

// Works from the right edge and leaves X alone, so nothing here stops fields and buttons from
// overlapping; the caller has to keep the widths within the row. With Width 1004 and Inner 5,
// buttons of 70 and 110 land at 929 and 814.
void TStatisticForm::TSearchRow::Buttons(std::initializer_list<std::pair<QWidget *, int>> buttons) const
{
    int right = Width - Inner;
    for (const auto &[button, w] : buttons) {
        right -= w;
        button->setGeometry(right, Inner, w, FieldHeight);
        right -= Inner;
    }
}

// Places the title too, so a FormRealign that starts here need not call PlaceTitle. The result
// starts at X = 0, in the row's own coordinates. Unscaled, a field is 39 - 2 * 5 = 29 high.
TStatisticForm::TSearchRow TStatisticForm::PlaceSearchRow(QWidget *row)
{
    const int titleHeight = PlaceTitle();
    TSearchRow search;
    search.Width = width() - 2 * sideMargin();
    search.Height = ScaleHeight(39);
    search.Inner = ScaleHeight(5);
    search.FieldHeight = search.Height - 2 * search.Inner;
    row->setGeometry(sideMargin(), titleHeight + topMargin(), search.Width, search.Height);
    return search;
}

void TStatisticForm::PlaceClientUnder(const QWidget *row)
{
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. Unscaled, the search
    // row covers 40 to 78, so the client area starts at 84. The row must have its geometry before
    // this is called.
    const int clientTop = row->geometry().bottom() + 1 + topMargin();
    // A screen lower than its margins and search row gets a client area of height 0 instead of a
    // negative one.
    pClient->setGeometry(sideMargin(), clientTop, width() - 2 * sideMargin(), std::max(0, height() - clientTop - bottomMargin()));
}

void TStatisticForm::ResetSearchRow(QLineEdit *from, QLineEdit *to, std::initializer_list<QComboBox *> choices,
                                    QLineEdit *name)
{
    const QString today = ClockToday().toString(QStringLiteral("yyyy-MM-dd"));
    from->setText(today);
    to->setText(today);
    for (QComboBox *choice : choices)
        choice->setCurrentIndex(0);
    name->clear();
    name->setFocus();
}

bool TStatisticForm::PeriodClick(QObject *watched, QEvent *event, QLineEdit *from, QLineEdit *to)
{
    // Acts on the release of the button and takes that event, so the edit box does not handle it
    // as well.
    if ((watched != from && watched != to) || event->type() != QEvent::MouseButtonRelease)
        return false;
    EditPeriodOnCalendar(from, to);
    return true;
}

bool TStatisticForm::EnterSearches(QObject *watched, QEvent *event, std::initializer_list<const QObject *> boxes,
                                   const std::function<void()> &search)
{
    // The type is tested before the cast below, which is valid for key events.
    if (event->type() != QEvent::KeyPress || std::find(boxes.begin(), boxes.end(), watched) == boxes.end())
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter; both
    // start the search.
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    search();
    return true;
}

bool TStatisticForm::RunGuarded(const QString &routine, const std::function<void()> &work)
{
    // A run inside a run is refused without a message, and the caller learns of it by the false
    // result.
    if (ARun)
        return false;
    QString failure;
    {
        // The guard holds ARun for this block. The failure text is kept outside it, so that the
        // message below appears after the flag and the busy box are gone.
        RunGuard running(ARun);
        ShowIngBox(QString());
        try {
            work();
        } catch (const std::exception &e) {
            failure = exceptionMessage(e);
        }
        // Stands after the catch, so the busy box closes whether the work succeeded or threw.
        CloseIngBox();
    }
    // A null string means that nothing was caught; a failure with an empty but not null text still
    // counts as a failure.
    if (failure.isNull())
        return true;
    ShowErrorCode(ErrorCode::Failed, AUnit, routine, 0, TolviaError(failure));
    return false;
}

void TStatisticForm::ExportWorkbook(const QString &proposedName, const QString &routine,
                                    const std::function<void(const QString &)> &write)
{
    const QString fileName = AskExcelFileName(this, proposedName);
    // An empty name means that no file was chosen: nothing is written and no message appears.
    if (fileName.isEmpty())
        return;
    try {
        write(fileName);
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, AUnit, routine, 0, e);
        return;
    }
    ShowMessage(QStringLiteral("%1\n파일저장위치:\n%2").arg(gCodes.GetCodeName(ErrorCode::Success), fileName), 0);
}

QString TStatisticForm::StampedFileName(const QString &title)
{
    // The time has seconds and a 24 hour clock, so ten past two in the afternoon is stamped
    // 141000, and two exports of one title propose different names unless made within the same
    // second.
    return QStringLiteral("%1_%2.xls").arg(title, ClockNow().toString(QStringLiteral("yyyyMMddhhmmss")));
}

void TStatisticForm::ExportList(TStatisticGrid *list, const QString &fileTitle, const QString &sheet)
{
    if (ARun)
        return;
    // Capturing the sheet name by reference is enough, since ExportWorkbook calls the function
    // before it returns.
    ExportWorkbook(StampedFileName(fileTitle), QStringLiteral("btnExcel01Click"),
                   [list, &sheet](const QString &fileName) { list->Export(fileName, sheet); });
}

void TStatisticForm::ExportDetail(TStatisticGrid *list, const TDBHashMapList &rows, const QString &fileTitle,
                                  const QString &sheet,
                                  const std::function<QList<ExcelWriter::TExcelCell>(const TDBHashMap &record)> &cells)
{
    if (ARun)
        return;
    // Without a focused cell the index is invalid and its row is -1, which the next check turns
    // away, as it does a row beyond the records. The rows must be in the same order as the list.
    const int row = list->View()->currentIndex().row();
    if (row < 0 || row >= rows.size())
        return;
    // The record is copied before the save dialog opens, so it stays whole even if the caller's
    // list is refilled while the dialog is up.
    const TDBHashMap record = rows[row];
    ExportWorkbook(StampedFileName(fileTitle), QStringLiteral("SaveExcel"),
                   [&](const QString &fileName) { ExcelWriter::WriteCells(fileName, sheet, cells(record)); });
}

void TStatisticForm::MakePeriodBoxes(QWidget *row, QLineEdit *&from, QLineEdit *&to, TVoButton *&calendar)
{
    using namespace StatisticLook;
    Caption(row, QStringLiteral("pCond01L"), QStringLiteral("조회(기간)"));
    from = DateEdit(row, QStringLiteral("edFrDate"));
    Text(row, QStringLiteral("lblTilt01"), QStringLiteral("~"));
    to = DateEdit(row, QStringLiteral("edToDate"));
    // The dates are read-only and are changed through the calendar. The screen's own eventFilter
    // has to pass their events to PeriodClick for a click to open it.
    for (QLineEdit *edit : {from, to})
        edit->installEventFilter(this);
    calendar = GlyphButton(row, QStringLiteral("btnDate"), kGlyphCalendar, 0xFFAE48);
    // The captures copy the two pointers, so the button must get its action after both boxes are
    // made.
    calendar->OnClick = [from, to](TVoButton *) { EditPeriodOnCalendar(from, to); };
}

void TStatisticForm::MakeNameBox(QWidget *row, const QString &captionName, QLineEdit *&name, TVoButton *&keyboard)
{
    using namespace StatisticLook;
    Caption(row, captionName, QStringLiteral("고객명"));
    // The local copy of the pointer is what the keyboard button captures, so its action does not
    // depend on the caller's variable.
    QLineEdit *edit = name = TextEdit(row, QStringLiteral("edCustomerName"), 100);
    SetImeMode(edit, imSHanguel);
    edit->installEventFilter(this);
    keyboard = GlyphButton(row, QStringLiteral("epCustomerName"), kGlyphKeyboard, 0x958E8B);
    keyboard->OnClick = [edit](TVoButton *) {
        EditFieldOnKeyboard(edit, ImeMode(edit));
    };
}

void TStatisticForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!AFirst)
        return;
    // Cleared before FirstShow runs, so that a further show event during it cannot start it again.
    // Later shows leave the screen's contents as they are.
    AFirst = false;
    FirstShow();
}

void TStatisticForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Runs on every size change, so FormRealign must work from the current size alone and bear
    // being called repeatedly.
    FormRealign();
}

bool TStatisticForm::event(QEvent *event)
{
    // When RealignOnSizeMove takes the event, QWidget does not see it; all others get the normal
    // handling.
    return RealignOnSizeMove(this, event, [this] { FormRealign(); }) || QWidget::event(event);
}

namespace StatisticLook {

TVoShapePanel *Row(QWidget *parent, const QString &name)
{
    auto *panel = new TVoShapePanel(parent);
    panel->setObjectName(name);
    panel->SetColor(clWhite);
    panel->SetBorderColor(ScreenLook::kBorderColor);
    return panel;
}

TVoShapePanel *Caption(QWidget *parent, const QString &name, const QString &caption)
{
    TVoShapePanel *panel = ScreenLook::CaptionPanel(parent, caption, ScaleWidth(100), ScaleHeight(39));
    panel->setObjectName(name);
    return panel;
}

TVoShapePanel *Text(QWidget *parent, const QString &name, const QString &text)
{
    auto *panel = new TVoShapePanel(parent);
    panel->setObjectName(name);
    panel->SetCaption(text);
    panel->SetColor(clWhite);
    panel->SetBorderColor(clWhite);
    panel->setFont(TextFont(ScreenLook::FontPoints()));
    return panel;
}

QLineEdit *TextEdit(QWidget *parent, const QString &name, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // A length of 0 or less leaves the limit that QLineEdit has by default.
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    edit->setFont(TextFont(ScreenLook::FontPoints()));
    edit->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #C9C9C9; border-radius: 2px; background: white; "
                                       "color: black; padding: 0 4px; } QLineEdit:focus { border-color: #FF5A5A; }"));
    return edit;
}

QLineEdit *DateEdit(QWidget *parent, const QString &name)
{
    // Ten characters are exactly the length of "yyyy-MM-dd"; a longer text would be cut off.
    // Read-only blocks typing, while setText from code still works.
    QLineEdit *edit = TextEdit(parent, name, 10);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignCenter);
    edit->setCursor(Qt::PointingHandCursor);
    return edit;
}

TVoButton *GlyphButton(QWidget *parent, const QString &name, char16_t glyph, quint32 color)
{
    auto *button = new TVoButton(parent, QString(QChar(glyph)));
    button->setObjectName(name);
    // The glyph is a private use code point such as 0xF073, which shows as a picture only in the
    // icon font.
    button->setFont(IconFont(ScreenLook::FontPoints() + 4));
    button->SetUpColor(clWhite);
    button->SetHoverColor(clWhite);
    button->SetDownColor(clWhite);
    button->SetUpFontColor(color);
    button->SetDownFontColor(color);
    button->SetHoverFontColor(0x0080FF);
    // Without focus of its own, the button leaves the cursor in the edit box beside it when
    // clicked.
    button->SetFocusEnable(false);
    return button;
}

QComboBox *Combo(QWidget *parent, const QString &name, const QStringList &items)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    box->setFont(TextFont(ScreenLook::FontPoints()));
    TcxCustomEditPopupWindowAccess::OnComboboxPropertiesPopup(box);
    return box;
}

TVoButton *SearchButton(QWidget *parent, const QString &name, const QString &caption)
{
    TVoButton *button = ScreenLook::ActionButton(parent, name, caption, 0x5B5FEE); // #EE5F5B
    button->setFont(TextFont(ScreenLook::FontPoints(), true));
    return button;
}

TVoButton *ExcelButton(QWidget *parent, const QString &name, const QString &caption)
{
    TVoButton *button = ScreenLook::ActionButton(parent, name, caption, 0x9E5B09); // #095B9E
    button->setFont(TextFont(ScreenLook::FontPoints(), true));
    return button;
}

void ListDetailButtons(QWidget *row, TVoButton *&search, TVoButton *&listExcel, TVoButton *&detailExcel,
                       const std::function<void()> &onSearch, const std::function<void()> &onListExcel,
                       const std::function<void()> &onDetailExcel)
{
    search = SearchButton(row, QStringLiteral("btnSearch01"));
    // The actions are captured by value: the parameters are references, often to temporaries built
    // from the caller's lambdas, and those are gone when this function returns, long before the
    // first click.
    search->OnClick = [onSearch](TVoButton *) { onSearch(); };
    listExcel = ExcelButton(row, QStringLiteral("btnExcel01"), QStringLiteral("고객별 엑셀저장"));
    listExcel->OnClick = [onListExcel](TVoButton *) { onListExcel(); };
    detailExcel = ExcelButton(row, QStringLiteral("btnExcel02"), QStringLiteral("상세 엑셀저장"));
    detailExcel->OnClick = [onDetailExcel](TVoButton *) { onDetailExcel(); };
}

} // namespace StatisticLook
