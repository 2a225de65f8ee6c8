// The colour screen's tiles named by touch: a tile's keyboard glyph opens the on-screen keyboard,
// the name is tapped on its keys, "입력" puts it on the tile, the save stores it.
#include "RecordingPresenter.h"
#include "WaitFor.h"
#include "gui/FieldTouch.h"
#include "gui/Screenshot.h"

#include "foundation/uDBConnection.h"
#include "foundation/uQueryRunner.h"
#include "goods/uColorSetting.h"
#include "goods/uColorSettingFrame.h"

#include <QLineEdit>

#include <memory>

// Names colour tiles through the on-screen keyboard and checks the tile's text, and in the first
// test also the stored rows. The keyboard is opened from the tile's own button, and the name is
// given as single letters that combine to syllables. One test renames a stored tile and names a
// new one before a single save; the other stops at the tile and checks the length limit without
// saving. Scalar opens a connection for one query and returns its single value as a number, which
// is 0 when there is nothing to convert.
class ColorTileTouch : public FieldTouchPresenterSession
{
protected:
    static qint64 Scalar(const QString &sql)
    {
        TDBConnection c;
        c.DBOpen();
        return QueryRunner::Scalar(c, sql, {}).toLongLong();
    }
};

// A stored tile renamed and a new tile named, both on the keyboard.
TEST_F(ColorTileTouch, TileNamesTypedOnTheKeyboardAreStored)
{
    const qint64 colours = Scalar(QStringLiteral("Select Count(*) From Tb_Color"));
    ASSERT_GT(colours, 0);
    // The lowest key is taken to belong to the first tile. The rename is checked against this key
    // after the save.
    const qint64 first = Scalar(QStringLiteral("Select Idx From Tb_Color Order by Idx Limit 1"));
    auto *screen = OpenScreen<TfColorSetting>({QStringLiteral("환경설정"), QStringLiteral("색상 설정")}, QStringLiteral("fColorSetting"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(WaitFor([&] { return screen->Tiles().size() == colours; }, 10000));
    TfColorFrame *stored = screen->Tiles().first();
    // This tile already has a name, so its old text is passed to TypeOnKeyboard; the call for the
    // new, unnamed tile goes without it.
    const QString before = stored->edInputText->text();
    ASSERT_NO_FATAL_FAILURE(TapFieldKeyboard(stored->btnKeyboard, kKeyboard,
                                             [before](QWidget *k) { TypeOnKeyboard(k, QStringLiteral("ㅈㅏㅈㅜㅅㅐㄱ"), before); }));
    EXPECT_EQ(stored->edInputText->text(), "자주색");
    Click(screen->btnColorAdd);
    ASSERT_EQ(screen->Tiles().size(), colours + 1);
    TfColorFrame *added = screen->Tiles().last();
    ASSERT_NO_FATAL_FAILURE(TapFieldKeyboard(added->btnKeyboard, kKeyboard,
                                             [](QWidget *k) { TypeOnKeyboard(k, QStringLiteral("ㅎㅏㄴㅡㄹㅅㅐㄱ")); }));
    EXPECT_EQ(added->edInputText->text(), "하늘색");
    Screenshot(ScreenSizeFolder(QStringLiteral("touch")), QStringLiteral("colour_tiles_typed"));
    Click(screen->btnOK);
    // Waits for the message and for the screen to close, so the queries below run after the save
    // has finished. On a timeout the alerts so far are printed.
    ASSERT_TRUE(WaitFor([&] { return !presenter->alerts.isEmpty() && !ShownScreen(QStringLiteral("fColorSetting")); }, 10000))
        << presenter->alerts.join(u'|').toStdString();
    EXPECT_TRUE(presenter->alerts.last().startsWith(QStringLiteral("요청하신 작업이 정상 처리됐습니다."))) << presenter->alerts.join(u'|').toStdString();
    // Key and name are checked together: the rename has to change the stored row itself. With the
    // total up by exactly one, it cannot have been saved as a second row.
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From Tb_Color Where Idx = %1 And Color_Name = '자주색'").arg(first)), 1);
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From Tb_Color Where Color_Name = '하늘색'")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("Select Count(*) From Tb_Color")), colours + 1);
}

// A new tile's name typed longer than a shop may type stops at its six letters.
TEST_F(ColorTileTouch, ATileNameStopsAtSixSyllables)
{
    auto *screen = OpenScreen<TfColorSetting>({QStringLiteral("환경설정"), QStringLiteral("색상 설정")}, QStringLiteral("fColorSetting"));
    ASSERT_NE(screen, nullptr);
    // The stored tiles have to be there before the add, so that last() is the new tile and not one
    // still being loaded.
    ASSERT_TRUE(WaitFor([&] { return !screen->Tiles().isEmpty(); }, 10000));
    Click(screen->btnColorAdd);
    TfColorFrame *added = screen->Tiles().last();
    // These 18 letters would make the seven syllables 짙은네이비색팔. The limit counts finished syllables
    // and not key taps, so the sixth, 색, still gets its final consonant, and the three letters of
    // 팔 are dropped.
    ASSERT_NO_FATAL_FAILURE(TapFieldKeyboard(added->btnKeyboard, kKeyboard,
                                             [](QWidget *k) { TypeOnKeyboard(k, QStringLiteral("ㅈㅣㅌㅇㅡㄴㄴㅔㅇㅣㅂㅣㅅㅐㄱㅍㅏㄹ")); }));
    EXPECT_EQ(added->edInputText->text(), QStringLiteral("짙은네이비색"));
    Screenshot(ScreenSizeFolder(QStringLiteral("touch")), QStringLiteral("colour_tile_longest"));
}
