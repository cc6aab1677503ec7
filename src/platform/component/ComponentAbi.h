#pragma once
#include <QString>
#include <QStringView>
#include <QUuid>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <cstdint>
#include <optional>

class QWidget;

// The binary interface between the program and a control library: class and
// interface identifiers, result codes, reference-counted interfaces and the
// four C entry points every control library exports. Both sides are built
// together by the same compiler, so the interfaces are classes of pure
// virtual functions and the values that cross are Qt value types.
namespace component {

// A 128-bit class or interface identifier.
struct Guid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::uint8_t data4[8] = {};

    friend constexpr bool operator==(const Guid&, const Guid&) = default;

    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case.
    QString ToString() const {
        return QUuid(data1, data2, data3, data4[0], data4[1], data4[2], data4[3], data4[4], data4[5], data4[6],
                     data4[7])
            .toString(QUuid::WithBraces)
            .toUpper();
    }

    // The identifier written as ToString writes it (braces optional, any case).
    static std::optional<Guid> FromString(QStringView text) {
        text = text.trimmed();
        if (text.startsWith(u'{') && text.endsWith(u'}')) text = text.mid(1, text.size() - 2);
        if (text.size() != 36 || text[8] != u'-' || text[13] != u'-' || text[18] != u'-' || text[23] != u'-')
            return std::nullopt;
        const auto hex = [&](qsizetype from, qsizetype length, bool& ok) {
            return text.mid(from, length).toULongLong(&ok, 16);
        };
        bool ok = true, all = true;
        Guid id;
        id.data1 = static_cast<std::uint32_t>(hex(0, 8, ok)); all &= ok;
        id.data2 = static_cast<std::uint16_t>(hex(9, 4, ok)); all &= ok;
        id.data3 = static_cast<std::uint16_t>(hex(14, 4, ok)); all &= ok;
        for (int i = 0; i < 8; ++i) {
            id.data4[i] = static_cast<std::uint8_t>(hex(i < 2 ? 19 + 2 * i : 24 + 2 * (i - 2), 2, ok));
            all &= ok;
        }
        if (!all) return std::nullopt;
        return id;
    }
};

// Result codes: negative values are failures.
using HResult = std::int32_t;
inline constexpr HResult S_OK = 0;
inline constexpr HResult S_FALSE = 1;
inline constexpr HResult E_NOINTERFACE = static_cast<HResult>(0x80004002u);
inline constexpr HResult E_POINTER = static_cast<HResult>(0x80004003u);
inline constexpr HResult E_FAIL = static_cast<HResult>(0x80004005u);
inline constexpr HResult E_UNEXPECTED = static_cast<HResult>(0x8000FFFFu);
inline constexpr HResult CLASS_E_NOAGGREGATION = static_cast<HResult>(0x80040110u);
inline constexpr HResult CLASS_E_CLASSNOTAVAILABLE = static_cast<HResult>(0x80040111u);
inline constexpr HResult SELFREG_E_CLASS = static_cast<HResult>(0x80040201u);
inline constexpr HResult DISP_E_MEMBERNOTFOUND = static_cast<HResult>(0x80020003u);
inline constexpr HResult DISP_E_TYPEMISMATCH = static_cast<HResult>(0x80020005u);
inline constexpr HResult DISP_E_UNKNOWNNAME = static_cast<HResult>(0x80020006u);
inline constexpr HResult DISP_E_EXCEPTION = static_cast<HResult>(0x80020009u);
inline constexpr HResult DISP_E_OVERFLOW = static_cast<HResult>(0x8002000Au);
inline constexpr HResult DISP_E_BADPARAMCOUNT = static_cast<HResult>(0x8002000Eu);
inline constexpr HResult DISP_E_PARAMNOTOPTIONAL = static_cast<HResult>(0x8002000Fu);

inline constexpr bool Succeeded(HResult result) { return result >= 0; }
inline constexpr bool Failed(HResult result) { return result < 0; }

// The failure a member of a dispatch interface reports (with DISP_E_EXCEPTION):
// the run-time error number and its text.
struct ErrorInfo {
    int number = 0;
    QString source;
    QString description;
};

