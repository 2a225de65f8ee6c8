// The colour editor with its colour box and the pattern, brand and remark editor, opened from
// the settings menu of the real main window after a typed login.
#include "../customers/CustomerSession.h"
#include "gui/Screenshot.h"

#include "events/uColorBrandSetting.h"
#include "goods/uBrandSetting.h"
#include "goods/uColorSettingFrame.h"
#include "goods/uColorBox.h"
#include "goods/uColorSetting.h"
#include "goods/uEditListGrid.h"

#include <QTabWidget>

// Drives the colour, pattern, brand and remark editors through their real widgets and then checks
// by SQL what their saves left in the tables. A test opens its screen from the menu, waits for the
// stored rows to load, edits, and presses the save button. The answer to the closing message is
// queued with AnswerInTurn before that press, and the message text is then read from said. Counts
// and keys are taken from the database before the edit, so most expectations are relative to the
// stored data and not fixed numbers.
class AttributeScreens : public CustomerSession
{
protected:
    QString Shot(const QString &name) { return Screenshot(ScreenSizeFolder(QStringLiteral("goods")), name); }
};

TEST_F(AttributeScreens, AColourAddedThroughTheColourBoxIsStoredOnSave)
{
    // Counted before the screen opens: the tile count, the count after the add and the new key are
    // all measured against it.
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
    // An ASSERT inside the lambda leaves only the lambda, not the test. This flag stays false in
    // that case, and the wait after the click then fails.
    bool picked = false;
    // Handed over before the click that opens the box, so the steps are ready when it appears.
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
    // Waits for both: the steps in the box have run, and the tile has taken over the colour that
    // was picked there.
    ASSERT_TRUE(WaitFor([&] { return picked && tile->Color() == QColor(0x30, 0x90, 0xD6); }, 10000));
    AnswerInTurn({Read});
    Click(screen->btnOK);
    ASSERT_TRUE(WaitFor([this] { return !said.isEmpty() && !ShownScreen("fColorSetting"); }, 10000));
    EXPECT_EQ(said.last(), "요청하신 작업이 정상 처리됐습니다. [Code : 0]");
    const TDBHashMap row = Rows("Select * From Tb_Color Where Color_Name = '하늘색'").value(0);
    // The column holds blue, green, red: the colour 30 90 D6 is stored as D69030.
    EXPECT_EQ(row.GetString("Color"), "D69030") << "blue first";
    // Holds as long as the stored colours are numbered from 1 without gaps, so that the next key
    // is the count plus one.
    EXPECT_EQ(row.GetInt("Idx"), colours + 1);
}

