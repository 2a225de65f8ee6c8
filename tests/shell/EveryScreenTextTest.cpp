// Every screen and dialog as a clerk opens it from the main window, in both screen designs and
// at both screen sizes: each text it shows is drawn whole in its place and each control lies
// inside its parent (TextFit), and each row, scroll bar and button a finger taps gives it room
// (TouchFit). The screens opened are the list below; each page of a screen's tabs is tapped and
// walked too.
#include "gui/MainWindowSession.h"
#include "gui/ScreenDesign.h"
#include "gui/TextFit.h"
#include "gui/TouchFit.h"
#include "MsgServiceStub.h"
#include "ReleaseShop.h"
#include "WaitFor.h"
#include "tables/orders/OrderFixture.h"

#include "foundation/uDBConnection.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "foundation/uTextLengths.h"
#include "orders/modify/uLaundryListFrame.h"
#include "orders/reception/uCustomerFrame01.h"
#include "orders/reception/uLaundry01.h"
#include "orders/reception/uLaundry01Tabs.h"
#include "orders/reception/uLaundryRegisterFrame.h"
#include "routines/uFunctionConfig.h"
#include "settings/uHotKeySetting.h"
#include "settings/uSystemConfig.h"
#include "settings/uUserSetting.h"
#include "shell/uMain.h"
#include "shell/uMainMenu.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QGuiApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QScreen>
#include <QTabBar>

#include <functional>
#include <iostream>

