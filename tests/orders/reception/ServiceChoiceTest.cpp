// The service, technical and repair choice, opened over the main window as a garment line opens it.
#include "ReceptionDialogSession.h"

#include "orders/reception/uRepairTechnicalChoice.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

namespace {

// Opens the modal choice dialog with a filled TServiceChoiceValues and checks both what it lists
// and what it writes back. Each test arms a WhenModalShows callback before calling
// ShowRepairTechnicalChoice, because that call returns only once the callback has closed the
// dialog. The callback does the clicking and checks the lists, and the test then reads the same
// values object for the result. Rows are addressed by position, so the tests depend on the items
// and sort order that SetUp inserts.
class ServiceChoice : public ReceptionDialogSession
{
protected:
    void SetUp() override
    {
        ReceptionDialogSession::SetUp();
        // The two charge sets differ in every column, so the prices listed reveal which set was
        // read: with GoodDiv 1 the first test expects 9,000, 7,000 and 4,000, which are Charge11
        // to Charge13.
        goodIdx = Insert(QStringLiteral("Insert Into Tb_Good (Group_Idx, Name, Status, Charge01, Charge02, Charge03, Charge11, "
                                        "Charge12, Charge13) Values (1, '코트', 0, 8000, 6000, 3000, 9000, 7000, 4000)"));
        // Both item tables are emptied first, since the tests count rows and click by row number;
        // an item already there would shift them.
        Exec(QStringLiteral("Delete From Tb_Technical_Charge"));
        Exec(QStringLiteral("Delete From Tb_Repair_Charge"));
        // Charge02 is 9 in each row, so a charge taken from the wrong column would stand out
        // against the thousands in Charge01.
        Exec(QStringLiteral("Insert Into Tb_Technical_Charge (Idx, Name, Charge01, Charge02, Sort_Seq) Values "
                            "(11, '얼룩제거', 3000, 9, 1), (12, '발수', 5000, 9, 2)"));
        // Sort_Seq deliberately disagrees with Idx: 22 comes to row 0, 21 to row 1 and 23 to row
        // 2. The row numbers in the tests follow that order.
        Exec(QStringLiteral("Insert Into Tb_Repair_Charge (Idx, Name, Charge01, Charge02, Sort_Seq) Values "
                            "(21, '기장수선', 7000, 9, 2), (22, '허리수선', 8000, 9, 1), (23, '단추', 1000, 9, 3)"));
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A wrong modal
    // therefore comes back as null, and the callers assert on it before going on.
    static TfRepairTechnicalChoice *dialogOf(QWidget *modal)
    {
        auto *dialog = qobject_cast<TfRepairTechnicalChoice *>(modal);
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    // Gives the chosen row numbers in ascending order, whatever order they were clicked in, so
    // they can be compared with a plain list.
    static QList<int> chosen(TfRepairTechnicalChoice *dialog, QTableWidget *list)
    {
        QList<int> rows;
        for (int row = 0; row < list->rowCount(); ++row)
            if (dialog->Chosen(list, row))
                rows << row;
        return rows;
    }
    // Finds a size by its caption and returns null when no button carries it.
    static TVoButton *sizeButton(TfRepairTechnicalChoice *dialog, const QString &caption)
    {
        for (TVoButton *button : dialog->btnSizes)
            if (button->UpCaption() == caption)
                return button;
        return nullptr;
    }

    qint64 goodIdx = 0;
};

} // namespace

TEST_F(ServiceChoice, ServiceItemsAndSizedRepairsAreReturned)
{
    TServiceChoiceValues values;
    values.GoodIdx = int(goodIdx);
    values.GoodDiv = 1;
    values.ServiceCode = QStringLiteral("00");
    // Repair 23 starts chosen with an empty size. It is listed last, hence the chosen row 2 below,
    // and it is never clicked, so it also shows what an unsized repair returns.
    values.RepairMap.Add(23, QString());
    WhenModalShows([&](QWidget *modal) {
        TfRepairTechnicalChoice *dialog = dialogOf(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Column(dialog->cxTable01), QStringList({"드라이", "물세탁", "다림질"}));
        EXPECT_EQ(Column(dialog->cxTable01, 1), QStringList({"9,000", "7,000", "4,000"})) << "the garment's own grade";
        EXPECT_EQ(chosen(dialog, dialog->cxTable01), QList<int>({0}));
        EXPECT_EQ(Column(dialog->cxTable03), QStringList({"허리수선", "기장수선", "단추"})) << "in their order";
        EXPECT_EQ(chosen(dialog, dialog->cxTable03), QList<int>({2}));
        EXPECT_FALSE(dialog->pSize->isVisible());

        ClickCell(dialog->cxTable01, 1);
        // Services exclude each other: clicking row 1 takes the choice away from row 0.
        EXPECT_EQ(chosen(dialog, dialog->cxTable01), QList<int>({1}));
        // Technical items toggle on their own. Row 1 goes on, row 0 goes on and off again, and
        // only row 1, item 12, is left to be returned.
        ClickCell(dialog->cxTable02, 1);
        ClickCell(dialog->cxTable02, 0);
        ClickCell(dialog->cxTable02, 0);
        EXPECT_EQ(chosen(dialog, dialog->cxTable02), QList<int>({1}));

        // a size cell chooses its repair and opens the sizes
        ClickCell(dialog->cxTable03, 1, TfRepairTechnicalChoice::cxRepairSize);
        EXPECT_TRUE(dialog->pSize->isVisible());
        EXPECT_EQ(chosen(dialog, dialog->cxTable03), QList<int>({1, 2}));
        Shot(QStringLiteral("repair_technical_choice"));
        Click(sizeButton(dialog, QStringLiteral("1.5 늘림")));
        EXPECT_FALSE(dialog->pSize->isVisible());
        EXPECT_EQ(dialog->cxTable03->item(1, TfRepairTechnicalChoice::cxRepairSize)->text(), "1.5 늘림");
        EXPECT_EQ(dialog->cxTable03->item(1, 1)->text(), "7,000") << "a size leaves the charge";
        // a press elsewhere closes the sizes
        ClickCell(dialog->cxTable03, 0, TfRepairTechnicalChoice::cxRepairSize);
        // Asserted rather than expected, because the closing press below proves nothing unless the
        // sizes were open.
        ASSERT_TRUE(dialog->pSize->isVisible());
        Click(dialog->pClient, QPoint(2, 2));
        EXPECT_FALSE(dialog->pSize->isVisible());
        // The size cell click had chosen row 0, so this click unchooses it. Repair 22 is therefore
        // absent from the result.
        ClickCell(dialog->cxTable03, 0);
        EXPECT_EQ(dialog->cxTable03->item(0, TfRepairTechnicalChoice::cxRepairSize)->text(), "치수선택") << "unchosen, unsized";
        Click(dialog->btnOk);
    });
    // Blocks until the callback has pressed OK. The entries read below hold the code at 0, the
    // name at 1, the charge at 2 and, for repairs, the size at 3.
    ASSERT_EQ(ShowRepairTechnicalChoice(values), mrOk);
    EXPECT_EQ(values.Service.GetString(0), "01");
    EXPECT_EQ(values.Service.GetString(1), "물세탁");
    EXPECT_EQ(values.Service.GetInt(2), 7000);
    ASSERT_EQ(values.Technical.keys(), QList<int>({12}));
    EXPECT_EQ(values.Technical[12].GetString(1), "발수");
    EXPECT_EQ(values.Technical[12].GetInt(2), 5000);
    ASSERT_EQ(values.Repair.keys(), QList<int>({21, 23}));
    EXPECT_EQ(values.Repair[21].GetString(3), "1.5 늘림");
    EXPECT_EQ(values.Repair[21].GetInt(2), 7000);
    EXPECT_TRUE(values.Repair[23].GetVariant(3).isNull()) << "no size is Null";
}

TEST_F(ServiceChoice, WithoutAllowUpTheGarmentsItemsStay)
{
    TServiceChoiceValues values;
    values.GoodIdx = int(goodIdx);
    values.ServiceCode = QStringLiteral("02");
    values.TechnicalMap.Add(11, QVariant());
    values.RepairMap.Add(22, QStringLiteral("0.5 줄임"));
    // With AllowUp false, the items passed in cannot be unchosen: technical 11 and repair 22, both
    // on row 0 of their lists, survive a click. Items added in the dialog still toggle, and the
    // service can be swapped but not cleared.
    values.AllowUp = false;
    WhenModalShows([&](QWidget *modal) {
        TfRepairTechnicalChoice *dialog = dialogOf(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->cxTable03->item(0, TfRepairTechnicalChoice::cxRepairSize)->text(), "0.5 줄임");
        ClickCell(dialog->cxTable01, 2);
        EXPECT_EQ(chosen(dialog, dialog->cxTable01), QList<int>({2})) << "the chosen service stays";
        ClickCell(dialog->cxTable01, 0);
        EXPECT_EQ(chosen(dialog, dialog->cxTable01), QList<int>({0})) << "and can be replaced";
        ClickCell(dialog->cxTable02, 0);
        ClickCell(dialog->cxTable02, 1);
        EXPECT_EQ(chosen(dialog, dialog->cxTable02), QList<int>({0, 1}));
        ClickCell(dialog->cxTable02, 1);
        EXPECT_EQ(chosen(dialog, dialog->cxTable02), QList<int>({0})) << "a new item can be unchosen";
        ClickCell(dialog->cxTable03, 0);
        EXPECT_EQ(chosen(dialog, dialog->cxTable03), QList<int>({0}));
        Click(dialog->btnOk);
    });
    ASSERT_EQ(ShowRepairTechnicalChoice(values), mrOk);
    EXPECT_EQ(values.Service.GetString(0), "00");
    EXPECT_EQ(values.Technical.keys(), QList<int>({11}));
    EXPECT_EQ(values.Repair[22].GetString(3), "0.5 줄임");
}

TEST_F(ServiceChoice, NothingChosenIsRefusedAndAGoneGoodsListsNoService)
{
    // The garment's row is deleted but its Idx is still passed in, so the dialog finds no charges
    // to list as services even though a service code is given.
    Exec(QStringLiteral("Delete From Tb_Good Where Idx = :i"), {{"i", goodIdx}});
    TServiceChoiceValues values;
    values.GoodIdx = int(goodIdx);
    values.ServiceCode = QStringLiteral("00");
    QString alert;
    bool error = false;
    WhenModalShows([&](QWidget *modal) {
        TfRepairTechnicalChoice *dialog = dialogOf(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->cxTable01->rowCount(), 0);
        EXPECT_EQ(dialog->cxTable02->rowCount(), 2) << "technical items and repairs still work";
        // The answer has to be armed before the click, because the alert is raised while OK is
        // being handled and is checked right after.
        AnswerNextAlert(alert, &error);
        Click(dialog->btnOk);
        // The double backslash makes this a literal backslash followed by n in the alert text, not
        // a line break.
        EXPECT_EQ(alert, "선택된 항목이 없습니다.\\n처리하실 항목을 선택해 주시기 바랍니다.");
        EXPECT_TRUE(error);
        EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
        // The refused OK left the dialog open, so Escape ends it; otherwise the call below would
        // not return.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(ShowRepairTechnicalChoice(values), mrCancel);
    // Cancelling leaves the result maps untouched, so a caller finds nothing in them to apply.
    EXPECT_TRUE(values.Service.Count() == 0 && values.Technical.isEmpty());
}
