/*
 * Shows a small window for an incoming call: the caller, the garments not yet released and buttons
 * that lead on to other screens. ShowCustomerInfo drives it: it normalises the number, clears the
 * old call, searches the customer, then the garments, logs the call and only then shows the
 * window. The customer id in the name label's Value1 and the log row in ACidIdx are the state the
 * buttons read later, so both must belong to the same call. Database errors go to the log and do
 * not stop the window from showing. A separate path keeps the window reachable while a modal
 * dialog is open.
 */
#include "uCidPopup.h"

#include "uCidCall.h"
#include "uCustomerSearchBox.h"
#include "uShellLook.h"

#include "foundation/uLog.h"
#include "foundation/uLogOnce.h"
#include "foundation/uParams.h"
#include "foundation/uTolviaError.h"
#include "routines/uFunctionConfig.h"
#include "routines/uFunctionDate.h"
#include "foundation/uFunctionPhone.h"
#include "foundation/uFunctionText.h"
#include "uikit/uChildForms.h"
#include "uikit/uColorConverter.h"
#include "uikit/uCss.h"
#include "uikit/uDisabledLook.h"
#include "uikit/uFormStyle.h"
#include "uikit/uGridView.h"
#include "uikit/uRunGuard.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"
#include "uikit/uWindowLayer.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QWindow>

TfCidPopup *fCidPopup = nullptr;

namespace {

const QString kUnit = QStringLiteral("TfCidPopup");

// A function-local static is built on first use, so SetDeliveryRequestDialog may be called
// whatever the order in which other units initialise. The function is empty until then, which
// Timer1Timer tests for.
std::function<void()> &deliveryRequestDialog()
{
    static std::function<void()> show;
    return show;
}

QString text(const TDBHashMap &row, const char *key)
{
    return row.GetStringDef(QString::fromLatin1(key), QString());
}

// The goods cell: the group's picture, the badges of grade, hurry, bundle and re-laundry, the
// name; the status cell: the status name in blue for "04", red for "03", purple for "06".
class PopupGridDelegate : public TGridCellDelegate
{
public:
    explicit PopupGridDelegate(QTableWidget *view) : TGridCellDelegate(view), m_view(view) {}

    // For the two special columns PaintWithoutText hands back the text it left out, and the
    // content is then drawn over the cell. The save and restore keep the pens and fonts set here
    // from reaching the cells painted next.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.column() != TfCidPopup::cxGoodName && index.column() != TfCidPopup::cxLaundryStatus) {
            TGridCellDelegate::paint(painter, option, index);
            return;
        }
        const QString shown = PaintWithoutText(painter, option, index);
        painter->save();
        if (index.column() == TfCidPopup::cxLaundryStatus)
            DrawLaundryStatusCell(painter, option.rect, shown);
        else
            DrawGoodImage(painter, option, index.row(), shown);
        painter->restore();
    }

