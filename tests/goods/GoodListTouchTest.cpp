// The goods list edited by touch: a good's name typed on the on-screen keyboard and its price on
// the number keyboard, both opened by a double tap on the cell, saved and read back; a price cell
// that letters or a decimal point are brought into keeps its price.
#include "RecordingPresenter.h"
#include "WaitFor.h"
#include "gui/Screenshot.h"
#include "gui/TouchSession.h"

#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "goods/uEditListGrid.h"
#include "goods/uGoodPrices.h"
#include "goods/uGoodSetting.h"
#include "goods/uGoodSettingParts.h"

#include <QInputMethodEvent>
#include <QLineEdit>

#include <memory>

class GoodListTouch : public PresenterTouchSession
{
protected:
    // The goods of "Y셔츠" on the first goods tab.
    TfGoodSetting::TGoodsPage *OpenShirts(TfGoodSetting *&screen)
    {
        screen = OpenScreen<TfGoodSetting>({QStringLiteral("환경설정"), QStringLiteral("상품정보 수정")}, QStringLiteral("fGoodSetting"));
        EXPECT_NE(screen, nullptr);
        if (!screen || !WaitFor([screen] { return !screen->Busy(); }, 5000))
            return nullptr;
        TfGoodSetting::TGoodsPage &page = screen->goods[size_t(TfGoodSetting::tabGoodsA)];
        for (TVoButton *b : page.btnGoodGroup)
            if (b && b->UpCaption() == QStringLiteral("Y셔츠")) {
                Click(b);
                return WaitFor([&] { return page.model->Count() > 0 && !screen->Busy(); }, 3000) ? &page : nullptr;
            }
        return nullptr;
    }
};

