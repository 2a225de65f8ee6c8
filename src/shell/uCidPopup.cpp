#include "uCidPopup.h"

#include "uShellLook.h"

#include "routines/uFunctionPhone.h"
#include "uikit/uFormStyle.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"

#include <QLabel>
#include <QVBoxLayout>

TfCidPopup *fCidPopup = nullptr;

TfCidPopup::TfCidPopup(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fCidPopup"));
    setWindowTitle(QStringLiteral("발신자 표시"));
    SetFormStyle(this);
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("전화가 왔습니다"), this);
    title->setFont(TextFont(11, true));
    title->setStyleSheet(QStringLiteral("color: white; background: #015FA9; padding: 6px"));
    lblCaller = new QLabel(this);
    lblCaller->setObjectName(QStringLiteral("lblCaller"));
    lblCaller->setAlignment(Qt::AlignCenter);
    lblCaller->setFont(TextFont(16, true));
    auto *close = ShellButton(this, QStringLiteral("btnClose"), QStringLiteral("닫기"), Hex(0x8A8E95), 10);
    close->setFixedHeight(32);
    close->OnClick = [this](TVoButton *) { hide(); };
    MakeDragHandle(title);
    layout->addWidget(title);
    layout->addWidget(lblCaller, 1);
    layout->addWidget(close);
    resize(280, 160);
}

TfCidPopup::~TfCidPopup()
{
    if (fCidPopup == this)
        fCidPopup = nullptr;
}

void TfCidPopup::ShowCustomerInfo(const QString &sCaller, const QString &, const QString &, const QString &,
                                  const QString &)
{
    m_caller = sCaller;
    ++m_calls;
    lblCaller->setText(FormatPhoneNo(sCaller));
    show();
    raise();
}