private:
    QString cellText(int row, int column) const
    {
        // A cell without an item reads as empty text, which the callers treat as no badge and no
        // picture name.
        const QTableWidgetItem *item = m_view->item(row, column);
        return item ? item->text() : QString();
    }

    void DrawLaundryStatusCell(QPainter *painter, const QRect &rect, const QString &status) const
    {
        QColor colour = ToQColor(gFontConfig.ContentFontColor);
        if (status == QLatin1String("04"))
            colour = QColor(0, 0, 0xFF);
        else if (status == QLatin1String("03"))
            colour = QColor(0xFF, 0, 0);
        else if (status == QLatin1String("06"))
            colour = QColor(0x80, 0, 0x80);
        painter->setPen(colour);
        // The cell holds the status code, and the name is looked up only here. SearchLaundry must
        // therefore store the raw code, or neither the colour nor the name would match.
        painter->drawText(rect, Qt::AlignCenter, FindCodeName(QStringLiteral("03"), status));
    }

    void DrawGoodImage(QPainter *painter, const QStyleOptionViewItem &option, int row, const QString &name) const
    {
        const QRect rect = option.rect;
        // The square leaves at least 2 pixels above and below. If ScaleWidth(27) gives 27, a row
        // 24 high gets a square of 20 that starts 2 pixels below the row's top.
        const int square = std::min(ScaleWidth(27), rect.height() - 4);
        const QRect picture(rect.left() + 3, rect.top() + (rect.height() - square) / 2, square, square);
        QString file = cellText(row, TfCidPopup::cxGoodGroupImage);
        if (file.isEmpty())
            file = cellText(row, TfCidPopup::cxGroupIdx) == QLatin1String("99") ? QStringLiteral("kq.png") : QStringLiteral("none.png");
        // A picture name comes from the shop's data: only a plain file of the images folder.
        file = file.section(u'/', -1).section(u'\\', -1);
        const QImage image(gSystemConfig.ImageFolder + file);
        // A picture that cannot be loaded costs only the picture: the line, badges and name are
        // still drawn. A name that ends in a slash leaves an empty file name, which gives no
        // warning, and drawing the null image does nothing.
        if (image.isNull() && !file.isEmpty())
            WriteWarningOnce(QStringLiteral("no picture %1").arg(file), kUnit, QStringLiteral("DrawGoodImage"));
        else
            painter->drawImage(picture, image);
        painter->setPen(QColor(0xE4, 0xE4, 0xE4));
        painter->drawLine(picture.right() + 3, rect.top(), picture.right() + 3, rect.bottom());
        int x = picture.right() + 7;
        // Draws one badge at x and moves x past it by its width plus 3, so a badge that does not
        // apply leaves no hole. Badges 30 and 24 wide push the name 60 pixels to the right.
        const auto badge = [&](const QString &caption, const QColor &face) {
            QFont font = option.font;
            // The floor of 6 points also covers a font sized in pixels, whose pointSizeF() is -1.
            font.setPointSizeF(std::max(6.0, font.pointSizeF() - 2));
            font.setBold(true);
            painter->setFont(font);
            const int w = QFontMetrics(font).horizontalAdvance(caption) + 8;
            const QRect box(x, rect.top() + (rect.height() - 18) / 2, w, 18);
            painter->fillRect(box, face);
            painter->setPen(Qt::white);
            painter->drawText(box, Qt::AlignCenter, caption);
            x += w + 3;
        };
        // Empty or non-numeric text becomes 0, which falls outside 1 to 3, so the table below is
        // indexed only within its bounds and no badge is drawn.
        const int grade = cellText(row, TfCidPopup::cxGoodDiv).toInt();
        static const char *const grades[] = {"", "고급", "명품", "아동"};
        if (grade >= 1 && grade <= 3)
            badge(QString::fromUtf8(grades[grade]), QColor(0x30, 0x90, 0xD6));
        const QColor accent = ToQColor(gStyleConfig.OkButtonColor);
        if (cellText(row, TfCidPopup::cxHurryYn) == QLatin1String("1"))
            badge(QStringLiteral("급"), accent);
        if (!cellText(row, TfCidPopup::cxTieGroupIdx).isEmpty() && cellText(row, TfCidPopup::cxTieGroupIdx) != QLatin1String("0"))
            badge(QStringLiteral("묶음"), QColor(0x73, 0xB0, 0x42));
        if (cellText(row, TfCidPopup::cxReRecv) == QLatin1String("1"))
            badge(QStringLiteral("재"), accent);
        // The badges leave their bold, smaller font and white pen in the painter, so both are set
        // again before the name.
        painter->setFont(option.font);
        painter->setPen(ToQColor(gFontConfig.ContentFontColor));
        painter->drawText(QRect(x + 2, rect.top(), rect.right() - x - 2, rect.height()), Qt::AlignVCenter | Qt::AlignLeft, name);
    }

    QTableWidget *m_view;
};

