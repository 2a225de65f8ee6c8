#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uExcelWriter.h"

#include <QWidget>

#include <functional>
#include <initializer_list>
#include <utility>

class QComboBox;
class QLineEdit;
class TStatisticGrid;
class TVoButton;
class TVoShapePanel;

// What every statistics screen shares as an MDI child: the title band with its close glyph,
// the running flag of its searches and loads with the busy box, the first show, the layout on
// every resize and after a move of the main window (WM_EXITSIZEMOVE), the workbook export with
// its message, and UM_CHILD_CLOSED to the main window when the screen goes.
class TStatisticForm : public QWidget
{
    Q_OBJECT
public:
    ~TStatisticForm() override;
    bool Running() const { return ARun; }

    TVoShapePanel *pTitle;
    TVoButton *btnSysClose;
    QWidget *pClient;

protected:
    TStatisticForm(const QString &formName, const QString &caption);

    // Runs once at the first show.
    virtual void FirstShow() {}
    virtual void FormRealign() = 0;
    // Lays the title band across the top; returns its height.
    int PlaceTitle();

    // The search row of the list screens: under the title band, across the screen less the side
    // margins. Fields go in from the left, buttons from the right.
    struct TSearchRow
    {
        int Width = 0, Height = 0, Inner = 0, FieldHeight = 0;
        int X = 0;
        // A caption fills the row's height and is followed by a gap.
        void Caption(QWidget *widget, int w);
        // A field stands inside the row, with no gap after it.
        void Field(QWidget *widget, int w);
        void Gap() { X += Inner; }
        // From the right edge leftwards, a gap before each.
        void Buttons(std::initializer_list<std::pair<QWidget *, int>> buttons) const;
    };
    TSearchRow PlaceSearchRow(QWidget *row);
    // The client area from under the search row down to the bottom margin.
    void PlaceClientUnder(const QWidget *row);
    // The period of a search row: "조회(기간)" (pCond01L), the from and to dates with the tilde
    // between (lblTilt01) and the calendar button; the screen watches the dates for PeriodClick.
    void MakePeriodBoxes(QWidget *row, QLineEdit *&from, QLineEdit *&to, TVoButton *&calendar);
    // The customer's name of a search row: its caption "고객명" under captionName, the box in
    // Korean input that the screen watches for EnterSearches, and the keyboard button that edits
    // the name on the on-screen keyboard.
    void MakeNameBox(QWidget *row, const QString &captionName, QLineEdit *&name, TVoButton *&keyboard);
    // The search row as a screen first shows it: the period today to today, each choice on its
    // first entry, the customer's name empty and in the focus.
    static void ResetSearchRow(QLineEdit *from, QLineEdit *to, std::initializer_list<QComboBox *> choices,
                               QLineEdit *name);
    // A click on one of the period boxes edits the period on the calendar; Enter in one of the
    // text boxes runs the search. True when the event was taken.
    static bool PeriodClick(QObject *watched, QEvent *event, QLineEdit *from, QLineEdit *to);
    static bool EnterSearches(QObject *watched, QEvent *event, std::initializer_list<const QObject *> boxes,
                              const std::function<void()> &search);

    // Runs `work` under the running flag and the busy box, unless one runs already; a failure
    // is shown with code 1 and logged under the routine once the busy box is gone. True when it
    // ran through.
    bool RunGuarded(const QString &routine, const std::function<void()> &work);
    // The save dialog with the proposed name, then `write` to the chosen .xlsx file: the message
    // names the file written; a failure is shown with code 1 and logged under the routine.
    void ExportWorkbook(const QString &proposedName, const QString &routine, const std::function<void(const QString &)> &write);
    // The proposed file name of a workbook: the title and the time it is saved.
    static QString StampedFileName(const QString &title);
    // "… 엑셀저장" of a list: the list as it shows, on a sheet of that name; nothing while a run
    // is under way.
    void ExportList(TStatisticGrid *list, const QString &fileTitle, const QString &sheet);
    // "상세 엑셀저장": the cells of the list's focused row, the record of that row in `rows`;
    // nothing while a run is under way or without a focused row.
    void ExportDetail(TStatisticGrid *list, const TDBHashMapList &rows, const QString &fileTitle, const QString &sheet,
                      const std::function<QList<ExcelWriter::TExcelCell>(const TDBHashMap &record)> &cells);

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

    QString AUnit;
    bool AFirst = true;
    bool ARun = false;
};

// The controls of the statistics screens' search boxes.
namespace StatisticLook {
// A white row of the search box.
TVoShapePanel *Row(QWidget *parent, const QString &name);
// A caption panel at the left of a row ("조회(기간)").
TVoShapePanel *Caption(QWidget *parent, const QString &name, const QString &caption);
// A plain text on a row ("~", "일별").
TVoShapePanel *Text(QWidget *parent, const QString &name, const QString &text);
// A read-only date "yyyy-MM-dd" that opens the period calendar when clicked.
QLineEdit *DateEdit(QWidget *parent, const QString &name);
QLineEdit *TextEdit(QWidget *parent, const QString &name, int maxLength);
TVoButton *GlyphButton(QWidget *parent, const QString &name, char16_t glyph, quint32 color);
QComboBox *Combo(QWidget *parent, const QString &name, const QStringList &items);
TVoButton *SearchButton(QWidget *parent, const QString &name, const QString &caption = QStringLiteral("조회"));
TVoButton *ExcelButton(QWidget *parent, const QString &name, const QString &caption = QStringLiteral("엑셀저장"));
// The buttons of a customer list whose clicked row shows its detail: "조회" (btnSearch01), the
// list's workbook "고객별 엑셀저장" (btnExcel01) and the focused row's "상세 엑셀저장"
// (btnExcel02), made in that order, each running its action when clicked.
void ListDetailButtons(QWidget *row, TVoButton *&search, TVoButton *&listExcel, TVoButton *&detailExcel,
                       const std::function<void()> &onSearch, const std::function<void()> &onListExcel,
                       const std::function<void()> &onDetailExcel);
inline constexpr char16_t kGlyphCalendar = 0xF073;
}
