// What a finger alone reaches on the settings screens and dialogs, through the real main window:
// the LAN printer's port on the number keyboard of its own glyph, the notification window closed
// by its own glyph, the user dialogs' button bars kept off the dialogs' edges and the password
// dialog's keyboards opening empty.
#include "HttpStub.h"
#include "WaitFor.h"
#include "gui/FieldTouch.h"
#include "gui/Screenshot.h"

#include "foundation/uParams.h"
#include "settings/uHome.h"
#include "settings/uPrinterSetting.h"
#include "settings/uSystemConfig.h"
#include "settings/uUserSetting.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoEditPanel.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>

namespace {

QString folder() { return ScreenSizeFolder(QStringLiteral("touch-reach")); }

} // namespace

class TouchReach : public FieldTouchSession
{
protected:
    // Opens 기본환경 설정 and runs `inside` within the loop of 담당자 설정 opened by its button.
    void InUserSetting(std::function<void(TfUserSetting *)> inside)
    {
        auto *config = OpenScreen<TfSystemConfig>({QStringLiteral("환경설정"), QStringLiteral("기본환경 설정")},
                                                  QStringLiteral("fSystemConfig"));
        ASSERT_NE(config, nullptr);
        bool seen = false;
        WhenModalShows(QStringLiteral("fUserSetting"), [&](QWidget *modal) {
            auto *list = qobject_cast<TfUserSetting *>(modal);
            ASSERT_NE(list, nullptr);
            seen = true;
            inside(list);
            Click(list->btnClose);
        });
        Click(config->btnUserSetting);
        ASSERT_TRUE(seen);
        ASSERT_TRUE(WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 5000));
    }
};

TEST_F(TouchReach, TheLanPrintersPortIsTypedOnTheNumberKeyboardOfItsGlyph)
{
    auto *printer = OpenScreen<TfPrinterSetting>({QStringLiteral("환경설정"), QStringLiteral("프린터&인쇄")},
                                                 QStringLiteral("fPrinterSetting"));
    ASSERT_NE(printer, nullptr);
    ASSERT_NO_FATAL_FAILURE(TapComboRow(printer->cbPrinterDevice, 1));
    ASSERT_NO_FATAL_FAILURE(TapComboRow(printer->cbConnectType, 1));
    ASSERT_TRUE(printer->epLanPort->isVisible());
    ASSERT_EQ(printer->edLanPort->text(), QStringLiteral("9100"));
    QWidget *glyph = GlyphOf(printer->epLanPort);
    ASSERT_NE(glyph, nullptr) << "the port box has no keyboard glyph";
    // The glyph beside the port, inside its row, and the port's digits whole beside it.
    const QRect port = printer->epLanPort->geometry();
    EXPECT_TRUE(printer->epLanPort->parentWidget()->rect().contains(port))
        << port.right() << " beyond " << printer->epLanPort->parentWidget()->width();
    EXPECT_GE(printer->edLanPort->width(), printer->edLanPort->fontMetrics().horizontalAdvance(QStringLiteral("65535")));
    TapFieldKeyboard(glyph, kNumberKeyboard, [](QWidget *keyboard) {
        TypeOnNumberKeyboard(keyboard, QStringLiteral("9200"), QStringLiteral("9100"));
    });
    EXPECT_EQ(printer->edLanPort->text(), QStringLiteral("9200"));
    Screenshot(folder(), QStringLiteral("printer_lan_port"));
}

class TouchNotice : public TouchReach
{
protected:
    TouchNotice() { autoLogin = false; }
    void SetUp() override
    {
        TouchReach::SetUp();
        if (HasFatalFailure())
            return;
        gInstallConfig.NotificationServiceUrl = stub.url();
        gLoginInfo.Join_No = QStringLiteral("J-77");
        stub.on("/v1/update/getNotification",
                HttpStub::Answer{200, R"({"DATA":[{"NOTIFICATION_TEXT":"<p>휴무 안내: 5월 20일은 쉽니다.</p>"}]})"});
        ASSERT_TRUE(LogIn());
    }
    static QList<TNoticeViewer *> Shown()
    {
        QList<TNoticeViewer *> shown;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *viewer = qobject_cast<TNoticeViewer *>(w); viewer && viewer->isVisible())
                shown << viewer;
        return shown;
    }

    HttpStub stub;
};

