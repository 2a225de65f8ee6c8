/*
 * Builds a frameless modal dialog from three panels and funnels its ways of closing into done,
 * which removes the dimmed background and settles the result. Showing it for the first time calls
 * FirstShow, and each resize calls PlaceFrame, so subclasses fill in content and layout through
 * those two.
 */
#include "uVoDialog.h"

#include "uFormStyle.h"
#include "foundation/uMessageBoxes.h"
#include "uVoButton.h"
#include "uVoShapePanel.h"

TVoDialog::TVoDialog(const QString &formName, const QString &caption, bool dimBackground)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(formName);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    if (dimBackground)
        ShowBackgroundForm(ABackgroundForm);
    SetFormStyle(this);

    pTitle = new TVoShapePanel(this);
    pTitle->setObjectName(QStringLiteral("pTitle"));
    btnSysClose = new TVoButton(pTitle);
    btnSysClose->setObjectName(QStringLiteral("btnSysClose"));
    btnSysClose->OnClick = [this](TVoButton *) { CloseWith(mrCancel); };
    MakeDragHandle(pTitle);
    pClient = new TVoShapePanel(this);
    pClient->setObjectName(QStringLiteral("pClient"));
    pClient->SetBorderView(bvLeft | bvRight);
    pClient->SetColor(0xFFFFFF);
    pBottom = new TVoShapePanel(this);
    pBottom->setObjectName(QStringLiteral("pBottom"));
    pBottom->SetBorderView(bvLeft | bvRight | bvBottom);
    pBottom->SetColor(0xFFFFFF);
    setResult(mrCancel);
}

TVoDialog::~TVoDialog()
{
    // Covers a dialog deleted without having been closed. After done this is a second call on the
    // same background form.
    CloseBackgroundForm(ABackgroundForm);
}

void TVoDialog::CloseWith(int modalResult)
{
    done(modalResult);
}

int TVoDialog::ExecAndRead(const std::function<void()> &read)
{
    // Nothing of the dialog is touched after exec: it may be gone by then.
    connect(this, &QDialog::finished, this, [read] { read(); }, Qt::SingleShotConnection);
    return exec();
}

void TVoDialog::done(int result)
{
    // Esc and the window's own close come here as rejected (0): that is a cancel.
    CloseBackgroundForm(ABackgroundForm);
    QDialog::done(result == QDialog::Rejected ? int(mrCancel) : result);
}

void TVoDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The flag is cleared first, so a show triggered from within FirstShow does not run it again.
    if (AFirst) {
        AFirst = false;
        FirstShow();
    }
}

// The content takes what the bands leave: at 400 by 300 with a title of 40 and a bar of 50, it
// starts at 40 and is 210 high.
void TVoDialog::LayoutFrame(int titleHeight, int bottomHeight)
{
    pTitle->setGeometry(0, 0, width(), titleHeight);
    btnSysClose->move(width() - pTitle->Padding().right() - btnSysClose->width(), pTitle->Padding().top());
    pBottom->setGeometry(0, height() - bottomHeight, width(), bottomHeight);
    pClient->setGeometry(0, titleHeight, width(), height() - titleHeight - bottomHeight);
}

void TVoDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The bands keep their present heights, so the content absorbs a change in height.
    PlaceFrame();
}

int TVoDialog::m_titleHeight() const { return pTitle->height(); }
int TVoDialog::m_bottomHeight() const { return pBottom->height(); }
