#pragma once

#include <QWidget>

class QComboBox;
class TVoButton;
class TVoEditPanel;
class TVoShapePanel;

// The month calendar the date dialogs embed: previous and next month, a year and a month
// combo, the weekday row from Sunday and 42 day cells. The chosen day is held as "yyyy-mm-dd".
class TfrmCalendar : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmCalendar(QWidget *parent = nullptr);

    void FieldsClear();
    void SetData(const QString &AValue);
    QString GetDate() const { return AChoiceDay; }
    int GetFrameWidth() const { return AFrameWidth; }
    int GetFrameHeight() const { return AFrameHeight; }
    void FormRealign();
    void CalCalendar(int AYear, int AMonth);
    void DayButtonDown(TVoButton *AButton);

    // Cell n of 1 .. 42.
    TVoButton *DayButton(int n) const { return m_dayButtons.at(n - 1); }
    TVoShapePanel *TodayBar(int n) const { return m_todayBars.at(n - 1); }

    TVoShapePanel *pTop;
    TVoButton *btnPrevMonth;
    TVoButton *btnNextMonth;
    TVoEditPanel *pedYear, *pedMonth;
    QComboBox *cbYear, *cbMonth;
    TVoShapePanel *pClient;

private:
    void btnMonthClick(TVoButton *sender);
    void comboChanged();
    int comboNumber(QComboBox *combo, int fallback) const;

    bool ARun = false;
    bool AFirstRealign = true;
    QString AChoiceDay;
    int AFrameWidth = 0, AFrameHeight = 0;
    QList<TVoShapePanel *> m_cells;
    QList<TVoButton *> m_dayButtons;
    QList<TVoShapePanel *> m_todayBars;
    QList<TVoShapePanel *> m_weekdays;
};
