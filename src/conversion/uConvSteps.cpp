/*
 * Holds the table of conversion steps that drives the TfConvStep screens: what each step is
 * called, what it runs, how its rows are read and how they are shown. makeSteps puts the list
 * together from small column and reader helpers, and ConvSteps hands out the one finished list.
 * Screens and their registered factories keep references into that list, so it must not change
 * once built. Rows travel as key/value maps and columns find their cells by key, so a column key
 * has to match one that the step's reader delivers.
 */
#include "uConvSteps.h"

#include "uTolviaConv.h"

#include "devices/uSingleRowTable.h"
#include "foundation/uDBConnection.h"
#include "routines/uFunctionConfig.h"
#include "tables/master/uBrandTable.h"
#include "tables/master/uCidInfoTable.h"
#include "tables/master/uColorTable.h"
#include "tables/master/uCustomerTable.h"
#include "tables/master/uCustomerTypeTable.h"
#include "tables/master/uGoodGroupTable.h"
#include "tables/master/uGoodTable.h"
#include "tables/master/uHotKeyTable.h"
#include "tables/master/uPatternTable.h"
#include "tables/master/uRemarkTable.h"
#include "tables/master/uSystemConfigTable.h"
#include "tables/master/uTagColorTable.h"
#include "tables/master/uUserTable.h"
#include "tables/master/uUserTagInfoTable.h"
#include "tables/master/uEventDetailTable.h"
#include "tables/master/uEventTable.h"
#include "tables/master/uMsgConfigTable.h"
#include "tables/master/uMsgTemplateTable.h"
#include "tables/master/uRepairChargeTable.h"
#include "tables/master/uServiceRateTable.h"
#include "tables/master/uTechnicalChargeTable.h"
#include "tables/master/uTieGroupTable.h"
#include "tables/master/uTieListTable.h"
#include "tables/orders/uCidLogTable.h"
#include "tables/orders/uDeliveryInfoTable.h"
#include "tables/orders/uVanLogTable.h"
#include "tables/orders/uLaundryClaimTable.h"
#include "tables/orders/uLaundryGoodTable.h"
#include "tables/orders/uLaundryProcTable.h"
#include "tables/orders/uLaundryTable.h"
#include "tables/orders/uPaymentDetailTable.h"
#include "tables/orders/uPaymentTable.h"

#include "foundation/uOwnConnection.h"

#include <limits>

