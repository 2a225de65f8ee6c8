/*
 * Holds the one set of styles that the header, footer, strips and other grid parts draw with, and
 * fills in its fonts and text colours. The background colours come from the struct's initialisers
 * and are not touched here. Until CalStyle has run, the fonts are default ones and the text
 * colours invalid; running it again overwrites them in place.
 */
#include "uGridStyles.h"

#include "uCss.h"
#include "uScreenMetrics.h"
#include "uUiFonts.h"

TGridStyleRepository &GridStyles()
{
    // Built at the first call and kept until the program ends, so references to it stay valid.
    static TGridStyleRepository repository;
    return repository;
}

void CalStyle()
{
    TGridStyleRepository &styles = GridStyles();
    const QString face = QStringLiteral("맑은 고딕");
    const int points = GetFontSize(13, 13, 15);

    styles.cxHeader.Font = TextFont(face, points, true);
    styles.cxHeader.TextColor = Qt::white;
    for (TGridStyle *style : {&styles.cxDefaultSelection, &styles.cxContent, &styles.cxHighlight, &styles.cxFooter}) {
        style->Font = TextFont(face, points);
        style->TextColor = Qt::black;
    }
    styles.cxContentOdd.Font = TextFont(face, points);
    styles.cxContentOdd.TextColor = QColor();

    QFont icon = IconFont(ScaleFontSize(20));
    icon.setBold(gFontConfig.ContentFontStyle & fsBold);
    icon.setItalic(gFontConfig.ContentFontStyle & fsItalic);
    icon.setUnderline(gFontConfig.ContentFontStyle & fsUnderline);
    icon.setStrikeOut(gFontConfig.ContentFontStyle & fsStrikeOut);
    styles.cxFontAwesomeRedX.Font = icon;
    styles.cxFontAwesomeRedX.TextColor = ToQColor(0x4F53D9);

    styles.cxButtonWhiteCaption.Font = QFont();
    styles.cxButtonWhiteCaption.TextColor = Qt::white;
}
