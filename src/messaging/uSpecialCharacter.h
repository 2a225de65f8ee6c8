#pragma once

#include "uikit/uVoDialog.h"

#include <QList>
#include <QPointer>

class TVoButton;

// "특수문자": 44 character keys in four rows of eleven; each types its character at the caret of
// the window it was given and the picker stays open for more.
class TfSpecialCharacter : public TVoDialog
{
    Q_OBJECT
public:
    TfSpecialCharacter();
    ~TfSpecialCharacter() override;
    void SetEventHandler(QWidget *target) { AEventHandler = target; }
    // A key typed its first character.
    void VoButtonClick(TVoButton *key);

    QList<TVoButton *> Keys;

private:
    void FormRealign();
    QPointer<QWidget> AEventHandler;
};

extern TfSpecialCharacter *fSpecialCharacter;
