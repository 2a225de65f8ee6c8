// How the new-customer and edit screens look through the real main window: the notes beside a
// row's controls ("(세탁물 완성/수거/배달예정 등 정보수신)", the rate's "%") leave the row's line drawn.
#include "CustomerSession.h"

#include "customers/uCustomer01.h"
#include "customers/uCustomer02.h"
#include "customers/uRowsGrid.h"
#include "customers/uCustomer04.h"
#include "shell/uCustomerSearchBox.h"
#include "shell/uMain.h"
#include "gui/Screenshot.h"
#include "uikit/uVoShapePanel.h"
#include "uikit/uVoStaticText.h"

#include <QImage>
#include <QLineEdit>

namespace {

class CustomerCardLook : public CustomerSession
{
protected:
    // The points of each row's bottom line under its notes that the row does not show in the
    // colour of the line's end, where nothing stands.
    static QStringList LinesCovered(QWidget *card)
    {
        QStringList covered;
        int notes = 0;
        for (auto *row : card->findChildren<TVoShapePanel *>(QStringLiteral("pRow"))) {
            const QImage shown = row->grab().toImage();
            const int y = shown.height() - 1;
            const QRgb line = shown.pixel(shown.width() - 2, y);
            for (auto *note : row->findChildren<TVoStaticText *>()) {
                if (!note->isVisible() || note->objectName().isEmpty())
                    continue;
                ++notes;
                const QRect place = note->geometry();
                for (int x = place.left(); x <= place.right(); ++x)
                    if (shown.pixel(x * shown.width() / row->width(), y) != line) {
                        covered << note->objectName();
                        break;
                    }
            }
        }
        if (notes < 3)
            covered << QStringLiteral("only %1 notes").arg(notes);
        return covered;
    }
};

} // namespace

TEST_F(CustomerCardLook, TheNotesOfTheNewAndTheEditScreenLeaveTheRowsLinesDrawn)
{
    const qint64 id = AddCustomer(QStringLiteral("김세탁"), QStringLiteral("01012345678"));
    fMain->SearchBox->edSearchText->setText(QStringLiteral("홍길동"));
    Click(fMain->SearchBox->btnCustomerAdd);
    ExpectScreenFillsTheArea(QStringLiteral("fCustomer02"));
    auto *created = Screen<TfCustomer02>(QStringLiteral("fCustomer02"));
    ASSERT_NE(created, nullptr);
    ASSERT_TRUE(WaitUntilPainted(created));
    EXPECT_EQ(LinesCovered(created), QStringList());
    EXPECT_FALSE(Screenshot(ScreenSizeFolder(QStringLiteral("customers")), QStringLiteral("new_customer_lines")).isEmpty());
    Click(created->btnClose);

    // The edit screen from the register's "수정" of the customer's row.
    OpenFromMenu({QStringLiteral("고객관리")});
    auto *list = Screen<TfCustomer01>(QStringLiteral("fCustomer01"));
    ASSERT_NE(list, nullptr);
    Click(list->btnSearch);
    ASSERT_TRUE(WaitFor([&] { return list->Model->rowCount() == 1; }, 10000));
    ASSERT_EQ(list->Model->Row(0).GetInt("Id"), id);
    Click(list->cxBand01->viewport(), list->cxBand01->visualRect(list->Model->index(0, list->Model->ColumnOf("cxModiButton"))).center());
    ExpectScreenFillsTheArea(QStringLiteral("fCustomer04"));
    auto *edited = Screen<TfCustomer04>(QStringLiteral("fCustomer04"));
    ASSERT_NE(edited, nullptr);
    ASSERT_TRUE(WaitUntilPainted(edited));
    EXPECT_EQ(LinesCovered(edited), QStringList());
    EXPECT_FALSE(Screenshot(ScreenSizeFolder(QStringLiteral("customers")), QStringLiteral("edit_customer_lines")).isEmpty());
}
