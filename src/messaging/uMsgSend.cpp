#include "uMsgSend.h"

#include "uCallbackNoData.h"
#include "uImageAttachDiv.h"
#include "uMsgBalanceStrip.h"
#include "uMsgEditor.h"
#include "uMsgLook.h"
#include "uMsgPointChargeAlert.h"
#include "uMsgSettingData.h"
#include "uMsgTileBox.h"
#include "uMyMsgViewFrame.h"
#include "uSpecialCharacter.h"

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
#include "uikit/uCalendar02.h"
#include "uikit/uCalendar03.h"
#include "uikit/uChildForms.h"
#include "uikit/uFormStyle.h"
#include "uikit/uGridStyles.h"
#include "uikit/uGridView.h"
#include "uikit/uImeMode.h"
#include "uikit/uKeyboard.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableView>
#include <QWheelEvent>

TfMsgSend *fMsgSend = nullptr;
CHILD_FORM_CLASS(TfMsgSend);

namespace {

const QString kUnit = QStringLiteral("TfMsgSend");
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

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
    button->SetFocusEnable(false);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

constexpr char16_t kGlyphCalendar = 0xF073;
// The sub-code of a balance request that runs without the running flag.
constexpr int kWithoutRunFlag = 1;
constexpr char16_t kGlyphTrash = 0xF1F8;

} // namespace

// ---- recipient grid

TMsgRecipientModel::TMsgRecipientModel(TMsgRecipientList &list, QObject *parent) : QAbstractTableModel(parent), m_list(list)
{
}

int TMsgRecipientModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_list.RowCount();
}

int TMsgRecipientModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TMsgRecipientModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_list.RowCount())
        return {};
    const TMsgRecipient &row = m_list.Row(index.row());
    if (role == Qt::TextAlignmentRole)
        return index.column() == cxSeq ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignCenter);
    if (role != Qt::DisplayRole || !row.HasPhone())
        return {};
    switch (index.column()) {
    case cxSeq: return FormatAmount(m_list.Seq(index.row()));
    case cxCustomerName: return row.InputDiv == 0 ? QStringLiteral("직접입력") : row.Name;
    case cxPhoneNo: return FormatPhoneNo(row.Phone);
    case cxCustomerId: return row.CustomerId;
    case cxInputDiv: return row.InputDiv;
    case cxCount: return row.Count;
    case cxRCharge: return row.RCharge;
    case cxIAmt: return row.IAmt;
    case cxInAmt: return row.InAmt;
    case cxOutAmt: return row.OutAmt;
    case cxOutStandingAmt: return row.OutstandingAmt;
    default: return {};
    }
}

QVariant TMsgRecipientModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList captions{QStringLiteral("삭제"), QStringLiteral("순번"), QStringLiteral("고객명"),
                                      QStringLiteral("휴대폰"), QStringLiteral("고객번호"), QStringLiteral("입력방법"),
                                      QStringLiteral("건수"), QStringLiteral("접수금액"), QStringLiteral("결제금액"),
                                      QStringLiteral("전일미수"), QStringLiteral("출고미수"), QStringLiteral("총미수")};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < captions.size())
        return captions[section];
    return {};
}

Qt::ItemFlags TMsgRecipientModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return index.column() == cxDel ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void TMsgRecipientModel::Reload()
{
    beginResetModel();
    endResetModel();
}

