/*
 * Keeps the project's page and announces its changes: the setters of a part copy the current page,
 * alter the copy and end in Set, which alone stores and emits.
 */
#include "state/PageSetup.h"

namespace state {

void ProjectPage::Set(const PageSetup& page) {
    // An equal page stops here, so a listener that sets the same page again from Changed does not
    // start an endless round.
    if (page == page_) return;
    page_ = page;
    emit Changed(page_);
}

void ProjectPage::SetPage(double heightInches, double widthInches, int orientation) {
    PageSetup page = page_;
    page.heightInches = heightInches;
    page.widthInches = widthInches;
    page.orientation = orientation;
    Set(page);
}

void ProjectPage::SetSize(double heightInches, double widthInches) {
    SetPage(heightInches, widthInches, page_.orientation);
}

void ProjectPage::SetOrientation(int orientation) {
    SetPage(page_.heightInches, page_.widthInches, orientation);
}

void ProjectPage::SetSizeOption(int sizeOption) {
    PageSetup page = page_;
    page.sizeOption = sizeOption;
    Set(page);
}

void ProjectPage::SetPaperSizeCode(const QString& code) {
    PageSetup page = page_;
    page.paperSizeCode = code;
    Set(page);
}

void ProjectPage::SetPaperOrientation(const QString& code) {
    PageSetup page = page_;
    page.paperOrientation = code;
    Set(page);
}

ProjectPage& Page() {
    static ProjectPage page;
    return page;
}

}  // namespace state