TEST_F(TouchNotice, TheNotificationAfterTheLoginClosesAtATapOnItsOwnGlyph)
{
    ASSERT_TRUE(WaitFor([] { return Shown().size() == 1; }, 15000)) << "no notification window";
    TNoticeViewer *viewer = Shown().first();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    // Its own title band carries the glyph: no window manager's frame is needed to close it.
    EXPECT_TRUE(viewer->windowFlags() & Qt::FramelessWindowHint);
    auto *glyph = viewer->findChild<TVoButton *>(QStringLiteral("btnSysClose"));
    ASSERT_NE(glyph, nullptr) << "the notification has no close glyph";
    ASSERT_TRUE(glyph->isVisible());
    const QRect onWindow(glyph->mapTo(viewer, QPoint(0, 0)), glyph->size());
    EXPECT_TRUE(viewer->rect().contains(onWindow));
    EXPECT_LT(onWindow.top(), viewer->viewport()->mapTo(viewer, QPoint(0, 0)).y()) << "the glyph is above the page";
    SaveWindowScreenshot(folder(), QStringLiteral("notification_window"), viewer);
    Click(glyph);
    EXPECT_TRUE(WaitFor([] { return Shown().isEmpty(); }, 5000)) << "a tap on the glyph leaves it open";
}

// 담당자 설정 and its 담당자 신규 등록: every button of the bottom bar keeps the margin the list keeps
// from the dialog's sides off the dialog's right and bottom edges.
TEST_F(TouchReach, TheUserDialogsButtonBarsKeepOffTheDialogsEdges)
{
    const auto expectMargins = [](QDialog *dialog, QList<TVoButton *> bar) {
        constexpr int kMargin = 10;
        for (TVoButton *button : bar) {
            const QRect on(button->mapTo(dialog, QPoint(0, 0)), button->size());
            EXPECT_GE(dialog->width() - 1 - on.right(), kMargin) << dialog->objectName().toStdString() << " "
                                                                 << button->objectName().toStdString() << " at the right edge";
            EXPECT_GE(dialog->height() - 1 - on.bottom(), kMargin) << dialog->objectName().toStdString() << " "
                                                                   << button->objectName().toStdString() << " at the bottom edge";
        }
    };
    InUserSetting([&](TfUserSetting *list) {
        expectMargins(list, {list->btnAdd, list->btnSave, list->btnClose});
        Screenshot(folder(), QStringLiteral("user_setting_bar"));
        bool added = false;
        WhenModalShows(QStringLiteral("fUserAdd"), [&](QWidget *modal) {
            auto *add = qobject_cast<TfUserAdd *>(modal);
            ASSERT_NE(add, nullptr);
            added = true;
            expectMargins(add, {add->btnSave, add->btnClose});
            Screenshot(folder(), QStringLiteral("user_add_bar"));
            Click(add->btnClose);
        });
        Click(list->btnAdd);
        EXPECT_TRUE(added);
    });
}

// A password typed on one field's keyboard is not where the next keyboard starts: each opens empty.
TEST_F(TouchReach, ThePasswordDialogsKeyboardsOpenEmpty)
{
    InUserSetting([&](TfUserSetting *list) {
        int row = -1;
        for (int r = 0; r < list->grdUser->rowCount(); ++r)
            if (list->grdUser->item(r, TfUserSetting::colId)->text() == QLatin1String("user2"))
                row = r;
        ASSERT_GE(row, 0);
        bool seen = false;
        WhenModalShows(QStringLiteral("fPwdChange"), [&](QWidget *modal) {
            auto *change = qobject_cast<TfPwdChange *>(modal);
            ASSERT_NE(change, nullptr);
            seen = true;
            const auto glyphOf = [change](QLineEdit *field) {
                return change->findChild<TVoButton *>(field->objectName() + QStringLiteral("Keyboard"));
            };
            const struct
            {
                QLineEdit *field;
                const char *typed;
            } steps[] = {{change->edUserPwd, "pw77"}, {change->edUserPwd, "ab12"}, {change->edUserPwdConfirm, "ab12"}};
            for (const auto &step : steps) {
                TapFieldKeyboard(glyphOf(step.field), kKeyboard, [&step](QWidget *keyboard) {
                    TypeOnKeyboard(keyboard, QLatin1String(step.typed), QString());
                });
                EXPECT_EQ(step.field->text(), QLatin1String(step.typed));
            }
            Click(change->btnClose);
        });
        Click(list->grdUser->viewport(), list->HitArea(row, TfUserSetting::colPwd).center());
        EXPECT_TRUE(seen);
    });
}
