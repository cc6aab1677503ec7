// The main window's View menu: the canvas's tool windows, button bar and
// inch ruler, and the list of the open child windows.
#include "canvas/frmCanvas.h"
#include "canvas/frmToolOptions.h"
#include "canvas/frmToolbox.h"
#include "platform/forms/FormRegistry.h"
#include "shell/MDImain.h"

#include <QApplication>
#include <QPointer>
#include <tuple>

namespace shell {

namespace {

// Tests for the window before calling Load, so a menu click never loads a canvas window just to
// adjust it; callers get null and skip the step.
template <typename Window>
Window* loaded() {
    return platform::IsLoaded<Window>() ? &platform::Load<Window>(false) : nullptr;
}

}  // namespace

// The starting marks must agree with the hidden flags: a checked item means its part is shown, so
// its flag has to be false. The ruler item starts unchecked.
void MDImain::buildViewMenu(QMenu* view) {
    using Handler = void (MDImain::*)();
    for (auto [name, caption, checked, handler] :
         {std::tuple{"mnuViewTool", "Tool&Box", true, Handler{&MDImain::mnuViewTool_Click}},
          std::tuple{"mnuViewProp", "&Properties", true, Handler{&MDImain::mnuViewProp_Click}},
          std::tuple{"mnuViewPane", "&Option Pane", true, Handler{&MDImain::mnuViewPane_Click}},
          std::tuple{"mnuViewHori", "Show Sca&le", false, Handler{&MDImain::mnuViewHori_Click}}}) {
        QAction* a = addItem(view, name, QString::fromLatin1(caption));
        a->setCheckable(true);
        a->setChecked(checked);
        // Qt has moved the mark by the time the item reports its click: put
        // it back, for the handler decides from the mark as it was.
        connect(a, &QAction::triggered, this, [this, a, handler = handler] {
            // setChecked emits toggled but not triggered, so putting the mark back doesn't run
            // this handler again.
            a->setChecked(!a->isChecked());
            (this->*handler)();
        });
    }
    // The window list is rebuilt as the menu opens, so nothing has to keep it in step when child
    // windows open, close or change caption.
    connect(view, &QMenu::aboutToShow, this, [this] { listChildWindows(); });
}

void MDImain::mnuViewTool_Click() { toggleView("mnuViewTool", toolboxHidden, CanvasPart::ToolPalette); }
void MDImain::mnuViewProp_Click() { toggleView("mnuViewProp", propsHidden, CanvasPart::OptionPane); }
void MDImain::mnuViewPane_Click() { toggleView("mnuViewPane", paneHidden, CanvasPart::ButtonBar); }

// Checked means shown, so the old mark is also the new hidden value. Clicking a checked item gives
// marked = true, hidden = true, then an unchecked item. The flag must be set before AdjustCanvas,
// which reads it to show or hide the part.
void MDImain::toggleView(const char* item, bool& hidden, CanvasPart part) {
    QAction* action = Item(QString::fromLatin1(item));
    const bool marked = action->isChecked();
    hidden = marked;
    AdjustCanvas(part);
    action->setChecked(!marked);
}

void MDImain::mnuViewHori_Click() {
    // The ruler has no hidden flag: the item's mark is the state, and the new value is its
    // opposite.
    QAction* action = Item(QStringLiteral("mnuViewHori"));
    const bool show = !action->isChecked();
    if (canvas::frmCanvas* page = loaded<canvas::frmCanvas>()) page->ShowRuler(show);
    action->setChecked(show);
}

void MDImain::AdjustCanvas(CanvasPart part) {
    switch (part) {
    case CanvasPart::ButtonBar:
        if (canvas::frmCanvas* page = loaded<canvas::frmCanvas>()) page->ShowButtonBar(!paneHidden);
        return;  // the tool windows stay as they are
    case CanvasPart::ToolPalette:
        if (auto* toolbox = loaded<canvas::frmToolbox>()) toolbox->SetVisible(!toolboxHidden);
        break;
    case CanvasPart::OptionPane:
        if (auto* options = loaded<canvas::frmToolOptions>()) options->SetVisible(!propsHidden);
        break;
    }
    // The layout case depends on toolboxHidden and propsHidden, so a change to either needs a new
    // layout; paneHidden has no part in it.
    LayoutCanvas(CurrentLayoutCase());
}

canvas::LayoutCase MDImain::CurrentLayoutCase() const { return canvas::LayoutCaseFor(toolboxHidden, propsHidden); }

void MDImain::ResetCanvasView() { paneHidden = toolboxHidden = propsHidden = false; }

void MDImain::LayoutCanvas(canvas::LayoutCase layoutCase) {
    if (canvas::frmCanvas* page = loaded<canvas::frmCanvas>()) page->LayoutCanvas(layoutCase);
}

void MDImain::listChildWindows() {
    QMenu* view = Menu(QStringLiteral("mnuView"));
    // removeAction only detaches an action, so each is also deleted, but later, in case one of its
    // signals is still being handled. The separator is in the list too and goes with the rest.
    for (QAction* a : windowList_) {
        view->removeAction(a);
        a->deleteLater();
    }
    windowList_.clear();

    std::vector<platform::Form*> open;
    for (platform::Form* form : platform::FormRegistry::Instance().Loaded())
        if (form->IsMdiChild() && form->isVisible()) open.push_back(form);
    if (open.empty()) return;
    windowList_.push_back(view->addSeparator());
    const QWidget* focus = QApplication::focusWidget();
    int number = 0;
    for (platform::Form* form : open) {
        // The caption is filled in last, so a "%1" inside it is left as it is.
        QAction* a = view->addAction(QStringLiteral("&%1 %2").arg(++number).arg(form->Caption()));
        a->setCheckable(true);
        // isAncestorOf is false for the widget itself, hence the separate test for a form that
        // holds the focus directly.
        a->setChecked(focus && (focus == form || form->isAncestorOf(focus)));
        // The QPointer turns null if the form is destroyed while its menu item still exists.
        connect(a, &QAction::triggered, this, [window = QPointer<platform::Form>(form)] {
            if (!window) return;
            window->raise();
            window->setFocus();
        });
        windowList_.push_back(a);
    }
}

}  // namespace shell