// A stored colour that cannot be read stops the load there, on both colour screens: the tiles
// before it stay, the clerk is told, and a colour added then takes a key above every stored row,
// so that its save stores it and leaves the unreadable row as it was.
TEST_F(AttributeScreens, AnUnreadableColourKeepsTheTilesBeforeItAndAColourAddedThenIsSaved)
{
    // Offset 2 picks the third colour by key, which leaves exactly two readable ones before it.
    // The tile counts of 2 and 3 further down depend on this.
    const qint64 broken = Scalar("Select Idx From Tb_Color Order by Idx Limit 1 Offset 2");
    const qint64 largest = Scalar("Select Max(Idx) From Tb_Color");
    ASSERT_GT(largest, broken) << "colours stand after the unreadable one";
    // Z and Q are no hexadecimal digits, so this text cannot be read as a colour.
    Exec("Update Tb_Color Set Color = 'ZZ00QQ' Where Idx = :i", {{"i", broken}});
    // The number of rows behind the broken one, none of which gets a tile. It is compared after
    // each save to show that a save does not drop colours the screen never loaded.
    const qint64 after = Scalar("Select Count(*) From Tb_Color Where Idx > :i", {{"i", broken}});
    struct ColourScreen { const char *caption, *form, *name; };
    const ColourScreen screens[] = {{"색상 설정", "fColorSetting", "참외색"}, {"색상&무늬&브랜드", "fColorBrandSetting", "살구색"}};
    // Both rounds work on the same table. If the largest stored key is 20, the first screen has to
    // give 21 and the second 22.
    qint64 expectedKey = largest + 1;
    for (const ColourScreen &s : screens) {
        SCOPED_TRACE(s.form);
        said.clear();
        AnswerInTurn({Read});
        OpenFromMenu({QStringLiteral("환경설정"), QString::fromUtf8(s.caption)});
        ExpectScreenFillsTheArea(QString::fromLatin1(s.form));
        // The same frame sits in two different forms. Screen gives null when the form is not of
        // the type asked for, so the second lookup is tried when the first finds nothing.
        TfrmColorSettingFrame *frame = nullptr;
        if (auto *own = Screen<TfColorSetting>(QString::fromLatin1(s.form)))
            frame = own->frmColorSettingFrame;
        else if (auto *tabs = Screen<TfColorBrandSetting>(QString::fromLatin1(s.form)))
            frame = tabs->frmColorSettingFrame;
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(WaitFor([&] { return !said.isEmpty(); }, 5000)) << "the failed load says nothing";
        EXPECT_TRUE(said.last().startsWith(QStringLiteral("요청하신 작업 처리가 실패했습니다."))) << said.last().toStdString();
        // The message box has to be gone before the next clicks, which are meant for the screen
        // beneath it.
        ASSERT_TRUE(WaitFor([&] { return QApplication::activeModalWidget() == nullptr; }, 3000));
        ASSERT_EQ(frame->Tiles().size(), 2) << "the tiles read before the unreadable colour";
        EXPECT_FALSE(Shot(QStringLiteral("colors_unreadable_") + QString::fromLatin1(s.form)).isEmpty());

        Click(frame->btnColorAdd);
        ASSERT_EQ(frame->Tiles().size(), 3);
        TfColorFrame *tile = frame->Tiles().last();
        // Two tiles are loaded but more rows are stored, so a key counted from the tiles would be
        // 3 and could meet a row that exists.
        EXPECT_EQ(tile->Tile().Idx, expectedKey) << "the new colour's key is above every stored one";
        // Touched, the name box takes the keys (Hangul as the input method hands it over).
        Click(tile->edInputText);
        for (const QChar c : QString::fromUtf8(s.name))
            QTest::sendKeyEvent(QTest::Click, tile->edInputText, Qt::Key_unknown, QString(c), Qt::NoModifier);
        ASSERT_EQ(tile->edInputText->text(), QString::fromUtf8(s.name));
        // Drops the message of the failed load, so that the wait below can end only on what the
        // save says.
        said.clear();
        AnswerInTurn({Read});
        Click(frame->btnOK);
        ASSERT_TRUE(WaitFor([&] { return !said.isEmpty(); }, 5000));
        EXPECT_EQ(said.last(), "요청하신 작업이 정상 처리됐습니다. [Code : 0]");
        EXPECT_EQ(Scalar("Select Idx From Tb_Color Where Color_Name = :n", {{"n", QString::fromUtf8(s.name)}}), expectedKey);
        EXPECT_EQ(Rows("Select Color From Tb_Color Where Idx = :i", {{"i", broken}}).value(0).GetString("Color"), "ZZ00QQ")
            << "the unreadable row is left as it was";
        // Each round adds one row behind the broken one: the first expects after + 1, the second
        // after + 2.
        EXPECT_EQ(Scalar("Select Count(*) From Tb_Color Where Idx > :i", {{"i", broken}}), after + (expectedKey - largest))
            << "the colours after it are kept";
        ++expectedKey;
        // The colour screen closes after its save; the screen of tabs stays.
        if (QString::fromLatin1(s.form) == QStringLiteral("fColorSetting"))
            ASSERT_TRUE(WaitFor([&] { return !ShownScreen(QString::fromLatin1(s.form)); }, 3000));
    }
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
    // Read before the delete, because the row and its key leave the model with it. Idx is
    // optional, and a row loaded from the table is taken to have one.
    const qint64 removed = *patterns->model->At(0).Idx;
    // The click goes to the viewport, whose coordinates the rectangle from DeleteMark is in.
    Click(patterns->grid->viewport(), patterns->grid->DeleteMark(0).center());
    // value(0) gives a default row when the list has become empty, and its missing key also
    // differs from the removed one, so the wait ends in that case too.
    ASSERT_TRUE(WaitFor([&] { return patterns->model->Rows().value(0).Idx != removed; }, 10000));
    Click(brands->btnAdd);
    const int row = brands->model->Count() - 1;
    // The new row is the last one and column 2 holds the name. The name is set through the model
    // here; typing into the cell is covered by the next test.
    brands->model->setData(brands->model->index(row, 2), QStringLiteral("새브랜드"), Qt::EditRole);
    AnswerInTurn({Read});
    Click(screen->btnOk);
    ASSERT_TRUE(WaitFor([this] { return !said.isEmpty() && !ShownScreen("fBrandSetting"); }, 10000));
    EXPECT_EQ(said.last(), "요청하신 작업이 정상 처리됐습니다. [Code : 0]");
    // Removing a pattern does not delete its row: it stays in the table with status 9, while the
    // new brand is stored with status 0.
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
    // The keys of the edited rows, in the order of cases, so that the saved names can be looked up
    // by key whatever order the lists have after the save.
    QList<qint64> keys;
    for (const Typed &c : cases) {
        SCOPED_TRACE(c.typed);
        TEditListGrid *grid = screen->lists[size_t(c.list)]->grid;
        keys.append(*screen->lists[size_t(c.list)]->model->At(0).Idx);
        ClickCell(grid, 0, 2);
        ASSERT_EQ(QApplication::focusWidget(), grid) << "the click puts the focus on the grid";
        // The focus widget is asked for again at each key. The first key goes to the grid and
        // opens the editor, which takes the focus, and the following keys have to go there.
        for (const QChar key : QString::fromUtf8(c.typed))
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(key), Qt::NoModifier);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "a key opened no editor";
        // Compares the whole text, so a first letter lost while the editor opened would show here.
        EXPECT_EQ(editor->text().toStdString(), c.typed);
        QTest::keyClick(editor, Qt::Key_Return);
        // The cell has no widget once its editor is closed. The next list is touched only after
        // that.
        EXPECT_TRUE(WaitFor([&] { return grid->indexWidget(grid->model()->index(0, 2)) == nullptr; }, 10000));
    }
    EXPECT_FALSE(Shot("typed_names").isEmpty());
    AnswerInTurn({Read});
    Click(screen->btnOk);
    ASSERT_TRUE(WaitFor([this] { return !said.isEmpty() && !ShownScreen("fBrandSetting"); }, 10000));
    EXPECT_EQ(said.last(), "요청하신 작업이 정상 처리됐습니다. [Code : 0]");
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Typed &c = cases[i];
        // Table and column names cannot be bound as SQL parameters, so they are put into the text;
        // the key is bound as usual.
        EXPECT_EQ(Rows(QStringLiteral("Select %1 As Name From %2 Where Idx = :i").arg(QString::fromLatin1(c.column), QString::fromLatin1(c.table)),
                       {{"i", keys[i]}}).value(0).GetString("Name").toStdString(),
                  c.typed);
    }
}
