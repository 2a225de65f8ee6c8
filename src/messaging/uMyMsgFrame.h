#pragma once

#include "uMsgComposer.h"
#include "uMsgSettingData.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLineEdit;
class TMsgPlaceholderPanel;
class TMsgTextEdit;
class TVoButton;
class TVoShapePanel;

// The editor tile of one message template on the settings screen: its kind of message, the
// automatic-send switch and delay of the fixed kinds, the subject of a general template, the
// text with its byte counter and placeholders, and "삭제" for a general template.
class TfrmMyMsgFrame : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmMyMsgFrame(QWidget *owner);

    void FieldsClear();
    void FormRealign();
    void SetParentForm(QObject *form) { AParentForm = form; }
    // Shows a template row (new false) or an empty general template (new true).
    void SetTile(const TMsgTemplateTile &tile);
    // The tile as it stands on screen, for the save.
    TMsgTemplateTile Tile() const;
    qint64 Key() const;
    void SetKey(qint64 key);
    bool IsNew() const { return m_new; }
    void SetStored() { m_new = false; }
    int Kind() const { return m_kind; }

    TVoShapePanel *pBorder;
    TVoButton *btnSms, *btnLms, *btnMms;
    TVoShapePanel *spSendDiv;
    TVoButton *btnAutoSend, *btnPhoto;
    QComboBox *cbReserved;
    TVoShapePanel *pMessage;
    QLineEdit *edSubject;
    TMsgTextEdit *edMessage;
    TVoButton *btnReplace;
    TVoShapePanel *lblLength, *lblByte;
    TVoShapePanel *spDelete;
    TVoButton *btnDelete;
    TMsgPlaceholderPanel *spReplaceDiv;

private:
    void btnMsgTypeChange(TVoButton *sender);
    void btnDeleteClick();

    TMsgComposer m_composer;
    bool AFirst = true;
    bool ARun = false;
    int m_kind = 0;
    bool m_new = false;
    QPointer<QObject> AParentForm;
};