TVoStaticText *valueLabel(QWidget *parent, const QString &name)
{
    auto *label = new TVoStaticText(parent);
    label->setObjectName(name);
    label->SetAutoSize(false);
    label->SetColor(clWhite);
    label->SetFontColor(clBlack);
    label->setFont(TextFont(ScreenLook::FontPoints()));
    return label;
}

} // namespace

void TfCidPopup::SetDeliveryRequestDialog(std::function<void()> show)
{
    deliveryRequestDialog() = std::move(show);
}

TfCidPopup::TfCidPopup(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fCidPopup"));
    setWindowTitle(QStringLiteral("톨비아 발신자 표시기"));
    SetFormStyle(this);
    pTitle = ScreenLook::TitleBand(this, QStringLiteral("수신된 고객정보"), Hex(0x1B2B38), btnSysClose);
    btnSysClose->SetHoverFontColor(Hex(0xFF8000));
    btnSysClose->OnClick = [this](TVoButton *) { hide(); };
    MakeDragHandle(pTitle);

    // No member keeps these caption labels: FormRealign finds them by object name, so a name given
    // here must match the one passed there.
    const auto caption = [this](const char *name, const char *text) {
        TVoStaticText *label = valueLabel(this, QString::fromLatin1(name));
        label->SetCaption(QString::fromUtf8(text));
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        return label;
    };
    caption("lblCaptionName", "고객명");
    caption("lblCaptionPhone", "수신번호");
    caption("lblCaptionAddress", "주소");
    caption("lblCaptionRate", "매출상위");
    caption("lblCaptionRank", "매출순위");
    caption("lblCaptionInAmt", "기존미수");
    caption("lblCaptionOutAmt", "출고미수");
    lblCustomerName = valueLabel(this, QStringLiteral("lblCustomerName"));
    lblUnRegister = valueLabel(this, QStringLiteral("lblUnRegister"));
    lblUnRegister->SetCaption(QStringLiteral("미등록 고객"));
    lblUnRegister->SetFontColor(Hex(0xEE5F5B));
    lblPhoneNo = valueLabel(this, QStringLiteral("lblPhoneNo"));
    lblAddress = valueLabel(this, QStringLiteral("lblAddress"));
    lblAmtRankRate = valueLabel(this, QStringLiteral("lblAmtRankRate"));
    lblAmtRank = valueLabel(this, QStringLiteral("lblAmtRank"));
    lblInAmt = valueLabel(this, QStringLiteral("lblInAmt"));
    lblOutAmt = valueLabel(this, QStringLiteral("lblOutAmt"));
    btnCustomerAdd = ScreenLook::ActionButton(this, QStringLiteral("btnCustomerAdd"), QStringLiteral("고객등록"), Hex(0xEE5F5B));

    cxTable01 = new QTableWidget(0, colCount, this);
    cxTable01->setObjectName(QStringLiteral("cxTable01"));
    AttachGridDrawing(cxTable01);
    cxTable01->setItemDelegate(new PopupGridDelegate(cxTable01));
    cxTable01->setHorizontalHeaderLabels({QStringLiteral("순번"), QStringLiteral("접수일자"), QStringLiteral("진행"), QStringLiteral("상품명"),
                                          QStringLiteral("상품구분"), QStringLiteral("묶음구분"), QString(), QString(), QString(), QString()});
    // The hidden columns only carry values: the delegate reads them from the same row to choose
    // the picture and badges of the goods cell.
    for (int c = cxGoodDiv; c < colCount; ++c)
        cxTable01->setColumnHidden(c, true);
    cxTable01->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxTable01->setSelectionMode(QAbstractItemView::NoSelection);
    // SearchLaundry fills the table by row index; with sorting on, a row could move while its
    // cells are still being set.
    cxTable01->setSortingEnabled(false);
    cxTable01->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cxTable01->verticalHeader()->setDefaultSectionSize(TGrid::GetMaxRowHeight());
    SetGridEmptyText(cxTable01);

    btnLaundryRegister = ScreenLook::ActionButton(this, QStringLiteral("btnLaundryRegister"), QStringLiteral("접수"), Hex(0xEE5F5B));
    btnLaundryRelease = ScreenLook::ActionButton(this, QStringLiteral("btnLaundryRelease"), QStringLiteral("출고"), Hex(0xEE5F5B));
    btnLaundrySearch = ScreenLook::ActionButton(this, QStringLiteral("btnLaundrySearch"), QStringLiteral("조회"), Hex(0x3090D6));
    btnDeliveryRegister = ScreenLook::ActionButton(this, QStringLiteral("btnDeliveryRegister"), QStringLiteral("수거/배달 등록"), Hex(0x73B042));
    btnLaundryRegister->OnClick = [this](TVoButton *) { OpenLaundry(CidCall::plReception); };
    btnLaundryRelease->OnClick = [this](TVoButton *) { OpenLaundry(CidCall::plRelease); };
    btnLaundrySearch->OnClick = [this](TVoButton *) { OpenLaundry(CidCall::plSearch); };
    btnDeliveryRegister->OnClick = [this](TVoButton *) { btnDeliveryRegisterClick(); };
    btnCustomerAdd->OnClick = [this](TVoButton *) { btnCustomerAddClick(); };
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    resize(ScaleWidth(583), ScaleHeight(643));
    // The bottom-right corner of the screen's work area; only the clerk's dragging moves it.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        // QRect::right() and bottom() name the last pixel inside, hence the + 1. In a work area
        // 1920 wide that starts at 0, right() is 1919 and a window 583 wide is placed at x = 1337.
        const QRect area = screen->availableGeometry();
        move(area.right() + 1 - width(), area.bottom() + 1 - height());
    }
    FieldsClear();
    Table01Clear();
    FormRealign();
}

