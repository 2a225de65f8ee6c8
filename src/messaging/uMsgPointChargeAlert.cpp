/*
 * Sends the clerk to the configured payment page in the browser, then holds the caller in a modal
 * notice until it is closed. OpenPointChargePage drives this: it checks the configured address,
 * opens it, creates the dialog if the global pointer is null and runs it. The constructor builds
 * the widgets and finishes with the layout, and later calls reuse the same dialog.
 */
#include "uMsgPointChargeAlert.h"

#include "uMsgLook.h"
#include "uMsgServiceData.h"

#include "foundation/uClock.h"
#include "foundation/uLog.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uTolviaError.h"
#include "uikit/uFormStyle.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QDesktopServices>
#include <QFontMetrics>
#include <QUrl>

// Set by the constructor and cleared by the destructor; null means that the next call has to
// create the dialog.
TfMsgPointChargeAlert *fMsgPointChargeAlert = nullptr;

TfMsgPointChargeAlert::TfMsgPointChargeAlert()
    : TVoDialog(QStringLiteral("fMsgPointChargeAlert"), QStringLiteral("문자 잔액충전"))
{
    fMsgPointChargeAlert = this;
    lblTitle = MsgLook::Label(pClient, QStringLiteral("lblTitle"), QStringLiteral("결제완료 후 [확인] 버튼을 눌러주세요"), taLeftJustify);
    lblTitle->setFont(TextFont(MsgLook::FontPoints() + 2, true));
    pNotice = new TVoShapePanel(pClient);
    pNotice->setObjectName(QStringLiteral("pNotice"));
    pNotice->SetColor(0xF7F7F7);
    pNotice->SetBorderColor(MsgLook::kBorderColor);
    lblNotice = MsgLook::Label(pNotice, QStringLiteral("lblNotice"), QString(), taLeftJustify);
    lblNotice->SetColor(0xF7F7F7);
    // The notice holds three lines parted by line breaks, and FormRealign reserves exactly three
    // line heights for it; a longer text needs both changed.
    lblNotice->SetSingleLine(false);
    lblNotice->SetCaption(QStringLiteral("● 결제 정상처리 후 [확인] 버튼을 누르신 후 문자 잔액이 정상적으로 충전되지 않은경우\n"
                                       "   프로그램을 재시작 후 로그인을 다시 해주세요\n"
                                       "● 프로그램 재시작 이후 문자잔액이 충전이 안되었을 경우 고객센터로 문의 바랍니다."));
    QString centre = QStringLiteral("고객센터");
    if (!gInstallConfig.CustomerCenterTel.trimmed().isEmpty())
        centre += QStringLiteral(" : ") + gInstallConfig.CustomerCenterTel.trimmed();
    lblCenter = MsgLook::Label(pNotice, QStringLiteral("lblCenter"), centre, taLeftJustify);
    lblCenter->SetColor(0xF7F7F7);
    lblCenter->setFont(TextFont(MsgLook::FontPoints(), true));
    btnClose = MsgLook::Button(pBottom, QStringLiteral("btnClose"), QStringLiteral("확인"), MsgLook::kSendColor);
    btnClose->OnClick = [this](TVoButton *) { CloseWith(mrOk); };
    // Must come last: the layout measures the notice's font and places widgets created above.
    FormRealign();
}

TfMsgPointChargeAlert::~TfMsgPointChargeAlert()
{
    if (fMsgPointChargeAlert == this)
        fMsgPointChargeAlert = nullptr;
}

void TfMsgPointChargeAlert::FirstShow()
{
    CentreOverReference(this);
}

void TfMsgPointChargeAlert::FormRealign()
{
    StyleTitleBand(pTitle, btnSysClose, MsgLook::kDialogColor, ScaleHeight(35));
    pTitle->SetCaption(QStringLiteral("문자 잔액충전"));
    const int width = ScaleWidth(680);
    const int pad = 15;
    const int lineHeight = QFontMetrics(lblNotice->font()).lineSpacing();
    lblTitle->setGeometry(pad, pad, width - 2 * pad, lineHeight + 10);
    lblNotice->setGeometry(10, 10, width - 2 * pad - 20, 3 * lineHeight + 4);
    // QRect::bottom() is top + height - 1, hence the + 1: a label at 10 with height 50 has its
    // bottom at 59 and ends at 60.
    lblCenter->setGeometry(10, lblNotice->geometry().bottom() + 1 + lineHeight / 2, width - 2 * pad - 20, lineHeight + 4);
    // lblCenter's coordinates are relative to pNotice, so its lower edge plus 10 is directly the
    // panel's height.
    pNotice->setGeometry(pad, lblTitle->geometry().bottom() + 1 + 8, width - 2 * pad, lblCenter->geometry().bottom() + 1 + 10);
    const int clientHeight = pNotice->geometry().bottom() + 1 + pad;
    pBottom->setFixedHeight(ScaleHeight(45) + pad);
    btnClose->setGeometry(width - pad - ScaleWidth(125), 0, ScaleWidth(125), ScaleHeight(45));
    setFixedSize(width, pTitle->height() + clientHeight + pBottom->height());
    LayoutFrame(pTitle->height(), pBottom->height());
}

void OpenPointChargePage()
{
    try {
        if (gInstallConfig.PointChargeUrl.trimmed().isEmpty()) {
            ShowMessage(QStringLiteral("잔액충전 페이지 주소가 설정되어 있지 않습니다.\n고객센터에 문의해 주시기 바랍니다."), 1);
            return;
        }
        const QString address = PointChargeUrl(gInstallConfig.PointChargeUrl, gLoginInfo.Join_No, ClockNow());
        // A browser that does not open is only logged; the notice is shown all the same.
        if (!QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode)))
            WriteLog(QStringLiteral("the browser did not open the charge page"), QStringLiteral("uMsgPointChargeAlert"),
                     QStringLiteral("OpenPointChargePage"));
        // The constructor stores the new object in fMsgPointChargeAlert, so the result of new
        // needs no assignment here.
        if (!fMsgPointChargeAlert)
            new TfMsgPointChargeAlert;
        fMsgPointChargeAlert->exec();
    } catch (const std::exception &e) {
        WriteLog(exceptionMessage(e), QStringLiteral("uMsgPointChargeAlert"), QStringLiteral("OpenPointChargePage"));
    }
}