namespace {

struct TMenuScreen
{
    QStringList captions;
    const char *formName;
    bool designed; // "_Wide" in the wide design
    // What the screen's controls open: each a run of controls by name, the first on the screen,
    // each next one in the dialog or screen the one before opened ("#list:row:column" a cell).
    QList<QStringList> taps = {};
};

// The screens of the main window's menu, in the menu's order. Left out: "고객마케팅" (opens no
// screen), "외주업체 관리" and "프로그램 설정" (not offered yet).
const TMenuScreen kMenuScreens[] = {
    {{QStringLiteral("통합출고")}, "fLaundryIntrRelease", true,
     {{QStringLiteral("=edTagNo:11002"), QStringLiteral("=edTagNo:22001"), QStringLiteral("=edTagNo:33001"),
       QStringLiteral("btnOK")}}},
    {{QStringLiteral("통합조회")}, "fLaundryIntrSearch", false, {{QStringLiteral("btnPrint02")}, {QStringLiteral("btnFrDate")}}},
    {{QStringLiteral("통합수정")}, "fLaundryIntrModify", false},
    {{QStringLiteral("통합미수금관리")}, "fLaundryIntrOutstandingAmt", true},
    {{QStringLiteral("세탁물완성/옷장관리")}, "fLaundryIntrComplete", true,
     {{QStringLiteral("@옷장조회/이동"), QStringLiteral("btnWadrobeChoice")}}},
    {{QStringLiteral("고객관리")}, "fCustomer01", false,
     {{QStringLiteral("btnNew")}, {QStringLiteral("!btnSearch"), QStringLiteral("btnChagenCustomerType")}}},
    {{QStringLiteral("이벤트관리")}, "fEvent01", false},
    {{QStringLiteral("발신자표시/수거배달")}, "fDeliveryInfo", false, {{QStringLiteral("btnPrint")}}},
    {{QStringLiteral("문자서비스"), QStringLiteral("문자보내기")}, "fMsgSend", false,
     {{QStringLiteral("btnSpecialChar")}, {QStringLiteral("btnAttachImage")},
      {QStringLiteral("!btnReservedChoice"), QStringLiteral("btnReserved")}}},
    {{QStringLiteral("문자서비스"), QStringLiteral("보낸메세지")}, "fMsgReport", false},
    {{QStringLiteral("문자서비스"), QStringLiteral("설정")}, "fMsgSetting", false, {{QStringLiteral("btnCallbackNoReg")}}},
    {{QStringLiteral("매출현황"), QStringLiteral("일일 영업 일보")}, "fStatistic01", false, {{QStringLiteral("edFrDate")}}},
    {{QStringLiteral("매출현황"), QStringLiteral("기간별 매출")}, "fStatistic02", false},
    {{QStringLiteral("매출현황"), QStringLiteral("상품별 매출")}, "fStatistic03", false},
    {{QStringLiteral("매출현황"), QStringLiteral("출고율/입금율")}, "fStatistic04", false},
    {{QStringLiteral("매출현황"), QStringLiteral("고객별 결제이력")}, "fStatistic05", false},
    {{QStringLiteral("매출현황"), QStringLiteral("카드결제 이력")}, "fStatistic06", false},
    {{QStringLiteral("매출현황"), QStringLiteral("체류 세탁물")}, "fStatistic07", false},
    {{QStringLiteral("환경설정"), QStringLiteral("기본환경 설정")}, "fSystemConfig", false,
     {{QStringLiteral("btnUserSetting"), QStringLiteral("btnAdd")},
      {QStringLiteral("btnUserSetting"), QStringLiteral("#grdUser:0:%1").arg(TfUserSetting::colTag)}}},
    {{QStringLiteral("환경설정"), QStringLiteral("프린터&인쇄")}, "fPrinterSetting", false,
     {{QStringLiteral("edShoesAgreeText")}}},
    {{QStringLiteral("환경설정"), QStringLiteral("카드 단말기 설정")}, "fCardDeviceSetting", false},
    {{QStringLiteral("환경설정"), QStringLiteral("상품정보 수정")}, "fGoodSetting", false,
     {{QStringLiteral("!btnGoodGroup01")},
      {QStringLiteral("@버튼명 수정 및 위치변경"), QStringLiteral("lblGroupName01")},
      {QStringLiteral("@버튼명 수정 및 위치변경"), QStringLiteral("btnImage01")}}},
    {{QStringLiteral("환경설정"), QStringLiteral("색상 설정")}, "fColorSetting", false},
    {{QStringLiteral("환경설정"), QStringLiteral("무늬&브랜드&특이사항")}, "fBrandSetting", false},
    {{QStringLiteral("환경설정"), QStringLiteral("발신자 표시기")}, "fCidSetting", false},
    {{QStringLiteral("환경설정"), QStringLiteral("색상&무늬&브랜드")}, "fColorBrandSetting", false},
};

// What the laundry screen of the searched customer opens: her card, the goods of the first goods
// group to choose from, the reception's payment of a garment of that group, and with her garment chosen by its tag the release's payment
// dialog with its number pad, the claim dialog and the outstanding payment.
const QList<QStringList> kLaundryTaps = {
    {QStringLiteral("btnModify")},
    {QStringLiteral("btnGroupDown01")},
    {QStringLiteral("!btnGroupName01"), QStringLiteral("btnOK")},
    {QStringLiteral("@출고"), QStringLiteral("=edSearchText:55001"), QStringLiteral("btnOK"), QStringLiteral("btnKeyboard")},
    {QStringLiteral("@출고"), QStringLiteral("btnAcdt")},
    {QStringLiteral("@미수금결제"), QStringLiteral("!btnChoiceAll"), QStringLiteral("btnOK")},
};

// The corrections a tap on the line's cell of the modify tab starts, each in a dialog of its own:
// the tag, the colour and brand, the goods, the service, the grade, the received charge and the
// planned release day.
const int kModifyCells[] = {LaundryList::cxTagNo,  LaundryList::cxColor,   LaundryList::cxGoodName,
                            LaundryList::cxProcName, LaundryList::cxNCharge, LaundryList::cxRCharge,
                            LaundryList::cxOutScheduleDay};

// The dialogs walked, each opened by its own caller's button: "메모장" of the menu, "고객구분 설정"
// of 기본환경 설정, the input box of a hot key's tap on 단축키설정.
const char *const kDialogs[] = {"fCalendar05", "fCustomerTypeSetting", "fInputBox"};

class EveryScreen : public MainWindowSession, public ::testing::WithParamInterface<Design>
{
protected:
    void SetUp() override
    {
        MainWindowSession::SetUp();
        if (HasFatalFailure())
            return;
        gSystemConfig.ScreenDesign = GetParam().screenDesign;
        // The message screens ask the shop's message service as they open.
        gInstallConfig.MessageServiceUrl = stub.url();
        gLoginInfo.Join_No = QStringLiteral("J-1001");
        stub.setPointCost(3000, 15, 35, 85);
        // A customer whose panel shows every value at its longest usual length, with garments of
        // her own, beside the shop of four customers whose garments wait: the grids show rows.
        TDBConnection db;
        db.DBOpen();
        ReleaseShop::Fill(db);
        QueryRunner::Exec(db, QStringLiteral("Insert Into Tb_Customer (Id, Name, Phone_No, Status, Address, Comment, "
                                             "Visit_Count, Last_VisitTime, Reg_Time, Mileage, Balance, In_Amt) Values "
                                             "(701, :Name, '01012345678', 0, '서울시 마포구 성산동 123-45', '단골', "
                                             "12, '2024-06-15 10:30:00', '2023-01-05 09:00:00', 12500, 30000, 0)"),
                          {{"Name", kCustomer}});
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        const qint64 reception = OrderFixture::addReception(db, 701, today);
        OrderFixture::addLine(db, OrderFixture::addGood(db, reception, QStringLiteral("01"), QStringLiteral("55001"), today), 4000, 0);
        giveLongestNames(db);
        db.Release();
    }