TfCidPopup::~TfCidPopup()
{
    // Only the pop-up that the global points to clears it; destroying another instance leaves the
    // pointer as it is.
    if (fCidPopup == this)
        fCidPopup = nullptr;
}

void TfCidPopup::FormRealign()
{
    const int w = width(), margin = ScaleWidth(10), gap = 5;
    pTitle->setGeometry(0, 0, w, ScaleHeight(35));
    btnSysClose->setGeometry(w - pTitle->height(), 0, pTitle->height(), pTitle->height());
    const int row = TGrid::GetRowHeight(), label = ScaleWidth(80);
    int top = pTitle->height() + margin;
    const int inner = w - 2 * margin;
    // Places one row of captions and values and moves top down by the row height plus 2. A second
    // pair splits the row in half: with inner 560 and label 80, each value is 200 wide and the
    // second caption starts 280 to the right of the first.
    const auto line = [&](const char *captionName, QWidget *value, const char *secondCaption = nullptr, QWidget *second = nullptr) {
        QWidget *caption = findChild<QWidget *>(QString::fromLatin1(captionName));
        const int half = second ? inner / 2 : inner;
        caption->setGeometry(margin, top, label, row);
        value->setGeometry(margin + label, top, half - label, row);
        if (second) {
            findChild<QWidget *>(QString::fromLatin1(secondCaption))->setGeometry(margin + half, top, label, row);
            second->setGeometry(margin + half + label, top, half - label, row);
        }
        top += row + 2;
    };
    const int addWidth = ScaleWidth(100);
    line("lblCaptionName", lblCustomerName);
    // The notice for an unregistered caller lies over the name label, shortened to leave room for
    // the button at the right. It copies the name label's geometry, so it must come after that row
    // is placed. FieldsClear and SearchCustomer show either the name or the notice with its
    // button.
    lblUnRegister->setGeometry(lblCustomerName->geometry().adjusted(0, 0, -addWidth - gap, 0));
    btnCustomerAdd->setGeometry(margin + inner - addWidth, lblCustomerName->y(), addWidth, row);
    line("lblCaptionPhone", lblPhoneNo);
    line("lblCaptionAddress", lblAddress);
    line("lblCaptionRate", lblAmtRankRate, "lblCaptionRank", lblAmtRank);
    line("lblCaptionInAmt", lblInAmt, "lblCaptionOutAmt", lblOutAmt);
    const int bar = ScaleHeight(40), button = ScaleWidth(125);
    const int barTop = height() - margin - bar;
    // The table takes the height left between the last text row and the button bar, less a gap at
    // each end, so every row must have been placed before this.
    cxTable01->setGeometry(margin, top + gap, inner, barTop - gap - top - gap);
    cxTable01->setColumnWidth(cxSeq, ScaleWidth(46));
    cxTable01->setColumnWidth(cxRecvTime, ScaleWidth(96));
    cxTable01->setColumnWidth(cxLaundryStatus, ScaleWidth(86));
    cxTable01->horizontalHeader()->setStretchLastSection(true);
    int x = margin;
    for (TVoButton *b : {btnLaundryRegister, btnLaundryRelease, btnLaundrySearch}) {
        // Capping at a quarter of the inner width keeps four buttons apart in a narrow window.
        // With inner 400 and a wanted width of 125, these three are 95 wide and end at 295 from
        // the margin, and the delivery button takes 300 to 400.
        b->setGeometry(x, barTop, std::min(button, inner / 4 - gap), bar);
        x += b->width() + gap;
    }
    btnDeliveryRegister->setGeometry(margin + inner - std::min(button, inner / 4), barTop, std::min(button, inner / 4), bar);
}

