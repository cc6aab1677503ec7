#include "platform/forms/FormRegistry.h"

#include <QApplication>

#include <algorithm>

namespace platform {

FormRegistry& FormRegistry::Instance() {
    static FormRegistry registry;
    return registry;
}

Form* FormRegistry::find(std::type_index type) const {
    for (const auto& e : entries_)
        if (e.type == type) return e.form.get();
    return nullptr;
}

void FormRegistry::UnloadAll(int mode) {
    for (Form* form : Loaded()) {
        const bool stillLoaded =
            std::any_of(entries_.begin(), entries_.end(), [form](const Entry& e) { return e.form.get() == form; });
        if (stillLoaded) Unload(form, mode);
    }
}

void FormRegistry::load(std::unique_ptr<Form> owned, bool show) {
    Form* form = owned.get();
    // Tests find windows by the name each gives itself.
    Q_ASSERT_X(!form->objectName().isEmpty(), "FormRegistry", "a window without a name");
    const std::type_index type = typeid(*form);
    if (form->IsMdiChild() && mdiClient_) {
        form->setParent(mdiClient_);
    } else if (!form->IsMdiChild()) {
        form->setWindowFlag(Qt::Window, true);
    }
    // Registered before its load runs: the load handler may refer to the
    // window itself.
    entries_.push_back({type, std::move(owned)});
    form->Form_Load();
    if (show && form->ShowsWhenLoaded() && find(type) == form && !form->IsUnloading()) form->Show();
}

bool FormRegistry::Unload(Form* form, int mode) {
    if (form->unloading_) return true;
    form->unloading_ = true;
    int cancel = 0;
    form->Form_QueryUnload(cancel, mode);
    if (cancel == 0) form->Form_Unload(cancel);
    if (cancel != 0) {
        form->unloading_ = false;
        return false;
    }
    form->hide();
    detachDescendants(form);
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->form.get() != form) continue;
        // The handler that asked for the unload may still be running on the
        // window: delete it once control is back in the event loop.
        Form* released = it->form.release();
        entries_.erase(it);
        released->setParent(nullptr);
        released->deleteLater();
        break;
    }
    return true;
}

Form* FormRegistry::Find(const QString& name) const {
    for (const auto& e : entries_)
        if (e.form->objectName() == name) return e.form.get();
    return nullptr;
}

bool FormRegistry::Unload(const QString& name, int mode) {
    Form* f = Find(name);
    return f ? Unload(f, mode) : true;
}

std::vector<Form*> FormRegistry::Loaded() const {
    std::vector<Form*> forms;
    for (const auto& e : entries_) forms.push_back(e.form.get());
    return forms;
}

void FormRegistry::DiscardAll() {
    auto entries = std::move(entries_);
    entries_.clear();
    for (auto& e : entries) {
        e.form->unloading_ = true;
        e.form->setParent(nullptr);
    }
    entries.clear();
}

void FormRegistry::detachDescendants(Form* form) {
    // Windows that live inside another are owned by the registry, not by
    // their parent widget: take them out before the parent goes.
    for (auto& e : entries_)
        if (e.form.get() != form && form->isAncestorOf(e.form.get())) {
            e.form->hide();
            e.form->setParent(nullptr);
        }
}

}  // namespace platform
