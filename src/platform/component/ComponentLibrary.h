#pragma once
#include "platform/component/ComponentAbi.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <dlfcn.h>
#include <memory>

namespace component {

// One control library file, loaded from a folder by its file name, with its
// four entry points. The file is unloaded when the last holder lets go of it
// and the library says that none of its objects is alive; otherwise it stays
// loaded for the rest of the run, as code of a live object must.
class ComponentLibrary {
public:
    // The library <folder>/<fileName>; nothing, with the reason in *error,
    // when the file is missing, cannot be loaded or is no control library.
    static std::shared_ptr<ComponentLibrary> Open(const QString& folder, const QString& fileName,
                                                  QString* error = nullptr) {
        const QString path = QFileInfo(QDir(folder), fileName).absoluteFilePath();
        const auto fail = [&](const QString& reason) {
            if (error) *error = reason;
            return std::shared_ptr<ComponentLibrary>();
        };
        if (!QFileInfo(path).isFile())
            return fail(QStringLiteral("The control library %1 was not found.").arg(QDir::toNativeSeparators(path)));
        void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return fail(QStringLiteral("The control library %1 could not be loaded: %2")
                            .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(dlerror())));
        std::shared_ptr<ComponentLibrary> library(new ComponentLibrary(handle, path));
        if (!library->getClassObject_ || !library->canUnloadNow_ || !library->register_ || !library->unregister_)
            return fail(QStringLiteral("%1 is not a control library.").arg(QDir::toNativeSeparators(path)));
        if (error) error->clear();
        return library;
    }

    ~ComponentLibrary() {
        // A file without the entry points holds no objects of ours.
        if (!canUnloadNow_ || canUnloadNow_() == S_OK) dlclose(handle_);
    }
    ComponentLibrary(const ComponentLibrary&) = delete;
    ComponentLibrary& operator=(const ComponentLibrary&) = delete;

    QString Path() const { return path_; }

    HResult GetClassObject(const Guid& classId, const Guid& iid, void** object) const {
        return getClassObject_(&classId, &iid, object);
    }
    HResult CanUnloadNow() const { return canUnloadNow_(); }
    HResult RegisterServer() const { return register_(); }
    HResult UnregisterServer() const { return unregister_(); }

private:
    ComponentLibrary(void* handle, const QString& path)
        : handle_(handle),
          path_(path),
          getClassObject_(reinterpret_cast<DllGetClassObjectFunction>(dlsym(handle, kDllGetClassObject))),
          canUnloadNow_(reinterpret_cast<DllCanUnloadNowFunction>(dlsym(handle, kDllCanUnloadNow))),
          register_(reinterpret_cast<DllRegisterServerFunction>(dlsym(handle, kDllRegisterServer))),
          unregister_(reinterpret_cast<DllUnregisterServerFunction>(dlsym(handle, kDllUnregisterServer))) {}

    void* handle_;
    QString path_;
    DllGetClassObjectFunction getClassObject_;
    DllCanUnloadNowFunction canUnloadNow_;
    DllRegisterServerFunction register_;
    DllUnregisterServerFunction unregister_;
};

}  // namespace component