    // The customer the laundry screen is opened for.
    static inline const QString kCustomer = QStringLiteral("황보서연마포구성산점");

    // The names the shop typed are the longest it may type, in the widest letters: each basic
    // service, the first goods group and its goods (and so every garment's good), the customers
    // and the colours (and so the garments'), one with Latin capitals and digits among its letters.
    static void giveLongestNames(TDBConnection &db)
    {
        const QString good = QStringLiteral("등산점퍼고어텍스롱코트");
        const QString colour = QStringLiteral("짙은네이비색");
        const QString group = QStringLiteral("남성정장상의재킷");
        const QStringList services = {QStringLiteral("드라이클리닝"), QStringLiteral("물세탁손빨래"), QStringLiteral("스팀다림질만")};
        const QStringList customers = {kCustomer, QStringLiteral("김외상세탁소단골고객"), QStringLiteral("이현금WWW302호"),
                                       QStringLiteral("박카드마포구성산동점"), QStringLiteral("최거부문자수신거부님")};
        ASSERT_EQ(good.size(), TextLengths::kGoodName);
        ASSERT_EQ(colour.size(), TextLengths::kColorName);
        ASSERT_EQ(group.size(), TextLengths::kGoodGroupName);
        for (const QString &name : services)
            ASSERT_EQ(name.size(), TextLengths::kServiceName) << name.toStdString();
        for (const QString &name : customers)
            ASSERT_EQ(name.size(), TextLengths::kCustomerName) << name.toStdString();
        for (int code = 0; code < services.size(); ++code)
            QueryRunner::Exec(db, QStringLiteral("Update Tb_Code Set Code_Name = :Name Where Group_Code = '01' And Code = :Code"),
                              {{"Name", services[code]}, {"Code", QStringLiteral("0%1").arg(code)}});
        // The screens name the services from then on, as after the goods editor's save.
        ASSERT_TRUE(SelectCode());
        const QString firstGroup = QStringLiteral("(Select Idx From Tb_Good_Group Where Status = 0 Order by Sort_Seq, Name Limit 1)");
        QueryRunner::Exec(db, QStringLiteral("Update Tb_Good Set Name = :Name Where Group_Idx = ") + firstGroup, {{"Name", good}});
        QueryRunner::Exec(db, QStringLiteral("Update Tb_Good_Group Set Name = :Name Where Idx = ") + firstGroup, {{"Name", group}});
        QueryRunner::Exec(db, QStringLiteral("Update Tb_Laundry_Good Set Good_Name = :Good, Color_Idx = 1, Color_Name = :Colour"),
                          {{"Good", good}, {"Colour", colour}});
        QueryRunner::Exec(db, QStringLiteral("Update Tb_Laundry_Proc Set Service_Name = :Name"), {{"Name", services[0]}});
        QueryRunner::Exec(db, QStringLiteral("Update Tb_Color Set Color_Name = :Name Where Idx In (1, 2, 3)"), {{"Name", colour}});
        int i = 1;
        for (const char *name : {"김외상", "이현금", "박카드", "최거부"})
            QueryRunner::Exec(db, QStringLiteral("Update Tb_Customer Set Name = :Longest Where Name = :Name"),
                              {{"Longest", customers[i++]}, {"Name", QString::fromUtf8(name)}});
    }

