// The shop settings step of the conversion puts the converted screen design in force and reckons
// the main window's geometry again, as the start does: a shop that ran in the wide design on a
// wide screen gets the normal design's share of the work area. On the 1920x1080 screen only, where
// the two designs differ.
#include "ConvScreenSession.h"
#include "gui/Screenshot.h"

#include "uikit/uScreenMetrics.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {

// The shop as it ran before the conversion: in the wide design, its geometry reckoned with it as
// the start does.
class ConvGeometry : public ConvScreenSession
{
protected:
    void SetUp() override
    {
        ConvScreenSession::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("Update Tb_SystemConfig Set Screen_Design = 1"));
        gSystemConfig.ScreenDesign = 1;
        CalcApplicationSize();
    }
};

} // namespace

TEST_F(ConvGeometry, TheShopSettingsStepReckonsTheMainWindowsGeometryAgainForTheConvertedDesign)
{
    presenter = std::make_unique<RecordingPresenter>();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_GE(area.width(), 1600) << "a screen the wide design takes whole";
    ASSERT_EQ(gSystemConfig.ScreenDesign, 1);
    ASSERT_EQ(gStyleConfig.AppWidth, area.width()) << "the wide design's geometry at the start";
    ASSERT_EQ(gStyleConfig.AppHeight, area.height() - 1);

    TfTolviaConvMenu *menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    TfConvStep *config = OpenStep(menu, QStringLiteral("fSystemConfigConv"));
    ASSERT_NE(config, nullptr);
    Click(config->btnOk);
    ASSERT_TRUE(WaitFor([&] { return !presenter->busyShown && !presenter->alerts.isEmpty(); }, 10000));
    EXPECT_TRUE(presenter->alerts.value(0).startsWith(QStringLiteral("요청하신 작업이 정상 처리됐습니다.")));

    // The older shop has no wide design: four fifths of the work area, centred in it.
    EXPECT_EQ(gSystemConfig.ScreenDesign, 0);
    const int width = std::max(int(area.width() * 0.8), 1024), height = std::max(int(area.height() * 0.8), 768);
    EXPECT_EQ(gStyleConfig.AppWidth, width);
    EXPECT_EQ(gStyleConfig.AppHeight, height);
    EXPECT_EQ(gStyleConfig.AppLeft, (area.width() - width) / 2);
    EXPECT_EQ(gStyleConfig.AppTop, (area.height() - height) / 2);
    EXPECT_LT(EmptyShare(Screenshot(ScreenSizeFolder(QStringLiteral("conversion")), QStringLiteral("geometry_after_settings"))), 0.05);
}
