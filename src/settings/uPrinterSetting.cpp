/*
 * Shows and edits the printer and receipt settings on one screen with two columns of rows. The
 * constructor builds the rows from small tables and registers each switch and text box under its
 * column name, so that SetSetting and SettingFromControls can copy a whole TPrinterSetting to and
 * from the controls by walking those maps. DeviceRealign decides which boxes fit the chosen
 * printer and connection, and FormRealign then places what is visible. Memo texts are held in full
 * beside their one-line previews. Saving checks the values read from the controls, stores them and
 * announces the change.
 */
#include "uPrinterSetting.h"

#include "uikit/uDeviceLook.h"

#include "foundation/uErrorCode.h"
#include "foundation/uMessageBoxes.h"
#include "foundation/uParams.h"
#include "foundation/uShellMessages.h"
#include "foundation/uWindowMessage.h"
#include "routines/uFunctionConfig.h"
#include "foundation/uFunctionPhone.h"
#include "uikit/uChildForms.h"
#include "uikit/uColorConverter.h"
#include "uikit/uFormStyle.h"
#include "uikit/uImeMode.h"
#include "uikit/uInputBox.h"
#include "uikit/uKeyboard.h"
#include "uikit/uNumberBox.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoEditPanel.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

// Points to the screen most recently constructed; the constructor sets it and the destructor
// clears it.
TfPrinterSetting *fPrinterSetting = nullptr;
CHILD_FORM_CLASS(TfPrinterSetting);

using namespace DeviceLook;

namespace {

const QString kUnit = QStringLiteral("TfPrinterSetting");
// The colour value holds blue in its high byte and red in its low one: 0x53 blue, 0x44 green and
// 0xDA red give #DA4453.
constexpr TColor kPressedColor = 0x5344DA; // #DA4453
// The sample buttons and the copies buttons pass different group numbers to Toggle, which keeps
// the two choices apart. The on/off switches from addSwitch pass 0.
constexpr int kPrintTypeGroup = 46;
constexpr int kCopiesGroup = 1;
// Design sizes for the 1024 x 768 window.
constexpr int kWidth = 1004, kRowHeight = 39, kToggleSide = 25;
// Caption widths by side. The right one also serves the second caption inside a paired row, so
// both captions of such a row come out equally wide.
constexpr int kLeftCaption = 110, kRightCaption = 160;
constexpr int kSampleWidth = 238, kSampleHeight = 62;

// Automatic sizing is switched off because placeRow and FormRealign set the geometry of these
// labels themselves.
TVoStaticText *label(QWidget *parent, const QString &name, const QString &text, bool bold = false)
{
    auto *l = new TVoStaticText(parent, text);
    l->setObjectName(name);
    l->SetColor(clWhite);
    l->SetAutoSize(false);
    l->setFont(TextFont(QStringLiteral("맑은 고딕"), TextPoints(), bold));
    return l;
}

// A framed box around a fixed-list combo.
TVoEditPanel *comboBox(QWidget *parent, const QString &name, QComboBox *&combo, const QString &comboName,
                       const QStringList &items)
{
    // EditPanel creates a line edit that a combo box has no use for. Deleting it also takes it out
    // of the panel's layout, which leaves the room to the combo added below.
    QLineEdit *unused = nullptr;
    TVoEditPanel *panel = EditPanel(parent, name, unused, 0, false);
    delete unused;
    combo = FixedCombo(panel, comboName, items);
    combo->setFrame(false);
    panel->layout()->addWidget(combo);
    return panel;
}

QString memoPreview(const QString &text)
{
    // The two-character break has to go first. "a\r\nb\nc" becomes "a b c"; replacing the single
    // "\n" first would leave a stray "\r" in the preview.
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ');
}

} // namespace

