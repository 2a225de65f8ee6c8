#pragma once

#include "foundation/uDBHashMap.h"
#include "foundation/uListRowsModel.h"
#include "orders/release/uLaundryGarmentModel.h"
#include "orders/transactions/uLaundryProcess.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class TVanControl;

// The shop-wide release ("통합출고") without its widgets: the list of every customer's garments
// that can be handed back, the search keys of its conditions, its totals, the release list grouped
// per customer, and the release run that settles, prints and messages customer by customer.
namespace IntrRelease {

// The condition buttons of the screen, in their order.
enum TReleaseCond { rcRecvDate = 0, rcOutScheduleDate = 1, rcCompletionTime = 2, rcTagNo = 3, rcLaundryIdx = 4 };

inline constexpr int kPaymentScreen = 5; // Payment_Screen "통합출고"

QString NothingToRelease();
QString EmptyLaundryIdx();
QString ReleaseFailed();
QString PrintFailed();
// Asked after a failure when customers remain.
QString AskGoOn(const QString &failure, const QString &customerName);

// The shown columns of the list in display order with their designed widths; the wide design
// puts the paid amount before the discount.
QList<TGarmentColumn> Columns(bool wide);

// The list of the screen: the laundry tabs' garment rows of every customer; the normal design
// shows the reception and due dates without their time.
class TIntrReleaseModel : public TLaundryGarmentModel
{
    Q_OBJECT
public:
    explicit TIntrReleaseModel(bool wide, QObject *parent = nullptr);
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    const bool m_wide;
};

// The two readings of a typed tag (dashes removed): number A with prefix B without the six-digit
// flag, number C with prefix D with it. An 8-character text is a 2-character prefix and 5 or 6
// digits, a 9-character one a 3-character prefix and 4 digits (C = A); any other text is the
// number itself without a prefix.
struct TTagKeys
{
    QString A, B, C, D;
};
TTagKeys TagKeys(const QString &typed);

// A typed receipt number: dashes removed, a leading non-digit (a scanner's prefix) dropped; 0
// when the rest is not a number.
qint64 LaundryIdxOf(const QString &typed);

// The parameters of the list query for the chosen condition: the period as shown for the three
// date conditions (the completion times over whole days), the tag candidates or the receipt
// number for the other two. Every value is bound on its own.
TDBHashMap SearchParams(int cond, const QString &frDate, const QString &toDate, const QString &typed);
// The live lines of every garment in the shop that the parameters name, by receipt, garment and
// line. Database errors reach the caller.
TDBHashMapList SelectNotOutList(const TDBHashMap &params);

// Whether the typed tag (or receipt number) is listed already; false for the date conditions.
bool IsAlreadyListed(const TLaundryGarmentModel &model, int cond, const QString &typed);

// The summary row over every listed line: garments, 정상금액, 접수금액, 할인금액, 부가세, 입금액,
// 미입금액.
struct TReleaseTotals
{
    qint64 Count = 0, NCharge = 0, RCharge = 0, DCharge = 0, Vat = 0, IAmt = 0, InAmt = 0;
};
TReleaseTotals Totals(const TLaundryGarmentModel &model);
// The choice panel over the chosen lines: pieces (each garment once), 접수금액, 입금액 and what is
// still to be paid.
struct TReleaseChoice
{
    qint64 Count = 0, RCharge = 0, IAmt = 0, PCharge = 0;
};
TReleaseChoice Choice(const TLaundryGarmentModel &model);

// One customer of the release list: the chosen garments in list order (key 0, 1, 2 ... to a map
// of "Idx", "Good_Count", "RCharge" and "IAmt" of the garment's chosen lines, "Id" and "Name"),
// the pieces and the amount still due.
struct TReleaseCustomer
{
    qint64 Id = 0;
    QString Name;
    TLaundryGoodIdxList Goods;
    qint64 Count = 0;
    qint64 PCharge = 0;
};
// The chosen garments that are still in the shop, grouped per customer in the order each customer
// first shows in the list.
QList<TReleaseCustomer> MakeReleaseList(const TLaundryGarmentModel &model);

// How a customer settles at the release.
enum class TReleasePay { Credit, Cash, Card };

// What the release payment dialog finds when it opens. Each lookup runs on a connection of its
// own; a failure is shown and logged under the lookup's name and leaves its defaults: the
// printer's and the layout's with the printer's own text, the template's with code 1.
// What the release payment dialog reads of the shop's settings; a setting that could not be read
// is empty, and the dialog keeps the choice it made before.
struct TReleaseSetup
{
    std::optional<int> PrinterKind;   // Device_Kind of the receipt printer, 0 none
    std::optional<int> PrintCount;    // of the print layout, when it has a row
    std::optional<bool> GoodListPrint;
    std::optional<bool> MsgAutoSend;  // the release template sends by itself
    int TerminalDiv = 2;      // Device_Div of the card terminal: 0 driven, 1 another VAN, 2 none
};
TReleaseSetup LoadReleaseSetup();
QString NoPrinter();
QString NoTerminal();

struct TReleaseOptions
{
    bool Print = true;         // false: "인쇄안함"
    bool Individual = false;   // "개별출고상품 동일폼" instead of "고객+ 상품 + 수량"
    int PrintCount = 1;
    bool GoodListPrint = true;
    bool Cutting = true;       // cut after every customer's slip
    bool SendMessage = false;
    bool MileageSave = false;
    bool CardTerminal = true;  // a card payment is approved at the shop's terminal first
};

// The payment map of one customer's release: the amount due when paid now, in cash or by card.
THashMap PaymentMap(const TReleaseCustomer &customer, TReleasePay pay, bool mileageSave);

struct TReleaseLine
{
    TReleaseCustomer Customer;
    TReleasePay Pay = TReleasePay::Credit;
};

// The customer rows of the release payment dialog: one per customer of the release list with its
// pieces, the amount due and how it settles now ("결제완료" cash, "카드결제" card, "외상처리"
// credit, at first on credit).
class TIntrPaymentModel : public TListRowsModel
{
    Q_OBJECT
public:
    enum Column { cxSeq, cxCustomerName, cxTotalCount, cxPCharge, cxChoice01, cxChoice03, cxChoice02, kColumnCount };

