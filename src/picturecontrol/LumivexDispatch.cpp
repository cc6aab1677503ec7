/*
 * Turns a call that arrives as an identifier, kind bits and a list of variants into a typed call
 * on LumivexCtl. InvokeMember wraps the request in a Call and Invoke picks the member by its
 * identifier. Property, ReadOnly and Method then check kind and count before the control is
 * touched; PaintPicture does these checks itself. Conversions run in their own try blocks and turn
 * failures into result codes there, so a ControlError thrown by the member itself travels on to
 * InvokeMember and becomes DISP_E_EXCEPTION.
 */
#include "picturecontrol/LumivexDispatch.h"

#include "picturecontrol/ControlError.h"
#include "picturecontrol/LumivexCtl.h"
#include "picturecontrol/VariantConversion.h"
#include "platform/component/LumivexTypeLibrary.h"

#include <functional>

namespace lumivex {

using namespace component;
namespace member = component::lumivex::member;

namespace {

// One call of a member: what was asked, and the arguments converted at the
// start (a conversion failure is the dispatch layer's, not the member's).
class Call {
public:
    Call(std::uint16_t kind, QVariantList& arguments, QVariant* result)
        : kind_(kind), arguments_(arguments), result_(result) {}

    // A read: a property get, or a method call without arguments on a property.
    bool Get() const {
        // Callers that cannot tell a property from a method may send the method bit alone, so
        // without arguments that also reads. With one argument, a bare method call is no read and
        // Property answers DISP_E_MEMBERNOTFOUND, while the get bit gives DISP_E_BADPARAMCOUNT.
        return (kind_ & DISPATCH_PROPERTYGET) || ((kind_ & DISPATCH_METHOD) && arguments_.isEmpty());
    }
    bool Let() const { return kind_ & DISPATCH_PROPERTYPUT; }
    bool SetRef() const { return kind_ & DISPATCH_PROPERTYPUTREF; }
    bool Method() const { return kind_ & DISPATCH_METHOD; }
    qsizetype Count() const { return arguments_.size(); }
    const QVariant& Argument(qsizetype index) const { return arguments_[index]; }
    // Needs a non-empty list; Property checks that the count is 1 before calling it.
    const QVariant& NewValue() const { return arguments_.last(); }
    void Return(const QVariant& value) const {
        if (result_) *result_ = value;
    }

private:
    std::uint16_t kind_;
    // Refers to the caller's own list, so a Call must not outlive the InvokeMember call that made
    // it.
    QVariantList& arguments_;
    QVariant* result_;
};

// Overflow is recognised by its error number; any other conversion error counts as a type
// mismatch.
HResult ConversionFailure(const ControlError& failure) {
    return failure.number == Overflow().number ? DISP_E_OVERFLOW : DISP_E_TYPEMISMATCH;
}

// A property with a get and, when given, a let (or set) taking one value.
template <typename T>
HResult Property(const Call& call, const std::function<QVariant()>& get, T (*conversion)(const QVariant&),
                 const std::function<void(T)>& let, bool byReference = false) {
    // A member answers to one kind of write only. Picture passes true for byReference, so it is
    // replaced by a put by reference, and a plain put falls through to DISP_E_MEMBERNOTFOUND. An
    // empty let falls through in the same way, which is what makes a property read-only.
    const bool writes = byReference ? call.SetRef() : call.Let();
    if (writes && let) {
        if (call.Count() != 1) return DISP_E_BADPARAMCOUNT;
        T value;
        try {
            value = conversion(call.NewValue());
        } catch (const ControlError& failure) {
            return ConversionFailure(failure);
        }
        // Stays outside the try: a ControlError from the setter must reach InvokeMember with its
        // number and text, not be reported as a bad argument.
        let(value);
        return S_OK;
    }
    if (call.Get()) {
        if (call.Count() != 0) return DISP_E_BADPARAMCOUNT;
        call.Return(get());
        return S_OK;
    }
    return DISP_E_MEMBERNOTFOUND;
}

// The bool type and its conversion merely satisfy the template; with an empty let the conversion
// is never called.
HResult ReadOnly(const Call& call, const std::function<QVariant()>& get) {
    return Property<bool>(call, get, convert::ToBoolean, {});
}

HResult Method(const Call& call, qsizetype required, qsizetype most, const std::function<void()>& body) {
    if (!call.Method()) return DISP_E_MEMBERNOTFOUND;
    if (call.Count() > most) return DISP_E_BADPARAMCOUNT;
    // A required argument can be absent by a short list or by a placeholder the caller passed in
    // its position; both give the same result.
    for (qsizetype i = 0; i < required; ++i)
        if (i >= call.Count() || convert::IsMissing(call.Argument(i))) return DISP_E_PARAMNOTOPTIONAL;
    body();
    return S_OK;
}

// Keeps an omitted value apart from a given 0. It may throw ControlError, so call it inside a try.
std::optional<float> OptionalSingle(const QVariant& value) {
    if (convert::IsMissing(value)) return std::nullopt;
    return convert::ToSingle(value);
}

HResult Invoke(LumivexCtl& ctl, DispId id, const Call& call) {
    switch (id) {
    case member::AllowZoomOut:
        return Property<bool>(call, [&] { return QVariant(ctl.AllowZoomOut()); }, convert::ToBoolean,
                              [&](bool v) { ctl.SetAllowZoomOut(v); });
    case member::AllowZoomIn:
        return Property<bool>(call, [&] { return QVariant(ctl.AllowZoomIn()); }, convert::ToBoolean,
                              [&](bool v) { ctl.SetAllowZoomIn(v); });
    case member::AutoRedraw:
        return Property<bool>(call, [&] { return QVariant(ctl.AutoRedraw()); }, convert::ToBoolean,
                              [&](bool v) { ctl.SetAutoRedraw(v); });
    case member::BackColor:
        return Property<std::int32_t>(call, [&] { return QVariant(ctl.BackColor()); }, convert::ToColour,
                                      [&](std::int32_t v) { ctl.SetBackColor(v); });
    case member::Enabled:
        return Property<bool>(call, [&] { return QVariant(ctl.Enabled()); }, convert::ToBoolean,
                              [&](bool v) { ctl.SetEnabled(v); });
    case member::HasDC:
        return ReadOnly(call, [&] { return QVariant(ctl.HasDC()); });
    case member::hDC:
        // The number is the address of the QPaintDevice, so it means something only within this
        // process.
        return ReadOnly(call, [&] { return QVariant(qulonglong(reinterpret_cast<quintptr>(ctl.hDC()))); });
    case member::hwnd:
        return ReadOnly(call, [&] { return QVariant::fromValue<QObject*>(ctl.hwnd()); });
    case member::Image:
        return ReadOnly(call, [&] { return QVariant(ctl.Image()); });
    case member::MousePointer:
        return Property<std::int16_t>(call, [&] { return QVariant(ctl.MousePointer()); }, convert::ToInteger,
                                      [&](std::int16_t v) { ctl.SetMousePointer(v); });
    case member::PanActive:
        return Property<bool>(call, [&] { return QVariant(ctl.PanActive()); }, convert::ToBoolean,
                              [&](bool v) { ctl.SetPanActive(v); });
    case member::Picture:
        return Property<QImage>(call, [&] { return QVariant(ctl.Picture()); }, convert::ToPicture,
                                [&](QImage v) { ctl.SetPicture(v); }, true);
    case member::UseQuickBar:
        return Property<bool>(call, [&] { return QVariant(ctl.UseQuickBar()); }, convert::ToBoolean,
                              [&](bool v) { ctl.SetUseQuickBar(v); });
    case member::Zoom:
        return Property<double>(call, [&] { return QVariant(ctl.Zoom()); }, convert::ToDouble,
                                [&](double v) { ctl.SetZoom(v); });
    case member::Cls:
        return Method(call, 0, 0, [&] { ctl.Cls(); });
    case member::LoadImage: {
        QString path;
        try {
            // With no argument or a missing one the path stays empty, and LoadImage then asks the
            // user for a file. Two arguments skip the conversion and are turned down by Method for
            // their count.
            if (call.Count() == 1 && !convert::IsMissing(call.Argument(0))) path = convert::ToText(call.Argument(0));
        } catch (const ControlError& failure) {
            return ConversionFailure(failure);
        }
        return Method(call, 0, 1, [&] { ctl.LoadImage(path); });
    }
    case member::PaintPicture: {
        if (!call.Method()) return DISP_E_MEMBERNOTFOUND;
        if (call.Count() > 10) return DISP_E_BADPARAMCOUNT;
        // Positions past the end of the list read as an invalid QVariant, so the code below can
        // treat short and full lists alike. Positions 0 to 2 are the picture, x1 and y1, 3 to 8
        // fill sizes, and 9 is the opcode. A call with five arguments thus sets width1 and height1
        // and relies on IsMissing for the rest.
        const auto at = [&](qsizetype i) { return i < call.Count() ? call.Argument(i) : QVariant(); };
        QImage picture;
        float x1 = 0, y1 = 0;
        std::optional<float> sizes[6];
        std::optional<int> opcode;
        try {
            // Converted ahead of the checks for missing arguments, so a picture that fails to
            // convert is reported first, even when x1 or y1 is absent too.
            picture = convert::ToPicture(at(0));
            if (convert::IsMissing(at(0)) || convert::IsMissing(at(1)) || convert::IsMissing(at(2)))
                return DISP_E_PARAMNOTOPTIONAL;
            x1 = convert::ToSingle(at(1));
            y1 = convert::ToSingle(at(2));
            for (int i = 0; i < 6; ++i) sizes[i] = OptionalSingle(at(3 + i));
            if (!convert::IsMissing(at(9))) opcode = convert::ToLong(at(9));
        } catch (const ControlError& failure) {
            return ConversionFailure(failure);
        }
        // What cannot be drawn is not drawn, and nothing is reported.
        ctl.PaintPicture(picture, x1, y1, sizes[0], sizes[1], sizes[2], sizes[3], sizes[4], sizes[5], opcode);
        return S_OK;
    }
    case member::RecallPosition:
        return Method(call, 0, 0, [&] { ctl.RecallPosition(); });
    case member::StorePosition:
        return Method(call, 0, 0, [&] { ctl.StorePosition(); });
    case member::UnloadImage:
        return Method(call, 0, 0, [&] { ctl.UnloadImage(); });
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
}

}  // namespace

HResult InvokeMember(LumivexCtl& control, DispId id, std::uint16_t kind, QVariantList& arguments, QVariant* result,
                     ErrorInfo* error) {
    try {
        // Only ControlError is translated here; an exception of another type passes through to the
        // caller.
        return Invoke(control, id, Call(kind, arguments, result));
    } catch (const ControlError& failure) {
        if (error) *error = ErrorInfo{failure.number, QStringLiteral("Lumivex"), failure.description};
        return DISP_E_EXCEPTION;
    }
}

}  // namespace lumivex