    static QString sizeName()
    {
        const QSize size = QGuiApplication::primaryScreen()->size();
        return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    }

    // The screen, then each page of each of its tab bars as a tap shows it.
    void walkWithPages(QWidget *screen, const QString &name)
    {
        measure(screen, name, report);
        for (QTabBar *bar : screen->findChildren<QTabBar *>()) {
            if (!bar->isVisible() || bar->count() < 2)
                continue;
            const int first = bar->currentIndex();
            for (int i = 0; i < bar->count(); ++i) {
                if (i == first || !bar->isTabVisible(i) || !bar->isTabEnabled(i))
                    continue;
                // A tab that asks in a dialog (the goods search) has the dialog walked and closed.
                if (tapOpensDialog(bar, i, name))
                    continue;
                if (!WaitFor([bar, i] { return bar->currentIndex() == i; }, 3000)) {
                    report.faults << QStringLiteral("%1: the tab \"%2\" does not open at a tap").arg(name, bar->tabText(i));
                    continue;
                }
                QApplication::processEvents();
                measure(screen, name + QLatin1Char('/') + bar->tabText(i), report);
                Screenshot(QStringLiteral("every_screen/%1/%2").arg(sizeName(), QLatin1String(GetParam().label)),
                           name + QLatin1Char('-') + QString::number(i));
            }
            Click(bar, bar->tabRect(first).center());
            WaitFor([bar, first] { return bar->currentIndex() == first; }, 3000);
        }
    }

