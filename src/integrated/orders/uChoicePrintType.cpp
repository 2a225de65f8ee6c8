#include "uChoicePrintType.h"

#include "foundation/uMessageBoxes.h"
#include "uikit/uChildForms.h"
#include "uikit/uDeviceLook.h"
#include "uikit/uScreenMetrics.h"
#include "uikit/uVoButton.h"
#include "uikit/uVoShapePanel.h"

#include <QPointer>

using namespace DeviceLook;

namespace {

constexpr int kButtonWidth = 130, kButtonHeight = 60;

int choose(QPointer<TfChoicePrintType> &kept, const QString &formName, const QStringList &captions)
{
    if (!kept)
        kept = new TfChoicePrintType(formName, captions);
    TfChoicePrintType *dialog = kept;
    int kind = -1;
    QObject::connect(dialog, &QDialog::finished, dialog, [&kind, dialog](int result) {
        if (result == mrOk)
            kind = dialog->GetPrintType();
    }, Qt::SingleShotConnection);
    return dialog->exec() == mrOk ? kind : -1;
}

} // namespace

TfChoicePrintType::TfChoicePrintType(const QString &formName, const QStringList &captions)
    : TVoDialog(formName, QStringLiteral("인쇄유형 선택"))
{
    pTitle->SetCaption(QStringLiteral("인쇄유형 선택"));
    pBottom->hide();
    for (int kind = 0; kind < captions.size(); ++kind) {
        TVoButton *button = ActionButton(pClient, QStringLiteral("btnChoice%1").arg(kind + 1, 2, 10, QChar(u'0')),
                                         captions[kind], kBlueColor);
        button->OnClick = [this, kind](TVoButton *) {
            APrintType = kind;
            CloseWith(mrOk);
        };
        m_buttons.append(button);
    }
    FormRealign();
}

void TfChoicePrintType::FirstShow()
{
    setResult(mrCancel);
    if (QWidget *main = MainForm(); main && main->isVisible())
        move(main->geometry().center() - rect().center());
}

void TfChoicePrintType::FormRealign()
{
    const int titleHeight = StyleDialogFrame(pTitle, btnSysClose, pClient);
    const int pad = ScaleWidth(10);
    const int width = ScaleWidth(kButtonWidth), height = ScaleHeight(kButtonHeight);
    int x = pad;
    for (TVoButton *button : m_buttons) {
        button->setGeometry(x, pad, width, height);
        x += width + 5;
    }
    resize(x - 5 + pad, titleHeight + pad + height + pad);
}

void TfChoicePrintType::PlaceFrame()
{
    LayoutFrame(pTitle->height(), 0);
}

int ChooseChoicePrintType()
{
    static QPointer<TfChoicePrintType> kept;
    return choose(kept, QStringLiteral("fChoicePrintType"),
                  {QStringLiteral("접수증\n인쇄"), QStringLiteral("상품리스트만\n인쇄")});
}

int ChooseChoicePrintType02()
{
    static QPointer<TfChoicePrintType> kept;
    return choose(kept, QStringLiteral("fChoicePrintType02"),
                  {QStringLiteral("고객이름순\n인쇄"), QStringLiteral("택번호순\n인쇄"), QStringLiteral("상품리스트만\n인쇄")});
}
