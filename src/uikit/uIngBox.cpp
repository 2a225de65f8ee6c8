#include "uIngBox.h"

#include "uCaptionText.h"
#include "uCss.h"
#include "uFormStyle.h"
#include "uScreenMetrics.h"
#include "uUiFonts.h"
#include "uVoShapePanel.h"
#include "uVoStaticText.h"

#include <QCloseEvent>
#include <QTimer>

TfIngBox *fIngBox = nullptr;

namespace {

// The four frames of the picture: the hourglass running down.
constexpr char16_t kFrames[4] = {0xF250, 0xF251, 0xF252, 0xF253};
constexpr int kPictureWidth = 70;
constexpr int kPictureRightMargin = 10;

} // namespace

TfIngBox::TfIngBox()
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("fIngBox"));
    setWindowTitle(QStringLiteral("경고"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    ShowBackgroundForm(ABackgroundForm);
    pClient = new TVoShapePanel(this);
    pClient->setObjectName(QStringLiteral("pClient"));
    pClient->SetColor(0xFFFFFF);
    imgIcon = new TVoStaticText(pClient);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->SetAutoSize(false);
    imgIcon->SetAlignment(taCenter);
    imgIcon->SetColor(0xFFFFFF);
    imgIcon->SetFontColor(0x68574F);
    imgIcon->setFont(IconFont(36));
    pMessage = new TVoShapePanel(pClient);
    pMessage->setObjectName(QStringLiteral("pMessage"));
    pMessage->SetColor(0xFFFFFF);
    pMessage->SetBorderType(btNone);
    pMessage->SetSingleLine(false);
    pMessage->SetAlignment(taLeftJustify);
    pMessage->SetCaption(QStringLiteral("처리중입니다.\r\n잠시만 기다려주시기 바랍니다."));
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TfIngBox::RefreshICon);
    Timer1->start();
    SetFormStyle(this);
    FormRealign();
}

TfIngBox::~TfIngBox()
{
    CloseBackgroundForm(ABackgroundForm);
    if (fIngBox == this)
        fIngBox = nullptr;
}

void TfIngBox::setMessage(const QString &msg)
{
    if (!msg.trimmed().isEmpty())
        pMessage->SetCaption(BackslashNToCrLf(msg));
    FormRealign();
    // A new box shows before the work that follows, even work that runs no events. A progress
    // text is painted with the next events, which a wait for the database runs every 10 ms:
    // painting it at once would wait for the display each time, a pause of the screen on a
    // busy display every hundred rows.
    if (!m_painted) {
        m_painted = true;
        imgIcon->repaint();
        pMessage->repaint();
    } else {
        pMessage->update();
    }
}

void TfIngBox::RefreshICon()
{
    raise();
    activateWindow();
}

void TfIngBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (AFirst) {
        AFirst = false;
        FormRealign();
    }
}

void TfIngBox::Finish()
{
    AFinishing = true;
    close();
}

void TfIngBox::done(int result)
{
    if (!AFinishing)
        return;
    CloseBackgroundForm(ABackgroundForm);
    QDialog::done(result);
}

void TfIngBox::reject()
{
    // Esc (and the window's close) while the work runs changes nothing.
    if (AFinishing)
        QDialog::reject();
}

void TfIngBox::closeEvent(QCloseEvent *event)
{
    if (!AFinishing) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TfIngBox::FormRealign()
{
    const int points = GetFontSize(13, 13, 15);
    setFont(TextFont(QStringLiteral("맑은 고딕"), points));
    const int pad = ScaleHeight(10);
    pClient->SetPadding(QMargins(pad, pad, pad, pad));
    pClient->setFont(TextFont(QStringLiteral("맑은 고딕"), points));
    pClient->SetBorderColor(0x464646);
    pMessage->setFont(TextFont(QStringLiteral("맑은 고딕"), points));
    pMessage->SetFontColor(0x000000);
    // Each update moves the picture on, so it moves even while the event loop is busy.
    m_frame = (m_frame + 1) % 4;
    imgIcon->SetCaption(QString(QChar(kFrames[m_frame])));

    const int w = pMessage->TextWidth() + 2 * pad + kPictureWidth + kPictureRightMargin;
    const int h = std::max(90, pMessage->TextHeight() + 2 * pad);
    setFixedSize(w, h);
    pClient->setGeometry(0, 0, w, h);
    imgIcon->setGeometry(pad, pad, kPictureWidth, h - 2 * pad);
    pMessage->setGeometry(pad + kPictureWidth + kPictureRightMargin, pad, w - 2 * pad - kPictureWidth - kPictureRightMargin,
                          h - 2 * pad);
    CentreOverReference(this);
}
