#pragma once
#include <Qt>

namespace lumivex {

// Mouse buttons, shift states and key codes as the control's events carry
// them: buttons 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt;
// key codes the virtual-key numbers (65 for A, 37 to 40 for the arrows...).
int ButtonMask(Qt::MouseButtons buttons);
int ShiftMask(Qt::KeyboardModifiers modifiers);
// 0 for a key that has no code.
int KeyCodeOf(int qtKey);

inline constexpr int vbKeyLeft = 37;
inline constexpr int vbKeyUp = 38;
inline constexpr int vbKeyRight = 39;
inline constexpr int vbKeyDown = 40;

}  // namespace lumivex