namespace {

using C = TConvCell;

// The caption is decoded as UTF-8 because it may hold Korean text, while the key is a plain ASCII
// name read as Latin-1. An empty key makes a column that has a caption but no value behind it, as
// some reception columns do. Leaving out the cell kind gives C::Text.
TConvColumn col(const char *caption, const char *key, C cell = C::Text)
{
    return {QString::fromUtf8(caption), QString::fromLatin1(key), cell};
}

// The closing columns of tables that record when a row was made and who changed it last. Callers
// append them with +, so they land at the right end of the grid. Modify_Id has the default Text
// kind here; a step that wants TextOrEmpty for it spells the three columns out itself, as the
// customer type step does.
QList<TConvColumn> timesAndId()
{
    return {col("등록시간", "Reg_Time", C::DateTime), col("수정시간", "Modify_Time", C::DateTime), col("수정아이디", "Modify_Id")};
}

// Seven columns for code lists that differ only in their name column: Idx, the name, Status and
// Sort_Seq, then the three of timesAndId. The pattern, brand and remark steps share it, so a
// change here shows on all three screens.
QList<TConvColumn> sortedList(const char *nameCaption, const char *nameKey)
{
    return QList<TConvColumn>{col("순번", "Idx", C::Integer), col(nameCaption, nameKey), col("상태", "Status", C::Integer),
                              col("정렬순번", "Sort_Seq", C::Integer)}
           + timesAndId();
}

// Makes a reader that hands Table::Select an empty parameter map, and so sets neither the Limit
// nor the Offset that the customer step's pages set. It fits tables whose Select takes a
// connection and a map; the system config and tag colour steps call theirs with the connection
// alone and therefore bring their own lambda.
template <typename Table>
std::function<TDBHashMapList(TDBConnection &)> selectAll()
{
    return [](TDBConnection &c) { return Table::Select(c, TDBHashMap()); };
}

// A long order table a page at a time, in the order of its key.
template <typename Table>
TConvPageRead keyPages()
{
    // `last` is null for the first page, and the smallest qint64 then takes the place of a key, so
    // that zero or negative Idx values are not left out. Later pages go on from the Idx of the
    // previous page's last row: after a page ending at Idx 1000 the next call passes 1000. The
    // count of rows read is ignored, so the rows must come in ascending Idx or some would be
    // skipped or repeated.
    return [](TDBConnection &c, const TDBHashMap *last, qint64, int limit) {
        return Table::SelectAfter(c, last ? last->GetInt(QStringLiteral("Idx")) : std::numeric_limits<qint64>::min(), limit);
    };
}

// A table that comes whole: its rows are the first page.
TConvPageRead onePage(std::function<TDBHashMapList(TDBConnection &)> load)
{
    // SelectInPages asks again whenever a page holds at least 1000 rows. `load` knows nothing of
    // the limit, so a table of 1500 rows comes whole in the first answer; the second call has a
    // non-null `last` and gets an empty list, which ends the loop. Without that test the same 1500
    // rows would be appended again and again.
    return [load](TDBConnection &c, const TDBHashMap *last, qint64, int) { return last ? TDBHashMapList() : load(c); };
}

QList<TConvColumn> printFormColumns()
{
    QList<TConvColumn> columns;
    // Each pair is a caption followed by its key, and the order of the pairs is the order of the
    // grid's columns.
    const char *pairs[][2] = {
        {"인쇄매수", "Print_Count"}, {"매장명", "Store_Name"}, {"매장명 인쇄", "Store_Name_Print"},
        {"매장전화번호", "Store_Tel_No"}, {"매장전화번호인쇄", "Store_Tel_No_Print"}, {"매장주소", "Store_Address"},
        {"매장주소인쇄", "Store_Address_Print"}, {"대표자명", "Store_Owner_Name"}, {"대표자명인쇄", "Store_Owner_Name_Print"},
        {"사업자번호", "Store_Busi_No"}, {"사업자번호인쇄", "Store_Busi_No_Print"}, {"고객명인쇄", "Customer_Name_Print"},
        {"고객명폰트사이즈", "Customer_Name_Size"}, {"휴대폰번호인쇄", "Customer_Phone_No_Print"},
        {"휴대폰번호폰트사이즈", "Customer_Phone_No_Size"}, {"휴대폰번호중간4자리숨김", "Customer_Phone_Hidden"},
        {"연락처01인쇄", "Customer_Tel_No01_Print"}, {"연락처01폰트사이즈", "Customer_Tel_No01_Size"},
        {"연락처01중간4자리숨김", "Customer_Tel_No01_Hidden"}, {"연락처02인쇄", "Customer_Tel_No02_Print"},
        {"연락처02폰트사이즈", "Customer_Tel_No02_Size"}, {"연락처02중간4자리숨김", "Customer_Tel_No02_Hidden"},
        {"고객주소인쇄", "Customer_Address_Print"}, {"고객주소폰트사이즈", "Customer_Address_Size"},
        {"잔액장인쇄", "Customer_Balance_Print"}, {"잔액장폰트사이즈", "Customer_Balance_Size"},
        {"마일리지인쇄", "Customer_Mileage_Print"}, {"마일리지폰트사이즈", "Customer_Mileage_Size"},
        {"고객특이사항인쇄", "Customer_Comment_Print"}, {"고객특이사항폰트사이즈", "Customer_Comment_Size"},
        {"인쇄타입", "Print_Type"}, {"당일미수금인쇄", "Today_Out_Amt_Print"}, {"당일미수금폰트진하게", "Today_Out_Amt_Bold"},
        {"전일미수금인쇄", "In_Amt_Print"}, {"전일미수금폰트진하게", "In_Amt_Bold"}, {"출고미수금인쇄", "Out_Amt_Print"},
        {"출고미수금폰트진하게", "Out_Amt_Bold"}, {"총미수금인쇄", "Total_Amt_Print"}, {"총미수금폰트진하게", "Total_Amt_Bold"},
        {"총미출고수량인쇄", "Total_Good_Count_Print"}, {"총미출고목록인쇄", "Total_Good_List_Print"},
        {"보관증하단고객명인쇄", "Bottom_Customer_Name_Print"}, {"보관증하단고객명확대인쇄", "Bottom_Customer_Name_Size"},
        {"접수번호바코드인쇄", "RecvNo_Barcode_Print"}, {"하단안내말인쇄", "Bottom_Guide_Print"}, {"하단안내말", "Bottom_Guide_Text"},
        {"오점제거동의서인쇄", "Stain_Remove_Agree_Print"}, {"오점제거동의서", "Stain_Remove_Agree_Text"},
        {"운동화세탁동의서인쇄", "Shoes_Agree_Print"}, {"운동화세탁동의서", "Shoes_Agree_Text"}, {"특이사항인쇄", "Remark_Print"},
        {"출고/미수결제시상품목록인쇄", "Release_Good_List_Print"}};
    // No cell kind is passed, so switches, font sizes and the long agreement texts are all C::Text
    // columns.
    for (const auto &pair : pairs)
        columns << col(pair[0], pair[1]);
    return columns;
}

QList<TConvColumn> systemConfigColumns()
{
    QList<TConvColumn> columns;
    const char *pairs[][2] = {
        {"점명", "Store_Name"}, {"출고예정일", "Release_Div"}, {"예정일", "Release_Day"}, {"마일리지구분", "Mileage_Div"},
        {"선불적립", "Mileage_Save_Div01"}, {"후불적립", "Mileage_Save_Div02"}, {"현금적립율", "Cash_Save_Rate"},
        {"카드적립율", "Card_Save_Rate"}, {"요금구분", "Pay_Div"}, {"색상선택창", "Color_Choice_Div"},
        {"출고미수금알림", "Pay_Alert01"}, {"전일미수금알림", "Pay_Alert02"}, {"택구분", "Tag_Div"}, {"지점번호", "Brn"},
        {"택사용방식", "Tag_Use_Div"}, {"당일접수택중복", "Tag_Dup_Div"}, {"고객조회조건", "Search_Div"},
        {"스크린", "Screen_Design"}, {"고객명조회", "CustomerName_Search"}, {"고객번호조회", "CustomerId_Search"},
        {"전화번호조회", "PhoneNo_Search"}, {"주소조회", "Address_Search"}, {"옷장갯수", "Wadrobe_Count"}};
    // As with the print form, the missing third argument makes every setting a C::Text column, the
    // saving rates and day counts included. A setting that needs another kind has to be added
    // outside this loop.
    for (const auto &pair : pairs)
        columns << col(pair[0], pair[1]);
    return columns;
}

// The goods with the name of their default service; a good without one (or with a code the code
// table does not know) shows an empty cell.
TDBHashMapList goodsWithServiceNames(TDBConnection &c)
{
    TDBHashMapList rows = TGoodTable::Select(c, TDBHashMap());
    // The loop variable is a reference, so Add puts the name into the very row that is returned;
    // on a copy it would be lost. The code itself stays in the row under Default_Service, while
    // goodColumns shows the added key Default_Service_Name. Where a good has no service,
    // GetStringDef supplies an empty code for the lookup.
    for (TDBHashMap &row : rows)
        row.Add(QStringLiteral("Default_Service_Name"),
                FindCodeName(QStringLiteral("01"), row.GetStringDef(QStringLiteral("Default_Service"), QString())));
    return rows;
}

// Name, key, group and flags, then the three filled prices of each grade, then times and id.
QList<TConvColumn> goodColumns()
{
    // Eight fixed columns, at indexes 0 to 7, stand before the prices. goodBands counts on that
    // number, so adding or removing a column here means changing the start index there as well.
    QList<TConvColumn> columns{col("상품명", "Name"), col("상품코드", "Idx", C::Integer), col("그룹", "Group_Name"),
                               col("상태", "Status", C::Integer), col("기본서비스", "Default_Service_Name", C::TextOrEmpty),
                               col("상품이미지", "Image_Name", C::TextOrEmpty), col("마일리지적립", "Mileage_Div", C::Integer),
                               col("정렬순번", "Sort_Seq", C::Integer)};
    const char *services[] = {"드라이", "물세탁", "다림질"};
    // The grade runs outside and the service inside, so the keys go Charge01, Charge02, Charge03,
    // Charge11 and so on up to Charge33, in columns 8 to 19. The first digit is the grade counted
    // from 0, the second the service counted from 1. For grade 2 and service 1 the key is Charge22
    // and the column 8 + 3 * 2 + 1 = 15.
    for (int grade = 0; grade < 4; ++grade)
        for (int service = 0; service < 3; ++service)
            columns << TConvColumn{QString::fromUtf8(services[service]), QStringLiteral("Charge%1%2").arg(grade).arg(service + 1),
                                   C::Amount};
    return columns + timesAndId();
}

// The four grades over their three prices.
QList<TConvBand> goodBands()
{
    QList<TConvBand> bands;
    const char *grades[] = {"일반", "고급", "명품", "아동"};
    // The first price column is 8 and each band spans 3 columns, so the bands start at 8, 11, 14
    // and 17 and the last one ends at column 19, just before the times and id. A step with a
    // non-empty band list has its grid's own header hidden, and the band header shows the column
    // captions instead.
    for (int grade = 0; grade < 4; ++grade)
        bands << TConvBand{QString::fromUtf8(grades[grade]), 8 + 3 * grade, 3};
    return bands;
}

// The set members with the name of their service; a member without one shows an empty cell.
TDBHashMapList tieListWithServiceNames(TDBConnection &c)
{
    TDBHashMapList rows = TTieListTable::Select(c, TDBHashMap());
    // The same lookup as for the goods, but from Service_Code into Service_Name. The added key has
    // to stay the one that the 기본처리 column of fTieListConv asks for.
    for (TDBHashMap &row : rows)
        row.Add(QStringLiteral("Service_Name"),
                FindCodeName(QStringLiteral("01"), row.GetStringDef(QStringLiteral("Service_Code"), QString())));
    return rows;
}

// The repair and technical items: key, name, the four grade prices, order, times and id.
QList<TConvColumn> chargeColumns(const char *idCaption, const char *nameCaption)
{
    // The digits in these keys count grades only: Charge02 is the second grade's price here,
    // whereas in goodColumns Charge02 is the first grade's second service. The repair and
    // technical steps differ just in the two captions passed in, so both tables must deliver the
    // same keys.
    return QList<TConvColumn>{col(idCaption, "Idx", C::Integer), col(nameCaption, "Name", C::TextOrEmpty),
                              col("일반요금", "Charge01", C::Amount), col("고급요금", "Charge02", C::Amount),
                              col("명품요금", "Charge03", C::Amount), col("아동요금", "Charge04", C::Amount),
                              col("정렬순번", "Sort_Seq", C::IntegerOrZero)}
           + timesAndId();
}

// The template kinds by their number, as the message screens name them.
QString templateKindName(qint64 kind)
{
    // An entry's position is its kind number. Reordering the array or inserting in the middle
    // would give templates already stored under a number another name; a new kind goes at the end.
    static const char *const names[] = {"일반 메시지", "접수(수거)완료 메세지", "출고(배달)완료 메세지",
                                        "세탁물(완성) 메세지", "세탁물(장기체류)안내 메세지", "장기(미방문고객)인사 메세지",
                                        "오점촬영(메세지+사진전송)", "미수금 결제 메세지", "세탁물(취소) 메세지"};
    // Valid kinds run from 0 to 8: 0 gives "일반 메시지" and 8 "세탁물(취소) 메세지". A number outside, such as
    // -1 or 9, gives an empty string instead of an access past the array.
    return kind >= 0 && kind < qint64(std::size(names)) ? QString::fromUtf8(names[kind]) : QString();
}

TDBHashMapList templatesWithKindNames(TDBConnection &c)
{
    TDBHashMapList rows = TMsgTemplateTable::Select(c, TDBHashMap());
    // The kind's name is worked out per row and stored beside the number, since a column can only
    // show what is in the row. HasValue is asked first, so GetInt is called only for rows that
    // have a Template_Div; the others get an empty name.
    for (TDBHashMap &row : rows)
        row.Add(QStringLiteral("Template_Div_Name"),
                row.HasValue(QStringLiteral("Template_Div")) ? templateKindName(row.GetInt(QStringLiteral("Template_Div"))) : QString());
    return rows;
}

// ---- customers, receptions, photos and claims, payments

QList<TConvColumn> captions(std::initializer_list<std::pair<const char *, const char *>> pairs, C cell)
{
    // One cell kind goes to the whole group, so columns of different kinds need separate calls,
    // joined in display order. The character pointers are needed only during the call, because col
    // copies their text into QStrings.
    QList<TConvColumn> columns;
    for (const auto &[caption, key] : pairs)
        columns << col(caption, key, cell);
    return columns;
}

QList<TConvColumn> customerColumns()
{
    QList<TConvColumn> columns{col("아이디", "Id", C::Integer), col("이름", "Name", C::TextOrEmpty),
                               col("상태", "Status", C::IntegerOrZero), col("고객타입", "Customer_Type", C::TextOrEmpty)};
    columns << col("휴대폰번호", "Phone_No", C::Phone);
    // A field width of 2 with '0' as the fill pads the number: i = 1 gives the caption 연락처01 and
    // the key Tel_No01, and the loop ends at Tel_No05. With arg's default fill, a space, the key
    // would become "Tel_No 1" and find no value.
    for (int i = 1; i <= 5; ++i)
        columns << TConvColumn{QStringLiteral("연락처%1").arg(i, 2, 10, QLatin1Char('0')),
                               QStringLiteral("Tel_No%1").arg(i, 2, 10, QLatin1Char('0')), C::Phone};
    columns += captions({{"우편번호", "Zip_Code"}, {"주소", "Zip_Address"}, {"상세주소", "Address"}}, C::TextOrEmpty);
    columns += captions({{"문자수신동의", "Sms_RecvAgree"}, {"광고수신동의", "Adv_RecvAgree"}}, C::IntegerOrZero);
    columns << col("할인율", "Discount_Rate", C::TextOrEmpty) << col("성향", "Customer_Prop", C::IntegerOrZero)
            << col("생일", "Birth_Date", C::TextOrEmpty) << col("등록일", "Reg_Time", C::DateTime)
            << col("방문횟수", "Visit_Count", C::IntegerOrZero) << col("최종방문시간", "Last_VisitTime", C::DateTime);
    // The last two of this group, 완성건수 and 체류건수, are counts, yet they share the Amount kind of the
    // sums listed before them.
    columns += captions({{"마일리지", "Mileage"}, {"잔액", "Balance"}, {"전일미수금", "In_Amt"}, {"미수금", "Out_Amt"},
                         {"완성건수", "Complete_Count"}, {"체류건수", "Stay_Count"}},
                        C::Amount);
    columns << col("코멘트", "Comment", C::TextOrEmpty) << col("수정시간", "Modify_Time", C::DateTime)
            << col("수정아이디", "Modify_Id", C::TextOrEmpty);
    return columns;
}

QList<TConvColumn> laundryColumns()
{
    // The reception and customer numbers have the Amount kind here, the same as the sums, and not
    // the Integer kind that Idx has in the code tables. A change to how Amount cells look
    // therefore reaches these two numbers as well.
    QList<TConvColumn> columns{col("접수번호", "Idx", C::Amount), col("고객번호", "Customer_Id", C::Amount)};
    // The reception's counts and sums are not kept on the reception: these cells stay empty.
    for (const char *caption : {"접수건수", "완성건수", "출고건수", "취소건수", "사고건수", "공장전송건수", "정상금액", "접수금액",
                                "고객유형할인금액", "자체할인금액", "이벤트금액", "취소금액", "부가세", "입금액", "마일리지"})
        columns << col(caption, "", C::Amount);
    // 완료일 has an empty key like the counts and sums above, so it only keeps its place between the
    // reception date and the requested delivery date.
    columns << col("접수일", "Recv_Date", C::TextOrEmpty) << col("완료일", "", C::TextOrEmpty)
            << col("배달요청일", "Delivery_ReqDate", C::TextOrEmpty) << col("배달요청사항", "Delivery_Comment", C::TextOrEmpty)
            << col("등록아이디", "Reg_Id", C::TextOrEmpty) << col("등록시간", "Reg_Time", C::DateTime)
            << col("수정시간", "Modify_Time", C::DateTime) << col("수정아이디", "Modify_Id", C::TextOrEmpty);
    return columns;
}

QList<TConvColumn> laundryGoodColumns()
{
    // Color_Rgb belongs to the TextOrEmpty group, so its value is listed as text.
    // ConvColorDelegate paints a swatch for C::Color columns alone.
    QList<TConvColumn> columns = captions(
        {{"상품접수코드", "Idx"}, {"접수정보코드", "Laundry_Idx"}, {"처리상태코드", "Laundry_Status"}, {"상품그룹코드", "Good_Group_Idx"},
         {"상품코드", "Good_Idx"}, {"묶음코드", "Tie_Group_Idx"}, {"상품그룹명", "Good_Group_Name"}, {"상품명", "Good_Name"},
         {"묶음그룹명", "Tie_Group_Name"}, {"색상코드", "Color_Idx"}, {"색상명", "Color_Name"}, {"색상RGB", "Color_Rgb"},
         {"브랜드코드", "Brand_Idx"}, {"브랜드명", "Brand_Name"}, {"패턴코드", "Pattern_Idx"}, {"패턴명", "Pattern_Name"},
         {"특이사항코드", "Remark_Idx"}, {"특이사항", "Remark_Name"}, {"상품종류", "Group_Type"}, {"상품등급", "Good_Div"},
         {"택종류", "Tag_Div"}, {"택색상", "Tag_Color"}, {"택지점", "Tag_Brn"}, {"택번호", "Tag_No"}, {"택아이디", "Tag_UserId"},
         {"재접수여부", "Re_Recv"}, {"급세탁여부", "Hurry_Yn"}, {"접수일", "Recv_Date"}},
        C::TextOrEmpty);
    // The kind of a time is chosen column by column: Completion_Time and Modify_Time are
    // TextOrEmpty, while Recv_Time, Out_Time, Cancel_Time and Reg_Time are DateTime. Replacing the
    // tail with timesAndId would change both the kinds and the order.
    columns << col("접수시간", "Recv_Time", C::DateTime) << col("출고예정일", "Out_Schedule_Date", C::TextOrEmpty)
            << col("완성일시", "Completion_Time", C::TextOrEmpty) << col("출고일시", "Out_Time", C::DateTime)
            << col("취소일시", "Cancel_Time", C::DateTime) << col("상품수량", "Good_Count", C::TextOrEmpty)
            << col("옷장번호", "Wardrobe_No", C::TextOrEmpty) << col("코멘트", "Comment", C::TextOrEmpty)
            << col("등록시간", "Reg_Time", C::DateTime) << col("등록아이디", "Reg_Id", C::TextOrEmpty)
            << col("수정시간", "Modify_Time", C::TextOrEmpty) << col("수정아이디", "Modify_Id", C::TextOrEmpty);
    return columns;
}

QList<TConvColumn> laundryProcColumns()
{
    QList<TConvColumn> columns = captions({{"처리코드", "Idx"}, {"상품접수코드", "Laundry_Good_Idx"}, {"서비스코드", "Service_Code"},
                                           {"수선코드", "Repair_Idx"}, {"수선명", "Repair_Name"}, {"기술코드", "Technical_Idx"},
                                           {"기술명", "Technical_Name"}},
                                          C::TextOrEmpty);
    // 취소금액 has no key, so its cells carry no value; the column only holds its place among the
    // amounts.
    columns += captions({{"정상금액", "NCharge"}, {"접수금액", "RCharge"}, {"고객유형할인금액", "DCharge"}, {"이벤트금액", "ECharge"},
                         {"자체할인금액", "SCharge"}, {"취소금액", ""}},
                        C::Amount);
    columns << col("이벤트코드", "Event_Idx", C::TextOrEmpty) << col("이벤트명", "Event_Name", C::TextOrEmpty)
            << col("입금액", "IAmt", C::Amount) << col("부가세", "Vat", C::Amount);
    // Cancel_Time, Reg_Time and Modify_Time share the TextOrEmpty kind of this group, unlike the
    // DateTime columns of the goods list.
    columns += captions({{"코멘트", "Comment"}, {"셀병합용(묶음)", "Cell_MergeString"}, {"취소여부", "Cancel_YN"},
                         {"취소시간", "Cancel_Time"}, {"등록아이디", "Reg_Id"}, {"등록시간", "Reg_Time"}, {"수정시간", "Modify_Time"},
                         {"수정아이디", "Modify_Id"}},
                        C::TextOrEmpty);
    return columns;
}

// Builds the steps for customers, receptions, claims and payments, which makeSteps appends after
// its own. Each step is filled by position with form name, title, log text at start and at end,
// conversion function and reader; columns and flags follow by name. Every step has a block and an
// `s` of its own, so a flag set for one step cannot carry over to the next.
QList<TConvStep> customerAndOrderSteps()
{
    QList<TConvStep> steps;
    {
        // Load is given although Pages does the reading. TfConvStep tests Load to decide whether
        // to list at all, on the first show and again after a conversion, so a paged step without
        // it would open with an empty grid and keep it.
        TConvStep s{QStringLiteral("fCustomerConv"), QStringLiteral("고객 이관"), QStringLiteral("고객 이관 시작"),
                    QStringLiteral("고객 이관 종료"), &TTolviaConv::Customer, selectAll<TCustomerTable>()};
        s.Columns = customerColumns();
        // These pages go by position, not by key: `read` is the number of rows already appended,
        // so the calls ask for Offset 0, 1000, 2000 and so on, and `last` is not used. That needs
        // Select to give the rows in the same order on each call, or a customer could show twice
        // or be missed.
        s.Pages = [](TDBConnection &c, const TDBHashMap *, qint64 read, int limit) {
            TDBHashMap page;
            page.Add(QStringLiteral("Limit"), limit);
            page.Add(QStringLiteral("Offset"), read);
            return TCustomerTable::Select(c, page);
        };
        // With this flag each layout sizes the columns to their contents, so resizing the screen
        // fits them again and does not spread them over the grid's width.
        s.FitToContents = true;
        steps << s;
    }
    {
        TConvStep s{QStringLiteral("fCustomerTypeConv"), QStringLiteral("고객유형 이관"), QStringLiteral("고객유형 이관 시작"),
                    QStringLiteral("고객유형 이관 종료"), &TTolviaConv::CustomerType, selectAll<TCustomerTypeTable>()};
        s.Columns = QList<TConvColumn>{col("코드", "Idx", C::Integer), col("유형", "Name", C::TextOrEmpty),
                                       col("할인율", "Discount_Rate", C::Rate), col("코멘트", "Comment", C::TextOrEmpty),
                                       col("등록일", "Reg_Time", C::DateTime), col("수정일", "Modify_Time", C::DateTime),
                                       col("수정아이디", "Modify_Id", C::TextOrEmpty)};
        // The widths are fitted once, at the first layout in the screen's constructor, which is
        // before rows are read. From then on they serve as the least widths and as each column's
        // share of the grid's width. FormRealign tests FitToContents first, so setting both flags
        // would leave this one without effect.
        s.FitThenSize = true;
        steps << s;
    }
    {
        TConvStep s{QStringLiteral("fLaundryConv"), QStringLiteral("접수정보 이관"), QStringLiteral("접수정보 이관 시작"),
                    QStringLiteral("접수정보 이관 종료"), &TTolviaConv::Laudry, selectAll<TLaundryTable>()};
        s.Columns = laundryColumns();
        // LoadBox decides what follows when a row cannot be put into the grid. With it, FillFailed
        // rethrows and Select shows the error box; without it the failure is only logged, and a
        // paged list ends with the rows appended so far.
        s.LoadBox = true;
        s.Pages = keyPages<TLaundryTable>();
        // Makes SelectInPages hand the page reader to the model through SetRereads, where other
        // paged steps just clear the model. The model may then call the reader again for rows it
        // no longer has at hand, so the reader must not depend on anything that ends with the
        // first pass. It is set here only together with keyPages.
        s.ByKey = true;
        s.FitToContents = true;
        steps << s;
    }
    {
        TConvStep s{QStringLiteral("fLaundryGoodConv"), QStringLiteral("접수상품정보 이관"), QStringLiteral("접수상품정보 이관 시작"),
                    QStringLiteral("접수상품정보 이관 종료"), &TTolviaConv::LaundryGood, selectAll<TLaundryGoodTable>()};
        s.Columns = laundryGoodColumns();
        s.LoadBox = true;
        s.Pages = keyPages<TLaundryGoodTable>();
        s.ByKey = true;
        s.FitToContents = true;
        steps << s;
    }
    {
        TConvStep s{QStringLiteral("fLaundryProcConv"), QStringLiteral("접수상품 처리정보 이관"),
                    QStringLiteral("접수상품 처리정보 이관 시작"), QStringLiteral("접수상품 처리정보 이관 종료"),
                    &TTolviaConv::LaundryProc, selectAll<TLaundryProcTable>()};
        s.Columns = laundryProcColumns();
        s.LoadBox = true;
        s.Pages = keyPages<TLaundryProcTable>();
        s.ByKey = true;
        s.FitToContents = true;
        steps << s;
    }
    {
        // The photos are too large to list: the grid stays empty.
        TConvStep s{QStringLiteral("fLaundryImageConv"), QStringLiteral("상품 접수이미지 이관"),
                    QStringLiteral("상품 접수이미지 이관 시작"), QStringLiteral("상품 접수이미지 이관 종료"),
                    &TTolviaConv::LaundryImage, {}};
        // With an empty Load the screen clears the grid when first shown and reads nothing, and a
        // finished conversion starts no listing either. The columns are there for their captions,
        // and the five image columns have no key at all.
        s.Columns = captions({{"순번", "Idx"}, {"상품접수코드", "Laundry_Good_Idx"}, {"이미지1", ""}, {"이미지2", ""},
                              {"이미지3", ""}, {"이미지4", ""}, {"이미지5", ""}, {"코멘트", "Comment"}},
                             C::TextOrEmpty);
        steps << s;
    }
    {
        TConvStep s{QStringLiteral("fLaundryClaimConv"), QStringLiteral("사고처리정보 이관"), QStringLiteral("사고처리 이관 시작"),
                    QStringLiteral("사고처리 이관 종료"), &TTolviaConv::LaundryClaim, selectAll<TLaundryClaimTable>()};
        s.Columns = captions({{"코드", "Idx"}, {"고객번호", "Customer_Id"}, {"상품접수코드", "Laundry_Good_Idx"}, {"제목", "Subject"},
                              {"내용", "Content"}, {"사고처리금액", "Claim_Amt"}},
                             C::TextOrEmpty);
        // This step has no Pages, so the whole table comes through LoadConvStepRows and goes to
        // the model in a single SetRows call. A failure in that call reaches the error box by way
        // of this flag.
        s.LoadBox = true;
        s.FitToContents = true;
        steps << s;
    }
    {
        TConvStep s{QStringLiteral("fPaymentConv"), QStringLiteral("결제정보 이관"), QStringLiteral("결제정보 이관 시작"),
                    QStringLiteral("결제정보 이관 종료"), &TTolviaConv::Payment, selectAll<TPaymentTable>()};
        // Sums, times and numbers are all TextOrEmpty in this list, so the amounts do not get the
        // Amount kind they have in the reception lists. The payment details below do the same.
        s.Columns = captions({{"순번", "Idx"}, {"밴연동순번", "Van_Log_Idx"}, {"고객번호", "Customer_Id"}, {"취소구분", "Cancel_Div"},
                              {"처리시간", "Proc_Time"}, {"취소시간", "Cancel_Time"}, {"총금액", "Total_Amt"}, {"현금결제", "Cash_Amt"},
                              {"카드결제", "Card_Amt"}, {"잔액장사용금액", "Balance_Use_Amt"}, {"마일리지사용금액", "Mileage_Use_Amt"},
                              {"전일미수결제금액", "In_Amt"}, {"출고미수결제금액", "Out_Amt"}, {"할인금액", "DCharge"}, {"부가세", "Vat"},
                              {"잔액장충전금액", "Balance_Add_Amt"}, {"결제화면", "Payment_Screen"}, {"마일리지적립구분", "Mileage_Div"},
                              {"영수증발행여부", "Receipt_Issue"}},
                             C::TextOrEmpty);
        s.LoadBox = true;
        s.Pages = keyPages<TPaymentTable>();
        s.ByKey = true;
        s.FitToContents = true;
        steps << s;
    }
    {
        TConvStep s{QStringLiteral("fPaymentDetailConv"), QStringLiteral("결제상세정보 이관"), QStringLiteral("결제정보 이관 시작"),
                    QStringLiteral("결제정보 이관 종료"), &TTolviaConv::PaymentDetail, selectAll<TPaymentDetailTable>()};
        s.Columns = captions({{"순번", "Idx"}, {"결제순번", "Payment_Idx"}, {"접수상품처리순번", "Laundry_Proc_Idx"},
                              {"취소구분", "Cancel_Div"}, {"처리시간", "Proc_Time"}, {"취소시간", "Cancel_Time"}, {"현금결제", "Cash_Amt"},
                              {"카드결제", "Card_Amt"}, {"부가세", "Vat"}, {"잔액장사용금액", "Balance_Use_Amt"},
                              {"마일리지사용금액", "Mileage_Use_Amt"}, {"할인금액", "DCharge"}, {"현금결제마일리지", "Cash_Mileage"},
                              {"카드결제마일리지", "Card_Mileage"}, {"결제구분", "Payment_Div"}},
                             C::TextOrEmpty);
        s.LoadBox = true;
        // A key-paged list ends at the first page shorter than 1000 rows. A table of exactly 2000
        // rows therefore takes three reads, since the second page is full and only the third,
        // empty one shows that nothing is left.
        s.Pages = keyPages<TPaymentDetailTable>();
        s.ByKey = true;
        s.FitToContents = true;
        steps << s;
    }
    return steps;
}

// Builds the whole list: settings and devices first, then the code tables, charges, events, logs
// and messages, and last the customer and order steps. A new step needs a form name that no other
// has, because the screen class is registered under it and FindConvStep returns the first match.
QList<TConvStep> makeSteps()
{
    QList<TConvStep> steps;
    // The step is taken by value and moved into the list, so add(s) copies the local once, and
    // passing std::move(step) makes no copy.
    auto add = [&steps](TConvStep step) { steps << std::move(step); };
    {
        TConvStep s{QStringLiteral("fSystemConfigConv"), QStringLiteral("기본환경설정 이관"),
                    QStringLiteral("기본환경설정 데이터 이관 시작"), QStringLiteral("기본환경설정 데이터 이관 종료"),
                    &TTolviaConv::SystemConfig, [](TDBConnection &c) { return TSystemConfigTable::Select(c); }};
        // Select passes this to ShowErrorCode, beside the unit name, when the listing fails. Only
        // this step and fColorConv set a literal of their own.
        s.LoadLiteral = QStringLiteral("StartConv");
        s.Columns = systemConfigColumns();
        s.FitToContents = true;
        // After a successful conversion the screen calls SelectSystemConfig and
        // CalcApplicationSize. Without the flag the program would run on with the settings it had
        // loaded before, although the table now holds the converted ones.
        s.ReloadConfig = true;
        add(s);
    }
    {
        // The conversion here is the free function SafeBoxStartConv, not a member of TTolviaConv.
        // Run only has to be callable without arguments and to return whether it converted; on
        // false the screen neither reports success nor lists the table again.
        TConvStep s{QStringLiteral("fSafeBoxConv"), QStringLiteral("금고설정 이관"), QStringLiteral("금고설정 이관 시작"),
                    QStringLiteral("금고설정 이관 종료"), &SafeBoxStartConv, selectAll<TSafeBoxTable>()};
        // The 암호 column has the Masked kind. The login password of the CID step and the user
        // passwords have it too, and a new password column belongs with them.
        s.Columns = {col("단축키", "Hot_Key", C::TextOrEmpty), col("암호", "SafeBox_Pwd", C::Masked),
                     col("자동열림", "Auto_Open", C::IntegerOrOne)};
        add(s);
    }
    {
        TConvStep s{QStringLiteral("fPrinterDeviceConv"), QStringLiteral("프린터 설정 이관"), QStringLiteral("프린터설정 이관 시작"),
                    QStringLiteral("프린터설정 이관 종료"), &TTolviaConv::PrinterDevice, selectAll<TPrinterDeviceTable>()};
        // This step sets no width flag, so FormRealign starts each column at the scaled design
        // width of 120 and lets TGridFit::Widen do the rest. A DateTime column would start at 190.
        s.Columns = {col("프린터종류", "Device_Kind"), col("연결유형", "Connect_Type"), col("Com Port", "Com_Port"),
                     col("Baud Rate", "Baud_Rate"), col("아이피", "Ip_Address"), col("포트", "Lan_Port"),
                     col("Lpt Port", "Lpt_Port"), col("용지칸수", "Column_Size")};
        add(s);
    }
    {
        TConvStep s{QStringLiteral("fPrintFormConv"), QStringLiteral("인쇄 폼 설정 이관"), QStringLiteral("인쇄폼설정 이관 시작"),
                    QStringLiteral("인쇄폼설정 이관 종료"), &TTolviaConv::PrintForm, selectAll<TPrintFormTable>()};
        s.Columns = printFormColumns();
        s.FitToContents = true;
        add(s);
    }
    {
        TConvStep s{QStringLiteral("fCardDeviceSettingConv"), QStringLiteral("카드 단말기 설정"),
                    QStringLiteral("카드 단말기 설정 이관 시작"), QStringLiteral("카드 단말기 설정 이관 종료"),
                    &TTolviaConv::CardDevice, selectAll<TCardDeviceTable>()};
        s.Columns = {col("사용구분", "Device_Div"), col("연결방식", "HW_YN"), col("연결유형", "Connect_Type"),
                     col("com port", "Com_Port"), col("baud rate", "Baud_Rate"), col("아이피", "Ip_Address"),
                     col("포트", "Lan_Port")};
        add(s);
    }
    {
        TConvStep s{QStringLiteral("fCidInfoConv"), QStringLiteral("발신자표시 설정 이관"), QStringLiteral("CID 설정 이관 시작"),
                    QStringLiteral("CID 설정 코드 이관 종료"), &TTolviaConv::CidInfo, selectAll<TCidInfoTable>()};
        s.Columns = {col("사용구분", "Use_Yn", C::TextOrEmpty), col("CID 구분", "Cid_Type", C::TextOrEmpty),
                     col("Com port", "Com_Port", C::TextOrEmpty), col("Baud Rate", "Baud_Rate", C::TextOrEmpty),
                     col("KT 로그인 아이디", "Cid_Login_Id", C::TextOrEmpty), col("KT 로그인 암호", "Cid_Login_Pwd", C::Masked)};
        // Unlike the settings steps above, this one brings a failed fill to the error box and does
        // not just log it.
        s.LoadBox = true;
        add(s);
    }
    {
        TConvStep s{QStringLiteral("fTagColorConv"), QStringLiteral("택색상 데이터 이관"),
                    QStringLiteral("택 색상코드 데이터 이관 시작"), QStringLiteral("택 색상코드 데이터 이관 종료"),
                    &TTolviaConv::TagColor, [](TDBConnection &c) { return TTagColorTable::Select(c); }};
        // For a C::Color column the delegate reads the cell text as a hexadecimal number whose
        // lowest byte is red: 0000FF paints a red swatch, FF0000 a blue one. Text that is empty or
        // not hexadecimal paints white. The two times are plain Text in this step, which is why
        // timesAndId is not used.
        s.Columns = {col("순번", "Idx", C::Integer), col("색상", "Color", C::Color), col("등록시간", "Reg_Time"),
                     col("수정시간", "Modify_Time"), col("수정아이디", "Modify_Id")};
        // When a colour column is fitted, the delegate's sizeHint adds the cell's height plus 12
        // for the swatch, so a cell 24 high gets 36 more in width.
        s.FitToContents = true;
        add(s);
    }
    {
        TConvStep s{QStringLiteral("fHotKeyConv"), QStringLiteral("단축키 이관"), QStringLiteral("단축키 이관 시작"),
                    QStringLiteral("단축키 이관 종료"), &TTolviaConv::HotKey, selectAll<THotKeyTable>()};
        s.Columns = {col("순번", "Slot_No", C::IntegerOrZero), col("단축키", "Slot_Text", C::TextOrEmpty)};
        add(s);
    }
    {
        TConvStep s{QStringLiteral("fUserConv"), QStringLiteral("사용자 이관"), QStringLiteral("사용자 이관 시작"),
                    QStringLiteral("사용자 이관 종료"), &TTolviaConv::User, selectAll<TUserTable>()};
        // The type has to be written out before the braces, because a bare brace list cannot be an
        // operand of +. Steps that add nothing to their columns can assign the braces directly.
        s.Columns = QList<TConvColumn>{col("아이디", "User_Id"), col("암호", "User_Pwd", C::Masked), col("상태", "Status", C::Integer),
                                       col("권한", "Auth_Code", C::Integer), col("이름", "User_Name")}
                    + timesAndId();
        add(s);
    }
    {
        TConvStep s{QStringLiteral("fUserTagInfoConv"), QStringLiteral("사용자 택 정보 이관"), QStringLiteral("사용자 택정보 이관 시작"),
                    QStringLiteral("사용자 택정보 이관 종료"), &TTolviaConv::UserTagInfo, selectAll<TUserTagInfoTable>()};
        s.Columns = QList<TConvColumn>{col("아이디", "User_Id"), col("태그색상", "Tag_Color", C::Color),
                                       col("시작번호", "Start_Tag_No"), col("현재번호", "Current_Tag_No"),
                                       col("마지막번호", "Last_Tag_No"), col("사용시간", "Use_Time", C::DateTime)}
                    + timesAndId();
        s.FitToContents = true;
        add(s);
    }
    {
        TConvStep s{QStringLiteral("fColorConv"), QStringLiteral("색상 코드 이관"), QStringLiteral("색상 코드 이관 시작"),
                    QStringLiteral("색상 코드 이관 종료"), &TTolviaConv::Color, selectAll<TColorTable>()};
        // As LoadBox is set below, a row that cannot be filled in is rethrown to Select and
        // reported under this literal too, not only a failed read.
        s.LoadLiteral = QStringLiteral("SelectColor");
        s.Columns = QList<TConvColumn>{col("순번", "Idx", C::Integer), col("색상", "Color", C::Color), col("이름", "Color_Name")}
                    + timesAndId();
        s.LoadBox = true;
        add(s);
    }
    {
        TConvStep s{QStringLiteral("fPatternConv"), QStringLiteral("무늬 코드 이관"), QStringLiteral("무늬코드 이관 시작"),
                    QStringLiteral("무늬코드 이관 종료"), &TTolviaConv::Pattern, selectAll<TPatternTable>()};
        s.Columns = sortedList("무늬명", "Pattern_Name");
        add(s);
    }
    {
        TConvStep s{QStringLiteral("fBrandConv"), QStringLiteral("브랜드 코드 이관"), QStringLiteral("브랜드 코드 이관 시작"),
                    QStringLiteral("브랜드 코드 이관 종료"), &TTolviaConv::Brand, selectAll<TBrandTable>()};
        s.Columns = sortedList("브랜드명", "Brand_Name");
        add(s);
    }
    {
        TConvStep s{QStringLiteral("fRemarkConv"), QStringLiteral("특이사항 이관"), QStringLiteral("특이사항 이관 시작"),
                    QStringLiteral("특이사항 이관 종료"), &TTolviaConv::Remark, selectAll<TRemarkTable>()};
        s.Columns = sortedList("특이사항", "Remark_Name");
        add(s);
    }
    {
        TConvStep s{QStringLiteral("fGoodGroupConv"), QStringLiteral("상품그룹 코드 이관"), QStringLiteral("상품그룹 코드 이관 시작"),
                    QStringLiteral("상품그룹 코드 이관 종료"), &TTolviaConv::GoodGroup, selectAll<TGoodGroupTable>()};
        // Default_Service is listed here as the row holds it. There is no name lookup like the one
        // in the goods step, because the reader is the plain selectAll.
        s.Columns = QList<TConvColumn>{col("순번", "Idx", C::Integer), col("그룹명", "Name"), col("상태", "Status", C::Integer),
                                       col("유형", "Group_Type", C::TextOrEmpty), col("기본처리", "Default_Service", C::TextOrEmpty),
                                       col("기본이미지", "Image_Name", C::TextOrEmpty), col("정렬순번", "Sort_Seq", C::Integer)}
                    + timesAndId();
        add(s);
    }
    {
        TConvStep s{QStringLiteral("fGoodConv"), QStringLiteral("상품 코드 이관"), QStringLiteral("상품 코드 이관 시작"),
                    QStringLiteral("상품 코드 이관 종료"), &TTolviaConv::Good, &goodsWithServiceNames};
        s.Columns = goodColumns();
        // Paging a table that comes whole changes how it is filled, not how it is read: rows are
        // appended one by one, with the screen's events run after rows 0, 100, 200 and so on.
        // ByKey stays unset, since this reader cannot go on from a given key.
        s.Pages = onePage(&goodsWithServiceNames);
        // The band positions are worked out for goodColumns, so the two assignments belong
        // together.
        s.Bands = goodBands();
        add(s);
    }
    {
        TConvStep s{QStringLiteral("fTieGroupConv"), QStringLiteral("묶음상품 그룹 이관"), QStringLiteral("묶음상품 그룹 이관 시작"),
                    QStringLiteral("묶은상품 그룹 이관 종료"), &TTolviaConv::TieGroup, selectAll<TTieGroupTable>()};
        s.Columns = QList<TConvColumn>{col("그룹코드", "Idx", C::Integer), col("그룹명", "Name", C::TextOrEmpty),
                                       col("정렬순번", "Sort_Seq", C::IntegerOrZero)}
                    + timesAndId();
        s.FitToContents = true;
        add(s);
    }
    {
        TConvStep s{QStringLiteral("fTieListConv"), QStringLiteral("묶음상품 목록 이관"), QStringLiteral("묶음상품 목록 이관 시작"),
                    QStringLiteral("묶은상품 목록 이관 종료"), &TTolviaConv::TielList, &tieListWithServiceNames};
        // Group_Name and Good_Name must already be in the rows that TTieListTable::Select gives;
        // the reader adds only Service_Name.
        s.Columns = QList<TConvColumn>{col("그룹명", "Group_Name", C::TextOrEmpty), col("상품명", "Good_Name", C::TextOrEmpty),
                                       col("기본처리", "Service_Name", C::TextOrEmpty), col("묶음상품 요금", "Tie_Charge", C::Amount),
                                       col("정렬순번", "Sort_Seq", C::IntegerOrZero)}
                    + timesAndId();
        add(s);
    }
    {
        TConvStep s{QStringLiteral("fRepairChargeConv"), QStringLiteral("수선료 이관"), QStringLiteral("수선료 이관 시작"),
                    QStringLiteral("수선료 이관 종료"), &TTolviaConv::RepairCharge, selectAll<TRepairChargeTable>()};
        s.Columns = chargeColumns("수선료코드", "수선명");
        add(s);
    }
    {
        TConvStep s{QStringLiteral("fTechnicalChargeConv"), QStringLiteral("기술료 이관"), QStringLiteral("기술료 이관 시작"),
                    QStringLiteral("기술료 이관 종료"), &TTolviaConv::TechnicalCharge, selectAll<TTechnicalChargeTable>()};
        s.Columns = chargeColumns("기술료코드", "기술명");
        add(s);
    }
    {
        TConvStep s{QStringLiteral("fServiceRateConv"), QStringLiteral("서비스요금 할인/할증율 이관"),
                    QStringLiteral("서비스요금 할인/할증율 이관 시작"), QStringLiteral("서비스요금 할인/할증율 이관 종료"),
                    &TTolviaConv::ServiceRate, selectAll<TServiceRateTable>()};
        // The keys number the four grades from 0, Rate00 to Rate03, whereas the prices in
        // chargeColumns are numbered from Charge01 to Charge04.
        s.Columns = {col("기본", "Rate00", C::TextOrEmpty), col("고급", "Rate01", C::TextOrEmpty),
                     col("명품", "Rate02", C::TextOrEmpty), col("아동", "Rate03", C::TextOrEmpty)};
        s.LoadBox = true;
        add(s);
    }
    {
        // A null shows an empty cell and the fill goes on.
        TConvStep s{QStringLiteral("fEventConv"), QStringLiteral("이벤트 이관"), QStringLiteral("이벤트 이관 시작"),
                    QStringLiteral("이벤트 이관 종료"), &TTolviaConv::Event, selectAll<TEventTable>()};
        s.Columns = {col("이벤트코드", "Idx", C::Integer), col("이름", "Name", C::TextOrEmpty), col("상태", "Status", C::TextOrEmpty),
                     col("시작일", "Start_Date", C::TextOrEmpty), col("종료일", "End_Date", C::TextOrEmpty)};
        const char *days[][2] = {{"일요일", "Sunday"},   {"월요일", "Monday"}, {"화요일", "Tuesday"}, {"수요일", "Wednesday"},
                                 {"목요일", "Thursday"}, {"금요일", "Friday"}, {"토요일", "Saturday"}};
        // The seven weekday columns are appended between the dates and the least amount, so the
        // order of these statements is the order on the screen.
        for (const auto &day : days)
            s.Columns << col(day[0], day[1], C::TextOrEmpty);
        s.Columns << col("이벤트최소금액", "Minimun_Amount", C::Amount);
        s.Columns += timesAndId();
        add(s);
    }
    {
        TConvStep s{QStringLiteral("fEventDetailConv"), QStringLiteral("이벤트 상세데이터 이관"), QStringLiteral("이벤트 상세 이관 시작"),
                    QStringLiteral("이벤트 상세 이관 종료"), &TTolviaConv::EventDetail, selectAll<TEventDetailTable>()};
        // Of the discount prices only DCharge01, captioned for the first grade, and DCharge04, for
        // the fourth, have a column; the numbers between them are not listed.
        s.Columns = {col("이벤트코드", "Event_Idx", C::TextOrEmpty), col("상품그룹", "Good_Group_Idx", C::TextOrEmpty),
                     col("상품코드", "Good_Idx", C::TextOrEmpty),    col("서비스코드", "Service_Code", C::TextOrEmpty),
                     col("할인구분", "Discount_Div", C::TextOrEmpty), col("할인율", "Discount_Rate", C::Amount),
                     col("일반할인가격", "DCharge01", C::TextOrEmpty), col("아동할인가격", "DCharge04", C::TextOrEmpty),
                     col("등록일", "Reg_Time", C::DateTime),         col("수정일", "Modify_Time", C::DateTime),
                     col("수정아이디", "Modify_Id", C::TextOrEmpty)};
        // onePage takes a copy of the reader, so s.Load must already have its value here, and a
        // later change to it would not reach the pages. Load itself stays set, as the screen tests
        // it before listing.
        s.Pages = onePage(s.Load);
        add(s);
    }
    {
        TConvStep s{QStringLiteral("fVanLogConv"), QStringLiteral("카드결제이력 이관"), QStringLiteral("결제정보 이관 시작"),
                    QStringLiteral("결제정보 이관 종료"), &TTolviaConv::VanLog, selectAll<TVanLogTable>()};
        const char *pairs[][2] = {
            {"처리순번", "Idx"}, {"고객번호", "Customer_Id"}, {"거래종류", "App_Gnb"}, {"취소구분", "Cancel_Div"},
            {"취소시간", "Cancel_Time"}, {"취소아이디", "Cancel_Id"}, {"단말기번호", "Terminal_No"}, {"Wcc", "Wcc"},
            {"신용카드정보", "Card_No"}, {"할부개월", "Div_Month"}, {"합계금액", "Total_Amt"}, {"승인금액", "App_Amt"},
            {"부가세", "App_Vat"}, {"승인번호", "App_No"}, {"승인일자", "App_Date"}, {"승인시간", "App_Time"},
            {"원거래인자", "Org_App_Date"}, {"원거래번호", "Org_App_No"}, {"매입사코드", "Buyer_Cd"},
            {"매입카드사명", "Buyer_Name"}, {"카드발급사코드", "Card_Isuuer_Cd"}, {"카드발급사명", "Card_Issuer_Name"},
            {"가맹점번호", "Store_No"}, {"거래일련번호", "Van_Seq"}};
        // App_Date and App_Time are two separate TextOrEmpty columns, as are the date and time of
        // the call log below; nothing joins them into one DateTime cell.
        for (const auto &pair : pairs)
            s.Columns << col(pair[0], pair[1], C::TextOrEmpty);
        s.FitToContents = true;
        s.LoadBox = true;
        s.Pages = keyPages<TVanLogTable>();
        s.ByKey = true;
        add(s);
    }
    {
        TConvStep s{QStringLiteral("fCidLogConv"), QStringLiteral("CID수신이력 이관"), QStringLiteral("CID로그 이관 시작"),
                    QStringLiteral("CID로그 이관 종료"), &TTolviaConv::CidLog,
                    [](TDBConnection &c) { return TCidLogTable::Select(c, TDBHashMap()); }};
        const char *pairs[][2] = {{"순번", "Idx"},          {"고객번호", "Customer_Id"}, {"수신자번호", "Tel_No"},
                                  {"발신자번호", "Caller_No"}, {"수신일자", "Recv_Date"},   {"수신시간", "Recv_Time"},
                                  {"통화일련번호", "Ci_Seqno"}, {"발신일련번호", "Mi_SeqNo"}, {"수신상태", "Call_State"},
                                  {"바로가기", "Proc_Link"}};
        for (const auto &pair : pairs)
            s.Columns << col(pair[0], pair[1], C::TextOrEmpty);
        s.FitToContents = true;
        s.LoadBox = true;
        s.Pages = keyPages<TCidLogTable>();
        s.ByKey = true;
        add(s);
    }
    {
        TConvStep s{QStringLiteral("fDeliveryInfoConv"), QStringLiteral("수거/배달정보 이관"), QStringLiteral("수거/배달정보 이관 시작"),
                    QStringLiteral("수거/배달정보 이관 종료"), &TTolviaConv::DeliveryInfo, selectAll<TDeliveryInfoTable>()};
        const char *pairs[][2] = {{"코드", "Idx"},          {"고객번호", "Customer_Id"},     {"CID 순번", "Cid_Idx"},
                                  {"구분", "Delivery_Div"}, {"상태", "Delivery_Status"},     {"등록위치", "Reg_Place"},
                                  {"요청일시", "Request_Time"}, {"배달내용", "Delivery_Content"}, {"코멘트", "Comment"}};
        for (const auto &pair : pairs)
            s.Columns << col(pair[0], pair[1], C::TextOrEmpty);
        s.LoadBox = true;
        add(s);
    }
    {
        TConvStep s{QStringLiteral("fMsgSettingConv"), QStringLiteral("메세지 설정 이관"), QStringLiteral("메시지 설정 이관 시작"),
                    QStringLiteral("메시지 설정 이관 종료"), &TTolviaConv::MsgSetting, selectAll<TMsgConfigTable>()};
        s.Columns = {col("회신번호", "Callback_No", C::TextOrEmpty), col("상태코드", "Status", C::TextOrEmpty),
                     col("인증시간", "Callback_Cert_Time", C::DateTime)};
        s.FitToContents = true;
        add(s);
    }
    {
        TConvStep s{QStringLiteral("fMsgTemplateConv"), QStringLiteral("메세지 템플릿 이관"), QStringLiteral("메시지 템플릿 이관 시작"),
                    QStringLiteral("메시지 템플릿 이관 종료"), &TTolviaConv::MsgTemplate, &templatesWithKindNames};
        // Template_Div_Name is in the rows only because templatesWithKindNames adds it; with
        // selectAll as the reader this column would find no value. Msg_Div and Reserved_Div get no
        // such lookup and are listed from the row's own values.
        s.Columns = QList<TConvColumn>{col("순번", "Idx", C::Integer), col("템플릿구분", "Template_Div_Name", C::TextOrEmpty),
                                       col("메시지구분", "Msg_Div", C::TextOrEmpty), col("예약구분", "Reserved_Div", C::TextOrEmpty),
                                       col("제목", "Subject", C::TextOrEmpty), col("메시지", "Message", C::TextOrEmpty),
                                       col("자동발송", "Auto_Send", C::TextOrEmpty)}
                    + timesAndId();
        s.FitToContents = true;
        add(s);
    }
    // The loop keeps the returned temporary list alive until it ends, so binding its elements by
    // non-const reference and moving out of them is valid. These steps come last in the finished
    // list.
    for (TConvStep &step : customerAndOrderSteps())
        add(std::move(step));
    return steps;
}

} // namespace

