#pragma once
#include "platform/widgets/HoverImagePair.h"
#include "shell/StartScreen.h"

#include <vector>

namespace shell {

// The start screen: a borderless, rounded top-level window with the top
// strip of link buttons, the data-source panel and the recent projects.
class frmOptionsNew : public StartScreen {
    Q_OBJECT
public:
    frmOptionsNew();
    bool IsMdiChild() const override { return false; }
    bool ShowsWhenLoaded() const override { return false; }
    void Form_Load() override;

    // The top strip of buttons, the logo and the picture.
    std::vector<QWidget*> StartButtonWidgets() const { return {picBtnControls, picLogo, Image1}; }
    // The highlighted pictures of the seven top buttons.
    std::vector<QWidget*> SelectedButtonImages() const;

    void UnInitialize() {}
    void AddItemNew() { BuildRecentBar(); }
    // The start screen becomes the step the user is at: its recent-projects
    // bar read from the list as it stands now, no data source chosen, the
    // start screen the only step, the quit prompt no longer skipped. Its
    // load does none of this: other steps load it in the background (the
    // top buttons, the user guide's owner window) and keep their state.
    void BecomeStep();

    QWidget* picBtnControls = nullptr;  // the black top strip of link buttons
    platform::HoverImagePair* imgOpen = nullptr;        // "Open Project": the open dialog
    platform::HoverImagePair* imgOnLineTut = nullptr;   // "Online Tutorial": the product's web page
    platform::HoverImagePair* imgWeb = nullptr;         // "Visit Zentrova home page"
    platform::HoverImagePair* imgUserManual = nullptr;  // "User Manual": the user guide
    platform::HoverImagePair* imgAbout = nullptr;       // "About Zentrova": the about window
    platform::HoverImagePair* imgExit = nullptr;        // "Exit": every window unloaded
    platform::HoverImagePair* imgHelp = nullptr;        // "Help": never shown

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTopStrip();
    std::vector<platform::HoverImagePair*> topPairs() const;
};

}  // namespace shell
