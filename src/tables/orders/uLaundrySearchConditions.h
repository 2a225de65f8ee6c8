#pragma once

#include "foundation/uDBHashMap.h"

#include <QString>
#include <QStringList>

// The conditions of the garment lists (the search and modify tabs and the reception history on
// the receipt printer), by their code, the number the printed list names them by:
// 0 "전체", 1 "접수", 2 "출고", 3 "미출고", 4 "취소", 5 "수정", 6 "완성", 7 "출고예정", 8 "사고",
// 9 "택번호".
inline constexpr int kLaundrySearchCondCount = 10;
inline constexpr int kLaundrySearchTagCond = 9;
const QStringList &LaundrySearchCondNames();

// Adds what the condition asks of TLaundryProcTable::SearchList: Cancel_YN (1 only for
// "취소"), the status list and the period keys of the condition (the bare dates for the
// reception and scheduled-release dates, the whole days for every key ending in _Time), and for
// "택번호" the tag numbers and branch prefixes of the typed text (dashes already removed). The
// lists go in as lists of values, so a typed quote or comma stays part of the one tag.
// Raises TolviaError for a code outside 0..9.
void AddLaundrySearchConditions(TDBHashMap &params, int searchCond, const QString &frDate, const QString &toDate,
                                const QString &tagText);

// The process switches of a list: a line of a service, repair or technical work that is
// switched off is left out, and with Hurry only lines of garments marked hurry remain.
struct TLaundryProcFilter
{
    bool Dry = true, WaterWashing = true, Iron = true, Repair = true, Technical = true, Hurry = false;
    bool Dropped(const TDBHashMap &row) const;
};

// What the "처리내용" cell of a line shows: the service, else the repair, else the technical work.
QString LaundryProcName(const TDBHashMap &row);
