#pragma once
#include "platform/component/ComponentAbi.h"
#include "platform/component/ComponentLibrary.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace component {

// A control created from its library by class identifier and held for one
// host window: the host's site (user mode, property notifications, the open
// dialog), its event sink, and late-bound calls by fixed dispatch
// identifier. Destroying it releases the control and its widget.
class HostedControl final : private IDispatch, private IControlSite {
public:
    // Loads <folder>/<fileName> and creates the class; nothing, with the
    // reason in *error, when the library is missing or does not serve the class.
    static std::unique_ptr<HostedControl> Create(const QString& folder, const QString& fileName, const Guid& classId,
                                                 QString* error = nullptr) {
        QString reason;
        auto library = ComponentLibrary::Open(folder, fileName, &reason);
        const auto fail = [&](const QString& text) {
            if (error) *error = text;
            return std::unique_ptr<HostedControl>();
        };
        if (!library) return fail(reason);
        IClassFactory* factory = nullptr;
        HResult hr = library->GetClassObject(classId, IID_IClassFactory, reinterpret_cast<void**>(&factory));
        if (Failed(hr) || !factory)
            return fail(QStringLiteral("%1 does not serve the class %2.").arg(library->Path(), classId.ToString()));
        IControl* control = nullptr;
        hr = factory->CreateInstance(nullptr, IID_IControl, reinterpret_cast<void**>(&control));
        factory->Release();
        if (Failed(hr) || !control)
            return fail(QStringLiteral("The class %1 could not be created.").arg(classId.ToString()));
        IDispatch* dispatch = nullptr;
        if (Failed(control->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch))) || !dispatch) {
            control->Release();
            return fail(QStringLiteral("The class %1 has no dispatch interface.").arg(classId.ToString()));
        }
        if (error) error->clear();
        return std::unique_ptr<HostedControl>(new HostedControl(std::move(library), control, dispatch));
    }

    ~HostedControl() {
        control_->Advise(nullptr);
        control_->SetSite(nullptr);
        dispatch_->Release();
        control_->Release();
        // library_ goes last: it unloads the file only when no object lives.
    }
    HostedControl(const HostedControl&) = delete;
    HostedControl& operator=(const HostedControl&) = delete;

    // The control's widget, for the host to place; null once it is gone.
    QWidget* Widget() const { return control_->Widget(); }

    // A new control, or one with the host's stored properties.
    HResult InitNew() { return control_->InitNew(); }
    HResult Load(const PropertyBag& bag) { return control_->Load(bag); }
    HResult Save(PropertyBag& bag) { return control_->Save(bag); }

    // Late-bound calls by fixed dispatch identifier.
    HResult InvokeMember(DispId id, std::uint16_t kind, QVariantList& arguments, QVariant* result = nullptr,
                         ErrorInfo* error = nullptr) {
        return dispatch_->Invoke(id, kind, arguments, result, error);
    }
    QVariant Get(DispId id, HResult* hr = nullptr) {
        QVariantList none;
        QVariant value;
        const HResult r = InvokeMember(id, DISPATCH_PROPERTYGET, none, &value);
        if (hr) *hr = r;
        return value;
    }
    HResult Let(DispId id, const QVariant& value, ErrorInfo* error = nullptr) {
        QVariantList arguments{value};
        return InvokeMember(id, DISPATCH_PROPERTYPUT, arguments, nullptr, error);
    }
    HResult Set(DispId id, const QVariant& object, ErrorInfo* error = nullptr) {
        QVariantList arguments{object};
        return InvokeMember(id, DISPATCH_PROPERTYPUTREF, arguments, nullptr, error);
    }
    HResult Call(DispId id, QVariantList arguments = {}, ErrorInfo* error = nullptr) {
        return InvokeMember(id, DISPATCH_METHOD, arguments, nullptr, error);
    }
    DispId IdOfName(const QString& name) {
        DispId id = DISPID_UNKNOWN;
        dispatch_->GetIDOfName(name, &id);
        return id;
    }

    // The host's side. Events arrive with their arguments by reference.
    std::function<void(DispId event, QVariantList& arguments)> onEvent;
    std::function<void(const QString& name)> onPropertyChanged;
    // The host's open dialog: the chosen path, or empty when cancelled.
    // Unset, the control shows its own dialog.
    std::function<QString(const FileDialogRequest&)> openDialog;
    // False puts the control in design mode (before InitNew or Load).
    bool userMode = true;

    const ComponentLibrary& Library() const { return *library_; }

private:
    HostedControl(std::shared_ptr<ComponentLibrary> library, IControl* control, IDispatch* dispatch)
        : library_(std::move(library)), control_(control), dispatch_(dispatch) {
        control_->SetSite(this);
        control_->Advise(this);
    }

    // The event sink: lives as long as this object, which unadvises first.
    HResult QueryInterface(const Guid& iid, void** object) override {
        if (!object) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDispatch) {
            *object = static_cast<IDispatch*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    std::uint32_t AddRef() override { return 1; }
    std::uint32_t Release() override { return 1; }
    HResult GetIDOfName(const QString&, DispId* id) override {
        if (id) *id = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }
    HResult Invoke(DispId id, std::uint16_t, QVariantList& arguments, QVariant*, ErrorInfo*) override {
        if (onEvent) onEvent(id, arguments);
        return S_OK;
    }

    // The site.
    bool UserMode() override { return userMode; }
    void OnPropertyChanged(const QString& name) override {
        if (onPropertyChanged) onPropertyChanged(name);
    }
    bool ShowOpenDialog(const FileDialogRequest& request, QString* fileName) override {
        if (!openDialog) return false;
        *fileName = openDialog(request);
        return true;
    }

    std::shared_ptr<ComponentLibrary> library_;
    IControl* control_;
    IDispatch* dispatch_;
};

}  // namespace component
