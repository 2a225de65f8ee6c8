/*
 * Two small dialogs for a goods group: one edits its name and shoe mark, the other picks its
 * picture from tiles on two pages. Both follow one path through InputGroupName or
 * ChooseGroupImage: create the dialog if there is none, hand over the present values with SetData,
 * run it, read the choice in the callback and write it to the caller's variables only on mrOk.
 * SetData must come before the dialog is shown, since FirstShow works on what it left.
 */
#include "uGoodGroupDialogs.h"

#include "foundation/uLog.h"
#include "foundation/uTolviaError.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uTextLengths.h"
#include "uikit/uColorConverter.h"
#include "uikit/uCss.h"
#include "uikit/uFormStyle.h"
#include "uikit/uImeMode.h"
#include "uikit/uScreenLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uCellKeyboard.h"

#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>

// Each pointer is set by its dialog's constructor and cleared by its destructor; the two functions
// that open the dialogs create a new one when it is null.
TfGoodGroupNameInput *fGoodGroupNameInput = nullptr;
TfGroupImage *fGroupImage = nullptr;

using namespace ScreenLook;

// ---- name dialog

TfGoodGroupNameInput::TfGoodGroupNameInput() : TVoDialog(QStringLiteral("fGoodGroupNameInput"), QStringLiteral("상품그룹 변경"))
{
    fGoodGroupNameInput = this;
    edInputText = new QLineEdit(pClient);
    edInputText->setObjectName(QStringLiteral("edInputText"));
    edInputText->setFont(TextFont(FontPoints()));
    SetImeMode(edInputText, imSHanguel);
    // Return in the field confirms just as btnOk does.
    connect(edInputText, &QLineEdit::returnPressed, this, [this] { CloseWith(mrOk); });
    btnKeyboard = ActionButton(pClient, QStringLiteral("btnKeyboard"), QString(QChar(kGlyphKeyboard)), kRowButtonColor);
    btnKeyboard->setFont(IconFont(FontPoints()));
    btnKeyboard->SetFocusEnable(false);
    btnKeyboard->OnClick = [this](TVoButton *) {
        EditFieldOnKeyboard(edInputText, imSHanguel);
    };
    btnShoes = new TVoButton(pClient, QString(QChar(kGlyphCheck)));
    btnShoes->setObjectName(QStringLiteral("btnShoes"));
    btnShoes->setFont(IconFont(FontPoints()));
    // The only button of its group and allowed to come up again, so it serves as a check box. Its
    // Down state is the shoe mark.
    btnShoes->SetAllowUp(true);
    btnShoes->SetGroupIndex(7);
    btnShoes->SetRadius(2);
    btnShoes->SetUpColor(0xBBBBBB);
    btnShoes->SetDownColor(kSaveColor);
    btnShoes->SetHoverColor(0xBBBBBB);
    btnShoes->SetUpFontColor(clWhite);
    btnShoes->SetDownFontColor(clWhite);
    btnShoes->SetHoverFontColor(clWhite);
    btnShoes->SetFocusEnable(false);
    for (const char *text : {"운동화 여부", "※위 항목 체크 시 해당 상품류의 상품 접수 시", "[운동화 세탁접수 동의서]를 포함하여 인쇄 할 수",
                             "있습니다."}) {
        // The order matters: PlaceFrame puts the first line beside btnShoes and stacks the rest
        // below it.
        auto *label = new QLabel(QString::fromUtf8(text), pClient);
        label->setFont(TextFont(FontPoints()));
        m_lines.append(label);
    }
    m_lines[0]->setObjectName(QStringLiteral("lblShoes"));
    btnClose = ActionButton(pBottom, QStringLiteral("btnClose"), QStringLiteral("취소"), kCloseColor);
    btnOk = ActionButton(pBottom, QStringLiteral("btnOk"), QStringLiteral("적용"), kSaveColor);
    btnClose->OnClick = [this](TVoButton *) { CloseWith(mrCancel); };
    btnOk->OnClick = [this](TVoButton *) { CloseWith(mrOk); };
    const int rowHeight = ScaleHeight(39);
    // The height adds up what PlaceFrame lays out. Unscaled it is 35 + 10 + 78 + 66 + 30 + 40 =
    // 259, which leaves 184 between the bands, and the last text line ends at 164. A further line
    // or row must be added in both places.
    setFixedSize(ScaleWidth(360), ScaleHeight(35) + 10 + 2 * rowHeight + 3 * ScaleHeight(22) + 30 + ScaleHeight(40));
}