TEST_F(GoodListTouch, AGoodsNameAndPriceAreTypedOnTheKeyboardsAndSaved)
{
    auto *screen = OpenScreen<TfGoodSetting>({QStringLiteral("환경설정"), QStringLiteral("상품정보 수정")}, QStringLiteral("fGoodSetting"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(WaitFor([screen] { return !screen->Busy(); }, 5000));
    TfGoodSetting::TGoodsPage &page = screen->goods[size_t(TfGoodSetting::tabGoodsA)];
    TVoButton *group = nullptr;
    for (TVoButton *b : page.btnGoodGroup)
        if (b && b->UpCaption() == QStringLiteral("Y셔츠"))
            group = b;
    ASSERT_NE(group, nullptr);
    Click(group);
    ASSERT_TRUE(WaitFor([&] { return page.model->Count() > 0 && !screen->Busy(); }, 3000));
    const qint64 idx = page.model->At(0).Idx;
    ASSERT_NO_FATAL_FAILURE(OpenCellKeyboard(page.grid, 0, TfGoodSetting::colName, QStringLiteral("fKeyboard"),
                                             [](QWidget *keyboard) { TypeNameOnKeyboard(keyboard, QStringLiteral("ㅎㅏㄴㅂㅗㄱ")); },
                                             false));
    const QString price = page.grid->model()->index(0, TfGoodSetting::colCharge01).data(Qt::EditRole).toString();
    ASSERT_NO_FATAL_FAILURE(OpenCellKeyboard(page.grid, 0, TfGoodSetting::colCharge01, QStringLiteral("fNumberKeyboard"),
                                             [price](QWidget *keypad) { TypeOnNumberKeyboard(keypad, QStringLiteral("4500"), price); },
                                             false));
    Screenshot(ScreenSizeFolder(QStringLiteral("touch")), QStringLiteral("goods_typed"));
    Click(page.btnOk);
    ASSERT_TRUE(WaitFor([&] { return !presenter->alerts.isEmpty() && !screen->Busy(); }, 5000));
    EXPECT_EQ(presenter->alerts.last(), QStringLiteral("요청하신 작업이 정상 처리됐습니다. [Code : 0]"));
    TDBConnection c;
    c.DBOpen();
    const TDBHashMap good = QueryRunner::Rows(c, QStringLiteral("Select Name, Charge01 From Tb_Good Where Idx = :Idx"), {{"Idx", idx}}).value(0);
    EXPECT_EQ(good.GetString("Name"), QStringLiteral("한복"));
    EXPECT_EQ(good.GetInt("Charge01"), 4500);
}

// What the Korean input mode, a key held with Alt or AltGr, or a compose key brings into a price
// cell after its digits is no digit: the cell keeps the price typed, never 0 for "5000가". The
// number keyboard's answer with a decimal point is refused with the price's entry error, the cell
// keeping its price; the save stores it.
TEST_F(GoodListTouch, APriceCellKeepsItsDigitsWhateverLettersOrAPointComeAfterThem)
{
    TfGoodSetting *screen = nullptr;
    TfGoodSetting::TGoodsPage *page = OpenShirts(screen);
    ASSERT_NE(page, nullptr);
    const qint64 idx = page->model->At(0).Idx;
    TEditListGrid *grid = page->grid;
    const QModelIndex cell = grid->model()->index(0, TfGoodSetting::colCharge01);
    struct Case
    {
        const char *what, *digits;
        bool inputMethod; // else a key with the text
        Qt::KeyboardModifiers modifiers;
        const char *text;
    } cases[] = {
        {"the Korean input mode's commit", "5000", true, Qt::NoModifier, "가"},
        {"Alt", "6000", false, Qt::AltModifier, "a"},
        {"AltGr", "7000", false, Qt::ControlModifier | Qt::AltModifier, "€"},
        {"a compose result", "5000", false, Qt::NoModifier, "가나"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        grid->scrollTo(cell);
        Click(grid->viewport(), grid->visualRect(cell).center());
        ASSERT_EQ(grid->currentIndex(), cell);
        // The first key goes to the grid and opens the cell's editor; the rest to the editor.
        for (const QChar digit : QString::fromUtf8(c.digits)) {
            QTest::keyClick(QApplication::focusWidget(), digit.toLatin1());
            QCoreApplication::processEvents();
        }
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "a key opened no editor";
        if (c.inputMethod) {
            QInputMethodEvent commit;
            commit.setCommitString(QString::fromUtf8(c.text));
            QApplication::sendEvent(editor, &commit);
        } else {
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString::fromUtf8(c.text), c.modifiers);
        }
        EXPECT_EQ(editor->text().toStdString(), c.digits);
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_TRUE(WaitFor([&] { return grid->indexWidget(cell) == nullptr; }, 5000)) << "Enter ends the edit";
        EXPECT_TRUE(WaitFor([&] { return cell.data(Qt::EditRole).toLongLong() == QByteArray(c.digits).toLongLong(); }, 5000))
            << cell.data(Qt::EditRole).toLongLong();
    }
    // The number keyboard's pad has no point: a hardware key types it into the keyboard's box.
    presenter->alerts.clear();
    ASSERT_NO_FATAL_FAILURE(OpenCellKeyboard(grid, 0, TfGoodSetting::colCharge01, QStringLiteral("fNumberKeyboard"),
                                             [](QWidget *modal) {
                                                 auto *keypad = qobject_cast<TfNumberKeyboard *>(modal);
                                                 ASSERT_NE(keypad, nullptr);
                                                 for (int left = 0; left < 12 && !keypad->Text().isEmpty(); ++left)
                                                     Tap(keypad->fNumPad, QString(QChar(kGlyphBack)));
                                                 Tap(keypad->fNumPad, QStringLiteral("4"));
                                                 QTest::keyClick(keypad->edInput, Qt::Key_Period, Qt::NoModifier);
                                                 Tap(keypad->fNumPad, QStringLiteral("5"));
                                                 EXPECT_EQ(keypad->Text(), "4.5");
                                                 Click(keypad->btnOk);
                                             },
                                             false));
    EXPECT_EQ(presenter->alerts, QStringList{priceRefusal()});
    EXPECT_EQ(cell.data(Qt::EditRole).toLongLong(), 5000);
    Screenshot(ScreenSizeFolder(QStringLiteral("touch")), QStringLiteral("goods_price_kept"));
    Click(page->btnOk);
    ASSERT_TRUE(WaitFor([&] { return !presenter->alerts.isEmpty() && presenter->alerts.last() != priceRefusal() && !screen->Busy(); }, 5000));
    EXPECT_EQ(presenter->alerts.last(), QStringLiteral("요청하신 작업이 정상 처리됐습니다. [Code : 0]"));
    TDBConnection c;
    c.DBOpen();
    EXPECT_EQ(QueryRunner::Rows(c, QStringLiteral("Select Charge01 From Tb_Good Where Idx = :Idx"), {{"Idx", idx}}).value(0).GetInt("Charge01"), 5000);
}
