#pragma once

#include "foundation/uHttpPost.h"

#include <QPointer>
#include <QTextBrowser>
#include <QWidget>

#include <array>
#include <functional>

class QTableWidget;
class QTimer;
class TVoButton;
class TVoShapePanel;
class TVoStaticText;

// The home screen ("홈"): the store panel and clock, the day's customer history, the notice
// board and the maker's notifications, and the quick menu. It stays open under every screen.
class TfHome : public QWidget
{
    Q_OBJECT
public:
    explicit TfHome(QWidget *parent = nullptr);
    ~TfHome() override;

    enum HistoryColumn { cxJobDiv, cxTime, cxCustomerName, cxPhoneNo, cxCustomerId, cxStatus, cxHistoryCount };

    void FormRealign();

    TVoShapePanel *spToday, *spStoreInfo, *spStoreName, *spStoreTelNo;
    TVoStaticText *lblToday, *lblOwnerName, *lblPoint, *lblTodayHistory;
    TVoButton *btnPoint, *btnDate;
    QTableWidget *cxTable01; // history
    std::array<TVoButton *, 3> btnNotices; // 공지사항, 중고장터, 커뮤니티
    QTableWidget *cxTable02; // board
    std::array<TVoButton *, 12> btnQuick;
    TVoShapePanel *spQuick, *spShop;
    QTimer *Timer1, *Timer2;

    // The day shown in the history ("yyyy-mm-dd").
    QString HistoryDate() const;
    // The link behind a board row (empty for an empty row).
    QString BoardLink(int row) const;

    // Opens the memo pad; the memo screen installs itself here.
    static std::function<void()> OpenMemoPad;

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FieldsClear();
    void Table01Clear();
    void Table02Clear();
    void PrinteFormSelect();
    void CustomerJobLogSelect(const QString &date);
    void btnDateClick();
    void btnNoticeChange(TVoButton *sender);
    void GetNotice(int type);
    void onBoard(const PHttpData &data);
    bool NoticePopup();
    void OnNoticePopup(const PHttpData &data);
    void cxTable01CellDblClick(int row);
    void cxTable02CellClick(int row);
    void btnQuickClick(TVoButton *sender);

    bool AFirst = true;
    bool ARun = false;
    bool AFirstRealign = true;
    TVoButton *m_downTab = nullptr;
};

// A notification page: the HTML shown without scripts, without loading anything local or
// remote, links handed to the system browser only when they are http or https. Borderless, it
// carries its own title band "공지사항", which drags it, and the band's close glyph, so it closes
// by a tap with or without a window manager.
class TNoticeViewer : public QTextBrowser
{
    Q_OBJECT
public:
    explicit TNoticeViewer(const QString &html);
    QVariant loadResource(int type, const QUrl &name) override;

    TVoShapePanel *pTitle = nullptr;
    TVoButton *btnSysClose = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
};

// Opens one window showing the HTML under the product word as its title.
TNoticeViewer *ShowNoticeWindow(const QString &AHtml);

extern TfHome *fHome;
