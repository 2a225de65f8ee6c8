#pragma once

#include <QString>

#include <functional>
#include <memory>

// The tray icon of a copy run with -tray: an icon in the desktop's notification area with the
// menu Stop, Pause/Resume, Next while it waits in the queue or speaks. The window code lives in
// the desktop module (uDesktopModule.h), loaded only with -tray.

struct TTrayCaptions
{
    QString Stop = QStringLiteral("Stop");
    QString Pause = QStringLiteral("Pause");
    QString Resume = QStringLiteral("Resume");
    QString Next = QStringLiteral("Next");
};
// The captions of the user's language (a locale identifier); Russian, Ukrainian and Belarusian
// also name the product in Cyrillic (productTitle).
TTrayCaptions TrayCaptionsOf(int localeId, QString *productTitle);

// What the module shows: the icon in the tray and its menu.
class TTrayView
{
public:
    enum TIcon { IconNormal, IconWaiting, IconPaused };
    enum TItem { ItemStop, ItemPause, ItemNext };
    virtual ~TTrayView() = default;
    virtual void SetIcon(TIcon icon) = 0;
    virtual void SetHint(const QString &hint) = 0;
    virtual void SetItem(TItem item, const QString &caption, bool visible) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Runs the window events that came (waiting up to timeoutMs for the first); a chosen item or
    // a double click calls the handler from here.
    virtual void Dispatch(int timeoutMs) = 0;
    std::function<void(TItem)> OnChosen;
    std::function<void()> OnDoubleClick;
};

// The desktop module's entry: a view on the user's display, or nullptr when there is none.
extern "C" {
using TCreateTrayView = TTrayView *(*)(int argc, char **argv);
}

// The running copy's tray: the menu's handlers on the running-control flags.
class TTray
{
public:
    explicit TTray(std::unique_ptr<TTrayView> view);
    ~TTray();
    // The captions of the user's language; the Pause item offers the pause text.
    void SetTrayLanguage(int localeId);
    const QString &ProductTitle() const { return m_productTitle; }

    // Waiting in the queue: the waiting icon, the hint the product title alone.
    void ShowWaiting();
    // The work starts: the normal icon, the hint with " [0%]".
    void ShowWorking();
    // The share of the text done; the hint is written again only when the number changes.
    void SetProgress(int percent);
    // Speaking aloud: Pause and Next offered only while the text is being spoken.
    void SetSpeaking(bool speaking);
    bool PauseOffered() const { return m_speaking; }
    void Hide();

    void StopPopupItemClick();
    void PausePopupItemClick();
    void NextPopupItemClick();
    void RxTrayIconDblClick();
    // Speaking starts (again) unpaused.
    void ResetPauseState();

    void Dispatch(int timeoutMs = 0);

private:
    void showPauseItem();

    std::unique_ptr<TTrayView> m_view;
    TTrayCaptions m_captions;
    QString m_productTitle = QStringLiteral("Vocalinda");
    bool m_shown = false;
    bool m_speaking = false;
    int m_percent = -1;
};

// The tray of this run (-tray), or nullptr.
extern TTray *gTray;
// Loads the module beside the program and makes the tray; nullptr when the module or a display
// is missing (the run then speaks without an icon).
std::unique_ptr<TTray> LoadTray(int argc, char **argv);
