#pragma once

#include "foundation/uParams.h"
#include "uikit/uVoDialog.h"

#include <QList>

class QLineEdit;
class TfKeyPad;
class TVoEditPanel;

// "택번호 변경": a tag number typed on the pad or the keyboard (as wide as the shop's tag kind) and
// a tag colour picked from the palette; for a garment line also "택번호 미사용" (no tag, mrNo).
class TfTagSetting : public TVoDialog
{
    Q_OBJECT
public:
    TfTagSetting();
    ~TfTagSetting() override;

    void SetUserTagInfo(const QString &ATag_No, const QString &ATag_Color, bool ShowNotUseButton);
    QString GetTagNo() const { return Tag_No; }
    QString GetTagColor() const { return Tag_Color; }
    // The swatch's colour ($BBGGRR).
    TColor SwatchColor() const { return ASwatch; }

    TVoShapePanel *pTagColor;
    TVoEditPanel *pTagNumber;
    QLineEdit *edTagNumber;
    QList<TVoButton *> btnColor; // btnColor01 .. btnColor11
    TfKeyPad *fNumPad;
    TVoButton *btnNotUse, *btnOk, *btnClose;

protected:
    void FirstShow() override;
    void PlaceFrame() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SetSwatch(TColor color);
    void TagNumberChanged();
    void btnOkClick();
    void FormRealign();

    QString Tag_No;
    QString Tag_Color;
    TColor ASwatch = 0xFFFFFF;
    bool ARun = false;
};

extern TfTagSetting *fTagSetting;

// What a caller hands to the tag dialog: the number without its dashes and the colour
// ("FFFFFF" when none); after mrOk the normalised number and the colour.
struct TTagValues
{
    QString TagNo;
    QString TagColor = QStringLiteral("FFFFFF");
    bool ShowNotUseButton = false;
};

// mrOk: `values` hold the new number and colour; mrNo: the garment gets no tag ("사용안함");
// mrCancel: nothing changes.
int ShowTagSetting(TTagValues &values);
