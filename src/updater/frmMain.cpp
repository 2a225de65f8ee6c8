/*
 * Builds the update window and drives one update run from it. The first show starts a timer, its
 * first tick calls the run, and the run has this window as the view it reports to. When the run
 * returns, the window closes and Finished carries the exit code out. Warnings are logged and then
 * shown in a box or written to standard error.
 */
#include "frmMain.h"

#include "foundation/uLog.h"
#include "uikit/uColorConverter.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

const QColor kBrandBlue(0, 191, 243);
constexpr int kClientWidth = 386;
constexpr int kClientHeight = 192;

QFont pixelFont(int pixels, bool bold = false)
{
    // The pixel size replaces the 10 points asked for here, so the text fits the fixed pixel
    // geometry of the window whatever the screen's resolution setting.
    QFont font = TextFont(QStringLiteral("맑은 고딕"), 10, bold);
    font.setPixelSize(pixels);
    return font;
}

QProgressBar *makeProgressBar(QWidget *parent, int x, int y)
{
    auto *bar = new QProgressBar(parent);
    bar->setGeometry(x, y, 341, 17);
    bar->setRange(0, 1); // a range of nothing would make Qt draw a busy bar
    bar->setValue(0);
    bar->setAlignment(Qt::AlignCenter);
    // Drawn flat in the brand colour whatever the desktop's style.
    bar->setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid #B4B4B4; background: white; color: black; }"
                                      "QProgressBar::chunk { background: rgb(0, 191, 243); }"));
    return bar;
}

} // namespace

const QString TfrmMain::kWarningCaption = QStringLiteral("케스트로반");

// m_run receives this window as its view while the labels and bars are still null pointers.
// Nothing may be reported through the Show methods until the constructor body has made them.
TfrmMain::TfrmMain(const UpdateSettings &settings, const QString &programFolder, const QStringList &arguments,
                   bool interactive, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      m_interactive(interactive),
      m_arguments(arguments),
      m_run(settings, programFolder, *this)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("KestrovanUpdater"));
    setFixedSize(kClientWidth, kClientHeight);
    setFont(pixelFont(13));

    VoShapePanel1 = new TVoShapePanel(this);
    VoShapePanel1->setGeometry(0, 0, kClientWidth, kClientHeight);
    VoShapePanel1->SetColor(0xFFFFFF);
    VoShapePanel1->SetBorderColor(clActiveBorder);
    VoShapePanel1->SetBorderView(kAllBorderViews);
    VoShapePanel1->SetBorderWidth(1);
    VoShapePanel1->SetBorderType(btRect);
    VoShapePanel1->SetRadius(10);
    VoShapePanel1->SetGap(2);
    VoShapePanel1->SetAngle(15);
    VoShapePanel1->SetLineWidth(1);
    VoShapePanel1->SetSingleLine(true);
    VoShapePanel1->SetLayout(tlCenter);
    VoShapePanel1->SetHeaderHeight(0);

    // The product word in five pieces: T, O, LV, I, A, the second and the fourth in the brand blue.
    const QFont wordFont = pixelFont(27, true);
    int x = 19;
    const QStringList pieces{QStringLiteral("T"), QStringLiteral("O"), QStringLiteral("LV"), QStringLiteral("I"),
                             QStringLiteral("A")};
    for (int i = 0; i < pieces.size(); ++i) {
        auto *letter = new QLabel(pieces.at(i), VoShapePanel1);
        letter->setFont(wordFont);
        letter->setStyleSheet(i == 1 || i == 3 ? QStringLiteral("color: rgb(0, 191, 243);") : QStringLiteral("color: black;"));
        letter->adjustSize();
        // The width is asked for after the font and style are set. x then moves on by that width,
        // so the five labels join up as one word.
        letter->setGeometry(x, 10, letter->sizeHint().width(), 37);
        x += letter->width();
    }
    auto *slogan = new QLabel(QStringLiteral("비모라의 새로운 세탁업 통합 솔루션"), VoShapePanel1);
    slogan->setFont(pixelFont(13));
    slogan->adjustSize();
    // The slogan starts at 135, or 4 pixels after the word if the font draws it wider: with x at
    // 140 it starts at 144.
    slogan->move(std::max(135, x + 4), 29);

    txtFileCount = new TVoStaticText(VoShapePanel1, QStringLiteral("[ 0 / 0 ]"));
    txtFileCount->SetColor(0xFFFFFF);
    txtFileCount->SetLayout(tlCenter);
    txtFileCount->SetAutoSize(false);
    txtFileCount->setGeometry(23, 65, 341, 20);
    pbTotalFile1 = makeProgressBar(VoShapePanel1, 22, 88);
    txtFileName = new TVoStaticText(VoShapePanel1);
    txtFileName->SetColor(0xFFFFFF);
    txtFileName->SetAutoSize(false);
    txtFileName->setGeometry(22, 121, 341, 20);
    pbCurrentFile1 = makeProgressBar(VoShapePanel1, 22, 143);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TfrmMain::Timer1Timer);

    // Comes last because FormCreate uses the panel and the file name label made above.
    FormCreate();
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::FormCreate()
{
    FirstShow = true;
    ShowTime = 0;
    txtFileName->SetCaption(QString());
    QPainterPath outline;
    outline.addRoundedRect(QRectF(VoShapePanel1->x(), VoShapePanel1->y(), VoShapePanel1->width() + 1,
                                  VoShapePanel1->height() + 1),
                           1, 1);
    if (QGuiApplication::platformName() != QStringLiteral("offscreen"))
        setMask(QRegion(outline.toFillPolygon().toPolygon()));
    // The available area leaves out task bars. Half the window is taken off its centre: for 1920 x
    // 1040 at the origin, (959, 519) less (192, 95) puts the corner at (767, 424).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window that is hidden and shown again gets another show event; the flag keeps that from
    // starting a second run.
    if (!FirstShow)
        return;
    FirstShow = false;
    Timer1->start();
}