void TfCidPopup::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Qt holds back the resize event of a hidden window until it is shown, which is why the
    // constructor and ShowCustomerInfo also call FormRealign themselves.
    FormRealign();
}

void TfCidPopup::SetActionsEnabled(bool enabled)
{
    // btnCustomerAdd is left out because it is shown for the very callers for whom these four are
    // disabled. The colours repeat those of the constructor, so a colour changed there must be
    // changed here too, or the next call brings the old one back.
    const std::pair<TVoButton *, TColor> faces[] = {{btnLaundryRegister, Hex(0xEE5F5B)}, {btnLaundryRelease, Hex(0xEE5F5B)},
                                                    {btnLaundrySearch, Hex(0x3090D6)}, {btnDeliveryRegister, Hex(0x73B042)}};
    for (const auto &[button, face] : faces) {
        button->setEnabled(enabled);
        // A disabled action is drawn disabled, so that the clerk sees there is nobody to act for.
        StyleDialogButton(button, enabled ? face : Hex(0xC8C8C8), ScreenLook::FontPoints(), false);
        GreyWhenDisabled(button);
    }
}

// Has to run before each search: SearchCustomer returns early on a database error, and what is set
// here is then what the clerk sees.
void TfCidPopup::FieldsClear()
{
    lblCustomerName->SetCaption(QString());
    // 0 stands for no customer. CustomerId() reads this value, so ShowCustomerInfo then skips the
    // garment search and the call is logged with customer 0.
    lblCustomerName->Value1 = 0;
    lblCustomerName->show();
    lblUnRegister->hide();
    btnCustomerAdd->hide();
    lblPhoneNo->SetCaption(QString());
    lblAddress->SetCaption(QString());
    lblAmtRankRate->SetCaption(QString());
    lblAmtRank->SetCaption(QStringLiteral("0/0"));
    lblInAmt->SetCaption(QStringLiteral("0"));
    lblOutAmt->SetCaption(QStringLiteral("0"));
    // Until a search finds the caller there is nobody to act for.
    SetActionsEnabled(false);
}

void TfCidPopup::Table01Clear()
{
    cxTable01->setRowCount(0);
}

qint64 TfCidPopup::CustomerId() const
{
    return lblCustomerName->Value1.toLongLong();
}

