// The message send screen: its controls, the first show, the balance, the send and the window
// messages. Its layout, composer and recipients stand beside it (uMsgSendLayout.cpp,
// uMsgSendComposer.cpp, uMsgSendRecipients.cpp).
#include "uMsgSend.h"

#include "uMsgBalanceStrip.h"
#include "uMsgEditor.h"
#include "uMsgLook.h"
#include "uMsgPointChargeAlert.h"
#include "uMsgTileBox.h"
#include "uMyMsgViewFrame.h"

#include "foundation/uClock.h"
#include "foundation/uErrorCode.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uShellMessages.h"
#include "foundation/uTolviaError.h"
#include "foundation/uWindowMessage.h"
#include "routines/uFunctionMessage.h"
#include "foundation/uFunctionPhone.h"
#include "foundation/uFunctionText.h"
#include "uikit/uChildForms.h"
#include "uikit/uFormStyle.h"
#include "uikit/uGridStyles.h"
#include "uikit/uGridView.h"
#include "uikit/uImeMode.h"
#include "uikit/uKeyboard.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uCellKeyboard.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>
#include <QWheelEvent>

TfMsgSend *fMsgSend = nullptr;
CHILD_FORM_CLASS(TfMsgSend);

namespace {

const QString kUnit = QStringLiteral("TfMsgSend");

// The record must be a THttpData, as the cast is not checked. An empty record stays a null
// pointer, which event() tests before calling a handler.
PHttpData recordOf(QEvent *event)
{
    return std::static_pointer_cast<THttpData>(static_cast<TWindowMessageEvent *>(event)->Record);
}

QComboBox *comboOf(QWidget *parent, const QString &name, const QStringList &items)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->addItems(items);
    combo->setFont(TextFont(MsgLook::FontPoints()));
    return combo;
}

// The field is read-only with a hand cursor because a click on it opens a chooser, through
// eventFilter, instead of starting to type.
QLineEdit *dateField(QWidget *parent, const QString &name)
{
    QLineEdit *edit = MsgLook::Edit(parent, name, QString(), 10);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignCenter);
    edit->setCursor(Qt::PointingHandCursor);
    return edit;
}

TVoButton *glyphButton(QWidget *parent, const QString &name, char16_t glyph)
{
    TVoButton *button = MsgLook::Button(parent, name, QString(QChar(glyph)), MsgLook::kGreyColor);
    button->setFont(IconFont(MsgLook::FontPoints()));
    // The button takes no focus, so pressing it leaves the cursor in the field being edited.
    button->SetFocusEnable(false);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Code points of the private use area; they show as pictures in the icon font that glyphButton
// sets, not in a text font.
constexpr char16_t kGlyphCalendar = 0xF073;
// The sub-code of a balance request that runs without the running flag.
constexpr int kWithoutRunFlag = 1;
constexpr char16_t kGlyphTrash = 0xF1F8;

} // namespace


// The red cross of a row with a number; where it was drawn is kept for the click.
class TMsgDeleteGlyphDelegate : public QStyledItemDelegate
{
public:
    // The screen is the parent and deletes the delegate, since a view does not own the delegates
    // it is given.
    TMsgDeleteGlyphDelegate(TfMsgSend *screen) : QStyledItemDelegate(screen), m_screen(screen) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->save();
        MsgLook::PaintCellGround(painter, option.rect);
        // A reference to the screen's list: paint is const, yet it records there where each cross
        // was drawn, and eventFilter reads it for the cursor.
        QList<QRect> &rects = m_screen->AButtonClientRect;
        // Grown before the writes below so index.row() is a valid place; there are at least 100
        // entries, and 150 rows make it 150.
        while (rects.size() < std::max<qsizetype>(100, index.model()->rowCount()))
            rects.append(QRect());
        if (m_screen->Recipients().Row(index.row()).HasPhone()) {
            painter->setFont(IconFont(MsgLook::FontPoints()));
            painter->setPen(QColor(0xFF, 0x3B, 0x30));
            const int side = QFontMetrics(painter->font()).height();
            // A square as high as the icon font, centred in the cell. A side of 20 around x = 50
            // starts at 40, and just this square reacts as the cross, not the whole cell.
            const QRect glyph(option.rect.center().x() - side / 2, option.rect.center().y() - side / 2, side, side);
            painter->drawText(glyph, Qt::AlignCenter, QString(QChar(kGlyphClose)));
            rects[index.row()] = glyph;
        } else {
            // An empty rectangle contains no point, so a row that lost its number no longer
            // answers at the old place.
            rects[index.row()] = QRect();
        }
        painter->restore();
    }

