/*
 * Runs the tray icon and its menu for Stop, Pause and Next. TTray owns a view, pushes icons, hints
 * and captions into it, and receives clicks back through two callbacks. The click handlers do no
 * work themselves: they set shared flags such as StopRequested, Paused and NextRequested, which
 * the running work has to read. Captions come from a table by locale number, and the view is
 * created by a function looked up at run time, so a run may have no tray.
 */
#include "uTray.h"

#include "uCopyControl.h"
#include "uDesktopModule.h"

TTray *gTray = nullptr;

namespace {

// One set of captions for several locales. The strings are UTF-8 and are decoded as such; a locale
// belongs in one row, since the first match is used.
struct CaptionRow
{
    std::initializer_list<int> locales;
    const char *stop, *pause, *resume, *next;
    bool cyrillicTitle;
};

const CaptionRow kCaptionRows[] = {
    {{1026}, "Спри", "Пауза", "Продължи", "Следващ", false},
    {{1059}, "Стоп", "Приостановить", "Возобновить", "Вперёд", true},
    {{1049}, "Стоп", "Пауза", "Продолжить", "Вперёд", true},
    {{1058}, "Стоп", "Призупинити", "Продовжувати", "Уперед", true},
    {{1050}, "Stani", "Pauziraj", "Nastavi", "Sledeći", false},
    {{1029}, "Stop", "Pauza", "Pokračovat", "Další", false},
    {{1030}, "Stop", "Pause", "Fortsæt", "Næste", false},
    {{1043, 2067}, "Stop", "Pauze", "Doorgaan", "Volgende", false},
    {{1061}, "Stopp", "Paus", "Jätka", "Järgmine", false},
    {{1035, 2077}, "Pysäytä", "Tauko", "Jatka", "Seuraava", false},
    {{1036, 2060, 3084, 4108, 5132, 6156, 7180, 8204, 9228, 10252, 11276, 12300, 13324, 14348, 15372, 58380},
     "Arrêt", "Pause", "Reprendre", "Suivant", false},
    {{1031, 2055, 3079, 4103, 5127}, "Stopp", "Pause", "Fortsetzen", "Weiter", false},
    {{1032}, "Διακοπη", "Παυση", "Συνέχεια", "Επόμενο", false},
    {{1038}, "Állj", "Szünet", "Folytatás", "Következö", false},
    {{1039}, "Stoppa", "Pása", "Halda áfram", "Næsta", false},
    {{1040, 2064}, "Stop", "Pausa", "Continua", "Avanti", false},
    {{1062}, "Beigt", "Pauze", "Turpināt", "Nākamā", false},
    {{1063}, "Stop", "Pauzė", "Tęsti", "Kita", false},
    {{1071}, "Стоп", "Пауза", "Продолжи", "Наредна", false},
    {{1044}, "Stopp", "Pause", "Fortsett", "Neste", false},
    {{2068}, "Stopp", "Pause", "Hald fram", "Neste", false},
    {{1045}, "Stop", "Pauza", "Wznów", "Następny", false},
    {{1046, 2070}, "Parar", "Pausar", "Tocar", "Próximo", false},
    {{1048, 2072}, "Opreşte", "Pauzează", "Continuă", "Următorul", false},
    {{1034, 2058, 3082, 4106, 5130, 6154, 7178, 8202, 9226, 10250, 11274, 12298, 13322, 14346, 15370, 16394, 17418,
      18442, 19466, 20490, 21514, 58378},
     "Parar", "Pausa", "Continuar", "Siguiente", false},
    {{1051}, "Stop", "Pauza", "Pokračuj", "Ďalší", false},
    {{1053}, "Stopp", "Paus", "Fortsätt", "Nästa", false},
    {{1055}, "Kapat", "Durdur", "Devam et", "Sonrakine geç", false},
    {{1060}, "Stop", "Prekini", "Nadaljuj", "Predvajaj naslednjega", false},
    {{2074}, "Stop", "Pauza", "Resume", "Next", false},
    {{3098}, "Стани", "Предах", "Resume", "Next", false},
};

} // namespace

// Writes productTitle only for rows with cyrillicTitle and otherwise leaves the caller's value
// alone. The pointer may be null.
TTrayCaptions TrayCaptionsOf(int localeId, QString *productTitle)
{
    for (const CaptionRow &row : kCaptionRows)
        for (const int locale : row.locales)
            if (locale == localeId) {
                if (row.cyrillicTitle && productTitle)
                    *productTitle = QStringLiteral("Вокалинда");
                return {QString::fromUtf8(row.stop), QString::fromUtf8(row.pause), QString::fromUtf8(row.resume),
                        QString::fromUtf8(row.next)};
            }
    // English, Chinese, Japanese, Korean, Hindi and every other language.
    return TTrayCaptions();
}

