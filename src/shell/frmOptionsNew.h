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
