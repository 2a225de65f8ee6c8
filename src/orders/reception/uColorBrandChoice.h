#pragma once

#include "foundation/uDBHashMap.h"
#include "uikit/uVoDialog.h"

#include <QStringList>

class QLineEdit;
class QTableWidget;
class TVoEditPanel;

// What a garment line hands to the colour dialog and gets back: one colour, pattern and brand
// (Idx 0 and empty texts: none) and the remarks, their Idx values and their text.
struct TColorBrandValues
{
    int ColorIdx = 0;
    QString ColorRgb;  // BBGGRR
    QString ColorName;
    int PatternIdx = 0;
    QString PatternName;
    int BrandIdx = 0;
    QString BrandName;
    QStringList RemarkIdxList;
    QString RemarkName;
};

// "색상/무늬/브랜드/특이사항 선택": one colour from the colour cells, one pattern and brand from their
// lists or typed, any number of remarks clicked or typed. It only reads the master tables.
class TfColorBrandChoice : public TVoDialog
{
    Q_OBJECT
public:
    TfColorBrandChoice();
    ~TfColorBrandChoice() override;

    void SetChoiceData(int AColorIdx, int APatternIdx, const QString &APatternName, int ABrandIdx,
                       const QString &ABrandName, const QStringList &ARemarkIdxList, const QString &ARemarkName);
    void GetChoiceData(int &AColorIdx, QString &AColorRgb, QString &AColorName, int &APatternIdx,
                       QString &APatternName, int &ABrandIdx, QString &ABrandName, QStringList &ARemarkIdxList,
                       QString &ARemarkName) const;

    // Whether the remark row (0 is "선택안함") is chosen.
    bool RemarkChosen(int row) const;

    QTableWidget *cxTable04; // colours, six cells to a row
    QTableWidget *cxTable01; // patterns
    QTableWidget *cxTable02; // brands
    QTableWidget *cxTable03; // remarks
    QLineEdit *edPattern, *edBrand, *edRemark;
    TVoEditPanel *pPattern, *pBrand, *pRemark;
    TVoButton *btnOk, *btnClose;

    // The item roles of a colour cell: its Idx (no value for the cells after the last colour),
    // its colour text and its name.
    enum { IdxRole = Qt::UserRole, RgbRole, NameRole, ChosenRole };

protected:
    void FirstShow() override;
    void PlaceFrame() override;

private:
    void LoadLists();
    void FillColors(const TDBHashMapList &rows);
    void FillNames(QTableWidget *list, const TDBHashMapList &rows, const QString &nameColumn);
    void ColorFocusMoved(int row, int column, int previousRow, int previousColumn);
    void NameListClick(QTableWidget *list, QLineEdit *edit, int row);
    void RemarkListClick(int row);
    void NameEditChanged(QTableWidget *list, QLineEdit *edit);
    void RemarkEditChanged();
    void SetRemarkChosen(int row, bool chosen);
    bool HasColorValue(int row, int column) const;
    void FormRealign();

    bool ARun = false;
};

extern TfColorBrandChoice *fColorBrandChoice;

// Opens the dialog over the current screen preset with `values`; on mrOk `values` holds the
// choice. Returns the modal result.
int ShowColorBrandChoice(TColorBrandValues &values);