// The view must not be null. The callbacks hold this, so the object has to stay at its address
// while the view can call them.
TTray::TTray(std::unique_ptr<TTrayView> view) : m_view(std::move(view))
{
    m_view->OnChosen = [this](TTrayView::TItem item) {
        switch (item) {
        case TTrayView::ItemStop: StopPopupItemClick(); break;
        case TTrayView::ItemPause: PausePopupItemClick(); break;
        case TTrayView::ItemNext: NextPopupItemClick(); break;
        }
    };
    m_view->OnDoubleClick = [this] { RxTrayIconDblClick(); };
    m_view->SetItem(TTrayView::ItemStop, m_captions.Stop, true);
    m_view->SetItem(TTrayView::ItemPause, m_captions.Pause, false);
    m_view->SetItem(TTrayView::ItemNext, m_captions.Next, false);
}

TTray::~TTray()
{
    // Hiding comes first, while m_view still exists; members are destroyed after this body.
    Hide();
    // Another tray may have taken the global pointer by now, and that one must stay.
    if (gTray == this)
        gTray = nullptr;
}

void TTray::SetTrayLanguage(int localeId)
{
    m_view->SetIcon(TTrayView::IconNormal);
    m_captions = TrayCaptionsOf(localeId, &m_productTitle);
    m_view->SetItem(TTrayView::ItemStop, m_captions.Stop, true);
    m_view->SetItem(TTrayView::ItemNext, m_captions.Next, m_speaking);
    // Must follow the change of m_captions, from which it picks Pause or Resume.
    showPauseItem();
}

void TTray::ShowWaiting()
{
    m_view->SetHint(m_productTitle);
    m_view->SetIcon(TTrayView::IconWaiting);
    m_view->Show();
    m_shown = true;
}

void TTray::ShowWorking()
{
    m_view->SetIcon(TTrayView::IconNormal);
    // No real percentage is -1, so SetProgress(0) cannot take the value for unchanged and does
    // write the hint, replacing the plain title from ShowWaiting.
    m_percent = -1;
    SetProgress(0);
    m_view->Show();
    m_shown = true;
    // The tray takes the icon in while its events are served, before the work keeps the run busy.
    m_view->Dispatch(300);
}

// Limits the value to 0 to 100 and touches the view only when the number changes, so it can be
// called often. 150 is shown as [100%].
void TTray::SetProgress(int percent)
{
    percent = qBound(0, percent, 100);
    if (percent == m_percent)
        return;
    m_percent = percent;
    m_view->SetHint(QStringLiteral("%1 [%2%]").arg(m_productTitle).arg(percent));
}

void TTray::SetSpeaking(bool speaking)
{
    // Set before showPauseItem, which passes this flag on to the view.
    m_speaking = speaking;
    showPauseItem();
    m_view->SetItem(TTrayView::ItemNext, m_captions.Next, speaking);
}

// May be called repeatedly: m_shown lets only the first call after a show reach the view.
void TTray::Hide()
{
    if (m_shown)
        m_view->Hide();
    m_shown = false;
}

void TTray::StopPopupItemClick()
{
    StopRequested = 1;
}

void TTray::PausePopupItemClick()
{
    ControlChanged = true;
    // Flipped before the item is redrawn, so the menu offers Resume while paused and Pause
    // otherwise.
    Paused = !Paused;
    showPauseItem();
    if (m_shown)
        m_view->SetIcon(Paused ? TTrayView::IconPaused : TTrayView::IconNormal);
}

void TTray::NextPopupItemClick()
{
    ControlChanged = true;
    NextRequested = true;
}

// Acts as the Pause item does, and like that item depends on m_speaking.
void TTray::RxTrayIconDblClick()
{
    if (m_speaking)
        PausePopupItemClick();
}

// Ends a pause from the program's side; unlike a click it does not set ControlChanged.
void TTray::ResetPauseState()
{
    Paused = false;
    showPauseItem();
    if (m_shown)
        m_view->SetIcon(TTrayView::IconNormal);
}

void TTray::Dispatch(int timeoutMs)
{
    m_view->Dispatch(timeoutMs);
}

// The one place that chooses the caption of this item, so call it after a change to Paused,
// m_speaking or m_captions.
void TTray::showPauseItem()
{
    m_view->SetItem(TTrayView::ItemPause, Paused ? m_captions.Resume : m_captions.Pause, m_speaking);
}

// Returns null if the function is not found or gives no view, so callers must check. It does not
// set gTray.
std::unique_ptr<TTray> LoadTray(int argc, char **argv)
{
    // The cast is unchecked: the function behind this name must really have the signature
    // TCreateTrayView.
    const auto create = reinterpret_cast<TCreateTrayView>(DesktopFunction("CreateParlunTrayView"));
    TTrayView *view = create ? create(argc, argv) : nullptr;
    if (!view)
        return nullptr;
    // Ownership passes to the tray here, and the view is later freed with delete.
    return std::make_unique<TTray>(std::unique_ptr<TTrayView>(view));
}