TfGoodGroupNameInput::~TfGoodGroupNameInput()
{
    if (fGoodGroupNameInput == this)
        fGoodGroupNameInput = nullptr;
}

void TfGoodGroupNameInput::SetData(const QString &ATitle, const QString &AText, int AGroupType)
{
    pTitle->SetCaption(ATitle);
    // A name stored longer than a shop may type (converted from the older product) is kept whole.
    edInputText->setMaxLength(std::max(TextLengths::kGoodGroupName, int(AText.size())));
    // Set after the limit, since QLineEdit cuts a text to the maximum length in force.
    edInputText->setText(AText);
    // Type 1 is the shoe group; any other type shows the button up.
    btnShoes->SetDown(AGroupType == 1);
}

void TfGoodGroupNameInput::FirstShow()
{
    // The result starts as cancel, so a close that sets none cannot pass for a confirmation.
    setResult(mrCancel);
    edInputText->setFocus();
    // With the old name selected, the first key typed replaces it.
    edInputText->selectAll();
}

void TfGoodGroupNameInput::PlaceFrame()
{
    StyleTitleBand(pTitle, btnSysClose, kDialogTitleColor, ScaleHeight(35));
    pBottom->setFixedHeight(ScaleHeight(40));
    LayoutFrame(pTitle->height(), pBottom->height());
    const int w = pClient->width(), rowHeight = ScaleHeight(39);
    // The field leaves room for the margins of 10, the gap of 5 and the square keyboard button,
    // whose side is the row height.
    edInputText->setGeometry(10, 10, w - 20 - rowHeight - 5, rowHeight);
    btnKeyboard->setGeometry(w - 10 - rowHeight, 10, rowHeight, rowHeight);
    btnShoes->setGeometry(10, 15 + rowHeight, rowHeight, rowHeight);
    m_lines[0]->setGeometry(20 + rowHeight, 15 + rowHeight, w - 30 - rowHeight, rowHeight);
    for (int i = 1; i < m_lines.size(); ++i)
        m_lines[i]->setGeometry(10, 20 + 2 * rowHeight + (i - 1) * ScaleHeight(22), w - 20, ScaleHeight(22));
    btnClose->setGeometry(0, 0, pBottom->width() / 2, pBottom->height());
    // The right button takes what is left after the halving, so an odd width leaves no gap: 361 is
    // split into 180 and 181.
    btnOk->setGeometry(pBottom->width() / 2, 0, pBottom->width() - pBottom->width() / 2, pBottom->height());
}

// The name comes back as typed, neither trimmed nor tested for being empty. After a cancel both
// arguments keep their values.
bool InputGroupName(const QString &title, QString &name, bool &shoes)
{
    if (!fGoodGroupNameInput)
        fGoodGroupNameInput = new TfGoodGroupNameInput;
    TfGoodGroupNameInput *dialog = fGoodGroupNameInput;
    dialog->SetData(title, name, shoes ? 1 : 0);
    QString typed;
    bool down = false;
    // Field and button are read in the callback, and the dialog is not used after ExecAndRead
    // returns.
    if (dialog->ExecAndRead([&] {
            typed = dialog->edInputText->text();
            down = dialog->btnShoes->Down();
        })
        != mrOk)
        return false;
    name = typed;
    shoes = down;
    return true;
}

// ---- picture dialog