// Callers may keep the reference and the addresses of its elements for as long as the program
// runs: the factories registered for the step screens capture a step by reference, and each
// TfConvStep holds one as a member. The list is const for that reason as well; adding a step later
// could move the others.
const QList<TConvStep> &ConvSteps()
{
    // Built at the first call, not at a fixed point of the start-up. The step screens'
    // registration makes such a call from the initialiser of a namespace-scope constant, so
    // makeSteps must not rely on global objects of other source files being constructed already.
    static const QList<TConvStep> steps = makeSteps();
    return steps;
}

// Looks for an exact, case-sensitive match of the form name without the class prefix: "fBrandConv"
// is found, "TfBrandConv" gives null, so callers have to check the result. The pointer leads into
// the shared list and must not be deleted.
const TConvStep *FindConvStep(const QString &formName)
{
    for (const TConvStep &step : ConvSteps())
        if (step.FormName == formName)
            return &step;
    return nullptr;
}

// The reading path of steps without Pages; TfConvStep::Select takes SelectInPages for the others.
// Nothing is caught here, so an exception that comes out of the read goes on to the caller.
TDBHashMapList LoadConvStepRows(const TConvStep &step)
{
    // An empty std::function would throw std::bad_function_call when called, so a step without a
    // reader, such as the photos, returns an empty list before any read is tried.
    if (!step.Load)
        return {};
    // Load takes its connection as an argument, and ReadOnOwnConnection is what supplies it, so
    // the caller needs none open.
    return ReadOnOwnConnection(step.Load);
}