    // Taps the tab; a modal dialog it opens is walked and cancelled inside its loop. True when
    // one opened.
    bool tapOpensDialog(QTabBar *bar, int tab, const QString &name)
    {
        QWidget *before = QApplication::activeModalWidget();
        bool seen = false;
        QTimer poll;
        poll.setInterval(50);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            // The busy box over work the screen is still doing (a page loading its list) goes by
            // itself: it is not what the tap opened.
            if (!modal || modal == before || !modal->isVisible() || (!seen && modal->objectName() == QLatin1String("fIngBox")))
                return;
            if (!seen) {
                seen = true;
                QApplication::processEvents();
                measure(modal, name + QLatin1Char('/') + bar->tabText(tab) + QLatin1Char('/') + modal->objectName(), report);
            }
            // Whatever else shows over the screen meanwhile is cancelled too.
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        });
        poll.start();
        Click(bar, bar->tabRect(tab).center());
        if (seen || QApplication::activeModalWidget() != before)
            WaitFor([&] { return QApplication::activeModalWidget() == before; }, 5000);
        poll.stop();
        return seen;
    }

    void walkMenuScreen(const TMenuScreen &entry)
    {
        const QString formName = QLatin1String(entry.formName) +
                                 (entry.designed && GetParam().screenDesign == 1 ? QStringLiteral("_Wide") : QString());
        std::cerr << "[ every screen ] " << formName.toStdString() << std::endl;
        OpenFromMenu(entry.captions);
        if (!WaitFor([&] { return ShownScreen(formName) != nullptr; }, 10000)) {
            report.faults << QStringLiteral("%1 does not open from the menu (%2)").arg(formName, entry.captions.join(QLatin1Char('>')));
            return;
        }
        QMdiSubWindow *sub = ShownScreen(formName);
        QApplication::processEvents();
        walkWithPages(sub->widget(), formName);
        opened << formName;
        for (const QStringList &run : entry.taps)
            walkTaps(sub->widget(), formName, run);
        Screenshot(QStringLiteral("every_screen/%1/%2").arg(sizeName(), QLatin1String(GetParam().label)), formName);
        sub->close();
        WaitFor([&] { return ShownScreen(formName) == nullptr; }, 5000);
    }

    // Taps the first control of the run (found by name under `from`) and walks what it opens: a
    // modal dialog, cancelled afterwards with whatever its cancel asks, or a screen, closed
    // afterwards; the rest of the run is tapped in turn in what opened.
    void walkTaps(QWidget *from, const QString &name, QStringList run)
    {
        QString control = run.takeFirst();
        // "=name:text": the text typed into that box and Enter pressed, as a scanner does.
        if (control.startsWith(QLatin1Char('='))) {
            const QString box = control.mid(1).section(QLatin1Char(':'), 0, 0);
            QLineEdit *edit = nullptr;
            for (QLineEdit *shown : from->findChildren<QLineEdit *>(box))
                if (shown->isVisible())
                    edit = shown;
            if (!edit) {
                report.faults << QStringLiteral("%1: no box %2 to type into").arg(name, box);
                return;
            }
            edit->setFocus();
            QTest::keyClicks(edit, control.section(QLatin1Char(':'), 1));
            QTest::keyClick(edit, Qt::Key_Return);
            QApplication::processEvents();
            // The screen with the rows the typing brought.
            if (run.isEmpty() || !run.first().startsWith(QLatin1Char('=')))
                measure(from, name + QStringLiteral("+") + box, report);
            if (!run.isEmpty())
                walkTaps(from, name, run);
            return;
        }
        // "@caption": the tab of that caption tapped, for a control on its page.
        if (control.startsWith(QLatin1Char('@'))) {
            const QString caption = control.mid(1);
            for (QTabBar *bar : from->findChildren<QTabBar *>())
                for (int i = 0; i < bar->count(); ++i)
                    if (bar->isVisible() && bar->tabText(i) == caption) {
                        Click(bar, bar->tabRect(i).center());
                        WaitFor([bar, i] { return bar->currentIndex() == i; }, 3000);
                    }
            QApplication::processEvents();
            if (!run.isEmpty())
                walkTaps(from, name, run);
            return;
        }
        // "!name": a control tapped to ready the next one (a search that fills the list, a
        // choice), opening nothing of its own; the last of a run has what it readied measured.
        const bool readies = control.startsWith(QLatin1Char('!'));
        if (readies)
            control.remove(0, 1);
        // "#name:row:column": a tap on that cell of the list of that name.
        int cellRow = -1;
        int cellColumn = -1;
        if (control.startsWith(QLatin1Char('#'))) {
            cellRow = control.section(QLatin1Char(':'), 1, 1).toInt();
            cellColumn = control.section(QLatin1Char(':'), 2, 2).toInt();
            control = control.mid(1).section(QLatin1Char(':'), 0, 0);
        }
        QWidget *target = nullptr;
        for (QWidget *w : from->findChildren<QWidget *>(control))
            if (w->isVisible())
                target = w;
        if (!target) {
            report.faults << QStringLiteral("%1: no control %2 to tap").arg(name, control);
            return;
        }
        if (readies) {
            Click(target);
            QApplication::processEvents();
            if (!run.isEmpty())
                walkTaps(from, name, run);
            else // a run ending in it: the screen with what it readied (a list it filled)
                measure(from, name + QStringLiteral("+") + control, report);
            return;
        }
        const auto tap = [target, cellRow, cellColumn] {
            auto *view = qobject_cast<QAbstractItemView *>(target);
            if (cellRow < 0 || !view)
                Click(target);
            else
                Click(view->viewport(), view->visualRect(view->model()->index(cellRow, cellColumn)).center());
        };
        QWidget *before = QApplication::activeModalWidget();
        const QString screenBefore = ActiveScreenName();
        bool seen = false;
        QTimer poll;
        poll.setInterval(50);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            // The busy box over work the screen is still doing is not what the tap opened.
            if (!modal || modal == before || !modal->isVisible() || modal->objectName() == QLatin1String("fIngBox"))
                return;
            if (!seen) {
                seen = true;
                QApplication::processEvents();
                const QString shownName = name + QLatin1Char('>') + modal->objectName();
                walkWithPages(modal, shownName);
                opened << modal->objectName();
                Screenshot(QStringLiteral("every_screen/%1/%2").arg(sizeName(), QLatin1String(GetParam().label)),
                           modal->objectName());
                if (!run.isEmpty())
                    walkTaps(modal, shownName, run);
            }
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        });
        poll.start();
        tap();
        // A tap the screen took while still busy with its opening (the message service's
        // answer) is given once more.
        if (!WaitFor([&] { return seen || ActiveScreenName() != screenBefore; }, 3000))
            tap();
        WaitFor([&] { return seen || ActiveScreenName() != screenBefore; }, 10000);
        WaitFor([&] { return QApplication::activeModalWidget() == before; }, 5000);
        poll.stop();
        if (seen)
            return;
        QMdiSubWindow *sub = fMain->MdiArea->activeSubWindow();
        if (ActiveScreenName() == screenBefore || !sub) {
            report.faults << QStringLiteral("%1: a tap on %2 opens nothing").arg(name, control);
            return;
        }
        const QString screen = ActiveScreenName();
        QApplication::processEvents();
        walkWithPages(sub->widget(), name + QLatin1Char('>') + screen);
        opened << screen;
        Screenshot(QStringLiteral("every_screen/%1/%2").arg(sizeName(), QLatin1String(GetParam().label)), screen);
        if (!run.isEmpty())
            walkTaps(sub->widget(), name + QLatin1Char('>') + screen, run);
        sub->close();
        WaitFor([&] { return ShownScreen(screen) == nullptr; }, 5000);
    }

    // Runs the tap; the modal dialog it opens is walked and given up inside its loop. True when
    // one opened.
    bool walkModalOf(const std::function<void()> &tap, const QString &name)
    {
        QWidget *before = QApplication::activeModalWidget();
        bool seen = false;
        QTimer poll;
        poll.setInterval(50);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal == before || !modal->isVisible())
                return;
            if (!seen) {
                seen = true;
                QApplication::processEvents();
                walkWithPages(modal, name + QLatin1Char('>') + modal->objectName());
                opened << modal->objectName();
                Screenshot(QStringLiteral("every_screen/%1/%2").arg(sizeName(), QLatin1String(GetParam().label)),
                           QString(name).replace(QLatin1Char('/'), QLatin1Char('_')) + QLatin1Char('-') + modal->objectName());
            }
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        });
        poll.start();
        tap();
        WaitFor([&] { return seen; }, 5000);
        WaitFor([&] { return QApplication::activeModalWidget() == before; }, 5000);
        poll.stop();
        return seen;
    }

    // The modify tab of the laundry screen, and each correction its line's cells start.
    void walkModifyCells(TfLaundry01 *host, const QString &name)
    {
        QTabBar *bar = host->cxPageControl1->tabBar();
        Click(bar, bar->tabRect(ltModify).center());
        auto *frame = dynamic_cast<TfrmLaundryModifyFrame *>(host->Frame(ltModify));
        if (!frame || !WaitFor([&] { return frame->Rows().RecordCount() > 0 && !frame->Running(); }, 10000)) {
            report.faults << QStringLiteral("%1: the modify tab lists no line").arg(name);
            return;
        }
        TLaundryListGrid *grid = frame->cxGrid01;
        for (const int column : kModifyCells) {
            const QModelIndex index = grid->model()->index(0, column);
            grid->scrollTo(index);
            grid->viewport()->repaint();
            const QRect cell = grid->visualRect(index);
            const QPoint at = cell.center();
            const QString cellName = name + QStringLiteral("/수정&취소/") +
                                     grid->model()->headerData(column, Qt::Horizontal).toString();
            if (frame->ClickAction(0, column, at) == TModifyAction::None) {
                report.faults << QStringLiteral("%1: a tap starts nothing").arg(cellName);
                continue;
            }
            if (!walkModalOf([&] { Click(grid->viewport(), at); }, cellName))
                report.faults << QStringLiteral("%1: a tap opens no dialog").arg(cellName);
            WaitFor([&] { return !frame->Running(); }, 5000);
        }
    }

    template <typename Form>
    Form *shown(const QString &formName)
    {
        QMdiSubWindow *sub = ShownScreen(formName);
        return sub ? qobject_cast<Form *>(sub->widget()) : nullptr;
    }

    void walkDialog(const QString &formName, const std::function<void()> &open)
    {
        bool walked = false;
        WhenModalShows(formName, [&](QWidget *modal) {
            QApplication::processEvents();
            measure(modal, formName, report);
            Screenshot(QStringLiteral("every_screen/%1/%2").arg(sizeName(), QLatin1String(GetParam().label)), formName);
            walked = true;
        });
        open();
        if (WaitFor([&] { return walked; }, 10000))
            opened << formName;
        else
            report.faults << QStringLiteral("%1 does not open from its caller").arg(formName);
    }

    MsgServiceStub stub;
    TextFit::TReport report;
    QStringList opened;
    // What each screen, page and dialog walked is measured by.
    std::function<void(QWidget *, const QString &, TextFit::TReport &)> measure = TextFit::Walk;

    void walkEveryScreen();
};

