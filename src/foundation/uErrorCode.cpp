/*
 * Builds one table of Korean messages while the program's globals are set up, then answers lookups
 * from it. The texts keep a line break as the two characters backslash and n, which GetCodeName
 * turns into real breaks only when a message is asked for.
 */
#include "uErrorCode.h"

#include "uTolviaError.h"

namespace {

const QString kContact = QStringLiteral("\\n동일한 오류가 계속해서 발생하면 고객센터에 문의해 주시기 바랍니다.");
const QString kRestart = QStringLiteral("\\n프로그램 종료 후 다시 시작하시기 바랍니다.");
const QString kDuplicate = QStringLiteral("\\n입력하신 번호가 중복된 택번호 입니다. 중복되지않은 다른 번호를 입력하시기 바랍니다.");

} // namespace

// Has to stand below the three endings: the globals of one source file are built in the order they
// are written, and the constructor appends those strings.
const TCode gCodes;

TCode::TCode()
{
    Add(65535, QString());
    Add(0, QStringLiteral("요청하신 작업이 정상 처리됐습니다."));
    Add(1, QStringLiteral("요청하신 작업 처리가 실패했습니다.") + kContact);
    Add(2, QStringLiteral("데이터베이스 초기화 실패입니다.") + kContact);
    Add(3, QStringLiteral("프로그램 환경설정이 실패했습니다.") + kRestart);
    Add(4, QStringLiteral("금고설정 조회가 실패했습니다.") + kRestart);
    Add(9900, QStringLiteral("데이터베이스 접속 오류입니다.") + kContact);
    Add(9901, QStringLiteral("환경설정 파일 읽기 오류입니다.") + kContact);
    Add(5, QStringLiteral("아이디가 없거나 비밀번호 오류입니다.") + kContact);
    Add(7, QStringLiteral("당일 택번호 중복확인중 오류입니다.") + kContact);
    Add(8, QStringLiteral("현재 접수상품에 중복된 택번호가 있습니다.") + kDuplicate);
    Add(9, QStringLiteral("당일 접수상품에 중복된 택번호가 있습니다.") + kDuplicate);
    Add(6, QStringLiteral("택번호 생성중 오류입니다.") + kContact);
    Add(11, QStringLiteral("고객정보 조회중 오류입니다.") + kContact);
    Add(12, QStringLiteral("등록된 고객정보가 없습니다.\\n선택된 고객이 없거나 삭제된 고객일경우 발생 가능합니다."));
    Add(13, QStringLiteral("접수상품 목록 저장이 실패 했습니다.\\n현금 결제일경우 다시한번 진행해 주시고"
                           "\\n카드 또는 현금영수증 결제일경우 결제취소 후 다시 진행해 주시기 바랍니다."));
    Add(14, QStringLiteral("데이터베이스 복원이 실패 했습니다.\\n동일한 오류가 계속해서 발생하면 관리자에게 문의해 주시기 바랍니다."));
    Add(10, QStringLiteral("담당자 조회중 오류입니다.") + kContact);
}

void TCode::Add(int code, const QString &name)
{
    // A code listed twice raises while gCodes is being built, where no handler can catch it, so
    // the program ends at start.
    if (m_codeTable.contains(code))
        throw TolviaError(QStringLiteral("Duplicates not allowed"));
    m_codeTable.insert(code, name);
}

QString TCode::GetCodeName(int code) const
{
    auto it = m_codeTable.constFind(code);
    if (it == m_codeTable.constEnd())
        throw TolviaError(QStringLiteral("Item not found"));
    QString text = *it;
    text.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
    // arg fills in the suffix alone, so a percent sign in the message would stay untouched.
    return text + QStringLiteral(" [Code : %1]").arg(code);
}