TGroupImageTile::TGroupImageTile(const QString &fileName, QWidget *parent) : QWidget(parent)
{
    // The two parts are joined as they are, so ImageFolder has to end with a separator.
    const QString path = gSystemConfig.ImageFolder + fileName;
    // A missing file leaves a plain white tile without a log entry; one that exists but cannot be
    // decoded is logged. In both cases m_fileName stays empty.
    if (QFile::exists(path)) {
        const QImage image(path);
        if (image.isNull()) {
            WriteLog(QStringLiteral("picture %1 cannot be read").arg(fileName), QStringLiteral("TfGroupImage"),
                     QStringLiteral("SetGoodGroupImage"));
        } else {
            // The whole picture is scaled into a square on its shorter side, without cropping: 300
            // x 200 becomes 200 x 200. The white ground shows through transparent parts.
            const int side = std::min(image.width(), image.height());
            QImage square(side, side, QImage::Format_ARGB32);
            square.fill(Qt::white);
            QPainter painter(&square);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            painter.drawImage(QRect(0, 0, side, side), image);
            // The painter has to let go of the image before it is turned into a pixmap.
            painter.end();
            m_picture = QPixmap::fromImage(square);
            // Set only once the picture is loaded, so a tile with a file name has something to
            // show.
            m_fileName = fileName;
        }
    }
    setObjectName(fileName);
    setFixedSize(95, 95);
    setCursor(Qt::PointingHandCursor);
}

void TGroupImageTile::SetChosen(bool chosen)
{
    m_chosen = chosen;
    update();
}

void TGroupImageTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!m_picture.isNull()) {
        // A tile of 95 leaves 83 for the picture and 6 on each side, which keeps it clear of the
        // frame.
        const int side = std::min(width(), height()) - 12;
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRect((width() - side) / 2, (height() - side) / 2, side, side), m_picture);
    }
    if (m_chosen) {
        painter.setPen(QPen(QColor(0xFF, 0x5A, 0x5A), 3));
        // A pen of 3 reaches one pixel to either side of its line; drawn one pixel inside the
        // edge, the frame stays whole. The thin grey frame below needs only the one pixel that
        // drawRect adds at right and bottom.
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    } else {
        painter.setPen(QColor(0xC9, 0xC9, 0xC9));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TGroupImageTile::mouseReleaseEvent(QMouseEvent *event)
{
    // Counts as a click only when the button is let go inside the tile, so the clerk can still
    // drag off it to change their mind.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
        OnClick(this);
}

TfGroupImage::TfGroupImage() : TVoDialog(QStringLiteral("fGroupImage"), QStringLiteral("상품그룹 이미지"))
{
    fGroupImage = this;
    pTitle->SetCaption(QStringLiteral("상품그룹 이미지"));
    cxPageControl1 = new QTabBar(pClient);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    cxPageControl1->addTab(QStringLiteral("의류"));
    cxPageControl1->addTab(QStringLiteral("신발류"));
    cxPageControl1->setDrawBase(false);
    pPages = new QStackedWidget(pClient);
    connect(cxPageControl1, &QTabBar::currentChanged, pPages, &QStackedWidget::setCurrentIndex);
    btnClose = ActionButton(pBottom, QStringLiteral("btnClose"), QStringLiteral("취소"), kCloseColor);
    btnOk = ActionButton(pBottom, QStringLiteral("btnOk"), QStringLiteral("적용"), kSaveColor);
    btnClose->OnClick = [this](TVoButton *) { CloseWith(mrCancel); };
    btnOk->OnClick = [this](TVoButton *) { CloseWith(mrOk); };
    resize(877, 651);
}

TfGroupImage::~TfGroupImage()
{
    if (fGroupImage == this)
        fGroupImage = nullptr;
}

void TfGroupImage::SetData(const QString &AFileName)
{
    AChoiceFileName = AFileName;
}

// Builds both pages and appends to the tile lists and the stack, so it may run only once for each
// dialog object.
void TfGroupImage::FirstShow()
{
    setResult(mrCancel);
    ShowIngBox(QString());
    for (int page = 0; page < 2; ++page) {
        auto *scroll = new QScrollArea;
        scroll->setObjectName(page == 0 ? QStringLiteral("ScrollBox1") : QStringLiteral("ScrollBox2"));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto *content = new QWidget;
        auto *grid = new QGridLayout(content);
        grid->setSpacing(10);
        // Eight tiles a row fit beside the scroll bar: no room is kept right of the last one.
        grid->setContentsMargins(10, 10, 0, 10);
        grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        const int count = page == 0 ? kClothingTiles : kShoeTiles;
        QList<TGroupImageTile *> &tiles = page == 0 ? clothing : shoes;
        for (int k = 1; k <= count; ++k) {
            // The file names follow from page and number: c1.png, c2.png and so on for clothing,
            // s1.png onward for shoes.
            auto *tile = new TGroupImageTile(QStringLiteral("%1%2.png").arg(page == 0 ? QStringLiteral("c") : QStringLiteral("s")).arg(k), content);
            tile->setProperty("page", page);
            tile->OnClick = [this](TGroupImageTile *t) { choose(t); };
            // Eight tiles a row, counted from k = 1: k = 8 ends the first row and k = 9 starts the
            // second.
            grid->addWidget(tile, (k - 1) / 8, (k - 1) % 8);
            tiles.append(tile);
            // The test for an empty name is needed when the group has no picture yet: every tile
            // without a file would otherwise match and be marked.
            if (!tile->FileName().isEmpty() && tile->FileName() == AChoiceFileName) {
                tile->SetChosen(true);
                cxPageControl1->setCurrentIndex(page);
            }
        }
        scroll->setWidget(content);
        pPages->addWidget(scroll);
    }
    // When the marked tile is on the second page, the tab changed before that page was in the
    // stack, which ignores an index it does not have. The index is therefore set again once both
    // pages exist.
    pPages->setCurrentIndex(cxPageControl1->currentIndex());
    CloseIngBox();
}

void TfGroupImage::choose(TGroupImageTile *tile)
{
    // Runs over both pages, so a choice on one clears the mark on the other. A tile without a
    // picture has an empty name, and choosing it empties the choice.
    for (TGroupImageTile *t : clothing + shoes)
        t->SetChosen(t == tile);
    AChoiceFileName = tile->FileName();
}

void TfGroupImage::PlaceFrame()
{
    StyleTitleBand(pTitle, btnSysClose, kDialogTitleColor, ScaleHeight(35));
    pBottom->setFixedHeight(ScaleHeight(40) + 10);
    LayoutFrame(pTitle->height(), pBottom->height());
    const int tabHeight = TGrid::GetTabHeight();
    cxPageControl1->setGeometry(10, 10, pClient->width() - 20, tabHeight);
    // The stack starts right under the tabs and ends 10 above the bottom: with a client height of
    // 600 and tabs of 40 it runs from 50 to 590.
    pPages->setGeometry(10, 10 + tabHeight, pClient->width() - 20, pClient->height() - 20 - tabHeight);
    const int bw = ScaleWidth(125);
    btnOk->setGeometry(pBottom->width() - bw - 10, 5, bw, ScaleHeight(40));
    btnClose->setGeometry(pBottom->width() - 2 * bw - 15, 5, bw, ScaleHeight(40));
}

// Confirming without touching a tile gives back the name that was passed in, even if no tile
// matched it. After a cancel fileName is left alone.
bool ChooseGroupImage(QString &fileName)
{
    if (!fGroupImage)
        fGroupImage = new TfGroupImage;
    TfGroupImage *dialog = fGroupImage;
    dialog->SetData(fileName);
    QString chosen;
    if (dialog->ExecAndRead([&] { chosen = dialog->GetChoiceName(); }) != mrOk)
        return false;
    fileName = chosen;
    return true;
}