void TfrmMain::Timer1Timer()
{
    // The first tick raises the count to 1 and stops the timer before the run starts. Left
    // running, it could tick again if events are processed during the run, and start the run anew.
    ++ShowTime;
    if (ShowTime > 0)
        Timer1->stop();
    // The first argument is the program itself. value() gives an empty string where an argument is
    // missing, so a start without arguments is fine. Run returns only when the work is over, and
    // the window closes before the exit code goes out.
    const int exitCode = m_run.Run(m_arguments.value(2), m_arguments.value(3));
    close();
    emit Finished(exitCode);
}

void TfrmMain::ShowFileCount(const QString &text)
{
    txtFileCount->SetCaption(text);
}

void TfrmMain::ShowFileName(const QString &text)
{
    txtFileName->SetCaption(text);
}

void TfrmMain::ShowTotalProgress(int position, int maximum)
{
    // The maximum is set first because QProgressBar ignores a value outside its range. With 0
    // files the maximum becomes 1 and the bar stays empty.
    pbTotalFile1->setMaximum(std::max(maximum, 1));
    pbTotalFile1->setValue(position);
}

void TfrmMain::ShowCurrentProgress(qint64 position, qint64 maximum)
{
    // A bar counts in int: large files are shown in KiB.
    const int shift = maximum > std::numeric_limits<int>::max() ? 10 : 0;
    // Both numbers are shifted alike, so a finished file fills the bar: 5 GiB gives 5242880 for
    // both. The position is held between 0 and the maximum, and a maximum of 0 or less shows an
    // empty bar.
    pbCurrentFile1->setMaximum(std::max(int(maximum >> shift), 1));
    pbCurrentFile1->setValue(int(std::clamp<qint64>(position, 0, std::max<qint64>(maximum, 0)) >> shift));
}

void TfrmMain::ShowWarningBox(const QString &text)
{
    QString shown = text;
    // A carriage return in the text marks a line break: it becomes a newline for the reader and a
    // blank in the log entry.
    shown.replace(u'\r', u'\n');
    WriteLog(LogOutsideText(QString(text).replace(u'\r', u' ')), QStringLiteral("KestrovanUpdater"),
             QStringLiteral("ShowWarningBox"), TLogLevel::Warn);
    if (!m_interactive) {
        std::fprintf(stderr, "[message] %s: %s\n", kWarningCaption.toUtf8().constData(), shown.toUtf8().constData());
        std::fflush(stderr);
        return;
    }
    QMessageBox box(QMessageBox::Warning, kWarningCaption, shown, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("WarningBox"));
    // Only the caption changes; the button keeps its role as the standard Ok button.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("확인"));
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void TfrmMain::RequestClose()
{
    // The run goes on to start the main program; the window only leaves the screen.
    hide();
}
