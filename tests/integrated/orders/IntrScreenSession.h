#pragma once

// What the screen tests of the shop-wide search and modify screens share: a logged-in main
// window with the shop's database open, a screen opened from the main menu, a search over the
// last week and a record found by its tag.
#include "WaitFor.h"
#include "gui/TouchSession.h"

#include "foundation/uDBConnection.h"
#include "integrated/orders/uLaundryIntrOrders.h"
#include "orders/modify/uLaundryListModel.h"
#include "uikit/uVoButton.h"

#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTest>

class IntrScreenSession : public TouchSession
{
protected:
    void TearDown() override
    {
        db.Release();
        TouchSession::TearDown();
    }

    static QString screenFolder()
    {
        const QSize size = QGuiApplication::primaryScreen()->size();
        return QStringLiteral("integrated/%1x%2").arg(size.width()).arg(size.height());
    }
    template <class Screen>
    Screen *open(const QString &caption, const QString &formName)
    {
        return OpenScreen<Screen>({caption}, formName);
    }
    static void searchWeek(TfLaundryIntrOrders *screen, int rows)
    {
        Click(screen->btnDate[0]);
        Click(screen->btnSearch);
        EXPECT_TRUE(WaitFor([&] { return screen->Rows().RecordCount() == rows && !screen->Running(); }, 10000))
            << "rows: " << screen->Rows().RecordCount();
        screen->cxGrid01->viewport()->repaint();
    }
    // The record of the garment with that tag (its line-th record when it has several lines).
    static int record(const TfLaundryIntrOrders *screen, const QString &tag, int line = 0)
    {
        for (int r = 0; r < screen->Rows().RecordCount(); ++r)
            if (screen->Rows().Row(r).Text(LaundryList::cxTagNo) == tag && line-- == 0)
                return r;
        return -1;
    }

    mutable TDBConnection db;
};
