#include "UikitTestSupport.h"

#include "uikit/uCustomEditPopupWindowAccess.h"
#include "uikit/uUiFonts.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoDragControlObject.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>

#include <gtest/gtest.h>

TEST(DragObject, ImagesAreBuiltOnceInTheDraggedControlsFont)
{
    TVoButton button(nullptr, QStringLiteral("세탁"));
    button.setFont(TextFont(QStringLiteral("맑은 고딕"), 18, true));
    TMyDragControlObject drag(&button);
    const QList<QPixmap> &images = drag.GetDragImages();
    ASSERT_EQ(images.size(), 2);
    const QFontMetrics metrics(button.font());
    const QSize expected(metrics.horizontalAdvance(QStringLiteral("이동할 수 없습니다.")) + 20, metrics.height());
    EXPECT_EQ(images[0].size(), expected);
    EXPECT_EQ(images[1].size(), expected);
    EXPECT_NE(images[0].toImage(), images[1].toImage());
    drag.GetDragImages();
    drag.GetDragCursor(true);
    EXPECT_EQ(drag.ImagesBuilt(), 1);
    // The text starts 20 pixels in; the margin stays blank.
    const QImage refused = images[0].toImage();
    for (int x = 0; x < 19; ++x)
        EXPECT_EQ(refused.pixelColor(x, expected.height() / 2), QColor(Qt::white)) << x;
}

TEST(DragObject, TheImageFollowsWhetherTheDropIsAccepted)
{
    TVoButton button(nullptr, QStringLiteral("세탁"));
    TMyDragControlObject drag(&button);
    const QImage refused = drag.GetDragImages()[0].toImage();
    const QImage accepted = drag.GetDragImages()[1].toImage();
    EXPECT_FALSE(drag.PrevAccepted());
    EXPECT_EQ(drag.GetDragCursor(false).toImage(), refused);
    EXPECT_EQ(drag.GetDragCursor(true).toImage(), accepted);
    EXPECT_TRUE(drag.PrevAccepted());
    EXPECT_EQ(drag.GetDragCursor(true).toImage(), accepted);
    EXPECT_EQ(drag.GetDragCursor(false).toImage(), refused);
    EXPECT_FALSE(drag.PrevAccepted());
}

TEST(ComboPopup, TheDropDownIsFramedByOneGreyLine)
{
    QWidget window;
    auto *combo = new QComboBox(&window);
    for (int i = 0; i < 6; ++i)
        combo->addItem(QStringLiteral("%1 분").arg(i * 10, 2, 10, QLatin1Char('0')));
    combo->setGeometry(10, 10, 160, 30);
    window.resize(300, 300);
    window.show();
    TcxCustomEditPopupWindowAccess::OnComboboxPropertiesPopup(&window); // not a combo: nothing
    TcxCustomEditPopupWindowAccess::OnComboboxPropertiesPopup(combo);
    TcxCustomEditPopupWindowAccess::OnComboboxPropertiesPopup(combo); // once is enough
    combo->showPopup();
    QWidget *popup = combo->view()->parentWidget();
    ASSERT_TRUE(WaitFor([&] { return popup->isVisible(); }, 2000));
    EXPECT_EQ(popup->findChildren<QWidget *>(QStringLiteral("popupBorder")).size(), 1);
    const QImage image = popup->grab().toImage();
    const QColor grey(201, 201, 201);
    const int w = image.width(), h = image.height();
    EXPECT_EQ(image.pixelColor(0, h / 2), grey);
    EXPECT_EQ(image.pixelColor(w - 1, h / 2), grey);
    EXPECT_EQ(image.pixelColor(w / 2, 0), grey);
    EXPECT_EQ(image.pixelColor(w / 2, h - 1), grey);
    EXPECT_NE(image.pixelColor(1, h / 2), grey);
    combo->hidePopup();
}
