#pragma once
#include "platform/forms/Form.h"

#include <QStringList>

namespace shell {

// The help-character window the manual grid asks to play hints. No
// character is ever loaded into it, so it shows and says nothing; its
// callers only rely on PlayNSpeak returning normally.
class frmAgent : public platform::Form {
    Q_OBJECT
public:
    frmAgent();
    void Form_Load() override;

    void LoadAgent();
    void PlayNSpeak(const QString& animatetext, const QString& speaktext);
    static QString GetWindowsDir();

    // The hints asked for so far (animation and sentence), for the curious.
    QStringList requests;

private:
    bool hasCharacter_ = false;
};

// A folder text with exactly one trailing backslash (none added to "").
QString WithTrailingBackslash(const QString& folder);

}  // namespace shell