private:
    TfMsgSend *m_screen;
};

// ---- the screen

TfMsgSend::TfMsgSend(QWidget *parent) : TMsgScreen(parent, QStringLiteral("fMsgSend"), QStringLiteral("문자 보내기"))
{
    // Other code reaches the open screen through this pointer; the destructor takes it back.
    fMsgSend = this;

    pBalance = new TMsgBalanceStrip(this);
    pBalance->btnPointCharge->OnClick = [this](TVoButton *) { btnPointChargeClick(); };

    // composer
    pPhone = new TVoShapePanel(this);
    pPhone->setObjectName(QStringLiteral("pPhone"));
    pPhone->SetColor(0x3A3330);
    pPhone->SetBorderType(btRgn);
    pPhone->SetRadius(18);
    pPhone->SetBorderColor(0x3A3330);
    // The composer makes the kind buttons and owns the choice between them. The members set next
    // are short names for its controls, so AddKindButtons and AddEditor must run before them.
    m_composer.AddKindButtons(pPhone, [this](TVoButton *pressed) { btnSmsChange(pressed); });
    btnSms = m_composer.KindButtons[mkSms];
    btnLms = m_composer.KindButtons[mkLms];
    btnMms = m_composer.KindButtons[mkMms];
    pScreen = new TVoShapePanel(pPhone);
    pScreen->setObjectName(QStringLiteral("pScreen"));
    pScreen->SetColor(0xFFFFFF);
    pScreen->SetBorderColor(MsgLook::kBorderColor);
    m_composer.AddEditor(pScreen, pScreen, TMsgComposer::TCounter::OneLabel);
    edSubject = m_composer.Subject;
    edMessage = m_composer.Message;
    btnReplace = m_composer.Replace;
    lblMessageLength = m_composer.Length;
    spReplaceDiv = m_composer.Menu;
    // Mouse events of a scrolling editor arrive at its viewport, so the filter for the double
    // click sits there.
    edMessage->viewport()->installEventFilter(this);
    pImageView = new QWidget(pScreen);
    pImageView->setObjectName(QStringLiteral("pImageView"));
    imgImageView = new QLabel(pImageView);
    imgImageView->setObjectName(QStringLiteral("imgImageView"));
    imgImageView->setAlignment(Qt::AlignCenter);
    imgImageView->setStyleSheet(QStringLiteral("background: #F0F0F0"));
    btnImageDel = glyphButton(pImageView, QStringLiteral("btnImageDel"), kGlyphTrash);
    btnImageDel->OnClick = [this](TVoButton *) {
        // While a request is out the images stay as they are; the pager buttons below follow the
        // same rule.
        if (!ARun)
            DeleteMmsImage();
    };
    pImageView->hide();
    btnAttachImage = MsgLook::Button(pPhone, QStringLiteral("btnAttachImage"), QStringLiteral("이미지\n첨부"), MsgLook::kGreyColor);
    btnEmoticon = MsgLook::Button(pPhone, QStringLiteral("btnEmoticon"), QStringLiteral("이모\n티콘"), MsgLook::kGreyColor);
    btnSpecialChar = MsgLook::Button(pPhone, QStringLiteral("btnSpecialChar"), QStringLiteral("특수\n문자"), MsgLook::kGreyColor);
    btnAttachImage->OnClick = [this](TVoButton *) { btnAttachImageClick(); };
    btnSpecialChar->OnClick = [this](TVoButton *) { btnSpecialCharClick(); };
    lblCallbackNo = MsgLook::Label(pPhone, QStringLiteral("lblCallbackNo"), QStringLiteral("보내는사람"), taLeftJustify);
    edCallbackNo = MsgLook::Edit(pPhone, QStringLiteral("edCallbackNo"), QString(), 20);
    edCallbackNo->setReadOnly(true);
    lblReserved = MsgLook::Label(pPhone, QStringLiteral("lblReserved"), QStringLiteral("예약설정"), taLeftJustify);
    // The labels take the colour of pPhone behind them, so the white text seems to stand on the
    // panel itself.
    for (TVoShapePanel *label : {lblCallbackNo, lblReserved}) {
        label->SetColor(0x3A3330);
        label->SetFontColor(0xFFFFFF);
    }
    btnReservedChoice = MsgLook::ChoiceButton(pPhone, QStringLiteral("btnReservedChoice"), QStringLiteral("예약"), 9, true);
    btnReservedChoice->OnChange = [this](TVoButton *) { btnReservedChoiceChange(); };
    edReserved = dateField(pPhone, QStringLiteral("edReserved"));
    // Room for a day with its time: "2024-01-31 09:30" has 16 characters. QLineEdit cuts text set
    // by code to this length as well.
    edReserved->setMaxLength(16);
    edReserved->installEventFilter(this);
    btnReserved = glyphButton(pPhone, QStringLiteral("btnReserved"), kGlyphCalendar);
    btnReserved->OnClick = [this](TVoButton *) { epReservedEditButtonClick(); };
    btnSend = MsgLook::Button(pPhone, QStringLiteral("btnSend"), QStringLiteral("문자 보내기"), MsgLook::kSendColor);
    btnSend->setFont(TextFont(MsgLook::FontPoints() + 1, true));
    btnSend->OnClick = [this](TVoButton *) { btnSendClick(); };
    // One pager per image place, each marking its own number and offering the other two. For slot
    // 1 the mark reads 2 and the buttons read 1 and 3.
    for (int slot = 0; slot < 3; ++slot) {
        auto *pager = new TVoShapePanel(this);
        pager->setObjectName(QStringLiteral("pPhoto0%1").arg(slot + 1));
        pager->SetColor(MsgLook::kAreaColor);
        pager->SetBorderType(btNone);
        auto *mark = MsgLook::Caption(pager, QStringLiteral("lblPhoto"), QString::number(slot + 1));
        mark->SetColor(MsgLook::kChoiceColor);
        for (int other = 0; other < 3; ++other) {
            if (other == slot)
                continue;
            TVoButton *go = MsgLook::Button(pager, QStringLiteral("PngButton%1").arg(other + 1), QString::number(other + 1),
                                            MsgLook::kGreyColor);
            // The zero-based place the button leads to, read back in its click; the caption is one
            // higher, so the button reading 3 carries 2.
            go->Value1 = other;
            go->OnClick = [this](TVoButton *sender) {
                if (!ARun)
                    ShowMmsImage(sender->Value1.toInt());
            };
        }
        pager->hide();
        pPhoto[size_t(slot)] = pager;
    }

    // recipients
    pRecipients = new TVoShapePanel(this);
    pRecipients->setObjectName(QStringLiteral("pRecipients"));
    pRecipients->SetColor(0xFFFFFF);
    pRecipients->SetBorderColor(MsgLook::kBorderColor);
    lblInputPhone = MsgLook::Caption(pRecipients, QStringLiteral("lblInputPhone"), QStringLiteral("휴대폰 직접 입력"));
    edInputPhone = MsgLook::Edit(pRecipients, QStringLiteral("edInputPhone"), QStringLiteral("휴대폰번호"), 14);
    // Formats while typing: dashes are stripped and set anew. setText does not emit textEdited, so
    // this does not call itself, and the cursor is put at the end because setText would lose its
    // place in the number.
    connect(edInputPhone, &QLineEdit::textEdited, this, [this](const QString &text) {
        edInputPhone->setText(FormatPhoneNo(StripPhoneNo(text)));
        edInputPhone->end(false);
    });
    edInputPhone->installEventFilter(this);
    epInputPhone = glyphButton(pRecipients, QStringLiteral("epInputPhone"), kGlyphKeyboard);
    // The pad takes the number without its dashes; its answer goes in formatted, if the screen is
    // still open.
    epInputPhone->OnClick = [this](TVoButton *) {
        EditFieldOnNumberKeyboard(edInputPhone, FormatPhoneNo, StripPhoneNo(edInputPhone->text()));
    };
    btnAdd = MsgLook::Button(pRecipients, QStringLiteral("btnAdd"), QStringLiteral("추가"), MsgLook::kChoiceColor);
    btnAdd->OnClick = [this](TVoButton *) { btnAddClick(); };
    cxTable01 = new QTableView(pRecipients);
    cxTable01->setObjectName(QStringLiteral("cxTable01"));
    // The model works on m_list of this screen, the same list the send check and SendMessage read.
    m_model = new TMsgRecipientModel(m_list, this);
    cxTable01->setModel(m_model);
    AttachGridDrawing(cxTable01);
    // A delegate set for a column takes precedence over the one set for the view, so the cross is
    // drawn here whatever the other cells use.
    cxTable01->setItemDelegateForColumn(TMsgRecipientModel::cxDel, new TMsgDeleteGlyphDelegate(this));
    cxTable01->verticalHeader()->hide();
    cxTable01->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cxTable01->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cxTable01->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxTable01->setSelectionMode(QAbstractItemView::SingleSelection);
    cxTable01->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without tracking, move events come just while a button is held, and the hand cursor over a
    // cross would not appear.
    cxTable01->setMouseTracking(true);
    cxTable01->viewport()->installEventFilter(this);
    // The columns from cxCustomerId on hold data of a recipient that the clerk does not see; a new
    // visible column has to stand before it in the enum.
    for (int column = TMsgRecipientModel::cxCustomerId; column < TMsgRecipientModel::ColumnCount; ++column)
        cxTable01->setColumnHidden(column, true);
    lblCustomerCount = MsgLook::Label(pRecipients, QStringLiteral("lblCustomerCount"), QString(), taLeftJustify);
    btnClear = MsgLook::Button(pRecipients, QStringLiteral("btnClear"), QStringLiteral("초기화"), MsgLook::kGreyColor);
    btnClear->OnClick = [this](TVoButton *) { btnClearClick(); };

    // searches
    pSearch = new TVoShapePanel(this);
    pSearch->setObjectName(QStringLiteral("pSearch"));
    pSearch->SetColor(0xFFFFFF);
    pSearch->SetBorderColor(MsgLook::kBorderColor);
    const QStringList choices{QStringLiteral("고객명"), QStringLiteral("고객별조회"), QStringLiteral("최근 방문고객"),
                              QStringLiteral("최근 미방문고객"), QStringLiteral("출고 예정일로부터"),
                              QStringLiteral("세탁물 완성일자"), QStringLiteral("문자전송 실패대상")};
    const char *choiceNames[] = {"btnCustomerChoice", "btnCustomerTypeChoice", "btnVisitChoice", "btnLongTermChoice",
                                 "btnOutScheduleChoice", "btnCompleteChoice", "btnMsgSendFailChoice"};
    // The captions, the object names and btnChoice are matched by index, so the three must keep
    // the same order and the same length of seven.
    for (size_t i = 0; i < 7; ++i) {
        btnChoice[i] = MsgLook::ChoiceButton(pSearch, QString::fromLatin1(choiceNames[i]), choices[int(i)], 3, false);
        btnChoice[i]->OnChange = [this](TVoButton *sender) {
            // A button that is released also reports a change; acting on the pressed one alone
            // runs SearchChoiceChange once per choice.
            if (sender->Down())
                SearchChoiceChange(sender);
        };
    }
    edCustomerName = MsgLook::Edit(pSearch, QStringLiteral("edCustomerName"), QStringLiteral("고객명을 입력해 주세요"), 100);
    SetImeMode(edCustomerName, imSHanguel);
    edCustomerName->installEventFilter(this);
    epCustomerName = glyphButton(pSearch, QStringLiteral("epCustomerName"), kGlyphKeyboard);
    epCustomerName->OnClick = [this](TVoButton *) {
        EditFieldOnKeyboard(edCustomerName, imSHanguel);
    };
    cbCustomerType = comboOf(pSearch, QStringLiteral("cbCustomerType"), {});
    cbVisit = comboOf(pSearch, QStringLiteral("cbVisit"), kMonthItems);
    cbLongTerm = comboOf(pSearch, QStringLiteral("cbLongTerm"), kMonthItems);
    cbOutSchedule = comboOf(pSearch, QStringLiteral("cbOutSchedule"), kOutScheduleItems);
    edCompleteFrom = dateField(pSearch, QStringLiteral("edCompleteFrom"));
    edCompleteTo = dateField(pSearch, QStringLiteral("edCompleteTo"));
    edMsgSendFailFrom = dateField(pSearch, QStringLiteral("edMsgSendFailFrom"));
    edMsgSendFailTo = dateField(pSearch, QStringLiteral("edMsgSendFailTo"));
    // These fields have no click signal of their own, so eventFilter watches them and opens the
    // period chooser for their pair.
    for (QLineEdit *date : {edCompleteFrom, edCompleteTo, edMsgSendFailFrom, edMsgSendFailTo})
        date->installEventFilter(this);
    epCompleteDate = glyphButton(pSearch, QStringLiteral("epCompleteDate"), kGlyphCalendar);
    epCompleteDate->OnClick = [this](TVoButton *) { choosePeriod(edCompleteFrom, edCompleteTo); };
    epMsgSendFailDate = glyphButton(pSearch, QStringLiteral("epMsgSendFailDate"), kGlyphCalendar);
    epMsgSendFailDate->OnClick = [this](TVoButton *) { choosePeriod(edMsgSendFailFrom, edMsgSendFailTo); };
    btnSearch = MsgLook::Button(pSearch, QStringLiteral("btnSearch"), QStringLiteral("조회"), MsgLook::kChoiceColor);
    btnSearch->OnClick = [this](TVoButton *) { btnSearchClick(); };
    ScrollBox1 = new TMsgTileBox(pSearch);
    ScrollBox1->SetMaxColumns(2);

    resize(ScaleWidth(1024), ScaleHeight(700));
    // A hidden widget gets its resize event when it is shown, so the first layout is run by hand.
    // It has to come last, as the layout needs the controls, and in this constructor, as
    // FormRealign has no body in the base class.
    Realign();
}

