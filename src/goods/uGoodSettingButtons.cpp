// The goods editor's buttons tab ("버튼명 수정 및 위치변경"): the 64 slots with their pictures
// and names, the page, the drag that moves a button to another place, the editing of a button
// and the save.
#include "uGoodSetting.h"
#include "uGoodSettingParts.h"

#include "uGoodGroupDialogs.h"
#include "uGoodsChanged.h"

#include "foundation/uErrorCode.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "uikit/uCss.h"
#include "uikit/uRunGuard.h"
#include "uikit/uVoStaticText.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QWheelEvent>

namespace {

// Draws the picture file into a square on white, stretched to the square.
QPixmap groupPicture(const QString &fileName, int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::white);
    const QImage file(gSystemConfig.ImageFolder + fileName);
    // An unreadable file costs only a log line: the null pixmap returned here reaches the label in
    // showSlot, and the slot shows no picture while its name stays.
    if (file.isNull()) {
        WriteLog(QStringLiteral("picture %1 cannot be read").arg(fileName), kUnit, QStringLiteral("SetGoodGroupImage"));
        return {};
    }
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, side, side), file);
    return QPixmap::fromImage(image);
}

} // namespace

// ---- slots of the button tab

TGroupSlot::TGroupSlot(TfGoodSetting *owner, int number, QWidget *parent) : QWidget(parent), m_number(number)
{
    // Slot numbers count from 1 and are padded to two digits, so slot 7 is named "spGoodGroup07".
    setObjectName(QStringLiteral("spGoodGroup%1").arg(number, 2, 10, QLatin1Char('0')));
    btnImage = new QLabel(this);
    btnImage->setObjectName(QStringLiteral("btnImage%1").arg(number, 2, 10, QLatin1Char('0')));
    btnImage->setCursor(Qt::PointingHandCursor);
    btnImage->setAlignment(Qt::AlignCenter);
    lblGroupName = new TVoStaticText(this);
    lblGroupName->setObjectName(QStringLiteral("lblGroupName%1").arg(number, 2, 10, QLatin1Char('0')));
    lblGroupName->SetAutoSize(false); // the screen's layout gives it its place in the slot
    lblGroupName->SetCaption(kPlaceholder);
    lblGroupName->setFont(TextFont(FontPoints()));
    // The slot, its picture and its name carry the same number and send their events to the
    // editor, so a press on either child leads to the same slot; eventFilter tells the picture
    // apart by comparing the watched object.
    for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(btnImage), static_cast<QWidget *>(lblGroupName)}) {
        w->setProperty("slot", number);
        w->installEventFilter(owner);
    }
    setCursor(Qt::PointingHandCursor);
}

void TGroupSlot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // A one-pixel pen draws one pixel past a rectangle's width and height, so the frame is taken a
    // pixel smaller: a slot 100 wide gets its right edge at x = 99, inside the widget.
    painter.setPen(ToQColor(kBorderColor));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---- the buttons page

void TfGoodSetting::buildButtonPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsButtons"));
    pPages->addWidget(page);
    // The array counts from 0 and the slots from 1; eventFilter and dropSlot take the one off
    // again before they index the array or m_slots.
    for (int i = 0; i < kSlotCount; ++i)
        spGoodGroup[size_t(i)] = new TGroupSlot(this, i + 1, page);
    m_drag.OnDrop = [this](QWidget *lifted, const QPoint &globalPos) { dropSlot(lifted, globalPos); };
    for (int section = 0; section < 2; ++section) {
        auto *heading = new QLabel(section == 0 ? QStringLiteral("상품 A") : QStringLiteral("상품 B"), page);
        heading->setObjectName(section == 0 ? QStringLiteral("lblGroup01") : QStringLiteral("lblGroup02"));
        QFont font = TextFont(FontPoints());
        font.setBold(true);
        heading->setFont(font);
        heading->setStyleSheet(QStringLiteral("color: #FF8000;"));
    }
    // Between the two sections: the arrows up and down of the icon font, the way a group moves
    // from one section to the other.
    spArrow = new QLabel(QString(QChar(0xF062)) + QStringLiteral("  ") + QChar(0xF063), page);
    spArrow->setObjectName(QStringLiteral("spArrow"));
    spArrow->setFont(IconFont(GetFontSize(20, 20, 22)));
    spArrow->setAlignment(Qt::AlignCenter);
    spArrow->setStyleSheet(QStringLiteral("color: #8B8E95;"));
    btnOk05 = barButton(page, "btnOk05", QStringLiteral("저장"), kSaveColor);
    btnClose05 = barButton(page, "btnClose05", QStringLiteral("닫기"), kCloseColor);
    btnOk05->OnClick = [this](TVoButton *) { btnOk05Click(); };
    btnClose05->OnClick = [this](TVoButton *) { closeTab(tabButtons); };
}

// ---- goods-group buttons

QList<TGoodGroupSlot> TfGoodSetting::Slots() const
{
    // The list goes out by value: it holds the edits not yet saved, and a caller cannot change the
    // editor's own slots through it.
    return m_slots;
}

