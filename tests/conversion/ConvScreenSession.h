#pragma once

// What the screen tests of the conversion share: the program started in conversion mode on a
// shop with an older product's file (OldTolviaDb), logged into; the menu opened from the
// conversion bar of the main window and a step's screen from its button on the menu.
#include "OldTolviaDb.h"
#include "RecordingPresenter.h"
#include "WaitFor.h"
#include "gui/MainWindowSession.h"

#include "conversion/uConvStepScreen.h"
#include "conversion/uTolviaConvMenu.h"
#include "foundation/uDBConnection.h"
#include "foundation/uLog.h"
#include "foundation/uParams.h"
#include "foundation/uQueryRunner.h"
#include "shell/uMain.h"
#include "uikit/uChildForms.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QFile>
#include <QMdiSubWindow>

#include <memory>

class ConvScreenSession : public MainWindowSession
{
protected:
    ConvScreenSession()
    {
        old.FillShop();
        QFile defaults(QStringLiteral(TOLVIA_DEFAULT_CONF));
        EXPECT_TRUE(defaults.open(QIODevice::ReadOnly));
        QString conf = QString::fromUtf8(defaults.readAll());
        conf.replace(QStringLiteral("conv=N\ntolvia=\n"), QStringLiteral("conv=Y\ntolvia=%1\n").arg(old.path()));
        shop.writeConfig(conf);
    }
    void TearDown() override
    {
        presenter.reset();
        MainWindowSession::TearDown();
    }

    TfTolviaConvMenu *OpenMenu()
    {
        EXPECT_TRUE(gSystemConfig.DataConv);
        EXPECT_TRUE(fMain->pToolbarConv->isVisible());
        Click(fMain->btnConvMenu03);
        if (!WaitFor([] { return ShownScreen(QStringLiteral("fTolviaConvMenu")) != nullptr; }, 10000))
            return nullptr;
        return fTolviaConvMenu;
    }
    static TVoButton *StepButton(TfTolviaConvMenu *menu, const QString &formName)
    {
        for (TVoButton *button : menu->StepButtons)
            if (button->objectName() == formName)
                return button;
        return nullptr;
    }
    static TfConvStep *OpenStep(TfTolviaConvMenu *menu, const QString &formName)
    {
        TVoButton *button = StepButton(menu, formName);
        if (!button)
            return nullptr;
        // The menu comes forward again, as the clerk brings it back from the screens it opened.
        if (ActiveScreenName() != QLatin1String("fTolviaConvMenu"))
            CreateChildForm(QStringLiteral("fTolviaConvMenu"));
        Click(button);
        QMdiSubWindow *sub = nullptr;
        if (!WaitFor([&] { return (sub = ShownScreen(formName)) != nullptr; }, 10000))
            return nullptr;
        return qobject_cast<TfConvStep *>(sub->widget());
    }

    static void exec(const QString &sql)
    {
        TDBConnection c;
        c.DBOpen();
        QueryRunner::Exec(c, sql);
    }
    // The program's log as it stands.
    static QString logText()
    {
        QFile file(LogFileName());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    std::unique_ptr<RecordingPresenter> presenter;
    OldTolviaDb old{shop.path(QStringLiteral("data/old.db3"))};
};
