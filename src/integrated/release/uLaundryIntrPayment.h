#pragma once

#include "uIntrReleaseData.h"

#include "uikit/uVoDialog.h"

#include <QList>

#include <functional>

class TGridView;
class TVoButton;
class TVoShapePanel;
class TVoStaticText;

// "통합출고": the release payment of the shop-wide release. One row per customer of the release
// list with the pieces and the amount due, settled now in cash ("결제완료") or by card
// ("카드결제") or left on credit ("외상처리"); the slip, message, mileage, copies and goods-list
// options; "통합출고완료" runs the release customer by customer. mrOk once a run has ended (also
// when a customer failed), mrCancel when closed before: then nothing was released.
class TfLaundryIntrPayment : public TVoDialog
{
    Q_OBJECT
public:
    TfLaundryIntrPayment();
    ~TfLaundryIntrPayment() override;

    // The release list stays the caller's until the dialog has closed.
    void SetData(const QList<IntrRelease::TReleaseCustomer> &ALaundryList);
    // Told what a run that ended released and what failed, before the dialog closes with mrOk
    // (the dialog is gone once its exec() has returned).
    std::function<void(const IntrRelease::TReleaseOutcome &)> OnRunEnded;

    void btnOkClick();
    // Esc, "닫기" and the close glyph do nothing while a run goes on.
    void done(int result) override;
    void SetChoiceAll(IntrRelease::TReleasePay pay);
    bool Running() const { return ARun; }
    const IntrRelease::TIntrPaymentModel &Rows() const { return m_rows; }
    // The options as the OK run reads them.
    IntrRelease::TReleaseOptions Options() const;
    // The terminal's settings as loaded (a card choice needs one).
    int TerminalDiv() const { return m_setup.TerminalDiv; }

    TGridView *cxTable01;
    TVoButton *btnOk, *btnClose;
    TVoButton *btnCutting01, *btnCutting02;
    TVoButton *btnPrintOption01, *btnPrintOption02, *btnPrintOption03;
    TVoButton *btnMsgSend01, *btnMsgSend02, *btnMileage01, *btnMileage02;
    TVoButton *btnPrintCount01, *btnPrintCount02, *btnGoodList01, *btnGoodList02;

protected:
    void FirstShow() override;
    void PlaceFrame() override;

private:
    void FormRealign();
    void SetDefaultOption();
    void cellClicked(int row, int column);
    void printOptionChanged(TVoButton *button);
    TVoButton *check(QWidget *parent, const QString &name, int group);
    TVoStaticText *label(QWidget *parent, const QString &name, const QString &text);

    bool ARun = false;
    IntrRelease::TIntrPaymentModel m_rows;
    IntrRelease::TReleaseSetup m_setup;
    bool m_setupLoaded = false;
    TVoShapePanel *pOptions01, *pOptions02;
    QList<QWidget *> m_rowsOf02; // the caption cells of the options block, top to bottom
    // The buttons and labels of each row of the two blocks.
    QList<QList<QWidget *>> m_cells01, m_cells02;
};

extern TfLaundryIntrPayment *fLaundryIntrPayment;
