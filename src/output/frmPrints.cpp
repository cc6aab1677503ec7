/*
 * Puts up a small form with a quality box and a copies box, and prints the canvas's page from it.
 * The constructor makes and places the widgets; colours and button pictures are set only in
 * Form_Load. OK asks the step host for the page's picture and passes it with the two texts to
 * PrintPagePicture. Success unloads the form through the registry, which Cancel does at once.
 */
#include "output/frmPrints.h"

#include "output/PagePrinting.h"
#include "output/PrintChoices.h"
#include "platform/drawing/Colors.h"
#include "platform/forms/FormRegistry.h"
#include "platform/geometry/Units.h"
#include "platform/widgets/PictureButton.h"
#include "state/Skins.h"
#include "state/StepHost.h"
#include "state/Theme.h"
#include "state/WindowLook.h"

namespace output {

using state::look::Place;
using platform::units::TwipsToPixels;

namespace {

QFont verdana() { return state::look::Verdana(8.25); }

QLabel* caption(const QString& text, QWidget* parent) {
    return state::look::MakeLabel(text, parent, Qt::white, verdana());
}

}  // namespace

frmPrints::frmPrints() {
    setObjectName(QStringLiteral("frmPrints"));
    SetCaption(QStringLiteral("Print"));
    SetWidth(4290);
    SetHeight(2295);

    cmbQuality = MakeQualityBox(this);
    Place(cmbQuality, 1830, 240, 1335, 315);

    txtCopies = MakeCopiesBox(this);
    Place(txtCopies, 1830, 840, 855, 285);

    // The caption ends where the quality box begins.
    Label1 = caption(QStringLiteral("Paper Quality:"), this);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Right-aligned, the text ends at 540 + 1230 = 1770 twips, 60 short of the quality box's left
    // edge at 1830.
    Place(Label1, 540, 300, 1230, 195);
    Label4 = caption(QStringLiteral("No of Copies:"), this);
    Label4->adjustSize();
    // Sized to its text, this label is only moved; move takes pixels, so the twips are converted
    // here.
    Label4->move(TwipsToPixels(600), TwipsToPixels(900));

    cmdOkPrint = new platform::PictureButton(this);
    Place(cmdOkPrint, 1995, 1440, 495, 495);
    cmdOkPrint->Click = [this] { cmdOkPrint_Click(); };
    cmdCanPrint = new platform::PictureButton(this);
    Place(cmdCanPrint, 2595, 1440, 495, 495);
    cmdCanPrint->Click = [this] { cmdCanPrint_Click(); };
    for (platform::PictureButton* button : {cmdOkPrint, cmdCanPrint}) button->setCursor(Qt::PointingHandCursor);
}

void frmPrints::Form_Load() {
    ApplyThemePrints();
    LoadSkinPrints();
}

void frmPrints::ApplyThemePrints() { platform::SetBackColor(this, state::gThemePanelColor); }

void frmPrints::LoadSkinPrints() {
    state::ApplySkin(cmdCanPrint, "canceldown", "cancelnorm");
    state::ApplySkin(cmdOkPrint, "rightdown", "rightnorm");
}

void frmPrints::cmdOkPrint_Click() {
    // The page as it stands now, with every drawing made on it so far.
    const QImage picture = state::Host().PagePicture();
    // Both texts go over as they stand, without a check here. The early return keeps the form, and
    // with it the entries, for another try.
    if (!PrintPagePicture(picture, cmbQuality->Text(), txtCopies->text())) return;
    platform::FormRegistry::Instance().Unload(this);
}

void frmPrints::cmdCanPrint_Click() { platform::FormRegistry::Instance().Unload(this); }

}  // namespace output