void EveryScreen::walkEveryScreen()
{
    // The home screen and the laundry screen of a searched customer.
    ASSERT_TRUE(ShownScreen(QStringLiteral("fHome")));
    measure(ShownScreen(QStringLiteral("fHome"))->widget(), QStringLiteral("fHome"), report);
    opened << QStringLiteral("fHome");
    SearchCustomer(kCustomer);
    const QString laundry = QLatin1String(GetParam().formName);
    // Taps count once the screen has the customer and its opening has ended, as a clerk waits.
    const auto settled = [&] {
        QMdiSubWindow *sub = ShownScreen(laundry);
        auto *host = sub ? qobject_cast<TfLaundry01 *>(sub->widget()) : nullptr;
        return host && host->frmLaundryRegisterFrame->frmCustomer01->CustomerId() > 0 && !host->Timer1->isActive()
               && !QApplication::activeModalWidget();
    };
    if (WaitFor(settled, 20000)) {
        QApplication::processEvents();
        walkWithPages(ShownScreen(laundry)->widget(), laundry);
        opened << laundry;
        for (const QStringList &run : kLaundryTaps)
            walkTaps(ShownScreen(laundry)->widget(), laundry, run);
        if (auto *host = qobject_cast<TfLaundry01 *>(ShownScreen(laundry)->widget())) {
            // The reception holding the garment its goods group's tap added.
            QTabBar *bar = host->cxPageControl1->tabBar();
            Click(bar, bar->tabRect(ltReception).center());
            if (WaitFor([&] { return bar->currentIndex() == ltReception && host->frmLaundryRegisterFrame->Rows().RecordCount() > 0; }, 3000)) {
                QApplication::processEvents();
                measure(host, laundry + QStringLiteral("/접수+garment"), report);
                Screenshot(QStringLiteral("every_screen/%1/%2").arg(sizeName(), QLatin1String(GetParam().label)), laundry + QStringLiteral("-garment"));
            } else {
                report.faults << QStringLiteral("%1: the reception holds no garment after its goods group's tap").arg(laundry);
            }
            walkModifyCells(host, laundry);
        }
        // The reception left open is given up as the screen closes.
        QTimer answer;
        answer.setInterval(50);
        QObject::connect(&answer, &QTimer::timeout, [] {
            if (auto *question = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                question->reject();
        });
        answer.start();
        ShownScreen(laundry)->close();
        WaitFor([&] { return ShownScreen(laundry) == nullptr; }, 5000);
        answer.stop();
    } else {
        report.faults << QStringLiteral("%1 does not open for a searched customer").arg(laundry);
    }

    for (const TMenuScreen &entry : kMenuScreens)
        walkMenuScreen(entry);

    walkDialog(QLatin1String(kDialogs[0]), [] {
        Click(fMain->btnMenu);
        WaitFor([] { return fMain->frmMainMenu->isVisible(); }, 2000);
        Click(fMain->frmMainMenu->btnMemo);
    });
    if (fMain->frmMainMenu->isVisible()) // the memo pad leaves the menu open
        Click(fMain->btnMenu);
    WaitFor([] { return !fMain->frmMainMenu->isVisible(); }, 2000);
    OpenFromMenu({QStringLiteral("환경설정"), QStringLiteral("기본환경 설정")});
    if (auto *config = shown<TfSystemConfig>(QStringLiteral("fSystemConfig"))) {
        walkDialog(QLatin1String(kDialogs[1]), [config] { Click(config->btnCustomerTypeSetting); });
        Click(config->btnHotKeySetting);
        if (WaitFor([&] { return shown<TfHotKeySetting>(QStringLiteral("fHotKeySetting")) != nullptr; }, 5000)) {
            auto *hotKeys = shown<TfHotKeySetting>(QStringLiteral("fHotKeySetting"));
            measure(hotKeys, QStringLiteral("fHotKeySetting"), report);
            opened << QStringLiteral("fHotKeySetting");
            walkDialog(QLatin1String(kDialogs[2]), [hotKeys] { Click(hotKeys->btnHotKey[0]); });
        } else {
            report.faults << QStringLiteral("fHotKeySetting does not open from 기본환경 설정");
        }
    }

    std::cout << "[ every screen ] " << GetParam().label << " design at " << sizeName().toStdString() << ": "
              << opened.size() << " screens and dialogs, " << report.screens << " views walked, " << report.texts
              << " measures" << std::endl;
    // The on-screen keyboard of the main window's search box.
    walkTaps(fMain, QStringLiteral("fMain"), {QStringLiteral("btnKeyboard01")});

    // The home and laundry screens, the dialogs of the modify tab's cells, the menu's screens,
    // 단축키설정, the dialogs, the keyboard.
    int expected = 2 + int(std::size(kModifyCells)) + int(std::size(kMenuScreens)) + 1 + int(std::size(kDialogs)) + 1;
    QList<QStringList> runs = kLaundryTaps;
    for (const TMenuScreen &entry : kMenuScreens)
        runs << entry.taps;
    for (const QStringList &run : runs)
        for (const QString &control : run)
            expected += QStringLiteral("!=@").contains(control.at(0)) ? 0 : 1;
    EXPECT_EQ(opened.size(), expected) << opened.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(report.faults.isEmpty()) << report.faults.size() << " faults:\n" << report.faults.join(QLatin1Char('\n')).toStdString();
}

TEST_P(EveryScreen, ShowsEachTextWholeInItsPlace)
{
    walkEveryScreen();
}

// The same screens and dialogs: each row, scroll bar and button a finger taps where no design
// sizes it is at least a finger's size.
TEST_P(EveryScreen, GivesEachTapAFingersRoom)
{
    measure = TouchFit::Walk;
    // The main window's title bar too, with its list of users.
    measure(fMain->pTitlebar, QStringLiteral("fMain"), report);
    walkEveryScreen();
}

INSTANTIATE_TEST_SUITE_P(Designs, EveryScreen, ::testing::Values(kNormal, kWide), DesignName);

} // namespace