TfPrinterSetting::TfPrinterSetting(QWidget *parent) : TDeviceSettingScreen(parent)
{
    fPrinterSetting = this;
    setObjectName(QStringLiteral("fPrinterSetting"));
    setWindowTitle(QStringLiteral("프린터&인쇄설정"));
    SetFormStyle(this);
    pTitle = TitleBand(this, QStringLiteral("프린터&인쇄설정"), kScreenTitleColor, btnSysClose);
    // Both sides must exist before the first addRow, which compares its parent with pLeft to
    // choose the row list and the caption width.
    pLeft = new QWidget(this);
    pLeft->setObjectName(QStringLiteral("pLeft"));
    pRight = new QWidget(this);
    pRight->setObjectName(QStringLiteral("pRight"));

    // ---- left: printer, copies, drawer, shop, customer
    TRow &printer = addRow(pLeft, QStringLiteral("spPrinterInfoG"), QStringLiteral("프린터"));
    TVoEditPanel *epPrinterDevice =
        comboBox(printer.Panel, QStringLiteral("epPrinterDevice"), cbPrinterDevice, QStringLiteral("cbPrinterDevice"), PrinterDeviceCaptions());
    epConnectType = comboBox(printer.Panel, QStringLiteral("epConnectType"), cbConnectType, QStringLiteral("cbConnectType"),
                             {QStringLiteral("COM"), QStringLiteral("LAN"), QStringLiteral("LPT")});
    epComport = comboBox(printer.Panel, QStringLiteral("epComport"), cbComport, QStringLiteral("cbComport"), PrinterComPorts());
    epIpAddress = EditPanel(printer.Panel, QStringLiteral("epIpAddress"), edIpAddress, 1, true);
    edIpAddress->setObjectName(QStringLiteral("edIpAddress"));
    edIpAddress->setMaxLength(100);
    epLanPort = EditPanel(printer.Panel, QStringLiteral("epLanPort"), edLanPort, 0, true);
    edLanPort->setObjectName(QStringLiteral("edLanPort"));
    edLanPort->setMaxLength(5);
    edLanPort->setPlaceholderText(QStringLiteral("포트"));
    MakeNumberBox(edLanPort, QStringLiteral("연결 포트 입력 오류입니다.\\n연결 포트를 입력해 주시기 바랍니다."));
    epLptPort = comboBox(printer.Panel, QStringLiteral("epLptPort"), cbLptPort, QStringLiteral("cbLptPort"), PrinterLptPorts());
    // The order here is the order on screen. placeRow skips hidden boxes, so the port, address or
    // LPT box shown by DeviceRealign moves up directly behind the connection type.
    printer.Items = {{epPrinterDevice, 120}, {epConnectType, 90}, {epComport, 90}, {epIpAddress, 100}, {epLanPort, 85}, {epLptPort, 90}};
    // Tag 1 is the address box; its edit button calls ShowKeyboard(1). The shop texts continue
    // from tag 2.
    m_keyboardBoxes.insert(1, edIpAddress);

    TRow &copies = addRow(pLeft, QStringLiteral("spPrintCountG"), QStringLiteral("인쇄매수"));
    btnPrintCount01 = Toggle(copies.Panel, QStringLiteral("btnPrintCount01"), QStringLiteral("1매"), kPressedColor, false, kCopiesGroup);
    btnPrintCount02 = Toggle(copies.Panel, QStringLiteral("btnPrintCount02"), QStringLiteral("2매"), kPressedColor, false, kCopiesGroup);
    copies.Items = {{btnPrintCount01, 70}, {btnPrintCount02, 70}};

    TRow &safeBox = addRow(pLeft, QStringLiteral("spSafeBoxG"), QStringLiteral("금고사용"));
    btnSafeBoxOpen = addSwitch(safeBox, QStringLiteral("Auto_Open"), QStringLiteral("인쇄시 열림"));
    // The drawer switch has its own field, Auto_Open, in the setting. Left in the map, it would
    // also be written to Switches and be set a second time from there by SetSetting.
    m_switches.remove(QStringLiteral("Auto_Open"));
    btnSafeBoxOpen->setObjectName(QStringLiteral("btnSafeBoxOpen"));
    TVoEditPanel *epHotKey =
        comboBox(safeBox.Panel, QStringLiteral("epSafeBoxHotKey"), cbSafeBoxHotKey, QStringLiteral("cbSafeBoxHotKey"), SafeBoxHotKeys());
    cbSafeBoxHotKey->setToolTip(QStringLiteral("금고열기단축키"));
    safeBox.Items.append({epHotKey, 110});

    struct ShopRow
    {
        const char *caption, *name, *toggle, *column;
        int maxLength;
        const char *hint;
    };
    const ShopRow shop[] = {
        {"매장명", "edStoreName", "Store_Name_Print", "Store_Name", 100, "매장명을 입력해 주시기 바랍니다."},
        {"전화번호", "edStoreTelNo", "Store_Tel_No_Print", "Store_Tel_No", 50, "매장 전화번호를 입력해 주시기 바랍니다."},
        {"매장주소", "edStoreAddress", "Store_Address_Print", "Store_Address", 256, "매장 주소를 입력해 주시기 바랍니다."},
        {"대표자명", "edStoreOwner", "Store_Owner_Name_Print", "Store_Owner_Name", 50, "대표자명을 입력해 주시기 바랍니다."},
        {"사업자번호", "edStoreBusiNo", "Store_Busi_No_Print", "Store_Busi_No", 20, "사업자번호를 입력해 주시기 바랍니다."},
    };
    // Tags 2 to 6 go to the five shop rows in table order and are the keys of m_keyboardBoxes.
    int tag = 2;
    for (const ShopRow &s : shop) {
        // Dropping the "ed" of the box name gives the row name: "edStoreName" makes
        // "spStoreNameG". The first row gets a gap of 3 pixels, which sets the group apart from
        // the rows above.
        TRow &r = addRow(pLeft, QStringLiteral("sp%1G").arg(QString::fromLatin1(s.name).mid(2)), QString::fromUtf8(s.caption),
                         tag == 2 ? 3 : 0);
        addSwitch(r, QString::fromLatin1(s.toggle), QStringLiteral("인쇄"));
        QLineEdit *edit = addText(r, QString::fromLatin1(s.name), tag, s.maxLength, QString::fromUtf8(s.hint), false);
        m_texts.insert(QString::fromLatin1(s.column), edit);
        ++tag;
    }
    // These look-ups rely on the order of the shop table. Moving or inserting a row there shifts
    // the tags, and the named pointers would then refer to the wrong boxes.
    edStoreName = m_keyboardBoxes.value(2);
    edStoreTelNo = m_keyboardBoxes.value(3);
    edStoreAddress = m_keyboardBoxes.value(4);
    edStoreOwner = m_keyboardBoxes.value(5);
    edStoreBusiNo = m_keyboardBoxes.value(6);
    // Typing, the on-screen keyboard and SetSetting change the box through its text, so one
    // connection covers them.
    connect(edStoreTelNo, &QLineEdit::textChanged, this, [this] { formatStoreTelNo(); });

    struct CustomerRow
    {
        const char *caption, *print, *size, *hidden;
    };
    const CustomerRow customer[] = {
        {"고객명", "Customer_Name_Print", "Customer_Name_Size", nullptr},
        {"휴대폰", "Customer_Phone_No_Print", "Customer_Phone_No_Size", "Customer_Phone_Hidden"},
        {"연락처①", "Customer_Tel_No01_Print", "Customer_Tel_No01_Size", "Customer_Tel_No01_Hidden"},
        {"연락처②", "Customer_Tel_No02_Print", "Customer_Tel_No02_Size", "Customer_Tel_No02_Hidden"},
        {"고객주소", "Customer_Address_Print", "Customer_Address_Size", nullptr},
        {"잔액장", "Customer_Balance_Print", "Customer_Balance_Size", nullptr},
        {"마일리지", "Customer_Mileage_Print", "Customer_Mileage_Size", nullptr},
        {"기타사항", "Customer_Comment_Print", nullptr, nullptr},
    };
    bool firstCustomer = true;
    for (const CustomerRow &c : customer) {
        TRow &r = addRow(pLeft, QStringLiteral("sp%1G").arg(QString::fromLatin1(c.print)), QString::fromUtf8(c.caption),
                         firstCustomer ? 3 : 0);
        firstCustomer = false;
        addSwitch(r, QString::fromLatin1(c.print), QStringLiteral("인쇄"));
        // A null column name in the table means the row has no such switch; the comment row, for
        // instance, gets the print switch alone.
        if (c.size)
            addSwitch(r, QString::fromLatin1(c.size), QStringLiteral("확대인쇄"));
        if (c.hidden)
            addSwitch(r, QString::fromLatin1(c.hidden), QStringLiteral("중간4자리숨김"));
    }

    // ---- right: samples, amounts, footers
    addSample(0, {"택번호", "상품명", "처리", "금액"}, {"7-001", "가디건", "드라이", "3,000"});
    addSample(1, {"택번호", "상품명", "색상", "무늬", "금액"}, {"7-001", "가디건", "검정색", "체크", "3,000"});
    addSample(2, {"택번호", "상품명", "색상", "금액"}, {"7-001", "가디건", "검정", "3,000"});
    addSample(3, {"택번호", "상품명", "처리", "색상", "금액"}, {"7-001", "가디건", "드라이", "검정", "3,000"});

    struct AmountRow
    {
        const char *caption, *print, *bold;
    };
    const AmountRow amounts[] = {
        {"당일미수금", "Today_Out_Amt_Print", "Today_Out_Amt_Bold"},
        {"전일미수금(체류세탁)", "In_Amt_Print", "In_Amt_Bold"},
        {"출고미수금(출고세탁)", "Out_Amt_Print", "Out_Amt_Bold"},
        {"총미수금액", "Total_Amt_Print", "Total_Amt_Bold"},
    };
    bool firstAmount = true;
    for (const AmountRow &a : amounts) {
        TRow &r = addRow(pRight, QStringLiteral("sp%1G").arg(QString::fromLatin1(a.print)), QString::fromUtf8(a.caption),
                         firstAmount ? 3 : 0);
        firstAmount = false;
        addSwitch(r, QString::fromLatin1(a.print), QStringLiteral("인쇄"));
        addSwitch(r, QString::fromLatin1(a.bold), QStringLiteral("진하게"));
    }
    struct PairRow
    {
        const char *caption1, *column1, *caption2, *column2;
    };
    const PairRow pairs[] = {
        {"총미출고수량", "Total_Good_Count_Print", "총미출고내역", "Total_Good_List_Print"},
        {"보관증 고객명 확대인쇄", "Bottom_Customer_Name_Print", "접수번호 바코드 인쇄", "RecvNo_Barcode_Print"},
    };
    // One row carries two settings: caption and switch, then a second caption cell and its switch.
    // The row is named after the first column, and the second caption after the second column.
    for (const PairRow &p : pairs) {
        TRow &r = addRow(pRight, QStringLiteral("sp%1G").arg(QString::fromLatin1(p.column1)), QString::fromUtf8(p.caption1));
        addSwitch(r, QString::fromLatin1(p.column1), QStringLiteral("인쇄"));
        TVoShapePanel *second = RowCaption(r.Panel, QStringLiteral("sp%1H").arg(QString::fromLatin1(p.column2)),
                                           QString::fromUtf8(p.caption2));
        r.Items.append({second, kRightCaption});
        addSwitch(r, QString::fromLatin1(p.column2), QStringLiteral("인쇄"));
    }
    struct MemoRow
    {
        const char *caption, *toggle, *name, *column, *hint;
    };
    const MemoRow memos[] = {
        {"하단 안내말", "Bottom_Guide_Print", "edBottomGuideText", "Bottom_Guide_Text", "안내말을 작성해 주시기 바랍니다."},
        {"오점제거접수시 동의서", "Stain_Remove_Agree_Print", "edStainRemoveAgreeText", "Stain_Remove_Agree_Text",
         "오점제거 동의서를 작성해 주시기 바랍니다."},
        {"운동화세탁접수시 동의서", "Shoes_Agree_Print", "edShoesAgreeText", "Shoes_Agree_Text",
         "운동화세탁 동의서를 작성해 주시기 바랍니다."},
    };
    // Memo tags run from 6 to 8 and live in m_memoBoxes. Tag 6 is also the business number box in
    // m_keyboardBoxes, so a tag has a meaning only together with its map. The titles in
    // ShowMemoBox use the same three numbers.
    tag = 6;
    for (const MemoRow &m : memos) {
        TRow &r = addRow(pRight, QStringLiteral("sp%1G").arg(QString::fromLatin1(m.toggle)), QString::fromUtf8(m.caption),
                         tag == 6 ? 3 : 0);
        addSwitch(r, QString::fromLatin1(m.toggle), QStringLiteral("인쇄"));
        m_texts.insert(QString::fromLatin1(m.column), addText(r, QString::fromLatin1(m.name), tag, 0, QString::fromUtf8(m.hint), true));
        ++tag;
    }
    // As with the shop boxes, these tags follow the order of the memo table.
    edBottomGuideText = m_memoBoxes.value(6);
    edStainRemoveAgreeText = m_memoBoxes.value(7);
    edShoesAgreeText = m_memoBoxes.value(8);
    TRow &remark = addRow(pRight, QStringLiteral("spRemarkPrintG"), QStringLiteral("고객별도인쇄시 특이사항"), 3);
    addSwitch(remark, QStringLiteral("Remark_Print"), QStringLiteral("인쇄"));
    TRow &release = addRow(pRight, QStringLiteral("spReleaseGoodListPrintG"), QStringLiteral("출고/미수결제 시\n상품목록 인쇄"), 3);
    addSwitch(release, QStringLiteral("Release_Good_List_Print"), QStringLiteral("인쇄"));
    release.Height = 0; // as high as its two caption lines and 10 pixels

    btnOk = ActionButton(this, QStringLiteral("btnOk"), QStringLiteral("저장"), kRedColor);
    btnClose = ActionButton(this, QStringLiteral("btnClose"), QStringLiteral("닫기"), kGreyColor);
    btnOk->OnClick = [this](TVoButton *) { btnOkClick(); };
    // Shared by the close button and the title bar's button. While ARun is set, a click on either
    // does nothing.
    const auto closeScreen = [this](TVoButton *) {
        if (!ARun)
            close();
    };
    btnClose->OnClick = closeScreen;
    btnSysClose->OnClick = closeScreen;

    // Connected after the combos are filled and the samples exist. DeviceRealign touches the
    // connection boxes and sample panels, so a signal during construction would reach widgets not
    // yet created.
    connect(cbPrinterDevice, &QComboBox::currentIndexChanged, this, [this] { DeviceRealign(); });
    connect(cbConnectType, &QComboBox::currentIndexChanged, this, [this] { DeviceRealign(); });
    epIpAddress->OnEditButtonClick = [this](TVoEditPanel *, QObject *) { ShowKeyboard(1); };
    // The port box has tag 0 and is not in m_keyboardBoxes; it opens the number keyboard instead
    // of going through ShowKeyboard.
    epLanPort->OnEditButtonClick = [this](TVoEditPanel *, QObject *) {
        if (!ARun)
            EditPortOnNumberKeyboard(edLanPort);
    };
    // The size comes first because FormRealign derives its columns from width(). DeviceRealign
    // runs before the final layout so that hidden boxes take no room in it.
    resize(ScaleWidth(kWidth + 20), ScaleHeight(720));
    DeviceRealign();
    FormRealign();
}

