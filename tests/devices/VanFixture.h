#pragma once

#include "CardTerminalSim.h"
#include "PrinterFixture.h"

#include "devices/uVanControl.h"
#include "foundation/uDBHashMap.h"

#include <QString>

// The card-terminal settings row and the approval log, as the settings screen and the
// exchanges leave them.
namespace VanFixture {
// Replaces the card-terminal row with the given columns.
void SetCardDevice(const TDBHashMap &row);
// A terminal in use at the simulator: serial as "Com3" at the rate, or TCP on its port.
void UseTerminal(const CardTerminalSim &sim, const QString &baudRate = QStringLiteral("9600"));
TDBHashMapList VanLogRows();

inline const QString kVanError = QStringLiteral("VAN 결제시 오류가 발생했습니다.\\nVAN 설정 정보를 확인하시기 바랍니다.");
inline const QString kEscape = QStringLiteral("VAN 결제시 오류가 발생했습니다.\\n** 오류메시지: KIS - ESC");
inline const QString kOpenError =
    QStringLiteral("VAN 결제시 오류가 발생했습니다.\\n환경설정 메뉴의 카드 설정 정보를 확인하시기 바랍니다.");
inline const QString kNoDevice =
    QStringLiteral("카드 단말기 정보가 없습니다.\\n카드 단말기 정보를 설정하신 후 처리하시기 바랍니다.");
}

// One exchange against the simulator, on the simulator's clock.
struct VanRun
{
    int result = 0;
    qint64 vanLogIdx = 0;
};

class VanTest : public PrinterTest
{
protected:
    // A card approval of the amount unless the job says otherwise.
    VanRun Approve(TVanControl &van, CardTerminalSim &sim, const QString &amount = QStringLiteral("10000"),
                   qint64 callerIdx = -5)
    {
        van.SetTickSource(sim.clock());
        VanRun run;
        run.vanLogIdx = callerIdx;
        run.result = van.CardPayment(77, QStringLiteral("D1"), amount, QString(), QString(), QString(), QString(),
                                     QString(), run.vanLogIdx);
        return run;
    }
};
