#pragma once

#include "uMsgComposer.h"
#include "uMsgScreen.h"

#include "uMsgSendData.h"

#include "foundation/uHttpPost.h"

#include <QAbstractTableModel>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class TfrmMyMsgViewFrame;
class TMsgBalanceStrip;
class TMsgPlaceholderPanel;
class TMsgTextEdit;
class TMsgTileBox;
class TVoButton;
class TVoShapePanel;

// The recipient grid's rows as the screen shows them.
class TMsgRecipientModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { cxDel, cxSeq, cxCustomerName, cxPhoneNo, cxCustomerId, cxInputDiv, cxCount, cxRCharge, cxIAmt,
                  cxInAmt, cxOutAmt, cxOutStandingAmt, ColumnCount };
    explicit TMsgRecipientModel(TMsgRecipientList &list, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // The list changed as a whole.
    void Reload();

private:
    TMsgRecipientList &m_list;
};

// "문자 보내기": one message to many customers. The balance strip on top; the phone-shaped
// composer with its pictures, the recipient list with its typed numbers, and the searches with
// the template previews. A screen that sends to its own customers sets gArgs.Apply, puts a
// QList<TMsgSendList> * in gArgs.AObject01 and opens "fMsgSend" with reload; the rows are taken
// at the first show, before the opening returns.
class TfMsgSend : public TMsgScreen
{
    Q_OBJECT
public:
    explicit TfMsgSend(QWidget *parent = nullptr);
    ~TfMsgSend() override;

    // The screen as a clerk sees it, for tests and callers.
    const TMsgRecipientList &Recipients() const { return m_list; }
    const TMsgBalance &Balance() const;
    int ImageCount() const { return AMMSImageCount; }
    TMsgKind Kind() const;
    QList<TfrmMyMsgViewFrame *> Tiles() const;

    TMsgBalanceStrip *pBalance;
    // composer
    TVoShapePanel *pPhone, *pScreen;
    TVoButton *btnSms, *btnLms, *btnMms;
    QLineEdit *edSubject;
    QWidget *pImageView;
    QLabel *imgImageView;
    TVoButton *btnImageDel;
    TMsgTextEdit *edMessage;
    TVoButton *btnReplace;
    TVoShapePanel *lblMessageLength;
    TMsgPlaceholderPanel *spReplaceDiv;
    TVoButton *btnAttachImage, *btnEmoticon, *btnSpecialChar;
    TVoShapePanel *lblCallbackNo;
    QLineEdit *edCallbackNo;
    TVoShapePanel *lblReserved;
    TVoButton *btnReservedChoice;
    QLineEdit *edReserved;
    TVoButton *btnReserved;
    TVoButton *btnSend;
    std::array<TVoShapePanel *, 3> pPhoto{};
    // recipients
    TVoShapePanel *pRecipients, *lblInputPhone;
    QLineEdit *edInputPhone;
    TVoButton *epInputPhone, *btnAdd;
    QTableView *cxTable01;
    TVoShapePanel *lblCustomerCount;
    TVoButton *btnClear;
    // searches
    TVoShapePanel *pSearch;
    std::array<TVoButton *, 7> btnChoice{}; // in the order of TMsgSearchChoice
    QLineEdit *edCustomerName;
    TVoButton *epCustomerName;
    QComboBox *cbCustomerType, *cbVisit, *cbLongTerm, *cbOutSchedule;
    QLineEdit *edCompleteFrom, *edCompleteTo, *edMsgSendFailFrom, *edMsgSendFailTo;
    TVoButton *epCompleteDate, *epMsgSendFailDate;
    TVoButton *btnSearch;
    TMsgTileBox *ScrollBox1;

    // What a click on a template tile does: the kind, the text, for a general template the subject.
    void OnTemplateChosen(qint64 key);
    // Puts a picture file into the first free slot, as the file choice does.
    bool AttachImageFile(const QString &fileName);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow() override;
    void FormRealign() override;
    void realignComposer();
    void realignRecipients(const QRect &area);
    void realignSearch(const QRect &area);
    // balance
    void OnGetMsgPointAndCost(const PHttpData &data);
    void btnPointChargeClick();
    // composer
    void btnSmsChange(TVoButton *sender);
    void MessageClear();
    void SelectMsgSetting();
    void SelectMsgTemplate();
    void ScrollboxClear();
    void btnSpecialCharClick();
    void edMessageDblClick();
    void btnAttachImageClick();
    void ShowMmsImage(int slot);
    void ShowPhotoPager(int slot);
    void DeleteMmsImage();
    void hideImages();
    void btnReservedChoiceChange();
    void epReservedEditButtonClick();
    // recipients
    void AddSendList(const QList<TMsgSendList> &list);
    void btnAddClick();
    void RenumberSendList();
    void SendListClear();
    void btnClearClick();
    void gridMouseUp(int column, int row, const QPoint &at);
    // searches
    void SearchFieldsClear();
    void SelectCustomerType();
    void SearchChoiceChange(TVoButton *sender);
    TMsgSearchChoice pressedChoice() const;
    void btnSearchClick();
    void CustomerSearch(TMsgSearchChoice choice);
    void SelectNotOutList(TMsgSearchChoice choice);
    void choosePeriod(QLineEdit *from, QLineEdit *to);
    // the send
    void btnSendClick();
    TMsgSendForm sendForm() const;
    bool SendMessage();
    void OnMessageSend(const PHttpData &data);

    TMsgComposer m_composer;
    std::array<QByteArray, 3> AMMSImage;
    int AMMSImageCount = 0;
    TMsgRecipientList m_list;
    TMsgRecipientModel *m_model;
    // Where each row's delete glyph was drawn.
    QList<QRect> AButtonClientRect;
    friend class TMsgDeleteGlyphDelegate;
};

extern TfMsgSend *fMsgSend;