void TfCidPopup::ShowCustomerInfo(const QString &sCaller, const QString &sCallee, const QString &sResult,
                                  const QString &sClSeqno, const QString &sMiSeqno)
{
    // A call that comes while one is being looked up (the database waits let events through)
    // is dropped: neither shown nor logged.
    if (ARun)
        return;
    const QString number = CidCall::CallerNumber(sCaller);
    if (number.isEmpty())
        return; // withheld, too short or too long: nothing to show
    {
        // The guard covers the lookups and the logging only. It ends with this block, so a call
        // that arrives once the window is up replaces the one shown.
        RunGuard running(ARun);
        // The pop-up may still be visible from the previous call. With 0 here, a click during the
        // lookups marks no row instead of that call's row.
        ACidIdx = 0;
        FormRealign();
        Table01Clear();
        FieldsClear();
        SearchCustomer(number);
        if (CustomerId() > 0)
            SearchLaundry(CustomerId());
        // Comes after the search because the row stores the customer id found by it. An unknown
        // caller, or one whose search failed, is logged too, with customer 0.
        InsertCidLog(number, sCallee, sResult, sClSeqno, sMiSeqno);
    }
    show();
    raise();
    activateWindow();
    // Has to follow show(): the method returns at once while the window has no native handle or is
    // not visible.
    FollowModalDialog();
}

// A modal dialog blocks every other window of the program, so the pop-up of a call that comes while
// one is open would take no tap. While a dialog is modal the shown pop-up belongs to the top one (its
// transient child, as the toolkit sees it), so its buttons work and close the dialog first; the
// dialog is raised over it, so nothing of the dialog is hidden under the pop-up. A window manager
// keeps a window that stays on top above every other, and a window above the one it belongs to:
// while a dialog is modal the pop-up does not stay on top, and to the window manager it belongs to
// the main window, as the dialog does. A dialog opened over the shown pop-up, and the one beneath
// when it goes, are followed in the same way.
void TfCidPopup::FollowModalDialog()
{
    QWindow *own = windowHandle();
    if (!own || !isVisible())
        return;
    QWidget *modal = QApplication::activeModalWidget();
    QWindow *dialog = modal && modal != this ? modal->windowHandle() : nullptr;
    // Every tap of the pop-up's window, whichever control takes it.
    own->removeEventFilter(this);
    own->installEventFilter(this);
    // With no modal dialog this is null, which releases the pop-up from the dialog it followed
    // before.
    own->setTransientParent(dialog);
    WindowLayer::KeepAbove(this, !dialog);
    if (!dialog)
        return;
    WindowLayer::OwnedBy(this, parentWidget());
    modal->raise();
    // This method runs repeatedly for the same dialog, for instance at the next call, and
    // connecting each time would make one hiding trigger several runs. The former dialog is
    // disconnected first, so its later hiding no longer matters here.
    if (m_modalDialog != dialog) {
        if (m_modalDialog)
            disconnect(m_modalDialog, nullptr, this, nullptr);
        m_modalDialog = dialog;
        // Once it goes, the pop-up follows the dialog beneath it, or none.
        connect(dialog, &QWindow::visibleChanged, this, [this](bool visible) {
            // The check waits for the event loop, so that activeModalWidget() is asked after the
            // dialog's hiding has run its course. Passing this as context drops the call if the
            // pop-up is destroyed first.
            if (!visible)
                QTimer::singleShot(0, this, [this] { FollowModalDialog(); });
        });
    }
}

// A window manager raises a window it shows, activates or a finger taps, in its own time: each
// time the modal dialog goes back above the pop-up.
bool TfCidPopup::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == windowHandle() && (type == QEvent::Expose || type == QEvent::FocusIn || type == QEvent::MouseButtonRelease)
        && m_modalDialog && m_modalDialog->isVisible())
        QTimer::singleShot(0, this, [this] {
            // Asked again because time has passed since the event: the dialog may have closed, or
            // another may have become the top one, and then this one must not be raised.
            if (QWidget *modal = QApplication::activeModalWidget(); modal && m_modalDialog && modal->windowHandle() == m_modalDialog)
                modal->raise();
        });
    // The event is only watched, not consumed: the base class returns false, so the tap still
    // reaches the button under it.
    return QWidget::eventFilter(watched, event);
}