TfMsgSend::~TfMsgSend()
{
    // Cleared only if it still points here, so a screen opened later keeps its pointer when this
    // one goes.
    if (fMsgSend == this)
        fMsgSend = nullptr;
}

TMsgKind TfMsgSend::Kind() const
{
    return m_composer.Kind();
}

QList<TfrmMyMsgViewFrame *> TfMsgSend::Tiles() const
{
    // Looks at direct children alone, so frames nested deeper inside a tile are not taken for
    // tiles.
    return ScrollBox1->Content()->findChildren<TfrmMyMsgViewFrame *>(Qt::FindDirectChildrenOnly);
}

// ---- first show

void TfMsgSend::FormShow()
{
    try {
        // Done before anything that may throw; otherwise a failed set-up would start again at the
        // next show.
        AFirst = false;
        pBalance->BalanceClear();
        edInputPhone->clear();
        MessageClear();
        SearchFieldsClear();
        SendListClear();
        ScrollboxClear();
        edCallbackNo->clear();
        if (!ARun) {
            // One running flag and one busy box cover the set-up requests. The balance is asked
            // for last, and its answer in OnGetMsgPointAndCost ends both.
            ARun = true;
            ShowIngBox(QString());
            SelectMsgSetting();
            SelectCustomerType();
            SelectMsgTemplate();
            // No balance request went out, so no answer will come to lower the flag; it is done
            // here.
            if (!TMsgBalanceStrip::SendSmsPointAndCost(this, kUnit)) {
                CloseIngBox();
                ARun = false;
            }
        }
        // A caller hands over its customers as a QList<TMsgSendList> in AObject01.
        if (gArgs.Apply && gArgs.AObject01)
            AddSendList(*static_cast<const QList<TMsgSendList> *>(gArgs.AObject01));
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("FormShow"));
    }
    // Outside the try block, so the arguments are cleared after a failure too and do not reach the
    // next form that reads them. The customers must have been taken over before this.
    ClearArgs(gArgs);
}