    using TListRowsModel::TListRowsModel;
    void SetList(const QList<TReleaseCustomer> &customers);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The settlement a choice column stands for.
    static TReleasePay PayOf(int column);
    // A click on a choice cell: the row settles that way, or goes back on credit when it already
    // did (a click on "외상처리" of a row on credit pays it in cash now).
    void ToggleChoice(int row, int column);
    void SetChoiceAll(TReleasePay pay);
    TReleasePay Pay(int row) const { return m_lines.at(row).Pay; }
    const QList<TReleaseLine> &Lines() const { return m_lines; }

private:
    QList<TReleaseLine> m_lines;
};

struct TReleaseOutcome
{
    QList<qint64> Released; // customers released, in run order
    QList<qint64> Failed;   // customers whose release or slip failed
    bool Stopped = false;   // the clerk ended the run after a failure
    int Messages = 0;       // release messages in the request (0: none was made)
};

// The release run, customer by customer in the list's order: a card payment approved at the
// terminal, the one transaction of the release with its payment, the slip, the cash drawer when
// cash was taken (only after the commit), and after the last customer one release message to
// every released customer who agreed to messages. A customer whose release fails keeps its rows
// as they were (an approval taken for it is reversed at the terminal); the failure is shown and
// logged and the run goes on only when goOn (asked only when customers remain) answers true.
// A failed slip leaves its customer released and is handled the same way. The success notice
// shows when every customer went through.
struct TReleaseHooks
{
    std::function<bool(const QString &question)> GoOn;
    // Readies each terminal exchange (the tests' simulator clock).
    std::function<void(TVanControl &)> VanSetup;
};
TReleaseOutcome RunRelease(const QList<TReleaseLine> &lines, const TReleaseOptions &options, const TReleaseHooks &hooks);

// The garments a run handed back: those of every customer whose release was committed (a
// customer whose slip failed afterwards among them); a customer that failed or was not reached
// hands back none.
QSet<qint64> ReleasedGarments(const QList<TReleaseCustomer> &list, const TReleaseOutcome &outcome);

}