// The widgets have no link to m_slots, so each change of an entry must be followed by this call.
// An index past the loaded list shows the placeholder and no picture.
void TfGoodSetting::showSlot(int slot)
{
    TGroupSlot *widget = spGoodGroup[size_t(slot)];
    const bool held = slot < m_slots.size();
    widget->lblGroupName->SetCaption(held ? m_slots[slot].Name : kPlaceholder);
    // The fit measures the caption against the label's present width, so it comes after the new
    // caption.
    fitSlotName(widget->lblGroupName);
    const QString image = held ? m_slots[slot].Image_Name : QString();
    // The smaller dimension of the label decides, with 8 as the least, so a label without a size
    // yet does not ask for an empty image: 90 by 60 gives 60, 0 by 0 gives 8.
    const int side = std::max(8, std::min(widget->btnImage->width(), widget->btnImage->height()));
    widget->btnImage->setPixmap(image.isEmpty() || !IsBareImageName(image) ? QPixmap() : groupPicture(image, side));
}

bool TfGoodSetting::eventFilter(QObject *watched, QEvent *event)
{
    // The wheel over a goods, service-name, repair or technical list without the focus moves it
    // one row a notch; a list with the focus scrolls as lists do.
    if (event->type() == QEvent::Wheel)
        for (TEditListGrid *grid : wheelGrids())
            if (watched == grid->viewport() && !grid->hasFocus()) {
                const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
                QScrollBar *bar = grid->verticalScrollBar();
                // The size of the delta does not count, only its sign: with a step of 1 and the
                // bar at 5, +120 gives 4 and -120 gives 6. A purely sideways turn moves nothing
                // but is consumed too.
                if (delta != 0)
                    bar->setValue(bar->value() + (delta > 0 ? -bar->singleStep() : bar->singleStep()));
                return true;
            }
    const QVariant number = watched->property("slot");
    // Objects without the "slot" property, and the slots themselves while another tab is current,
    // get the plain widget handling.
    if (!number.isValid() || tabButtons != m_tab)
        return QWidget::eventFilter(watched, event);
    const int slot = number.toInt() - 1;
    const bool onImage = watched == spGoodGroup[size_t(slot)]->btnImage;
    // The click waits for the next turn of the event loop because slotClicked opens dialogs, which
    // would otherwise run inside the handling of the mouse event. An event the drag does not take
    // goes on to the base class.
    return m_drag.Filter(spGoodGroup[size_t(slot)], event,
                         [this, slot, onImage] { QTimer::singleShot(0, this, [this, slot, onImage] { slotClicked(slot, onImage); }); },
                         !ARun)
           || QWidget::eventFilter(watched, event);
}

void TfGoodSetting::dropSlot(QWidget *lifted, const QPoint &globalPos)
{
    auto *source = qobject_cast<TGroupSlot *>(lifted);
    const int from = source ? source->Number() - 1 : -1;
    int to = -1;
    // childAt gives the deepest widget under the pointer, often the picture or the name, so the
    // search climbs through the parents to the slot around it. Without one, "to" stays -1 and the
    // drop changes nothing.
    for (QWidget *w = childAt(mapFromGlobal(globalPos)); w && w != this; w = w->parentWidget())
        if (auto *target = qobject_cast<TGroupSlot *>(w)) {
            to = target->Number() - 1;
            break;
        }
    if (to < 0 || from < 0 || from >= m_slots.size() || to >= m_slots.size())
        return;
    AGoodGroupChange = true;
    MoveSlot(m_slots, from, to);
    showSlot(from);
    showSlot(to);
}

void TfGoodSetting::slotClicked(int slot, bool onImage)
{
    // This runs from a timer, so a save may have begun since the click; ARun is tested here again.
    if (ARun || slot >= m_slots.size())
        return;
    TGoodGroupSlot &group = m_slots[slot];
    if (onImage) {
        // The dialog edits a copy, so a cancelled choice leaves both the slot and the change flag
        // as they were.
        QString name = group.Image_Name;
        if (!ChooseGroupImage(name))
            return;
        AGoodGroupChange = true;
        group.Image_Name = name;
    } else {
        // A slot that still bears the placeholder hands the dialog an empty name instead of that
        // text.
        QString name = group.Name == kPlaceholder ? QString() : group.Name;
        bool shoes = group.Group_Type == QLatin1String("01");
        if (!InputGroupName(QStringLiteral("상품그룹 변경"), name, shoes))
            return;
        AGoodGroupChange = true;
        group.Name = name;
        group.Group_Type = shoes ? QStringLiteral("01") : QStringLiteral("00");
    }
    showSlot(slot);
}

void TfGoodSetting::btnOk05Click()
{
    if (ARun)
        return;
    RunGuard guard(ARun);
    ShowIngBox(QString());
    // Without a change nothing is written, yet the clerk still gets the success message.
    if (AGoodGroupChange) {
        try {
            UpdateGoodGroup(m_slots);
        } catch (const std::exception &e) {
            // The flag and the edited slots stay as they are after a failure, so pressing "저장"
            // again repeats the whole write.
            CloseIngBox();
            ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("UpdateGoodGroup"), 0, e);
            return;
        }
        AGoodGroupChange = false;
        NotifyLaundryScreens();
    }
    CloseIngBox();
    ShowCodeMessage(ErrorCode::Success, 0);
}
