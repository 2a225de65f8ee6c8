// The goods editor's price list saved as a workbook from its own "엑셀 저장", read back cell by
// cell: each grade's caption over its three service columns, as the band header shows it.
#include "../customers/CustomerSession.h"
#include "WorkbookPart.h"

#include "goods/uEditListGrid.h"
#include "goods/uGoodSetting.h"

#include <QFileInfo>

namespace {

class GoodsWorkbookScreen : public CustomerSession
{
};

} // namespace

TEST_F(GoodsWorkbookScreen, ThePriceWorkbookHeadsEachGradesServiceColumnsWithTheGrade)
{
    OpenFromMenu({QStringLiteral("환경설정"), QStringLiteral("상품정보 수정")});
    ExpectScreenFillsTheArea(QStringLiteral("fGoodSetting"));
    auto *editor = Screen<TfGoodSetting>(QStringLiteral("fGoodSetting"));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !editor->Busy(); }, 10000));
    const TfGoodSetting::TGoodsPage &page = editor->goods[0];
    Click(page.btnGoodGroup[0]);
    ASSERT_TRUE(WaitFor([&] { return page.model->rowCount() > 0 && !editor->Busy(); }, 10000)) << "the group's goods";
    const QString file = shop.path("상품목록.xlsx");
    AnswerInTurn({[&](QWidget *modal) { SaveAs(modal, file); }, Read});
    Click(page.btnExcel);
    ASSERT_TRUE(WaitFor([&] { return said.size() == 2; }, 10000)) << said.join('|').toStdString();
    ASSERT_TRUE(QFileInfo::exists(file));

    const WorkbookSheet sheet(file);
    const QStringList grades{QStringLiteral("일반"), QStringLiteral("고급"), QStringLiteral("명품"), QStringLiteral("아동")};
    const QStringList services{QStringLiteral("드라이"), QStringLiteral("물세탁"), QStringLiteral("다림질")};
    // The bands in row 1, the column captions in row 2, the goods from row 3.
    const int first = sheet.ColumnOf(2, services[0]);
    ASSERT_GT(first, 0) << "the name comes first";
    for (int grade = 0; grade < grades.size(); ++grade) {
        const int column = first + grade * int(services.size());
        EXPECT_EQ(sheet.Text(WorkbookSheet::Ref(column, 1)), grades[grade]);
        const QString band = WorkbookSheet::Ref(column, 1) + u':' + WorkbookSheet::Ref(column + 2, 1);
        EXPECT_TRUE(sheet.Merges().contains(band)) << band.toStdString();
        for (int service = 0; service < services.size(); ++service)
            EXPECT_EQ(sheet.Text(WorkbookSheet::Ref(column + service, 2)), services[service]) << grade << service;
        // The grade's price of the first good as the grid holds it.
        const QModelIndex price = page.model->index(0, TfGoodSetting::colCharge01 + grade * int(services.size()));
        EXPECT_EQ(sheet.Number(WorkbookSheet::Ref(column, 3)), page.model->data(price, Qt::EditRole).toDouble()) << grade;
    }
    const int name = sheet.ColumnOf(2, page.model->headerData(TfGoodSetting::colName, Qt::Horizontal, Qt::DisplayRole).toString());
    ASSERT_GE(name, 0);
    EXPECT_EQ(sheet.Text(WorkbookSheet::Ref(name, 3)), page.model->index(0, TfGoodSetting::colName).data().toString());
    EXPECT_EQ(sheet.LastRow(), page.model->rowCount() + 2);
}
