#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uHashMap.h"
#include "foundation/uParams.h"
#include "orders/modify/uLaundryListModel.h"
#include "orders/modify/uLaundryModify.h"
#include "tables/orders/uLaundryProcTable.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

class TPrinterControl;

// The shop-wide order screens without their widgets: the search over every customer's
// garments ("통합조회") and its modify twin ("통합수정") share the laundry lists' rows, columns,
// conditions and corrections; what is their own lives here.
enum class TIntrScreen { Search, Modify };

// The shown columns of each screen in display order with their designed widths.
QList<TLaundryListColumnSpec> IntrColumns(TIntrScreen screen);

// What the clerk set in the condition rows of a shop-wide screen.
struct TIntrConditions
{
    int Button = 0;        // 0-based index of the condition button that is down; -1 none
    QString FrDate, ToDate;
    QString TagText;       // as typed, dashes included
    QString RememberedTag; // the tag of the last tag search
    QString StaffId;       // the search screen's "담당자"; empty: everyone
};

// The search button "통합조회"/"통합수정" stands for: the map sent to the order search, and the
// tag the screen remembers (and empties its box for) after a tag search. A tag search with an
// empty box (the reload after a photo change or a correction) searches the remembered tag.
struct TIntrSearch
{
    TDBHashMap Map;
    bool TagSearch = false;
    QString SearchedTag;
};
TIntrSearch IntrSearchMap(const TIntrConditions &conditions);
// The lines of every customer the map asks for, ordered by reception, garment and line.
TDBHashMapList IntrSearchRows(const TDBHashMap &map);

// The search screen counts pieces per garment, the modify screen garments.
TLaundryCounting IntrCounting(TIntrScreen screen);

// The proposed workbook name, "yyyymmddhhnnss.xls".
QString IntrExcelFileName(const QDateTime &now);

// ---- corrections --------------------------------------------------------------------------

// The customer a listed row belongs to, as the corrections take it: its number, its name and
// whether it agreed to messages.
TModifyCustomer IntrRowCustomer(const TLaundryListRow &row);
// The shop-wide screens' voice for the laundry screen's operations: failures logged under the
// screen's unit, a withdrawn customer refused and a cancellation asked with their own texts.
TModifyVoice IntrModifyVoice(const QString &unit);
// A correction a click on the modify screen (or the photo button of either screen) started on a
// listed row: the laundry screen's own operation with the row's customer, in the screen's voice.
// `prepare` may hand the operation its terminal hook or message sender before it runs.
TModifyOutcome IntrRunModify(TModifyDialogs &dialogs, const TLaundryListRow &row, TModifyAction action,
                             const TModifyVoice &voice, const std::function<void(TLaundryModify &)> &prepare = {});

// ---- printing -------------------------------------------------------------------------------

// One reception slip of "선택인쇄": the reception, its customer, its times as the grid holds them
// and every chosen garment of it (keys and values the garment Idx), whatever rows lie between.
struct TIntrSlip
{
    qint64 LaundryIdx = 0;
    qint64 CustomerId = 0;
    QString RecvTime;
    QString OutScheduleDate;
    THashMap Garments;
};
// The slips of the chosen rows, one per reception in the order the receptions first show.
QList<TIntrSlip> IntrChosenSlips(const TLaundryListModel &rows);
// The chosen garments, each once (keys and values the garment Idx).
THashMap IntrChosenGarments(const TLaundryListModel &rows);
int IntrChosenGarmentCount(const TLaundryListModel &rows);

// The conditions a printed list repeats: the period, the condition code, the tag, the process
// switches and the staff member.
struct TIntrPrintConditions
{
    QString FrDate, ToDate;
    int SearchCond = 0;
    QString TagText;
    TLaundryProcFilter Filter;
    QString StaffId;
};

// "선택인쇄": kind 0 a reception slip per chosen reception (the slips stop at the first that
// fails), any other kind the list of the chosen garments. False when nothing was printed whole.
bool IntrPrintChosen(TPrinterControl &printer, const TLaundryListModel &rows, int kind,
                     const TIntrPrintConditions &conditions);
// "조회인쇄": kind 0 by customer name, 1 by tag number (each screen in its own order), any
// other the goods list of the whole result.
TSearchListOrder IntrPrintOrder(TIntrScreen screen, int kind);
bool IntrPrintResult(TPrinterControl &printer, TIntrScreen screen, int kind, const TIntrPrintConditions &conditions);

// ---- the message screen ---------------------------------------------------------------------

// The customers "문자전송" hands to the message screen: each customer of the rows once, in list
// order, who agreed to messages and to advertising and has a usable mobile number (digits only),
// with the unpaid amounts of the row.
QList<TMsgSendList> IntrMsgRecipients(const TLaundryListModel &rows);