bool TfCidPopup::event(QEvent *event)
{
    // A dialog opened modally over the shown pop-up.
    if (event->type() == QEvent::WindowBlocked)
        FollowModalDialog();
    return QWidget::event(event);
}

void TfCidPopup::SearchCustomer(const QString &number)
{
    TDBHashMapList rows;
    try {
        rows = CidCall::SearchCaller(number);
    } catch (const std::exception &e) {
        // A failed search is not presented as an unregistered caller. The return comes before the
        // number and the notice are set, so the fields stay as FieldsClear left them and the
        // actions stay disabled.
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("SearchCustomer"));
        return;
    }
    // btnCustomerAddClick reads the number back from this caption and takes out only hyphens, so
    // any other separator in the format would end up in the new customer's number.
    lblPhoneNo->SetCaption(FormatPhoneNo(number));
    if (rows.isEmpty()) {
        lblCustomerName->hide();
        lblUnRegister->show();
        btnCustomerAdd->show();
        SetActionsEnabled(false);
        return;
    }
    // Several customers with the number: the first by name.
    const TDBHashMap &row = rows.first();
    SetActionsEnabled(true);
    lblCustomerName->SetCaption(text(row, "Name"));
    lblCustomerName->Value1 = row.GetIntDef(QStringLiteral("Id"), 0);
    lblAddress->SetCaption(text(row, "Address"));
    lblAmtRankRate->SetCaption(FormatAmount(row.GetIntDef(QStringLiteral("Amt_Rank_Rate"), 0)) + u'%');
    lblAmtRank->SetCaption(QStringLiteral("%1 / %2")
                               .arg(row.GetIntDef(QStringLiteral("Amt_Rank"), 0))
                               .arg(row.GetIntDef(QStringLiteral("Total_CustomerCnt"), 0)));
    lblInAmt->SetCaption(FormatAmount(row.GetIntDef(QStringLiteral("In_Amt"), 0)));
    lblOutAmt->SetCaption(FormatAmount(row.GetIntDef(QStringLiteral("Out_Amt"), 0)));
}

void TfCidPopup::SearchLaundry(qint64 customerId)
{
    TDBHashMapList rows;
    try {
        rows = CidCall::SelectNotOutList(customerId);
    } catch (const std::exception &e) {
        // The table was emptied before the search, so after an error the customer is shown with no
        // garments and the call is still logged.
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("SearchLaundry"));
        return;
    }
    // Holds back repainting until all rows are filled. A return added between here and the
    // matching call below would leave the table frozen.
    cxTable01->setUpdatesEnabled(false);
    cxTable01->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const TDBHashMap &row = rows.at(r);
        // The table owns the item once setItem has taken it, so nothing here deletes it.
        const auto put = [&](int column, const QString &value, Qt::Alignment alignment = Qt::AlignCenter) {
            auto *item = new QTableWidgetItem(value);
            item->setTextAlignment(alignment | Qt::AlignVCenter);
            cxTable01->setItem(r, column, item);
        };
        QString received = text(row, "Recv_Time");
        // A time that cannot be parsed is shown as it was stored: received is assigned only when
        // both conversions succeed, and the row is kept either way.
        try {
            received = DateTimeTextWithReturn(NormalizeDateTimeText(received, QVariant()).toString());
        } catch (const std::exception &) {
        }
        put(cxSeq, QString::number(r + 1));
        put(cxRecvTime, received);
        put(cxLaundryStatus, text(row, "Laundry_Status"));
        put(cxGoodName, text(row, "Good_Name"), Qt::AlignLeft);
        put(cxGoodDiv, text(row, "Good_Div"));
        put(cxTieGroupIdx, text(row, "Tie_Group_Idx"));
        put(cxGoodGroupImage, text(row, "Good_Group_Image"));
        put(cxHurryYn, text(row, "Hurry_Yn"));
        put(cxReRecv, text(row, "Re_Recv"));
        put(cxGroupIdx, text(row, "Good_Group_Idx"));
    }
    cxTable01->setUpdatesEnabled(true);
}

