#pragma once

#include <QPointer>
#include <QWidget>

class QPlainTextEdit;
class TVoShapePanel;

// A read-only preview of one message template on the send screen; a click hands it to the
// screen (UM_TEMPLATE_CHOSEN) to be copied into the editor.
class TfrmMyMsgViewFrame : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmMyMsgViewFrame(QWidget *parent);

    void FieldsClear();
    void FormRealign();
    QString GetMsgDiv() const { return AMsgDiv; }
    void SetMsgDiv(const QString &value) { AMsgDiv = value; }
    int GetReservedDiv() const { return AReservedDiv; }
    void SetReservedDiv(int value) { AReservedDiv = value; }
    int GetAutoSend() const { return AAutoSend; }
    void SetAutoSend(int value) { AAutoSend = value; }
    void SetParentHandle(QObject *handle) { AParentHandle = handle; }
    // The template kind (0..8).
    int Kind() const;
    QString Title() const;
    QString Message() const;
    void SetTemplate(qint64 idx, int kind, const QString &subject, const QString &message);

    TVoShapePanel *pBorder;
    TVoShapePanel *lblMsgTitle;
    QPlainTextEdit *edMessage;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void edMessageClick();

    QString AMsgDiv;
    int AReservedDiv = 0;
    int AAutoSend = 0;
    QPointer<QObject> AParentHandle;
};