TfPrinterSetting::~TfPrinterSetting()
{
    // If another instance has registered itself since, the global pointer belongs to that one and
    // is left alone.
    if (fPrinterSetting == this)
        fPrinterSetting = nullptr;
}

// ---------------------------------------------------------------- building

TfPrinterSetting::TRow &TfPrinterSetting::addRow(QWidget *side, const QString &name, const QString &caption, int gapBefore,
                                                 int height)
{
    auto *panel = new TVoShapePanel(side);
    panel->setObjectName(name);
    panel->SetColor(clWhite);
    panel->SetBorderColor(kBorderColor);
    // placeRow finds the caption again by this name, the row name plus "H", so the two places must
    // agree.
    RowCaption(panel, name + QStringLiteral("H"), caption);
    std::deque<TRow> &rows = side == pLeft ? m_leftRows : m_rightRows;
    // Widths and gap are kept in the row and applied at layout time.
    rows.push_back({panel, side == pLeft ? kLeftCaption : kRightCaption, height, gapBefore, {}});
    // The reference stays valid while further rows are added, because push_back on a std::deque
    // does not move existing elements. A vector would not give callers that.
    return rows.back();
}

TVoButton *TfPrinterSetting::addSwitch(TRow &row, const QString &column, const QString &text)
{
    // The column name without underscores names the widgets: "Store_Name_Print" gives
    // "btnStoreNamePrint" and "lblStoreNamePrint". The unchanged column name is the key in
    // m_switches.
    TVoButton *button = Toggle(row.Panel, QStringLiteral("btn%1").arg(QString(column).remove(u'_')), QString(), kPressedColor,
                               true, 0, true);
    TVoStaticText *l = label(row.Panel, QStringLiteral("lbl%1").arg(QString(column).remove(u'_')), text);
    row.Items.append({button, kToggleSide, true});
    // A width of -1 tells placeRow to measure the label's text.
    row.Items.append({l, -1});
    m_switches.insert(column, button);
    return button;
}