// ---- balance

const TMsgBalance &TfMsgSend::Balance() const
{
    return pBalance->Balance();
}

void TfMsgSend::OnGetMsgPointAndCost(const PHttpData &data)
{
    // `data` is dereferenced unchecked; event() has already turned an empty record away.
    pBalance->OnGetMsgPointAndCost(*data, kUnit);
    // The request after a send ran without the running flag and leaves it alone.
    if (data->SubCode != kWithoutRunFlag) {
        // Ends the busy state that FormShow began. Were the sub-code ignored, the late balance
        // answer of one send could lower the flag of a request started since.
        CloseIngBox();
        ARun = false;
    }
}

void TfMsgSend::btnPointChargeClick()
{
    TMsgBalanceStrip::ChargeAndAskAgain(this, kUnit, ARun);
}

// ---- the send

TMsgSendForm TfMsgSend::sendForm() const
{
    // Gathers the controls into a plain value, so SendCheck and MakeSendMsgHist judge the same
    // fields without touching the screen. It is gathered anew for each of the two.
    TMsgSendForm form;
    form.Text = edMessage->Text();
    form.Kind = Kind();
    form.Sender = edCallbackNo->text();
    // The first AMMSImageCount places are the filled ones, so the images have to be kept without
    // gaps.
    for (int slot = 0; slot < AMMSImageCount; ++slot)
        form.Images << AMMSImage[size_t(slot)];
    form.Reserved = btnReservedChoice->Down();
    form.ReservedText = edReserved->text();
    form.Balance = pBalance->Balance();
    return form;
}

