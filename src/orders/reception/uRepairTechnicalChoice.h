#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uHashMap.h"
#include "uikit/uVoDialog.h"

#include <QMap>

class QTableWidget;

// "처리내용선택": the cleaning service of one garment (one of three, with the garment's price for
// it), any number of technical-fee items and any number of repairs, each repair with an optional
// size change in half inches. It reads the goods, code, technical and repair charge tables.
class TfRepairTechnicalChoice : public TVoDialog
{
    Q_OBJECT
public:
    TfRepairTechnicalChoice();
    ~TfRepairTechnicalChoice() override;

    // TechnicalMap: the technical Idx values the garment carries; RepairMap: its repair Idx values
    // with their size texts. AllowUp false keeps those chosen and lets a chosen service only be
    // replaced.
    void SetData(int GoodIdx, int GoodDiv, const QString &ServiceCode, const THashMap &TechnicalMap,
                 const THashMap &RepairMap, bool AllowUp);
    // 0 code, 1 name, 2 charge; empty when no service is chosen.
    THashMap GetService() const;
    // Technical Idx -> {0 Idx, 1 name, 2 charge}.
    QMap<int, THashMap> GetTechnical() const;
    // Repair Idx -> {0 Idx, 1 name, 2 charge, 3 size (Null for "치수선택")}.
    QMap<int, THashMap> GetRepair() const;

    bool Chosen(QTableWidget *list, int row) const;
    // Where the size button of the repair row was last drawn, in viewport coordinates.
    QRect SizeButtonRect(int row) const;

    QTableWidget *cxTable01; // services: name, charge
    QTableWidget *cxTable02; // technical items: name, charge
    QTableWidget *cxTable03; // repairs: name, charge, size
    TVoShapePanel *pSize;
    QList<TVoButton *> btnSizes;
    TVoButton *btnOk, *btnClose;

    enum { cxRepairName, cxRepairCharge, cxRepairSize };
    enum { KeyRole = Qt::UserRole, ChosenRole };

protected:
    void PlaceFrame() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class RepairSizeDelegate;
    void SetServiceTable(const TDBHashMap &good, const TDBHashMapList &codes);
    void SetTechnicalChargeTable(const TDBHashMapList &rows);
    void SetRepairChargeTable(const TDBHashMapList &rows);
    void SetChosen(QTableWidget *list, int row, bool chosen);
    void ServiceClick(int row);
    void TechnicalClick(int row);
    void RepairPress(int row, int column);
    void ShowSizePanel(bool shown);
    void SizeClick(TVoButton *button);
    void btnOkClick();
    void FormRealign();

    int AGoodIdx = 0;
    int AGoodDiv = 0;
    QString AServiceCode;
    THashMap ATechnicalMap;
    THashMap ARepairMap;
    bool AAllowUp = true;
    bool ARun = false;
    QHash<int, QRect> ASizeRects;
};

extern TfRepairTechnicalChoice *fRepairTechnicalChoice;

// What a garment line hands to the service choice and gets back after mrOk.
struct TServiceChoiceValues
{
    int GoodIdx = 0;
    int GoodDiv = 0;
    QString ServiceCode;
    THashMap TechnicalMap;
    THashMap RepairMap;
    bool AllowUp = true;
    // results
    THashMap Service;
    QMap<int, THashMap> Technical;
    QMap<int, THashMap> Repair;
};

int ShowRepairTechnicalChoice(TServiceChoiceValues &values);
