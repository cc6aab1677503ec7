#pragma once
#include "platform/forms/Form.h"

#include <QPointer>

#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace platform {

// The single instance of every window: created and loaded at its first use,
// discarded by an unload, created anew by the next use.
class FormRegistry {
public:
    static FormRegistry& Instance();

    // The widget child windows live in (the main window's client area).
    void SetMdiClient(QWidget* client) { mdiClient_ = client; }

    // The window, loaded first when it is not; a child window shows when it
    // loads unless `show` is false.
    template <typename T>
    T& Get(bool show = true) {
        if (Form* f = find(typeid(T))) return static_cast<T&>(*f);
        std::unique_ptr<Form> owned = takePrepared(typeid(T));
        if (!owned) owned = std::make_unique<T>();
        T& form = static_cast<T&>(*owned);
        load(std::move(owned), show);
        return form;
    }
    // Makes a window ahead of its first use, while the user is busy in
    // another one, so that a window slow to build opens at once when it is
    // wanted. Only its making moves: its load handlers still run at that use.
    // Nothing when it is loaded or made already.
    template <typename T>
    void Prepare() {
        if (find(typeid(T)) || prepared_.count(typeid(T)) != 0) return;
        prepared_.emplace(typeid(T), std::make_unique<T>());
    }

    template <typename T>
    bool IsLoaded() const {
        return find(typeid(T)) != nullptr;
    }

    // Runs the window's unload handlers; false when one of them cancelled.
    // Unloading a window that is not loaded does nothing.
    template <typename T>
    bool Unload(int mode = vbFormCode) {
        Form* f = find(typeid(T));
        return f ? Unload(f, mode) : true;
    }
    bool Unload(Form* form, int mode = vbFormCode);

    // Unloads every window loaded now, oldest first, each with its handlers
    // and the mode given (one that cancels stays); a window that another's
    // unload took with it is not unloaded twice.
    void UnloadAll(int mode = vbFormCode);

    // A loaded window by the name it gives itself (its class name), for
    // tests and diagnostics: the program reaches its windows by type.
    Form* Find(const QString& name) const;
    bool Unload(const QString& name, int mode = vbFormCode);

    // The loaded windows, oldest first.
    std::vector<Form*> Loaded() const;

    // Discards every window (loaded or made ahead) without running handlers
    // (tests, program end).
    void DiscardAll();

private:
    struct Entry {
        std::type_index type;
        std::unique_ptr<Form> form;
    };
    Form* find(std::type_index type) const;
    std::unique_ptr<Form> takePrepared(std::type_index type);
    void load(std::unique_ptr<Form> form, bool show);
    void detachDescendants(Form* form);

    std::vector<Entry> entries_;
    std::map<std::type_index, std::unique_ptr<Form>> prepared_;
    // Guarded: the client area goes with the main window that holds it.
    QPointer<QWidget> mdiClient_;
};

// Short forms: Load<frmX>() for the window (loading it), Unload<frmX>().
template <typename T>
T& Load(bool show = true) {
    return FormRegistry::Instance().Get<T>(show);
}
template <typename T>
bool IsLoaded() {
    return FormRegistry::Instance().IsLoaded<T>();
}
template <typename T>
bool Unload(int mode = vbFormCode) {
    return FormRegistry::Instance().Unload<T>(mode);
}

}  // namespace platform
