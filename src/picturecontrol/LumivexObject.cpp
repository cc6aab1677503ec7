/*
 * Wraps a LumivexCtl widget in a reference-counted object that a host drives through IDispatch and
 * IControl. Calls go in through Invoke to InvokeMember; events come back from the control through
 * its receiver to fire, which hands them to the sink. Both paths hold a reference while they run,
 * because the host may release the object in the middle of an event.
 */
#include "picturecontrol/LumivexObject.h"

#include "picturecontrol/LumivexCtl.h"
#include "picturecontrol/LumivexDispatch.h"
#include "picturecontrol/ServerLife.h"
#include "platform/component/LumivexTypeLibrary.h"

namespace lumivex {

using namespace component;
namespace typelib = component::lumivex;

LumivexObject::LumivexObject() : control_(new LumivexCtl) {
    server_life::Add();
    control_->SetEventReceiver([this](DispId event, QVariantList& arguments) { fire(event, arguments); });
}

LumivexObject::~LumivexObject() {
    if (control_) {
        // The receiver captured this object, so it is cleared before the widget can outlive it
        // through deleteLater.
        control_->SetEventReceiver({});
        control_->SetSite(nullptr);
        // Suppose the host holds the last reference and releases it in a mouse event: fire's own
        // reference takes the count from 2 to 1, then to 0 inside the control's handler.
        if (control_->RaisingEvent()) {
            // The host let go of the control inside one of its events: the
            // widget's own handling is still running, so it goes afterwards.
            control_->hide();
            control_->deleteLater();
        } else {
            delete control_.data();
        }
    }
    server_life::Remove();
}

HResult LumivexObject::QueryInterface(const Guid& iid, void** object) {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == typelib::kDispatchId)
        *object = static_cast<IDispatch*>(this);
    else if (iid == IID_IControl)
        *object = static_cast<IControl*>(this);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

std::uint32_t LumivexObject::AddRef() { return ++references_; }

std::uint32_t LumivexObject::Release() {
    // Kept in a local because the member is gone after the delete.
    const std::uint32_t left = --references_;
    if (left == 0) delete this;
    return left;
}

HResult LumivexObject::GetIDOfName(const QString& name, DispId* id) {
    if (!id) return E_POINTER;
    *id = typelib::IdOfName(typelib::kMembers, name);
    return *id == DISPID_UNKNOWN ? DISP_E_UNKNOWNNAME : S_OK;
}

HResult LumivexObject::Invoke(DispId id, std::uint16_t kind, QVariantList& arguments, QVariant* result,
                              ErrorInfo* error) {
    if (!control_) return E_UNEXPECTED;
    // Keeps this object alive should the host let go of it inside an event
    // the call raises.
    AddRef();
    // The result is held in a local, since the Release below may destroy this object.
    const HResult hr = InvokeMember(*control_, id, kind, arguments, result, error);
    Release();
    return hr;
}

HResult LumivexObject::SetSite(IControlSite* site) {
    // The control keeps the bare pointer, so the host must set null here before its site goes
    // away.
    if (control_) control_->SetSite(site);
    return S_OK;
}

HResult LumivexObject::InitNew() {
    if (!control_) return E_UNEXPECTED;
    control_->InitProperties();
    return S_OK;
}

HResult LumivexObject::Load(const PropertyBag& bag) {
    if (!control_) return E_UNEXPECTED;
    control_->ReadProperties(bag);
    return S_OK;
}

HResult LumivexObject::Save(PropertyBag& bag) {
    if (!control_) return E_UNEXPECTED;
    control_->WriteProperties(bag);
    return S_OK;
}

// The object still owns the widget and deletes it in its destructor.
QWidget* LumivexObject::Widget() { return control_; }

HResult LumivexObject::Advise(IDispatch* sink) {
    sink_ = sink;
    return S_OK;
}

void LumivexObject::fire(DispId event, QVariantList& arguments) {
    if (!sink_) return;
    AddRef();
    QVariant ignored;
    // The sink works on the control's own argument list, so its changes flow back to the control.
    // Its result is dropped, and a failing handler goes unnoticed.
    sink_->Invoke(event, DISPATCH_METHOD, arguments, &ignored, nullptr);
    Release();
}

}  // namespace lumivex