QLineEdit *TfPrinterSetting::addText(TRow &row, const QString &name, int tag, int maxLength, const QString &hint, bool memo)
{
    QLineEdit *edit = nullptr;
    // The box name loses its "ed" for the panel: "edStoreName" sits in "epStoreName". Memo boxes
    // are created without the edit button, since a click on the box itself opens them.
    TVoEditPanel *panel = EditPanel(row.Panel, QStringLiteral("ep") + name.mid(2), edit, tag, !memo);
    edit->setObjectName(name);
    edit->setPlaceholderText(hint);
    SetImeMode(edit, imSHanguel);
    if (memo) {
        // Typed only through the memo box; a click on the box opens it.
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
        edit->installEventFilter(this);
        m_memoBoxes.insert(tag, edit);
    } else {
        edit->setMaxLength(maxLength);
        // The handler passes the panel's Value1 on as the tag, so it must match the key under
        // which the box is stored below.
        panel->OnEditButtonClick = [this](TVoEditPanel *sender, QObject *) { ShowKeyboard(sender->Value1.toInt()); };
        m_keyboardBoxes.insert(tag, edit);
    }
    // Width 0 lets the box take what is left of the row, so it should be the last item.
    row.Items.append({panel, 0});
    return edit;
}

void TfPrinterSetting::addSample(int n, const QStringList &headers, const QStringList &values)
{
    // n counts from 0 while the object names count from 1 with two digits: n = 0 makes
    // "spPrintType01G". headers and values need the same length, because the loop runs over
    // headers and reads both.
    auto *sample = new TVoShapePanel(pRight);
    sample->setObjectName(QStringLiteral("spPrintType%1G").arg(n + 1, 2, 10, QLatin1Char('0')));
    sample->SetColor(clWhite);
    sample->SetBorderColor(kBorderColor);
    spPrintTypeG[size_t(n)] = sample;
    TVoButton *button = Toggle(sample, QStringLiteral("btnPrintType%1").arg(n + 1, 2, 10, QLatin1Char('0')), QString(),
                               kPressedColor, false, kPrintTypeGroup, true);
    btnPrintType[size_t(n)] = button;
    for (int c = 0; c < headers.size(); ++c) {
        TVoStaticText *h = label(sample, QStringLiteral("lblSample%1H%2").arg(n + 1).arg(c), headers[c], true);
        TVoStaticText *v = label(sample, QStringLiteral("lblSample%1V%2").arg(n + 1).arg(c), values[c]);
        // Header and value are stored as a pair, so FormRealign can place them as one column and
        // leave out a hidden one.
        m_sampleColumns[size_t(n)].append(qMakePair(h, v));
        h->SetAlignment(taCenter);
        v->SetAlignment(taCenter);
        // The pattern column of the second sample is remembered, since DeviceRealign shows or
        // hides it according to the printer.
        if (n == 1 && headers[c] == QStringLiteral("무늬")) {
            h->setObjectName(QStringLiteral("lblPattern02H"));
            v->setObjectName(QStringLiteral("lblPattern02"));
            lblPattern02H = h;
            lblPattern02 = v;
        }
    }
    // Each button sits on its own sample panel, and this handler lets the other three up when one
    // goes down. Letting a button up runs its handler too, but that call returns at the first
    // test, so the calls do not go round in a circle.
    button->OnChange = [this, n](TVoButton *sender) {
        if (!sender->Down())
            return;
        for (int other = 0; other < 4; ++other)
            if (other != n && btnPrintType[size_t(other)]->Down())
                btnPrintType[size_t(other)]->SetDown(false);
    };
}

