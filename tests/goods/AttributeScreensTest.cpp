// The colour editor with its colour box and the pattern, brand and remark editor, opened from
// the settings menu of the real main window after a typed login.
#include "../customers/CustomerSession.h"
#include "gui/Screenshot.h"

#include "goods/uBrandSetting.h"
#include "goods/uColorBox.h"
#include "goods/uColorSetting.h"
#include "goods/uEditListGrid.h"

class AttributeScreens : public CustomerSession
{
protected:
    QString Shot(const QString &name) { return Screenshot(ScreenSizeFolder(QStringLiteral("goods")), name); }
};

TEST_F(AttributeScreens, AColourAddedThroughTheColourBoxIsStoredOnSave)
{
    const qint64 colours = Scalar("Select Count(*) From Tb_Color");
    OpenFromMenu({QStringLiteral("환경설정"), QStringLiteral("색상 설정")});
    ExpectScreenFillsTheArea(QStringLiteral("fColorSetting"));
    auto *screen = Screen<TfColorSetting>(QStringLiteral("fColorSetting"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(WaitFor([&] { return screen->Tiles().size() == colours; }, 10000));
    EXPECT_FALSE(Shot("colors").isEmpty());
    Click(screen->btnColorAdd);
    ASSERT_EQ(screen->Tiles().size(), colours + 1);
    TfColorFrame *tile = screen->Tiles().last();
    EXPECT_TRUE(tile->IsNew());
    tile->edInputText->setText(QStringLiteral("하늘색"));
    bool picked = false;
    WhenModalShows(QStringLiteral("fColorBox"), [&picked, this](QWidget *modal) {
        auto *box = qobject_cast<TfColorBox *>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Color(), QColor(Qt::white)) << "the box opens on the tile's colour";
        box->SetColor(QColor(0x30, 0x90, 0xD6));
        EXPECT_EQ(box->Color(), QColor(0x30, 0x90, 0xD6)) << "the swatch shows what 예 returns";
        EXPECT_FALSE(Shot("color_box").isEmpty());
        picked = true;
        Click(box->btnOk);
    });
    Click(tile->btnColor);
    ASSERT_TRUE(WaitFor([&] { return picked && tile->Color() == QColor(0x30, 0x90, 0xD6); }, 10000));
    AnswerInTurn({Read});
    Click(screen->btnOK);
    ASSERT_TRUE(WaitFor([this] { return !said.isEmpty() && !ShownScreen("fColorSetting"); }, 10000));
    EXPECT_EQ(said.last(), "요청하신 작업이 정상 처리됐습니다. [Code : 0]");
    const TDBHashMap row = Rows("Select * From Tb_Color Where Color_Name = '하늘색'").value(0);
    EXPECT_EQ(row.GetString("Color"), "D69030") << "blue first";
    EXPECT_EQ(row.GetInt("Idx"), colours + 1);
}

TEST_F(AttributeScreens, APatternRemovedAndABrandAddedAreStoredOnSave)
{
    OpenFromMenu({QStringLiteral("환경설정"), QStringLiteral("무늬&브랜드&특이사항")});
    ExpectScreenFillsTheArea(QStringLiteral("fBrandSetting"));
    auto *screen = Screen<TfBrandSetting>(QStringLiteral("fBrandSetting"));
    ASSERT_NE(screen, nullptr);
    TfAttributeListFrame *patterns = screen->lists[0], *brands = screen->lists[1];
    ASSERT_TRUE(WaitFor([&] { return patterns->model->Count() > 0 && brands->model->Count() > 0; }, 10000));
    EXPECT_FALSE(Shot("brands").isEmpty());
    EXPECT_LT(EmptyShare(Shot("brands_check")), 0.05);
    const qint64 removed = *patterns->model->At(0).Idx;
    Click(patterns->grid->viewport(), patterns->grid->DeleteMark(0).center());
    ASSERT_TRUE(WaitFor([&] { return patterns->model->Rows().value(0).Idx != removed; }, 10000));
    Click(brands->btnAdd);
    const int row = brands->model->Count() - 1;
    brands->model->setData(brands->model->index(row, 2), QStringLiteral("새브랜드"), Qt::EditRole);
    AnswerInTurn({Read});
    Click(screen->btnOk);
    ASSERT_TRUE(WaitFor([this] { return !said.isEmpty() && !ShownScreen("fBrandSetting"); }, 10000));
    EXPECT_EQ(said.last(), "요청하신 작업이 정상 처리됐습니다. [Code : 0]");
    EXPECT_EQ(Scalar("Select Status From Tb_Pattern Where Idx = :i", {{"i", removed}}), 9);
    EXPECT_EQ(Scalar("Select Count(*) From Tb_Brand Where Brand_Name = '새브랜드' And Status = 0"), 1);
}

// A name typed by keys on a list's grid: the key that opens the name cell's editor is the first
// letter of what the save stores, on each of the three lists.
TEST_F(AttributeScreens, ANameTypedIntoAListsCellByKeysIsTheNameSaved)
{
    OpenFromMenu({QStringLiteral("환경설정"), QStringLiteral("무늬&브랜드&특이사항")});
    auto *screen = Screen<TfBrandSetting>(QStringLiteral("fBrandSetting"));
    ASSERT_NE(screen, nullptr);
    struct Typed { int list; const char *typed, *table, *column; };
    const Typed cases[] = {{0, "Check", "Tb_Pattern", "Pattern_Name"},
                           {1, "Zara", "Tb_Brand", "Brand_Name"},
                           {2, "No tag", "Tb_Remark", "Remark_Name"}};
    ASSERT_TRUE(WaitFor([&] { return std::all_of(screen->lists.begin(), screen->lists.end(),
                                                 [](TfAttributeListFrame *l) { return l->model->Count() > 0; }); }, 10000));
    QList<qint64> keys;
    for (const Typed &c : cases) {
        SCOPED_TRACE(c.typed);
        TEditListGrid *grid = screen->lists[size_t(c.list)]->grid;
        keys.append(*screen->lists[size_t(c.list)]->model->At(0).Idx);
        ClickCell(grid, 0, 2);
        ASSERT_EQ(QApplication::focusWidget(), grid) << "the click puts the focus on the grid";
        for (const QChar key : QString::fromUtf8(c.typed))
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(key), Qt::NoModifier);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "a key opened no editor";
        EXPECT_EQ(editor->text().toStdString(), c.typed);
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_TRUE(WaitFor([&] { return grid->indexWidget(grid->model()->index(0, 2)) == nullptr; }, 10000));
    }
    EXPECT_FALSE(Shot("typed_names").isEmpty());
    AnswerInTurn({Read});
    Click(screen->btnOk);
    ASSERT_TRUE(WaitFor([this] { return !said.isEmpty() && !ShownScreen("fBrandSetting"); }, 10000));
    EXPECT_EQ(said.last(), "요청하신 작업이 정상 처리됐습니다. [Code : 0]");
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Typed &c = cases[i];
        EXPECT_EQ(Rows(QStringLiteral("Select %1 As Name From %2 Where Idx = :i").arg(QString::fromLatin1(c.column), QString::fromLatin1(c.table)),
                       {{"i", keys[i]}}).value(0).GetString("Name").toStdString(),
                  c.typed);
    }
}