// Every interface: identity and reference counting. An object is released,
// never deleted, by its users.
class IUnknown {
public:
    virtual HResult QueryInterface(const Guid& iid, void** object) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    ~IUnknown() = default;
};
inline constexpr Guid IID_IUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Creates the objects of one class.
class IClassFactory : public IUnknown {
public:
    // outer must be null: the library's objects are not aggregated.
    virtual HResult CreateInstance(IUnknown* outer, const Guid& iid, void** object) = 0;
    // Keeps the library loaded while locked, whether or not objects live.
    virtual HResult LockServer(bool lock) = 0;

protected:
    ~IClassFactory() = default;
};
inline constexpr Guid IID_IClassFactory{0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Late binding by fixed member identifiers.
using DispId = std::int32_t;
inline constexpr DispId DISPID_UNKNOWN = -1;

enum InvokeKind : std::uint16_t {
    DISPATCH_METHOD = 1,
    DISPATCH_PROPERTYGET = 2,
    DISPATCH_PROPERTYPUT = 4,     // a property let
    DISPATCH_PROPERTYPUTREF = 8,  // a property set (an object)
};

// A dispatch interface: a control's members, or the events a host receives.
class IDispatch : public IUnknown {
public:
    // The identifier of a member, its name matched without regard to case.
    virtual HResult GetIDOfName(const QString& name, DispId* id) = 0;
    // Calls a member. Arguments are in written order, an invalid QVariant
    // stands for an omitted optional argument, and all are passed by
    // reference: the callee may change them and the caller sees the change.
    // For a property let or set the new value is the last argument. On
    // DISP_E_EXCEPTION *error (when given) tells the member's failure.
    virtual HResult Invoke(DispId id, std::uint16_t kind, QVariantList& arguments, QVariant* result,
                           ErrorInfo* error) = 0;

protected:
    ~IDispatch() = default;
};
inline constexpr Guid IID_IDispatch{0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// A control's persisted properties as its host stores them: names (matched
// without regard to case) and values (text or Qt value types).
using PropertyBag = QVariantMap;

// What a host asks an open dialog to show.
struct FileDialogRequest {
    QString title;
    QString filter;  // "description|pattern|description|pattern..."
    QString initDir;
    QString fileName;
};

// The host's side of one control: its ambient state and services. The host
// keeps the site alive until it gives the control another one (or none).
class IControlSite {
public:
    // False while the control sits in a designer rather than a running host.
    virtual bool UserMode() = 0;
    // A persisted property changed: the host will save the properties again.
    virtual void OnPropertyChanged(const QString& name) = 0;
    // Shows an open dialog for the control: false when the host keeps no
    // dialogs of its own (the control then shows its own); otherwise true,
    // with *fileName the chosen path or empty when the user cancelled.
    virtual bool ShowOpenDialog(const FileDialogRequest& request, QString* fileName) = 0;

protected:
    ~IControlSite() = default;
};

// The embedding side of a control: its site, its persisted properties, the
// widget the host places in its window, and the host's event sink.
class IControl : public IUnknown {
public:
    // Before InitNew or Load, so that the control knows its user mode.
    virtual HResult SetSite(IControlSite* site) = 0;
    // A new control: no stored properties.
    virtual HResult InitNew() = 0;
    // A control with stored properties.
    virtual HResult Load(const PropertyBag& bag) = 0;
    // Writes the properties that differ from their defaults.
    virtual HResult Save(PropertyBag& bag) = 0;
    // The control's widget; the host gives it a parent and a size. Null once
    // the widget is gone (its parent window destroyed it).
    virtual QWidget* Widget() = 0;
    // The host's sink for the control's events (its event interface); null
    // stops the events. The sink is not reference-counted by the control.
    virtual HResult Advise(IDispatch* sink) = 0;

protected:
    ~IControl() = default;
};
inline constexpr Guid IID_IControl{0x2BF27304, 0xD542, 0x4514, {0x99, 0x0B, 0x97, 0x6C, 0xDA, 0x33, 0xF7, 0xCC}};

// The four entry points of a control library, exported with C linkage.
extern "C" {
using DllGetClassObjectFunction = HResult (*)(const Guid* classId, const Guid* iid, void** object);
using DllCanUnloadNowFunction = HResult (*)();
using DllRegisterServerFunction = HResult (*)();
using DllUnregisterServerFunction = HResult (*)();
}
inline constexpr char kDllGetClassObject[] = "DllGetClassObject";
inline constexpr char kDllCanUnloadNow[] = "DllCanUnloadNow";
inline constexpr char kDllRegisterServer[] = "DllRegisterServer";
inline constexpr char kDllUnregisterServer[] = "DllUnregisterServer";

}  // namespace component