// The red cross of a row with a number; where it was drawn is kept for the click.
class TMsgDeleteGlyphDelegate : public QStyledItemDelegate
{
public:
    TMsgDeleteGlyphDelegate(TfMsgSend *screen) : QStyledItemDelegate(screen), m_screen(screen) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->save();
        MsgLook::PaintCellGround(painter, option.rect);
        QList<QRect> &rects = m_screen->AButtonClientRect;
        while (rects.size() < std::max<qsizetype>(100, index.model()->rowCount()))
            rects.append(QRect());
        if (m_screen->Recipients().Row(index.row()).HasPhone()) {
            painter->setFont(IconFont(MsgLook::FontPoints()));
            painter->setPen(QColor(0xFF, 0x3B, 0x30));
            const int side = QFontMetrics(painter->font()).height();
            const QRect glyph(option.rect.center().x() - side / 2, option.rect.center().y() - side / 2, side, side);
            painter->drawText(glyph, Qt::AlignCenter, QString(QChar(kGlyphClose)));
            rects[index.row()] = glyph;
        } else {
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
    edMessage->viewport()->installEventFilter(this);
    pImageView = new QWidget(pScreen);
    pImageView->setObjectName(QStringLiteral("pImageView"));
    imgImageView = new QLabel(pImageView);
    imgImageView->setObjectName(QStringLiteral("imgImageView"));
    imgImageView->setAlignment(Qt::AlignCenter);
    imgImageView->setStyleSheet(QStringLiteral("background: #F0F0F0"));
    btnImageDel = glyphButton(pImageView, QStringLiteral("btnImageDel"), kGlyphTrash);
    btnImageDel->OnClick = [this](TVoButton *) {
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
    for (TVoShapePanel *label : {lblCallbackNo, lblReserved}) {
        label->SetColor(0x3A3330);
        label->SetFontColor(0xFFFFFF);
    }
    btnReservedChoice = MsgLook::ChoiceButton(pPhone, QStringLiteral("btnReservedChoice"), QStringLiteral("예약"), 9, true);
    btnReservedChoice->OnChange = [this](TVoButton *) { btnReservedChoiceChange(); };
    edReserved = dateField(pPhone, QStringLiteral("edReserved"));
    edReserved->setMaxLength(16);
    edReserved->installEventFilter(this);
    btnReserved = glyphButton(pPhone, QStringLiteral("btnReserved"), kGlyphCalendar);
    btnReserved->OnClick = [this](TVoButton *) { epReservedEditButtonClick(); };
    btnSend = MsgLook::Button(pPhone, QStringLiteral("btnSend"), QStringLiteral("문자 보내기"), MsgLook::kSendColor);
    btnSend->setFont(TextFont(MsgLook::FontPoints() + 1, true));
    btnSend->OnClick = [this](TVoButton *) { btnSendClick(); };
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
    connect(edInputPhone, &QLineEdit::textEdited, this, [this](const QString &text) {
        edInputPhone->setText(FormatPhoneNo(StripPhoneNo(text)));
        edInputPhone->end(false);
    });
    edInputPhone->installEventFilter(this);
    epInputPhone = glyphButton(pRecipients, QStringLiteral("epInputPhone"), kGlyphKeyboard);
    epInputPhone->OnClick = [this](TVoButton *) {
        QString number = StripPhoneNo(edInputPhone->text());
        if (MsgLook::EditOnNumberPad(number))
            edInputPhone->setText(FormatPhoneNo(number));
    };
    btnAdd = MsgLook::Button(pRecipients, QStringLiteral("btnAdd"), QStringLiteral("추가"), MsgLook::kChoiceColor);
    btnAdd->OnClick = [this](TVoButton *) { btnAddClick(); };
    cxTable01 = new QTableView(pRecipients);
    cxTable01->setObjectName(QStringLiteral("cxTable01"));
    m_model = new TMsgRecipientModel(m_list, this);
    cxTable01->setModel(m_model);
    AttachGridDrawing(cxTable01);
    cxTable01->setItemDelegateForColumn(TMsgRecipientModel::cxDel, new TMsgDeleteGlyphDelegate(this));
    cxTable01->verticalHeader()->hide();
    cxTable01->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cxTable01->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cxTable01->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxTable01->setSelectionMode(QAbstractItemView::SingleSelection);
    cxTable01->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxTable01->setMouseTracking(true);
    cxTable01->viewport()->installEventFilter(this);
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
    for (size_t i = 0; i < 7; ++i) {
        btnChoice[i] = MsgLook::ChoiceButton(pSearch, QString::fromLatin1(choiceNames[i]), choices[int(i)], 3, false);
        btnChoice[i]->OnChange = [this](TVoButton *sender) {
            if (sender->Down())
                SearchChoiceChange(sender);
        };
    }
    edCustomerName = MsgLook::Edit(pSearch, QStringLiteral("edCustomerName"), QStringLiteral("고객명을 입력해 주세요"), 100);
    SetImeMode(edCustomerName, imSHanguel);
    edCustomerName->installEventFilter(this);
    epCustomerName = glyphButton(pSearch, QStringLiteral("epCustomerName"), kGlyphKeyboard);
    epCustomerName->OnClick = [this](TVoButton *) {
        QString name = edCustomerName->text();
        if (EditOnKeyboard(name, imSHanguel, false))
            edCustomerName->setText(name);
    };
    cbCustomerType = comboOf(pSearch, QStringLiteral("cbCustomerType"), {});
    cbVisit = comboOf(pSearch, QStringLiteral("cbVisit"), kMonthItems);
    cbLongTerm = comboOf(pSearch, QStringLiteral("cbLongTerm"), kMonthItems);
    cbOutSchedule = comboOf(pSearch, QStringLiteral("cbOutSchedule"), kOutScheduleItems);
    edCompleteFrom = dateField(pSearch, QStringLiteral("edCompleteFrom"));
    edCompleteTo = dateField(pSearch, QStringLiteral("edCompleteTo"));
    edMsgSendFailFrom = dateField(pSearch, QStringLiteral("edMsgSendFailFrom"));
    edMsgSendFailTo = dateField(pSearch, QStringLiteral("edMsgSendFailTo"));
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
    Realign();
}

TfMsgSend::~TfMsgSend()
{
    if (fMsgSend == this)
        fMsgSend = nullptr;
}

TMsgKind TfMsgSend::Kind() const
{
    return m_composer.Kind();
}

QList<TfrmMyMsgViewFrame *> TfMsgSend::Tiles() const
{
    return ScrollBox1->Content()->findChildren<TfrmMyMsgViewFrame *>(Qt::FindDirectChildrenOnly);
}

// ---- layout

void TfMsgSend::FormRealign()
{
    const int margin = 10;
    const int w = width();
    const int h = height();

    const int stripHeight = ScaleHeight(56);
    pBalance->setGeometry(margin, pTitle->height() + margin, w - 2 * margin, stripHeight);
    pBalance->FormRealign();

    const int top = pBalance->geometry().bottom() + 1 + margin;
    const int bottom = h - margin;
    const int pagerWidth = ScaleWidth(36);
    const int phoneWidth = ScaleWidth(235);
    for (size_t slot = 0; slot < 3; ++slot) {
        TVoShapePanel *pager = pPhoto[slot];
        pager->setGeometry(margin, top + ScaleHeight(60), pagerWidth, 3 * pagerWidth + 8);
        int y = 0;
        for (QWidget *child : pager->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            child->setGeometry(0, y, pagerWidth, pagerWidth);
            y += pagerWidth + 4;
        }
    }
    pPhone->setGeometry(margin + pagerWidth + 5, top, phoneWidth, bottom - top);
    realignComposer();
    const int recipientLeft = pPhone->geometry().right() + 1 + margin;
    // The grid's four columns keep their design widths (306 pixels) beside its scroll bar.
    const int recipientWidth = std::max(ScaleWidth(300), 340);
    realignRecipients(QRect(recipientLeft, top, recipientWidth, bottom - top));
    const int searchLeft = recipientLeft + recipientWidth + margin;
    realignSearch(QRect(searchLeft, top, w - margin - searchLeft, bottom - top));
}

void TfMsgSend::realignComposer()
{
    const int pad = ScaleWidth(12);
    const int width = pPhone->width() - 2 * pad;
    const int rowHeight = ScaleHeight(30);
    const int fontPoints = MsgLook::FontPoints();
    int y = ScaleHeight(16);
    const int kindWidth = (width - 8) / 3;
    int x = pad;
    for (TVoButton *kind : {btnSms, btnLms, btnMms}) {
        kind->setGeometry(x, y, kindWidth, rowHeight);
        x += kindWidth + 4;
    }
    y += rowHeight + 8;

    // from the bottom up: the send button, the reservation, the sender and the tool buttons
    const int sendHeight = ScaleHeight(40);
    int bottom = pPhone->height() - ScaleHeight(16);
    btnSend->setGeometry(pad, bottom - sendHeight, width, sendHeight);
    bottom -= sendHeight + 6;
    const int labelWidth = ScaleWidth(70);
    const int glyphWidth = rowHeight;
    lblReserved->setGeometry(pad, bottom - rowHeight, labelWidth, rowHeight);
    btnReservedChoice->setGeometry(pad + labelWidth, bottom - rowHeight, ScaleWidth(44), rowHeight);
    const int timeLeft = btnReservedChoice->geometry().right() + 3;
    edReserved->setGeometry(timeLeft, bottom - rowHeight, width + pad - timeLeft - glyphWidth - 2, rowHeight);
    btnReserved->setGeometry(pad + width - glyphWidth, bottom - rowHeight, glyphWidth, rowHeight);
    bottom -= rowHeight + 4;
    lblCallbackNo->setGeometry(pad, bottom - rowHeight, labelWidth, rowHeight);
    edCallbackNo->setGeometry(pad + labelWidth, bottom - rowHeight, width - labelWidth, rowHeight);
    bottom -= rowHeight + 8;
    const int toolHeight = ScaleHeight(44);
    const int toolWidth = (width - 8) / 3;
    x = pad;
    for (TVoButton *tool : {btnAttachImage, btnEmoticon, btnSpecialChar}) {
        tool->setFont(TextFont(MsgLook::SmallPoints()));
        tool->setGeometry(x, bottom - toolHeight, toolWidth, toolHeight);
        x += toolWidth + 4;
    }
    bottom -= toolHeight + 8;

    pScreen->setGeometry(pad, y, width, bottom - y);
    // The subject stands above the text for LMS and MMS only.
    edSubject->setVisible(!btnSms->Down());
    edSubject->setGeometry(1, 1, width - 2, rowHeight);
    const int innerTop = btnSms->Down() ? 1 : rowHeight + 2;
    int editorTop = innerTop;
    if (!pImageView->isHidden()) {
        const int viewWidth = width - 2;
        const int viewHeight = viewWidth / 4 * 3;
        pImageView->setGeometry(1, innerTop, viewWidth, viewHeight);
        imgImageView->setGeometry(0, 0, viewWidth, viewHeight);
        const int side = rowHeight;
        btnImageDel->setGeometry(viewWidth - side - 4, viewHeight - side - 4, side, side);
        if (AMMSImageCount > 0) {
            QPixmap picture;
            picture.loadFromData(AMMSImage[size_t(std::clamp(imgImageView->property("slot").toInt(), 0, 2))], "JPG");
            imgImageView->setPixmap(picture.scaled(imgImageView->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
        editorTop += viewHeight + 2;
    }
    const int stripHeight = ScaleHeight(28);
    edMessage->setFont(TextFont(fontPoints));
    edMessage->setGeometry(1, editorTop, width - 2, pScreen->height() - editorTop - stripHeight - 1);
    btnReplace->setFont(TextFont(MsgLook::SmallPoints()));
    btnReplace->setGeometry(4, pScreen->height() - stripHeight + 2, ScaleWidth(70), stripHeight - 5);
    lblMessageLength->setFont(TextFont(MsgLook::SmallPoints()));
    lblMessageLength->setGeometry(btnReplace->geometry().right() + 4, pScreen->height() - stripHeight + 2,
                                  width - btnReplace->geometry().right() - 10, stripHeight - 5);
    m_composer.PlaceMenu();
    edCallbackNo->setFont(TextFont(fontPoints));
    edReserved->setFont(TextFont(fontPoints));
    edSubject->setFont(TextFont(fontPoints));
}

void TfMsgSend::realignRecipients(const QRect &area)
{
    pRecipients->setGeometry(area);
    const int inner = 6;
    const int rowHeight = ScaleHeight(32);
    const int width = area.width() - 2 * inner;
    lblInputPhone->setGeometry(inner, inner, ScaleWidth(110), rowHeight);
    const int addWidth = ScaleWidth(56);
    btnAdd->setGeometry(area.width() - inner - addWidth, inner, addWidth, rowHeight);
    epInputPhone->setGeometry(btnAdd->x() - 3 - rowHeight, inner, rowHeight, rowHeight);
    const int fieldLeft = lblInputPhone->geometry().right() + 4;
    edInputPhone->setGeometry(fieldLeft, inner, epInputPhone->x() - 2 - fieldLeft, rowHeight);
    const int gridTop = inner + rowHeight + inner;
    const int footTop = area.height() - inner - rowHeight;
    cxTable01->setGeometry(inner, gridTop, width, footTop - inner - gridTop);
    cxTable01->setFont(TextFont(MsgLook::FontPoints()));
    cxTable01->verticalHeader()->setDefaultSectionSize(ScaleHeight(30));
    cxTable01->horizontalHeader()->setFixedHeight(ScaleHeight(32));
    const int widths[] = {40, 50, 115, 101};
    int designed = 0;
    for (int w : widths)
        designed += w;
    const int available = width - cxTable01->verticalScrollBar()->sizeHint().width() - 2;
    int used = 0;
    for (int column = 0; column < 4; ++column) {
        const int columnWidth = column < 3 ? std::max(widths[column], widths[column] * available / designed) : available - used;
        cxTable01->setColumnWidth(column, std::max(widths[column], columnWidth));
        used += columnWidth;
    }
    btnClear->setGeometry(area.width() - inner - ScaleWidth(80), footTop, ScaleWidth(80), rowHeight);
    lblCustomerCount->setGeometry(inner, footTop, btnClear->x() - 2 * inner, rowHeight);
}

void TfMsgSend::realignSearch(const QRect &area)
{
    pSearch->setGeometry(area);
    const int inner = 6;
    const int rowHeight = ScaleHeight(30);
    const int choiceWidth = ScaleWidth(125);
    const int inputLeft = inner + choiceWidth + 4;
    const int inputWidth = area.width() - inner - inputLeft;
    const int glyph = rowHeight;
    for (int i = 0; i < 7; ++i) {
        const int y = inner + i * (rowHeight + 4);
        btnChoice[size_t(i)]->setGeometry(inner, y, choiceWidth, rowHeight);
        switch (i) {
        case scCustomerName:
            edCustomerName->setGeometry(inputLeft, y, inputWidth - glyph - 2, rowHeight);
            epCustomerName->setGeometry(inputLeft + inputWidth - glyph, y, glyph, rowHeight);
            break;
        case scCustomerType: cbCustomerType->setGeometry(inputLeft, y, inputWidth, rowHeight); break;
        case scVisit: cbVisit->setGeometry(inputLeft, y, inputWidth, rowHeight); break;
        case scLongTerm: cbLongTerm->setGeometry(inputLeft, y, inputWidth, rowHeight); break;
        case scOutSchedule: cbOutSchedule->setGeometry(inputLeft, y, inputWidth, rowHeight); break;
        default: {
            QLineEdit *from = i == scComplete ? edCompleteFrom : edMsgSendFailFrom;
            QLineEdit *to = i == scComplete ? edCompleteTo : edMsgSendFailTo;
            TVoButton *button = i == scComplete ? epCompleteDate : epMsgSendFailDate;
            const int dateWidth = (inputWidth - glyph - 14) / 2;
            from->setGeometry(inputLeft, y, dateWidth, rowHeight);
            to->setGeometry(inputLeft + dateWidth + 12, y, dateWidth, rowHeight);
            button->setGeometry(inputLeft + inputWidth - glyph, y, glyph, rowHeight);
            break;
        }
        }
    }
    const int searchTop = inner + 7 * (rowHeight + 4);
    btnSearch->setGeometry(inner, searchTop, area.width() - 2 * inner, ScaleHeight(34));
    const int tilesTop = btnSearch->geometry().bottom() + 1 + inner;
    ScrollBox1->SetTileSize(QSize(ScaleWidth(169), ScaleHeight(145)));
    ScrollBox1->setGeometry(1, tilesTop, area.width() - 2, area.height() - tilesTop - 1);
    ScrollBox1->Realign();
}

// ---- first show

void TfMsgSend::FormShow()
{
    try {
        AFirst = false;
        pBalance->BalanceClear();
        edInputPhone->clear();
        MessageClear();
        SearchFieldsClear();
        SendListClear();
        ScrollboxClear();
        edCallbackNo->clear();
        if (!ARun) {
            ARun = true;
            ShowIngBox(QString());
            SelectMsgSetting();
            SelectCustomerType();
            SelectMsgTemplate();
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
    ClearArgs(gArgs);
}

// ---- balance

const TMsgBalance &TfMsgSend::Balance() const
{
    return pBalance->Balance();
}

void TfMsgSend::OnGetMsgPointAndCost(const PHttpData &data)
{
    pBalance->OnGetMsgPointAndCost(*data, kUnit);
    // The request after a send ran without the running flag and leaves it alone.
    if (data->SubCode != kWithoutRunFlag) {
        CloseIngBox();
        ARun = false;
    }
}

void TfMsgSend::btnPointChargeClick()
{
    TMsgBalanceStrip::ChargeAndAskAgain(this, kUnit, ARun);
}

// ---- composer

void TfMsgSend::btnSmsChange(TVoButton *sender)
{
    if (sender == btnSms || sender == btnLms) {
        AMMSImage = {};
        AMMSImageCount = 0;
        hideImages();
    }
    realignComposer();
}

void TfMsgSend::hideImages()
{
    imgImageView->clear();
    pImageView->hide();
    for (TVoShapePanel *pager : pPhoto)
        pager->hide();
}

void TfMsgSend::MessageClear()
{
    btnSms->SetDown(true);
    AMMSImage = {};
    AMMSImageCount = 0;
    hideImages();
    edSubject->clear();
    edMessage->SetText(QString());
    btnReservedChoice->SetDown(false);
    edReserved->clear();
    edMessage->SetHintShown(true);
    realignComposer();
}

void TfMsgSend::SelectMsgSetting()
{
    try {
        edCallbackNo->setText(FormatPhoneNo(SelectCallbackNo()));
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SelectMsgSetting"), 0, e);
    }
}

void TfMsgSend::SelectMsgTemplate()
{
    try {
        for (const TMsgTemplateTile &row : SelectMsgTemplateTiles()) {
            auto *tile = new TfrmMyMsgViewFrame(ScrollBox1->Content());
            tile->FieldsClear();
            tile->FormRealign();
            tile->SetTemplate(row.Key, row.Kind, row.Subject, row.Message);
            tile->SetMsgDiv(row.MsgDiv);
            tile->SetAutoSend(row.AutoSend ? 1 : 0);
            tile->SetReservedDiv(row.ReservedDiv);
            tile->SetParentHandle(this);
            tile->show();
        }
        ScrollBox1->Realign();
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SelectMsgTemplate"), 0, e);
    }
}

void TfMsgSend::ScrollboxClear()
{
    try {
        qDeleteAll(Tiles());
        ScrollBox1->Realign();
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("ScrollboxClear"));
    }
}

void TfMsgSend::OnTemplateChosen(qint64 key)
{
    TfrmMyMsgViewFrame *chosen = nullptr;
    for (TfrmMyMsgViewFrame *tile : Tiles())
        if (tile->property("key").toLongLong() == key)
            chosen = tile;
    if (!chosen)
        return;
    m_composer.SetKind(MsgKindOf(chosen->GetMsgDiv()));
    edMessage->SetText(chosen->Message());
    if (chosen->Kind() == 0)
        edSubject->setText(chosen->Title());
    edMessage->SetHintShown(true);
    RenumberSendList();
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
}

void TfMsgSend::btnSpecialCharClick()
{
    spReplaceDiv->hide();
    if (!fSpecialCharacter)
        new TfSpecialCharacter;
    fSpecialCharacter->SetEventHandler(edMessage);
    edMessage->setFocus();
    fSpecialCharacter->exec();
    edMessage->SetHintShown(true);
}

void TfMsgSend::edMessageDblClick()
{
    QString text = edMessage->Text();
    if (EditOnKeyboard(text, ImeMode(edMessage), false)) {
        edMessage->SetText(text);
        edMessage->MessageLengthCheck();
    }
    edMessage->SetHintShown(true);
}

void TfMsgSend::btnAttachImageClick()
{
    if (ARun)
        return;
    if (!btnMms->Down()) {
        ShowMessage(QStringLiteral("이미지 첨부는 MMS 형식에서만 가능합니다.\nMMS 발송을 선택하신 후 첨부하시기 바랍니다."), 1);
        return;
    }
    if (AMMSImageCount >= 3) {
        ShowMessage(QStringLiteral("MMS 이미지 첨부는 총 3장까지만 가능합니다."), 1);
        return;
    }
    auto *choice = new TfImageAttachDiv;
    int chosen = 0;
    connect(choice, &QDialog::accepted, this, [&chosen, choice] { chosen = choice->GetChoice(); });
    if (choice->exec() != mrOk)
        return;
    if (chosen == 1) {
        // The garment photo dialog of the counter is what takes pictures; this screen has no camera of its own.
        ShowMessage(QStringLiteral("이 PC에서는 직접촬영을 사용할 수 없습니다.\nPC 파일 선택으로 이미지를 첨부해 주시기 바랍니다."), 1);
        return;
    }
    QFileDialog dialog(this, QStringLiteral("이미지 선택"), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                       QStringLiteral("Image (*.jpg *.jpeg *.png *.bmp *.gif)"));
    dialog.setObjectName(QStringLiteral("OpenPictureDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    AttachImageFile(dialog.selectedFiles().first());
}

bool TfMsgSend::AttachImageFile(const QString &fileName)
{
    if (AMMSImageCount >= 3)
        return false;
    QBuffer stream;
    if (!ImageFileToJpegStream(fileName, stream) || stream.data().isEmpty()) {
        ShowMessage(QStringLiteral("이미지 파일 가져오기가 실패 했습니다.\n선택하신 파일이 없거나 이미지 형식이 아닐경우 발생 가능합니다."), 1);
        return false;
    }
    const int slot = AMMSImageCount;
    AMMSImage[size_t(slot)] = stream.data();
    ++AMMSImageCount;
    ShowMmsImage(slot);
    return true;
}

void TfMsgSend::ShowMmsImage(int slot)
{
    if (slot < 0 || slot > 2 || AMMSImage[size_t(slot)].isEmpty())
        return;
    imgImageView->setProperty("slot", slot);
    ShowPhotoPager(slot);
    pImageView->show();
    realignComposer();
}

void TfMsgSend::ShowPhotoPager(int slot)
{
    for (size_t i = 0; i < 3; ++i)
        pPhoto[i]->setVisible(int(i) == slot);
}

void TfMsgSend::DeleteMmsImage()
{
    try {
        const int shown = imgImageView->property("slot").toInt();
        int count = 0;
        if (shown == 0) {
            AMMSImage[0].clear();
            for (size_t from = 1; from < 3; ++from)
                if (!AMMSImage[from].isEmpty()) {
                    AMMSImage[from - 1] = AMMSImage[from];
                    AMMSImage[from].clear();
                    ++count;
                }
        } else if (shown == 1) {
            count = 1;
            AMMSImage[1].clear();
            if (!AMMSImage[2].isEmpty()) {
                AMMSImage[1] = AMMSImage[2];
                AMMSImage[2].clear();
                count = 2;
            }
        } else {
            AMMSImage[2].clear();
            count = 2;
        }
        AMMSImageCount = count;
        if (count > 0)
            ShowMmsImage(std::min(count - 1, shown));
        else {
            hideImages();
            realignComposer();
        }
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("DeleteMmsImage"), 0, e);
    }
}

void TfMsgSend::btnReservedChoiceChange()
{
    const bool on = btnReservedChoice->Down();
    edReserved->setEnabled(on);
    btnReserved->setEnabled(on);
}

void TfMsgSend::epReservedEditButtonClick()
{
    if (!edReserved->isEnabled())
        return;
    auto *calendar = new TfCalendar03;
    const QString shown = edReserved->text().trimmed().isEmpty() ? ClockNow().toString(QStringLiteral("yyyy-MM-dd hh:mm"))
                                                                 : edReserved->text();
    calendar->SetData(shown, QString(), false);
    QString chosen;
    connect(calendar, &QDialog::accepted, this, [&chosen, calendar] { chosen = calendar->GetDate(); });
    if (calendar->exec() == mrOk)
        edReserved->setText(chosen.left(16));
}

// ---- recipients

void TfMsgSend::AddSendList(const QList<TMsgSendList> &list)
{
    const int next = m_list.AddSendList(list, [] { QCoreApplication::processEvents(); });
    RenumberSendList();
    cxTable01->setCurrentIndex(m_model->index(next, TMsgRecipientModel::cxSeq));
}

void TfMsgSend::btnAddClick()
{
    if (ARun)
        return;
    const int row = m_list.AddInputPhone(edInputPhone->text());
    if (row < 0) {
        ShowMessage(QStringLiteral("입력하신 번호가 전화번호 형식이 아닙니다.\n발송하실 번호를 다시한번 입력해 주시기 바랍니다."), 1);
        return;
    }
    RenumberSendList();
    cxTable01->setCurrentIndex(m_model->index(row, TMsgRecipientModel::cxSeq));
    edInputPhone->clear();
}

void TfMsgSend::RenumberSendList()
{
    m_model->Reload();
    lblCustomerCount->SetCaption(QStringLiteral("조회된 고객수  %1 명").arg(FormatAmount(m_list.Count())));
}

void TfMsgSend::SendListClear()
{
    m_list.Clear();
    RenumberSendList();
}

void TfMsgSend::btnClearClick()
{
    if (ARun)
        return;
    MessageClear();
    SendListClear();
}

void TfMsgSend::gridMouseUp(int column, int row, const QPoint &at)
{
    if (ARun || column != TMsgRecipientModel::cxDel || row < 0 || row >= AButtonClientRect.size())
        return;
    if (!AButtonClientRect[row].contains(at))
        return;
    m_list.Delete(row);
    RenumberSendList();
}

// ---- searches

void TfMsgSend::SearchFieldsClear()
{
    for (TVoButton *choice : btnChoice)
        if (choice->Down())
            choice->SetDown(false);
    edCustomerName->clear();
    for (QComboBox *list : {cbCustomerType, cbVisit, cbLongTerm, cbOutSchedule})
        list->setCurrentIndex(0);
    const QString today = ClockToday().toString(kDateFormat);
    for (QLineEdit *date : {edCompleteFrom, edCompleteTo, edMsgSendFailFrom, edMsgSendFailTo})
        date->setText(today);
    for (QWidget *input : std::initializer_list<QWidget *>{edCustomerName, epCustomerName, cbCustomerType, cbVisit, cbLongTerm,
                                                           cbOutSchedule, edCompleteFrom, edCompleteTo, epCompleteDate,
                                                           edMsgSendFailFrom, edMsgSendFailTo, epMsgSendFailDate})
        input->setEnabled(false);
}

void TfMsgSend::SelectCustomerType()
{
    try {
        cbCustomerType->clear();
        cbCustomerType->addItem(QStringLiteral("전체"), 0);
        for (const TMsgCustomerType &type : SelectMsgCustomerTypes())
            cbCustomerType->addItem(type.Name, type.Idx);
        cbCustomerType->setCurrentIndex(0);
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SelectCustomerType"), 0, e);
    }
}

void TfMsgSend::SearchChoiceChange(TVoButton *sender)
{
    const auto inputsOf = [this](int choice) -> QList<QWidget *> {
        switch (choice) {
        case scCustomerName: return {edCustomerName, epCustomerName};
        case scCustomerType: return {cbCustomerType};
        case scVisit: return {cbVisit};
        case scLongTerm: return {cbLongTerm};
        case scOutSchedule: return {cbOutSchedule};
        case scComplete: return {edCompleteFrom, edCompleteTo, epCompleteDate};
        default: return {edMsgSendFailFrom, edMsgSendFailTo, epMsgSendFailDate};
        }
    };
    for (int choice = 0; choice < 7; ++choice)
        for (QWidget *input : inputsOf(choice))
            input->setEnabled(btnChoice[size_t(choice)] == sender);
    if (sender == btnChoice[scCustomerName])
        edCustomerName->setFocus();
}

TMsgSearchChoice TfMsgSend::pressedChoice() const
{
    for (int choice = 0; choice < 7; ++choice)
        if (btnChoice[size_t(choice)]->Down())
            return TMsgSearchChoice(choice);
    return scNone;
}

void TfMsgSend::btnSearchClick()
{
    // The first-show flag doubles as the search's running flag: no search before the first show
    // and none while one runs.
    if (AFirst)
        return;
    RunGuard searching(AFirst);
    ShowIngBox(QString());
    const TMsgSearchChoice choice = pressedChoice();
    switch (choice) {
    case scCustomerName:
        if (edCustomerName->text().trimmed().isEmpty()) {
            ShowMessage(QStringLiteral("고객명 입력 오류입니다.\n조회하실 고객명을 입력해 주시기 바랍니다."), 1);
        } else {
            CustomerSearch(choice);
            edCustomerName->clear();
        }
        break;
    case scCustomerType:
    case scVisit:
    case scLongTerm:
        CustomerSearch(choice);
        break;
    case scOutSchedule:
    case scComplete:
        SelectNotOutList(choice);
        break;
    case scMsgSendFail:
        break; // the service keeps no list of failed recipients to search
    case scNone:
        ShowMessage(QStringLiteral("조회하실 항목을 선택해 주시기 바랍니다."), 1);
        break;
    }
    CloseIngBox();
}

void TfMsgSend::CustomerSearch(TMsgSearchChoice choice)
{
    try {
        int item = 0;
        if (choice == scCustomerType)
            item = cbCustomerType->currentData().toInt();
        else if (choice == scVisit)
            item = cbVisit->currentIndex();
        else if (choice == scLongTerm)
            item = cbLongTerm->currentIndex();
        const TDBHashMapList rows = SearchMsgCustomers(choice, edCustomerName->text(), item, ClockNow());
        m_list.AddCustomers(rows, choice == scCustomerName, [] { QCoreApplication::processEvents(); });
        RenumberSendList();
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("CustomerSearch"), 0, e);
    }
}

void TfMsgSend::SelectNotOutList(TMsgSearchChoice choice)
{
    try {
        const TDBHashMapList rows = SearchMsgNotOutList(choice, cbOutSchedule->currentIndex(), edCompleteFrom->text(),
                                                        edCompleteTo->text(), ClockToday());
        m_list.FillSendList(rows, [] { QCoreApplication::processEvents(); });
        RenumberSendList();
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SelectNotOutList"), 0, e);
    }
}

void TfMsgSend::choosePeriod(QLineEdit *from, QLineEdit *to)
{
    if (from->isEnabled())
        EditPeriodOnCalendar(from, to);
}

// ---- the send

TMsgSendForm TfMsgSend::sendForm() const
{
    TMsgSendForm form;
    form.Text = edMessage->Text();
    form.Kind = Kind();
    form.Sender = edCallbackNo->text();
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
    ARun = true;
    const TSendCheck check = SendCheck(sendForm(), m_list.Count(), ClockNow());
    if (!check.Ok) {
        ShowMessage(check.Message, 1);
        if (check.Focus == TSendFocus::Editor)
            edMessage->setFocus();
        else if (check.Focus == TSendFocus::InputPhone)
            edInputPhone->setFocus();
        ARun = false;
        return;
    }
    ShowIngBox(QString());
    if (SendMessage())
        return;
    CloseIngBox();
    ARun = false;
}

bool TfMsgSend::SendMessage()
{
    try {
        const TSendMsgHistRows made = MakeSendMsgHist(sendForm(), m_list, ClockNow());
        if (made.TooLongRow >= 0) {
            ShowMessage(made.Message, 1);
            cxTable01->setCurrentIndex(m_model->index(made.TooLongRow, TMsgRecipientModel::cxSeq));
            return false;
        }
        return PostMsgObjects(MsgPath::PostMessage, UM_MSG_SENT, made.Objects, MsgText::NothingToSend);
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SendMessage"), 0, e);
        return false;
    }
}

void TfMsgSend::OnMessageSend(const PHttpData &data)
{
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
            gridMouseUp(int(message->WParam >> 16), int(message->WParam & 0xFFFF),
                        QPoint(int(message->LParam & 0xFFFF), int(message->LParam >> 16)));
            return true;
        default:
            break;
        }
    }
    return TMsgScreen::event(event);
}

bool TfMsgSend::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == cxTable01->viewport()) {
        if (type == QEvent::MouseMove) {
            const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
            const QModelIndex index = cxTable01->indexAt(at);
            const bool overGlyph = index.isValid() && index.column() == TMsgRecipientModel::cxDel
                                   && index.row() < AButtonClientRect.size() && AButtonClientRect[index.row()].contains(at);
            cxTable01->viewport()->setCursor(overGlyph ? Qt::PointingHandCursor : Qt::ArrowCursor);
        }
        return MsgLook::GridViewportEvent(this, cxTable01, event);
    }
    if (watched == edMessage->viewport() && type == QEvent::MouseButtonDblClick) {
        edMessageDblClick();
        return true;
    }
    if (type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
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
