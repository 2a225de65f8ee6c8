/*
 * Fits a dialog to its message: the constructor makes the content area multi-line and
 * left-aligned, and SizeToMessage styles the frame, measures the caption and fixes the size. The
 * caption has to be set before that call, and a new caption needs another call.
 */
#include "uMessageDialog.h"

#include "uCaptionText.h"
#include "uColorConverter.h"
#include "uCss.h"
#include "uFormStyle.h"
#include "uScreenMetrics.h"
#include "uUiFonts.h"
#include "uVoButton.h"
#include "uVoShapePanel.h"

TMessageDialog::TMessageDialog(const QString &formName, const QString &caption) : TVoDialog(formName, caption)
{
    pClient->SetSingleLine(false);
    pClient->SetAlignment(taLeftJustify);
}

int TMessageDialog::SizeToMessage(TColor titleColor, int contentBottom, int barSide)
{
    setFont(TextFont(QStringLiteral("맑은 고딕"), GetFontSize(13, 13, 15)));
    StyleTitleBand(pTitle, btnSysClose, titleColor, ScaleHeight(35));

    pClient->setFont(TextFont(QStringLiteral("맑은 고딕"), GetFontSize(13, 13, 15)));
    pClient->SetFontColor(clBlack);
    pClient->SetPadding(QMargins(30, ScaleHeight(5), 30, contentBottom));
    pClient->SetBorderColor(0x464646);

    pBottom->SetPadding(QMargins(barSide, 0, barSide, ScaleHeight(10)));
    pBottom->SetBorderColor(0x464646);
    const int barHeight = ScaleHeight(40) + pBottom->Padding().top() + pBottom->Padding().bottom();
    pBottom->setFixedHeight(barHeight);

    const QMargins pad = pClient->Padding();
    // The font and padding set above enter these sums. A text 200 wide gives 200 + 30 + 30 = 260
    // and is raised to 310; one 400 wide gives 460.
    const int w = std::max(310, pClient->TextWidth() + pad.left() + pad.right());
    const int h = std::max(240, pClient->TextHeight() + pad.top() + pad.bottom() + pTitle->height() + barHeight);
    setFixedSize(w, h);
    LayoutFrame(pTitle->height(), barHeight);
    return barHeight;
}
