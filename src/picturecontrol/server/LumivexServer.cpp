// The library's entry points: the class factory of LumivexCtl, whether the
// library may be unloaded, and registration for the current user.
#include "picturecontrol/LibraryFile.h"
#include "picturecontrol/LumivexObject.h"
#include "picturecontrol/ServerLife.h"
#include "picturecontrol/server/ServerRegistration.h"
#include "platform/component/LumivexTypeLibrary.h"

#include <QApplication>
#include <QThread>

namespace typelib = component::lumivex;

namespace {

// Creates controls for a host that asked DllGetClassObject for the class. It has no fields, so one
// static instance serves every caller.
class ClassFactory final : public component::IClassFactory {
public:
    component::HResult QueryInterface(const component::Guid& iid, void** object) override {
        if (!object) return component::E_POINTER;
        if (iid == component::IID_IUnknown || iid == component::IID_IClassFactory) {
            *object = static_cast<component::IClassFactory*>(this);
            // Success needs no AddRef, because this object's references are not counted.
            return component::S_OK;
        }
        *object = nullptr;
        return component::E_NOINTERFACE;
    }
    // The factory lives as long as the library; LockServer keeps the library.
    std::uint32_t AddRef() override { return 2; }
    // A fixed 1, never 0, tells callers that the factory is still there after their release.
    std::uint32_t Release() override { return 1; }

    component::HResult CreateInstance(component::IUnknown* outer, const component::Guid& iid, void** object) override {
        if (!object) return component::E_POINTER;
        *object = nullptr;
        if (outer) return component::CLASS_E_NOAGGREGATION;
        // A control is a widget: it needs the host's application object and
        // lives on its user-interface thread.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()) ||
            QThread::currentThread() != QCoreApplication::instance()->thread())
            return component::E_UNEXPECTED;
        auto* control = new lumivex::LumivexObject;
        const component::HResult hr = control->QueryInterface(iid, object);
        // Gives up the reference held since creation, whether or not QueryInterface succeeded.
        // After a success the caller's own reference keeps the control; after a failure nobody
        // holds it.
        control->Release();
        return hr;
    }

    component::HResult LockServer(bool lock) override {
        // Locks are counted, so each call with true needs one with false before DllCanUnloadNow
        // can answer S_OK.
        lock ? lumivex::server_life::Add() : lumivex::server_life::Remove();
        return component::S_OK;
    }
};

ClassFactory factory;

}  // namespace

#define LUMIVEX_EXPORT extern "C" __attribute__((visibility("default")))

LUMIVEX_EXPORT component::HResult DllGetClassObject(const component::Guid* classId, const component::Guid* iid,
                                                    void** object) {
    if (!classId || !iid || !object) return component::E_POINTER;
    *object = nullptr;
    // The class is tested before the interface, so an unknown class gives
    // CLASS_E_CLASSNOTAVAILABLE whatever interface was asked for.
    if (!(*classId == typelib::kClassId)) return component::CLASS_E_CLASSNOTAVAILABLE;
    return factory.QueryInterface(*iid, object);
}

LUMIVEX_EXPORT component::HResult DllCanUnloadNow() {
    // S_FALSE is itself a success code, so a host has to compare with S_OK rather than test for
    // failure.
    return lumivex::server_life::Idle() ? component::S_OK : component::S_FALSE;
}

LUMIVEX_EXPORT component::HResult DllRegisterServer() {
    return lumivex::registration::Register(lumivex::LibraryFilePath()) ? component::S_OK : component::SELFREG_E_CLASS;
}

LUMIVEX_EXPORT component::HResult DllUnregisterServer() {
    // Also succeeds when no record exists, so it can be called twice.
    return lumivex::registration::Unregister() ? component::S_OK : component::SELFREG_E_CLASS;
}