// ---------------------------------------------------------------- loading and state

void TfPrinterSetting::FieldsClear()
{
    // Fills the controls with the defaults; nothing is stored until the user saves.
    SetSetting(PrinterSettingDefaults());
    cbPrinterDevice->setFocus();
}

void TfPrinterSetting::SelectPrintInto()
{
    // The read starts from what the controls show. If it throws, the error is reported and the
    // values held in setting at that point go back to the screen.
    TPrinterSetting setting = SettingFromControls();
    try {
        SelectPrinterSetting(setting);
    } catch (const std::exception &e) {
        ShowErrorCode(ErrorCode::Failed, kUnit, QStringLiteral("SelectPrintInto"), 0, e);
    }
    SetSetting(setting);
}

void TfPrinterSetting::SetSetting(const TPrinterSetting &s)
{
    cbPrinterDevice->setCurrentIndex(s.Device_Kind);
    cbConnectType->setCurrentIndex(s.Connect_Type);
    // findText gives -1 for a port that is not in the list; the first entry is chosen then. The
    // LPT port and the hot key follow the same rule.
    cbComport->setCurrentIndex(qMax(0, cbComport->findText(s.Com_Port)));
    cbLptPort->setCurrentIndex(qMax(0, cbLptPort->findText(s.Lpt_Port)));
    edIpAddress->setText(s.Ip_Address);
    edLanPort->setText(s.Lan_Port);
    btnSafeBoxOpen->SetDown(s.Auto_Open);
    cbSafeBoxHotKey->setCurrentIndex(s.Hot_Key.isEmpty() ? 0 : qMax(0, cbSafeBoxHotKey->findText(s.Hot_Key)));
    (s.Print_Count == 2 ? btnPrintCount02 : btnPrintCount01)->SetDown(true);
    // A column missing from Switches reads as false, so its button goes up instead of keeping its
    // former state.
    for (auto it = m_switches.constBegin(); it != m_switches.constEnd(); ++it)
        it.value()->SetDown(s.Switches.value(it.key()));
    // The clamp keeps the array index within the four buttons: a stored 7 selects the last layout,
    // -1 the first.
    btnPrintType[size_t(std::clamp(s.Print_Type, 0, 3))]->SetDown(true);
    for (auto it = m_texts.constBegin(); it != m_texts.constEnd(); ++it) {
        const QString text = s.Texts.value(it.key());
        // Looks the box up by value. 0 stands for not found, which works because memo tags start
        // at 6.
        if (m_memoBoxes.key(it.value(), 0) != 0) {
            // The full text with its line breaks goes to m_memoTexts; the box itself gets the
            // flattened preview, shown from its beginning.
            m_memoTexts.insert(it.value(), text);
            it.value()->setText(memoPreview(text));
            it.value()->setCursorPosition(0);
        } else {
            // The phone number is formatted for display here and stripped again in
            // SettingFromControls.
            it.value()->setText(it.key() == QLatin1String("Store_Tel_No") ? FormatPhoneNo(text) : text);
        }
    }
    // Called directly because the combos send no signal when their index stays the same.
    DeviceRealign();
}

