#pragma once

// Which of the canvas's two tool windows stand beside it in the main
// window: the View menu hides and shows them, and the canvas takes the room
// they leave.
namespace canvas {

// Numbered as the main window's View commands take them.
enum class LayoutCase {
    PaneOnly = 1,     // the tool palette hidden, the option pane shown
    PaletteOnly = 2,  // the palette shown, the option pane hidden
    Neither = 3,      // both hidden
    Both = 4,         // both shown
};

LayoutCase LayoutCaseFor(bool toolboxHidden, bool propsHidden);

inline bool ShowsPalette(LayoutCase c) { return c == LayoutCase::PaletteOnly || c == LayoutCase::Both; }
inline bool ShowsOptionPane(LayoutCase c) { return c == LayoutCase::PaneOnly || c == LayoutCase::Both; }

// The vertical scroll bar stops this far short of the main window's
// height: a View toggle leaves it longer than a main-window resize does.
inline constexpr int kViewToggleScrollAllowance = 2050;
inline constexpr int kResizeScrollAllowance = 2400;

}  // namespace canvas