void TfMsgSend::btnSendClick()
{
    if (ARun)
        return;
    // Raised before the check, so a second click that comes in while the check or its message is
    // still running is dropped.
    ARun = true;
    const TSendCheck check = SendCheck(sendForm(), m_list.Count(), ClockNow());
    if (!check.Ok) {
        ShowMessage(check.Message, 1);
        // The cursor goes where the clerk has to mend the entry; for other causes the focus stays
        // where it is.
        if (check.Focus == TSendFocus::Editor)
            edMessage->setFocus();
        else if (check.Focus == TSendFocus::InputPhone)
            edInputPhone->setFocus();
        ARun = false;
        return;
    }
    ShowIngBox(QString());
    // True means the request is out: the flag and the busy box stay until OnMessageSend. On false
    // nothing will answer, so both are ended below.
    if (SendMessage())
        return;
    CloseIngBox();
    ARun = false;
}

bool TfMsgSend::SendMessage()
{
    try {
        const TSendMsgHistRows made = MakeSendMsgHist(sendForm(), m_list, ClockNow());
        // -1 or another negative number means no text is too long. Otherwise the whole send stops,
        // not just that row, and the row is selected so the clerk can find it.
        if (made.TooLongRow >= 0) {
            ShowMessage(made.Message, 1);
            cxTable01->setCurrentIndex(m_model->index(made.TooLongRow, TMsgRecipientModel::cxSeq));
            return false;
        }
        // With no objects PostMsgObjects tells the clerk and returns false, which btnSendClick
        // handles like the other failures.
        return PostMsgObjects(MsgPath::PostMessage, UM_MSG_SENT, made.Objects, MsgText::NothingToSend);
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SendMessage"), 0, e);
        return false;
    }
}

