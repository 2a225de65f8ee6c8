#include "UpdateServiceStub.h"
#include "WaitFor.h"
#include "gui/Screenshot.h"

#include "uikit/uVoStaticText.h"
#include "updater/frmMain.h"

#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(UpdaterWindow, ShowsTheDownloadUnderWayAndThenStartsTheMainProgram)
{
    QTemporaryDir certs;
    UpdateServiceStub stub(certs.path());
    QTemporaryDir folder;
    {
        QFile standIn(folder.filePath(QStringLiteral("tolviaM")));
        ASSERT_TRUE(standIn.open(QIODevice::WriteOnly));
        standIn.write("#!/bin/sh\nd=\"$(dirname \"$0\")\"; printf '%s\\n' \"$@\" > \"$d/launched.part\" && mv \"$d/launched.part\" \"$d/launched.txt\"\n");
        standIn.setPermissions(standIn.permissions() | QFileDevice::ExeOwner);
    }
    const std::string content(96 * 1024, 'x');
    stub.AddFile({"template/init.tolvia.db3", content, 1700000000, false});
    stub.FailNext("template/init.tolvia.db3", {UpdateServiceStub::Fault::Stalled});

    UpdateSettings settings;
    settings.ServiceUrl = stub.url();
    settings.CaFile = stub.caFile();
    settings.LaunchToken = QStringLiteral("Window-Token");
    TfrmMain window(settings, folder.path(), {QStringLiteral("KestrovanUpdater")}, false);

    // Half the file is in and the service holds the rest: what the clerk sees now is the picture.
    QString counter, fileName;
    int total = -1, currentMax = -1;
    bool pictured = false;
    QString screenshot;
    QObject::connect(window.CurrentProgress(), &QProgressBar::valueChanged, &window, [&](int value) {
        if (pictured || value <= 0)
            return;
        pictured = true;
        counter = window.FileCountText()->Caption();
        fileName = window.FileNameText()->Caption();
        total = window.TotalProgress()->maximum();
        currentMax = window.CurrentProgress()->maximum();
        screenshot = SaveWindowScreenshot(QStringLiteral("updater"), QStringLiteral("progress"), &window);
        stub.ReleaseStalls();
    });
    int exitCode = -1;
    QObject::connect(&window, &TfrmMain::Finished, &window, [&](int code) { exitCode = code; });
    window.show();

    ASSERT_TRUE(WaitFor([&] { return exitCode >= 0; }, 20000));
    EXPECT_TRUE(pictured);
    EXPECT_FALSE(screenshot.isEmpty());
    EXPECT_EQ(counter, QStringLiteral("업데이트중 [ 0 / 1 ]"));
    EXPECT_EQ(fileName, QStringLiteral("template/init.tolvia.db3"));
    EXPECT_EQ(total, 1);
    EXPECT_EQ(currentMax, int(content.size()));
    EXPECT_EQ(window.FileCountText()->Caption(), QStringLiteral("업데이트중 [ 1 / 1 ]"));
    EXPECT_EQ(window.TotalProgress()->value(), 1);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(QFileInfo(folder.filePath(QStringLiteral("template/init.tolvia.db3"))).size(), qint64(content.size()));
    ASSERT_TRUE(WaitFor([&] { return QFileInfo::exists(folder.filePath(QStringLiteral("launched.txt"))); }));
    QFile launched(folder.filePath(QStringLiteral("launched.txt")));
    ASSERT_TRUE(launched.open(QIODevice::ReadOnly));
    EXPECT_EQ(launched.readAll(), "Window-Token\n");
}