TPrinterSetting TfPrinterSetting::SettingFromControls() const
{
    TPrinterSetting s;
    // A combo without a selection reports -1, which is read as the first entry.
    s.Device_Kind = qMax(0, cbPrinterDevice->currentIndex());
    s.Connect_Type = qMax(0, cbConnectType->currentIndex());
    s.Com_Port = cbComport->currentText();
    s.Lpt_Port = cbLptPort->currentText();
    s.Ip_Address = edIpAddress->text();
    s.Lan_Port = edLanPort->text();
    s.Auto_Open = btnSafeBoxOpen->Down();
    // The first entry counts as no hot key and is stored as an empty text, matching SetSetting,
    // which selects entry 0 for an empty one.
    s.Hot_Key = cbSafeBoxHotKey->currentIndex() < 1 ? QString() : cbSafeBoxHotKey->currentText();
    s.Print_Count = btnPrintCount02->Down() ? 2 : 1;
    // The first layout is the fallback: with none of buttons 2 to 4 down the result is 0.
    s.Print_Type = btnPrintType[1]->Down() ? 1 : btnPrintType[2]->Down() ? 2 : btnPrintType[3]->Down() ? 3 : 0;
    for (auto it = m_switches.constBegin(); it != m_switches.constEnd(); ++it)
        s.Switches.insert(it.key(), it.value()->Down());
    for (auto it = m_texts.constBegin(); it != m_texts.constEnd(); ++it) {
        // Memo boxes must be read from m_memoTexts. Their visible text is the preview, and storing
        // that would lose the line breaks.
        QString text = m_memoTexts.contains(it.value()) ? m_memoTexts.value(it.value()) : it.value()->text();
        if (it.key() == QLatin1String("Store_Tel_No"))
            text = StripPhoneNo(text);
        s.Texts.insert(it.key(), text);
    }
    return s;
}

void TfPrinterSetting::DeviceRealign()
{
    const int device = qMax(0, cbPrinterDevice->currentIndex());
    const int connection = cbConnectType->currentIndex();
    // Hides the five connection boxes first, so the branches below just show what applies. Device
    // 0 shows none of them; for another device, connection 0 brings the COM port and 1 the address
    // with its port.
    for (QWidget *box : {static_cast<QWidget *>(epConnectType), static_cast<QWidget *>(epComport),
                         static_cast<QWidget *>(epIpAddress), static_cast<QWidget *>(epLanPort), static_cast<QWidget *>(epLptPort)})
        box->hide();
    if (device > 0) {
        epConnectType->show();
        if (connection == 0) {
            epComport->show();
        } else if (connection == 1) {
            epIpAddress->show();
            epLanPort->show();
        } else {
            epLptPort->show();
        }
    }
    if (lblPattern02H) {
        lblPattern02H->setVisible(PrinterShowsPatternColumn(device));
        lblPattern02->setVisible(PrinterShowsPatternColumn(device));
    }
    // Samples 3 and 4 depend on the device. FormRealign skips hidden samples, and the rows below
    // them move up.
    spPrintTypeG[2]->setVisible(PrinterOffersWideLayouts(device));
    spPrintTypeG[3]->setVisible(PrinterOffersWideLayouts(device));
    // FormRealign clears this flag at its end, so after the first layout a change of device or
    // connection arranges the screen again.
    if (!AFirstRealign)
        FormRealign();
}