void TfCidPopup::InsertCidLog(const QString &number, const QString &callee, const QString &result, const QString &clSeqno,
                              const QString &miSeqno)
{
    try {
        ACidIdx = CidCall::InsertCidLog({number, callee, CustomerId(), result, clSeqno, miSeqno});
    } catch (const std::exception &e) {
        // UpdateCidLog takes 0 as no row, so after a failed insert the buttons still open their
        // screens and simply record nothing.
        ACidIdx = 0;
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("InsertCidLog"));
    }
}

void TfCidPopup::UpdateCidLog(int procLink)
{
    // The error stops here so that the callers go on to open their screen even when the action
    // could not be recorded.
    try {
        CidCall::UpdateCidLog(ACidIdx, procLink);
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), kUnit, QStringLiteral("UpdateCidLog"));
    }
}

// procLink serves twice: it is recorded in the call's row and, less plReception, it selects the
// tab. For plRelease that is 2 - 1 = 1. The first three values of TProcLink must therefore keep
// the order of the tabs.
void TfCidPopup::OpenLaundry(int procLink)
{
    // Hiding keeps the labels' contents, so the customer's id and name can still be read below.
    hide();
    UpdateCidLog(procLink);
    CloseModalForm();
    // The laundry screen's tabs: 0 reception, 1 release, 2 search.
    TCustomerSearchBox::OpenLaundryForm(int(CustomerId()), lblCustomerName->Caption(), procLink - CidCall::plReception);
}

void TfCidPopup::btnDeliveryRegisterClick()
{
    hide();
    UpdateCidLog(CidCall::plDelivery);
    CloseModalForm();
    // After this click's handling and the hiding have finished.
    Timer1->start();
}

void TfCidPopup::Timer1Timer()
{
    Timer1->stop();
    // gArgs is shared between screens, so it is cleared first; otherwise values from an earlier
    // use could travel along with this customer.
    ClearArgs(gArgs);
    gArgs.Apply = true;
    gArgs.Customer_Id = int(CustomerId());
    gArgs.Customer_Name = lblCustomerName->Caption();
    gArgs.Etc1 = 0;
    gArgs.Etc5 = 0;
    // The log row's Idx goes in Etc6 here, but in Etc1 when btnCustomerAddClick opens the customer
    // form.
    gArgs.Etc6 = int(ACidIdx);
    // Calling an empty std::function throws, hence the test before the call.
    if (deliveryRequestDialog())
        deliveryRequestDialog()();
    else
        WriteLog(QStringLiteral("no request dialog"), kUnit, QStringLiteral("Timer1Timer"));
}

void TfCidPopup::btnCustomerAddClick()
{
    ClearArgs(gArgs);
    gArgs.Apply = true;
    // The prefix decides which field is filled: "010-1234-5678" becomes "01012345678" and goes to
    // Phone_No, while "02-123-4567" becomes "021234567" and goes to Tel_No.
    const QString number = lblPhoneNo->Caption().remove(u'-');
    if (number.startsWith(QLatin1String("01")))
        gArgs.Phone_No = number;
    else
        gArgs.Tel_No = number;
    // Unlike the other actions, this one leaves Proc_Link alone and passes the row's Idx on with
    // the arguments.
    gArgs.Etc1 = int(ACidIdx);
    // The pointer travels as a plain integer, so whoever reads it must cast it back to the type
    // that MainForm() returns.
    gArgs.EventHandler = reinterpret_cast<quintptr>(MainForm());
    CreateChildForm(QStringLiteral("fCustomer02"), true);
    hide();
}

void TfCidPopup::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // The window is hidden, not destroyed, so it can show the next call; the call's log row
        // stays as it is.
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}