void TfMsgSend::OnMessageSend(const PHttpData &data)
{
    // Stays false for a refusal and for an answer that cannot be read, so in both cases the text
    // and the recipients remain for another try.
    bool sent = false;
    try {
        const TMsgOutcome outcome = PostMessageOutcome(*data);
        if (outcome.Success) {
            ShowCodeMessage(ErrorCode::Success, 0);
            sent = true;
        } else {
            ShowMessage(outcome.Text, 1);
        }
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("OnMessageSend"));
    }
    // Runs after success, refusal and exception alike, as the screen would otherwise stay locked.
    // It comes before the new balance request, which works without the flag.
    CloseIngBox();
    ARun = false;
    if (sent) {
        MessageClear();
        SendListClear();
        // The new balance comes without the busy box, while the screen is usable again.
        TMsgBalanceStrip::SendSmsPointAndCost(this, kUnit, kWithoutRunFlag);
    }
}

// ---- events

bool TfMsgSend::event(QEvent *event)
{
    if (event->type() == TWindowMessageEvent::eventType()) {
        auto *message = static_cast<TWindowMessageEvent *>(event);
        switch (message->Message) {
        case UM_MSG_POINT_COST_RECEIVED:
            // Returns true even with an empty record: the message is meant for this screen, so it
            // is not handed on.
            if (PHttpData data = recordOf(event))
                OnGetMsgPointAndCost(data);
            return true;
        case UM_MSG_SENT:
            if (PHttpData data = recordOf(event))
                OnMessageSend(data);
            return true;
        case UM_TEMPLATE_CHOSEN:
            OnTemplateChosen(qint64(message->WParam));
            return true;
        case UM_GRID_MOUSE_UP:
            // Each parameter packs two 16-bit numbers. In LParam the low half is x and the high
            // half y: 0x00280064 is the point 100, 40.
            gridMouseUp(int(message->WParam >> 16), int(message->WParam & 0xFFFF),
                        QPoint(int(message->LParam & 0xFFFF), int(message->LParam >> 16)));
            return true;
        default:
            break;
        }
    }
    // Must go on to the base class, which answers WM_EXITSIZEMOVE with a new layout.
    return TMsgScreen::event(event);
}