void TfPrinterSetting::formatStoreTelNo()
{
    const QString formatted = FormatPhoneNo(edStoreTelNo->text());
    // Nothing to do when the text already has its format; the cursor then stays where the user put
    // it.
    if (formatted == edStoreTelNo->text())
        return;
    // setText would send textChanged and call this method again from within itself.
    const QSignalBlocker blocker(edStoreTelNo);
    edStoreTelNo->setText(formatted);
    if (edStoreTelNo->hasFocus())
        edStoreTelNo->setCursorPosition(int(formatted.size()));
}

// ---------------------------------------------------------------- events

bool TfPrinterSetting::eventFilter(QObject *watched, QEvent *event)
{
    // Reacts to the release of the left button on a memo box and consumes the event. The map key
    // is the tag that ShowMemoBox expects; other events go on to the base class.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        for (auto it = m_memoBoxes.constBegin(); it != m_memoBoxes.constEnd(); ++it) {
            if (it.value() == watched) {
                ShowMemoBox(it.key());
                return true;
            }
        }
    }
    return TDeviceSettingScreen::eventFilter(watched, event);
}

void TfPrinterSetting::ShowKeyboard(int tag)
{
    QLineEdit *box = m_keyboardBoxes.value(tag);
    // An unknown tag gives a null box and is ignored, as is a click while ARun is set.
    if (box && !ARun)
        EditFieldOnKeyboard(box);
}

void TfPrinterSetting::ShowMemoBox(int tag)
{
    static const QHash<int, QString> titles = {{6, QStringLiteral("하단 안내말")},
                                               {7, QStringLiteral("오점제거 접수시 동의서")},
                                               {8, QStringLiteral("신발품목 접수시 동의서")}};
    QLineEdit *box = m_memoBoxes.value(tag);
    if (!box || ARun)
        return;
    if (!fMemoBox)
        fMemoBox = new TfMemoBox;
    TfMemoBox *memo = fMemoBox;
    // The memo box receives the full text, not the preview, along with the input mode of the box
    // and the column size of the chosen printer.
    memo->SetData(titles.value(tag), m_memoTexts.value(box), ImeMode(box),
                  PrinterColumnSize(qMax(0, cbPrinterDevice->currentIndex())));
    QString typed;
    QObject::connect(memo, &QDialog::accepted, [&typed, memo] { typed = memo->edMemo->toPlainText(); });
    if (memo->exec() != mrOk)
        return;
    // Reached after OK alone; a cancelled box leaves text and preview as they were. The new text
    // stays on the screen until btnOkClick saves it.
    m_memoTexts.insert(box, typed);
    box->setText(memoPreview(typed));
    box->setCursorPosition(0);
}

// ---------------------------------------------------------------- saving

bool TfPrinterSetting::InsertPrintInfo()
{
    // The controls are read inside the callback, so the values stored are those at the time
    // RunSave calls it.
    return RunSave([this] { SavePrinterSetting(SettingFromControls()); }, kUnit, QStringLiteral("InsertPrintInfo"));
}

void TfPrinterSetting::btnOkClick()
{
    SaveAndClose(
        [this] {
            // An empty text means no fault. Otherwise the message is shown, the cursor goes to the
            // port box and false is returned.
            const QString fault = PrinterSettingCheck(SettingFromControls());
            if (fault.isEmpty())
                return true;
            ShowMessage(fault, 1);
            edLanPort->setFocus();
            return false;
        },
        [this] { return InsertPrintInfo(); },
        [this] {
            // After the success message the drawer settings are read again and the target window
            // is told of the change by a posted message, which does not wait for it to be handled.
            ShowCodeMessage(ErrorCode::Success, 0);
            SelectSafeBox();
            PostWindowMessage(Target(), UM_PRINT_FORM_CHANGED);
        });
}

// ---------------------------------------------------------------- layout

void TfPrinterSetting::placeRow(TRow &row, int left, int top, int width)
{
    // A row height of 0 asks for a row as high as two caption lines plus 10 pixels: with a font
    // height of 15 that is 40.
    const int height = row.Height > 0 ? ScaleHeight(row.Height) : 0;
    auto *caption = row.Panel->findChild<TVoShapePanel *>(row.Panel->objectName() + QStringLiteral("H"));
    const int rowHeight = height > 0 ? height : QFontMetrics(caption->font()).height() * 2 + 10;
    row.Panel->setGeometry(left, top, width, rowHeight);
    // The captions take ScaleHeight of their design width, as the screen has always drawn them.
    caption->setGeometry(0, 0, ScaleHeight(row.CaptionWidth), rowHeight);
    int x = caption->width() + 5;
    // x runs from left to right over the visible items, so a hidden one leaves no gap.
    for (const TItem &item : row.Items) {
        if (item.Widget->isHidden())
            continue;
        // Switch buttons stay square and are centred vertically; their label follows 4 pixels
        // further on.
        if (item.Square) {
            const int side = ScaleHeight(kToggleSide);
            item.Widget->setGeometry(x, (rowHeight - side) / 2, side, side);
            x += side + 4;
            continue;
        }
        // A positive width is a design width to be scaled; 0 takes the rest of the row, but at
        // least the scaled 60. With width 500 and x at 200 that is 296. A negative width on a
        // label is replaced by its text width plus 8.
        int w = item.Width > 0 ? ScaleWidth(item.Width) : qMax(ScaleWidth(60), width - x - 4);
        if (auto *text = qobject_cast<TVoStaticText *>(item.Widget); text && item.Width < 0)
            w = QFontMetrics(text->font()).horizontalAdvance(text->Caption()) + 8;
        // A shape panel among the items is a second caption. It fills the row's full height and
        // scales like the first caption, while other items keep 4 pixels free above and below.
        const bool captionCell = qobject_cast<TVoShapePanel *>(item.Widget) != nullptr;
        if (captionCell)
            item.Widget->setGeometry(x, 0, ScaleHeight(item.Width), rowHeight);
        else
            item.Widget->setGeometry(x, 4, w, rowHeight - 8);
        x += (captionCell ? ScaleHeight(item.Width) : w) + 5;
    }
}

