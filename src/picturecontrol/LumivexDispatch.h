#pragma once
#include "platform/component/ComponentAbi.h"

namespace lumivex {

class LumivexCtl;

// Calls a member of the control's dispatch interface by its fixed
// identifier: converts the arguments to the member's declared types
// (DISP_E_TYPEMISMATCH or DISP_E_OVERFLOW when they do not convert),
// checks their number, and hands a member's own failure back as
// DISP_E_EXCEPTION with its error number and text.
component::HResult InvokeMember(LumivexCtl& control, component::DispId id, std::uint16_t kind,
                                QVariantList& arguments, QVariant* result, component::ErrorInfo* error);

}  // namespace lumivex