bool TfMsgSend::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == cxTable01->viewport()) {
        if (type == QEvent::MouseMove) {
            const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
            const QModelIndex index = cxTable01->indexAt(at);
            // A row added since the last painting may have no rectangle yet, hence the size check
            // before the index.
            const bool overGlyph = index.isValid() && index.column() == TMsgRecipientModel::cxDel
                                   && index.row() < AButtonClientRect.size() && AButtonClientRect[index.row()].contains(at);
            cxTable01->viewport()->setCursor(overGlyph ? Qt::PointingHandCursor : Qt::ArrowCursor);
        }
        // Leaves the function for the grid's events, so the mouse and key cases below do not see
        // them.
        return MsgLook::GridViewportEvent(this, cxTable01, event);
    }
    if (watched == edMessage->viewport() && type == QEvent::MouseButtonDblClick) {
        edMessageDblClick();
        return true;
    }
    if (type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Key_Return is the main key and Key_Enter the one on the number pad; both add the typed
        // number or start the search, and the event stops here.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == edInputPhone) {
                btnAddClick();
                return true;
            }
            if (watched == edCustomerName) {
                btnSearchClick();
                return true;
            }
        }
    }
    // Acts on the release, and returning true keeps the field from handling it too. Either field
    // of a period opens the chooser for both.
    if (type == QEvent::MouseButtonRelease) {
        if (watched == edReserved) {
            epReservedEditButtonClick();
            return true;
        }
        if (watched == edCompleteFrom || watched == edCompleteTo) {
            choosePeriod(edCompleteFrom, edCompleteTo);
            return true;
        }
        if (watched == edMsgSendFailFrom || watched == edMsgSendFailTo) {
            choosePeriod(edMsgSendFailFrom, edMsgSendFailTo);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