void TfPrinterSetting::FormRealign()
{
    const int pad = ScaleWidth(10);
    const int clientWidth = width();
    const int titleHeight = ScaleHeight(35);
    pTitle->setGeometry(0, 0, clientWidth, titleHeight);
    btnSysClose->move(clientWidth - pTitle->Padding().right() - btnSysClose->width(), pTitle->Padding().top());
    // With a width of 1024 and a pad of 10, inner is 1004, the left side gets 502 and the right
    // 497, with 5 pixels between them.
    const int inner = clientWidth - 2 * pad;
    const int leftWidth = inner / 2;
    const int rightWidth = inner - leftWidth - 5;

    int top = 0;
    // Rows are stacked by their real heights, which are known once placeRow has run; that is why
    // top is advanced after the call.
    for (TRow &row : m_leftRows) {
        top += row.GapBefore;
        placeRow(row, 0, top, leftWidth);
        top += row.Panel->height();
    }
    const int leftHeight = top;

    // Samples 1 and 2 side by side, 3 and 4 below them when the device offers them.
    top = 0;
    const int sampleWidth = ScaleWidth(kSampleWidth), sampleHeight = ScaleHeight(kSampleHeight);
    for (int n = 0; n < 4; ++n) {
        TVoShapePanel *sample = spPrintTypeG[size_t(n)];
        if (sample->isHidden())
            continue;
        const int line = n / 2;
        const int x = (n % 2) * (sampleWidth + 3);
        sample->setGeometry(x, line * (sampleHeight + 3), sampleWidth, sampleHeight);
        const int padLeft = ScaleWidth(34);
        const int side = ScaleHeight(kToggleSide);
        btnPrintType[size_t(n)]->setGeometry((padLeft - side) / 2, (sampleHeight - side) / 2, side, side);
        // A column's header and value share their left and width.
        QList<QPair<TVoStaticText *, TVoStaticText *>> shown;
        for (const auto &column : m_sampleColumns[size_t(n)])
            if (!column.first->isHidden())
                shown.append(column);
        // The columns share the width right of the button. Unscaled, (238 - 34 - 4) / 5 gives 40
        // pixels each, and 50 once the pattern column is hidden. The test for an empty list avoids
        // a division by zero.
        const int columnWidth = shown.isEmpty() ? 0 : (sampleWidth - padLeft - 4) / int(shown.size());
        for (int c = 0; c < shown.size(); ++c) {
            shown[c].first->setGeometry(padLeft + c * columnWidth, 6, columnWidth, sampleHeight / 2 - 6);
            shown[c].second->setGeometry(padLeft + c * columnWidth, sampleHeight / 2, columnWidth, sampleHeight / 2 - 6);
        }
        // Ends up as the bottom of the lowest visible sample, where the right rows begin. With a
        // height of 62 that is 62 for one line and 127 for two.
        top = qMax(top, (line + 1) * (sampleHeight + 3) - 3);
    }
    for (TRow &row : m_rightRows) {
        top += row.GapBefore;
        placeRow(row, 0, top, rightWidth);
        top += row.Panel->height();
    }
    const int rightHeight = top;

    const int sideTop = titleHeight + 5;
    // Both sides get the height of the taller one, so the buttons below clear either column.
    const int sideHeight = qMax(leftHeight, rightHeight);
    pLeft->setGeometry(pad, sideTop, leftWidth, sideHeight);
    pRight->setGeometry(pad + leftWidth + 5, sideTop, rightWidth, sideHeight);
    const int barTop = sideTop + sideHeight + 5;
    const int buttonWidth = ScaleWidth(125), buttonHeight = ScaleHeight(40);
    // The buttons are set from the right edge: at width 1024, pad 10 and button width 125, close
    // starts at 889 and save at 759. Save is placed from the position of close, so close has to
    // come first.
    btnClose->setGeometry(clientWidth - pad - buttonWidth, barTop, buttonWidth, buttonHeight);
    btnOk->setGeometry(btnClose->x() - 5 - buttonWidth, barTop, buttonWidth, buttonHeight);
    AFirstRealign = false;
}
