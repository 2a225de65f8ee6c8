#pragma once

#include "foundation/uDBHashMap.h"
#include "uikit/uGridView.h"

#include <QWidget>

struct TConvStep;
class TConvRowsModel;
class TGridBandHeader;
class TGridView;
class TVoButton;
class TVoShapePanel;

// The screen of one conversion step: the rows of its target table and the run button "실행",
// which confirms, converts that table and lists it again. One class for every step; the step's
// entry of ConvSteps() says what it converts and lists, and the class registers under each
// entry's form name ("TfBrandConv" opens as "fBrandConv").
class TfConvStep : public QWidget
{
    Q_OBJECT
public:
    explicit TfConvStep(const TConvStep &step, QWidget *parent = nullptr);
    ~TfConvStep() override;

    const TConvStep &Step() const { return m_step; }
    TConvRowsModel *Model() const { return m_model; }
    // A load or a run is going on.
    bool Running() const { return ARun; }

    TVoShapePanel *pTitle, *pClient, *pBottom;
    TVoButton *btnSysClose, *btnOk, *btnClose;
    TGridView *cxGrid01;
    TGridBandHeader *cxBands = nullptr; // the captions over runs of columns, where the step has them
    // The band over each column, empty where none is.
    QStringList BandTexts() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormRealign();
    void TableClear();
    void Select();
    void SetTableData(const TDBHashMapList &rows);
    void SelectInPages();
    void FillFailed(const std::exception &e);
    void FitColumns();
    void btnOkClick();
    QString unit() const;

    const TConvStep &m_step;
    TConvRowsModel *m_model;
    QList<TGridColumnWidth> m_fittedWidths; // the widths of the first layout, where the step keeps them
    bool AFirst = true;
    bool ARun = false;
};
