#pragma once

#include <QString>

// The printer's own messages, as the alert box and the log show them, shared by the link and
// every slip.
namespace PrinterTexts {
inline QString Unit()
{
    return QStringLiteral("TPrinterControl");
}
inline QString NoPrinter()
{
    return QStringLiteral("설정된 프린터 정보가 없습니다.\\n환경설정의 프린터 정보 설정을 확인해 주시기 바랍니다.");
}
inline QString ConnectError()
{
    return QStringLiteral("프린터 접속 오류입니다.\\n환경설정 메뉴의 프린터 설정을 확인하시기 바랍니다.");
}
// The alert style of the printer's messages.
inline constexpr int AlertError = 1;
}
