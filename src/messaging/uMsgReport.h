/*
 * Declares the screen for the history of sent messages and the two table models behind its grids.
 * Requests and answer handlers are declared in pairs: GetMessasgeHistCount with OnMessageHistCount
 * for the day counts, GetMessageHistPage with OnMessageHistPage for one day's messages, and
 * SendMessage and SendMsgHistCancel with handlers of their own. The lists live in the models, and
 * the screen lends them out by reference. TMsgScreen supplies the running flag, the first show and
 * the layout calls.
 */
#pragma once

#include "uMsgScreen.h"

#include "uMsgReportData.h"

#include "foundation/uHttpPost.h"

#include <QAbstractTableModel>

#include <array>

class QLineEdit;
class TGridView;
class TVoButton;
class TVoShapePanel;

// The days of the count answer.
class TMsgHistDayModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void SetDays(const QList<TMsgHistDay> &days);
    // A reference to the model's own list; a caller that must keep the days across a later SetDays
    // has to copy them.
    const QList<TMsgHistDay> &Days() const { return m_days; }

private:
    QList<TMsgHistDay> m_days;
};

// One day's messages with their choice marks.
class TMsgHistRowModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The numbers run from 0 for the choice mark to 8 for the message text, so ColumnCount is 9.
    // ExportMsgHistory writes these columns in the same order without the choice mark, 8 in total;
    // a column added or moved here has to be matched there to keep the two alike.
    enum Column { cxChoice02, cxMsgDiv02, cxTemplateDiv02, cxSendTime02, cxCustomerName02, cxPhoneNo02, cxReservedTime02,
                  cxResultText02, cxMessage02, ColumnCount };
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void SetRows(const QList<TMsgHistRow> &rows);
    const QList<TMsgHistRow> &Rows() const { return m_rows; }
    void Flip(int row);
    void ChooseAll(bool chosen);
    bool AllChosen() const { return m_all; }

private:
    QList<TMsgHistRow> m_rows;
    // AllChosen answers from this flag and does not look at the marks in m_rows.
    bool m_all = false;
};

// "보낸메세지 조회": the messages the shop sent per day, and of a chosen day each message, from
// the message service; failed messages are sent again and reserved ones cancelled from here.
class TfMsgReport : public TMsgScreen
{
    Q_OBJECT
public:
    explicit TfMsgReport(QWidget *parent = nullptr);
    ~TfMsgReport() override;

    // Reads through m_days, which has no initial value here, so the constructor must create both
    // models before Days or Messages is called.
    const QList<TMsgHistDay> &Days() const { return m_days->Days(); }
    const QList<TMsgHistRow> &Messages() const { return m_messages->Rows(); }
    TMsgHistFilter Filter() const;

    TVoShapePanel *pFilter1, *pFilter2;
    QLineEdit *edStartDate, *edEndDate;
    TVoButton *epDate;
    // Five buttons, as many as the send states 0 to 4 of TMsgHistFilter; btnMsgType has four, as
    // many as the message types 0 to 3.
    std::array<TVoButton *, 5> btnSendState{};
    TVoButton *btnSearch, *btnReSend, *btnCancel;
    QLineEdit *edCustomerName;
    TVoButton *epCustomerName;
    std::array<TVoButton *, 4> btnMsgType{};
    TVoButton *btnExcel;
    TGridView *cxTable01, *cxTable02;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow() override;
    void FieldsClear();
    void FormRealign() override;
    void Table01Clear();
    void Table02Clear();
    void ChoiceDate();
    void btnSearchClick();
    bool GetMessasgeHistCount();
    void OnMessageHistCount(const PHttpData &data);
    void cxTable01CellClick(int row);
    bool GetMessageHistPage(const QString &day, qint64 count);
    void OnMessageHistPage(const PHttpData &data);
    void btnReSendClick();
    bool SendMessage();
    void OnMessageSend(const PHttpData &data);
    void btnCancelClick();
    bool SendMsgHistCancel();
    void OnMessageHistCancel(const PHttpData &data);
    void btnExcelClick();
    void btnAllChange();
    void finishRequest();
    void searchAgain();

    TMsgHistDayModel *m_days;
    TMsgHistRowModel *m_messages;
};

extern TfMsgReport *fMsgReport;
