/*
 * Builds and runs the borderless start screen. The constructor sizes the window, makes the top
 * strip with its picture pairs, and places the picture, the logo and the recent-projects bar.
 * Form_Load sets the start colors, rounds and centres the window and fills the bar, but leaves
 * ResetSharedState to BecomeStep. Mouse moves over the strip go through eventFilter, which works
 * on the same pairs that buildTopStrip stored.
 */
#include "shell/frmOptionsNew.h"

#include "platform/drawing/Colors.h"
#include "platform/forms/FormRegistry.h"
#include "platform/geometry/Units.h"
#include "platform/widgets/WindowShape.h"
#include "shell/TemplateFile.h"
#include "shell/WindowRoutines.h"
#include "shell/frmAbout.h"
#include "state/Globals.h"
#include "state/Settings.h"
#include "state/Skins.h"
#include "state/Theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace shell {

using platform::units::TwipsToPixels;

frmOptionsNew::frmOptionsNew() {
    setObjectName(QStringLiteral("frmOptionsNew"));
    SetCaption(QStringLiteral("Zentrova"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    platform::SetBackColor(this, 0x3F3F3F);
    SetWidth(10110);
    SetHeight(6930);
    buildTopStrip();
    Image1->setGeometry(TwipsToPixels(-120), TwipsToPixels(45), TwipsToPixels(3450), TwipsToPixels(1395));
    Image1->raise();  // it stands on the black strip
    // The logo's top at 5400 leaves 120 twips below the recent bar, which ends at 1680 + 3600 =
    // 5280.
    picLogo->setGeometry(TwipsToPixels(6940), TwipsToPixels(5400), TwipsToPixels(2685), TwipsToPixels(1155));
    picLogo->SetPicture(state::SkinPicture(QStringLiteral("logo")));
    // Tall enough for five projects and Browse More without scrolling.
    vbeExist->setGeometry(TwipsToPixels(6600), TwipsToPixels(1680), TwipsToPixels(3285), TwipsToPixels(3600));
    CDO.DialogTitle = QStringLiteral("Open File");
}

void frmOptionsNew::buildTopStrip() {
    picBtnControls = new QWidget(this);
    // Wider than the 10110 twips of the window, so the black reaches past its right edge.
    picBtnControls->setGeometry(TwipsToPixels(-15), 0, TwipsToPixels(12000), TwipsToPixels(1500));
    platform::SetBackColor(picBtnControls, 0x000000);
    // Without tracking, Qt sends mouse moves only while a button is held, and eventFilter would
    // miss plain hovering.
    picBtnControls->setMouseTracking(true);
    picBtnControls->installEventFilter(this);
    struct Pair {
        // The address of the field to fill, so one loop can create each pair and store it in its
        // own member.
        platform::HoverImagePair** pair;
        int left;
        const char* stem;
        const char* tip;
    };
    const Pair pairs[] = {
        {&imgOpen, 3570, "topopen", "Open Project"},       {&imgOnLineTut, 4605, "toptutorial", "Online Tutorial"},
        {&imgWeb, 5610, "topweb", "Visit Zentrova home page"}, {&imgUserManual, 6570, "topmanual", "User Manual"},
        {&imgAbout, 7530, "topabout", "About Zentrova"},   {&imgExit, 8490, "topexit", "Exit"},
        {&imgHelp, 9195, "tophelp", "Help"},
    };
    for (const Pair& p : pairs) {
        auto* pair = new platform::HoverImagePair(picBtnControls);
        // The strip starts at -15 in the window, so the added 15 cancels that: "topopen" at 3585
        // in the strip stands at 3570 in the window.
        pair->SetGeometry(QRect(TwipsToPixels(p.left + 15), TwipsToPixels(360), TwipsToPixels(810), TwipsToPixels(780)));
        // The second picture's name is the stem plus "sel": "topopen" goes with "topopensel".
        pair->SetPictures(state::SkinPicture(QString::fromLatin1(p.stem)),
                          state::SkinPicture(QString::fromLatin1(p.stem) + QStringLiteral("sel")));
        pair->SetToolTip(QString::fromLatin1(p.tip));
        *p.pair = pair;
    }
    imgHelp->SetVisible(false);
    // CDO is reached through this at the press, so the dialog title that the constructor sets
    // later still applies.
    imgOpen->Pressed = [this] { OpenProjectDialog(CDO); };
    imgOnLineTut->Pressed = [] { OpenProductPage(); };
    imgWeb->Pressed = [] { OpenProductPage(); };
    imgUserManual->Pressed = [] { OpenUserGuide(); };
    imgAbout->Pressed = [] { platform::Load<frmAbout>().Show(); };
    // Every window goes, none asking anything on its way.
    imgExit->Pressed = [] { platform::FormRegistry::Instance().UnloadAll(platform::kUnloadWithoutQuestion); };
}

// The pointers are null until buildTopStrip has run, and both callers dereference them.
std::vector<platform::HoverImagePair*> frmOptionsNew::topPairs() const {
    return {imgOpen, imgOnLineTut, imgWeb, imgUserManual, imgAbout, imgExit, imgHelp};
}

std::vector<QWidget*> frmOptionsNew::SelectedButtonImages() const {
    std::vector<QWidget*> images;
    for (platform::HoverImagePair* pair : topPairs()) images.push_back(&pair->Selected());
    return images;
}

void frmOptionsNew::Form_Load() {
    state::SetStartThemeColors();
    ShowStartButtons();
    platform::MakeWindowRounded(*this, 75, 75);
    AddItemNew();
    LoadSourceSkins();
    state::Store();
    CentreOnScreen(*this);
    UnInitialize();
}

void frmOptionsNew::BecomeStep() {
    AddItemNew();
    ResetSharedState();
}

void frmOptionsNew::paintEvent(QPaintEvent* event) {
    StartScreen::paintEvent(event);
    // The border lines along the window's edges.
    QPainter p(this);
    p.setPen(QPen(platform::ToQColor(0x404040), 3));
    // The 3-pixel pen is centred on its line, and drawRect puts the far line at left plus width.
    // In a window 100 pixels wide the lines lie at 1 and 98, covering 0 to 2 and 97 to 99, so
    // nothing is cut off.
    p.drawRect(rect().adjusted(1, 1, -2, -2));
}

}  // namespace shell

namespace shell {

bool frmOptionsNew::eventFilter(QObject* watched, QEvent* event) {
    // The pointer over the strip itself puts every top button back to normal.
    if (watched == picBtnControls && event->type() == QEvent::MouseMove)
        for (platform::HoverImagePair* pair : topPairs()) pair->ShowNormal();
    return StartScreen::eventFilter(watched, event);
}

}  // namespace shell
