/*
 * Translates Qt's mouse buttons, modifiers and keys into the numbers the control's events carry.
 * The two masks add up one bit per recognised flag and drop the others; keys go through ranges
 * first and then a table.
 */
#include "picturecontrol/InputCodes.h"

#include <array>
#include <utility>

namespace lumivex {

int ButtonMask(Qt::MouseButtons buttons) {
    // Left and middle held together give 1 + 4 = 5.
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

int ShiftMask(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

int KeyCodeOf(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;  // 65 to 90, as the key codes
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return key;  // 48 to 57
    // Qt numbers the function keys consecutively, so F5 becomes 112 + 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
    static constexpr std::array<std::pair<int, int>, 24> kKeys{{
        {Qt::Key_Backspace, 8},  {Qt::Key_Tab, 9},       {Qt::Key_Backtab, 9},   {Qt::Key_Clear, 12},
        {Qt::Key_Return, 13},    {Qt::Key_Enter, 13},    {Qt::Key_Shift, 16},    {Qt::Key_Control, 17},
        {Qt::Key_Alt, 18},       {Qt::Key_Pause, 19},    {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27},
        {Qt::Key_Space, 32},     {Qt::Key_PageUp, 33},   {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},
        {Qt::Key_Home, 36},      {Qt::Key_Left, 37},     {Qt::Key_Up, 38},       {Qt::Key_Right, 39},
        {Qt::Key_Down, 40},      {Qt::Key_Insert, 45},   {Qt::Key_Delete, 46},   {Qt::Key_Help, 47},
    }};
    // Several Qt keys may share a code: Backtab, which Qt sends for Shift+Tab, gives 9 just as Tab
    // does.
    for (const auto& [qt, code] : kKeys)
        if (qt == key) return code;
    return 0;
}

}  // namespace lumivex
