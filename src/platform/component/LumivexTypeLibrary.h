#pragma once
#include "platform/component/ComponentAbi.h"

#include <QLatin1StringView>
#include <QString>

// What the program and the Lumivex library agree on about the picture
// control: its identifiers, its file, and the fixed dispatch identifiers of
// its members and events. These values are fixed once; the program's stored
// window data and the library meet through them.
namespace component::lumivex {

inline constexpr char kTypeLibraryName[] = "Lumivex";
inline constexpr char kTypeLibraryHelp[] = "Scrollable and Zoomable PictureBox Replacement";
inline constexpr Guid kTypeLibraryId{0x45C372D4, 0x1276, 0x4594, {0x9A, 0xC0, 0xC0, 0x94, 0x09, 0x68, 0xFC, 0x06}};
inline constexpr int kTypeLibraryMajor = 9;
inline constexpr int kTypeLibraryMinor = 0;

// The control class LumivexCtl.
inline constexpr Guid kClassId{0x13F17A81, 0x55FF, 0x4A76, {0xA4, 0x76, 0x9A, 0x04, 0x8F, 0x4D, 0xF9, 0x2F}};
inline constexpr char kProgId[] = "Lumivex.LumivexCtl";
// Its default (dispatch) interface _LumivexCtl and its event interface __LumivexCtl.
inline constexpr Guid kDispatchId{0x6476AD49, 0x7FE6, 0x49FE, {0xB2, 0x4E, 0x3F, 0x4F, 0x21, 0xC5, 0x8D, 0xEB}};
inline constexpr Guid kEventsId{0x28E5F84B, 0x4EFC, 0x4A0A, {0xB4, 0x4E, 0xA1, 0x69, 0x85, 0x0D, 0x40, 0x08}};

// The library file, which lies in the program folder beside the program.
inline constexpr char kFileName[] = "libLumivex.so";
inline constexpr char kFileVersion[] = "1.00";

// Members of _LumivexCtl.
namespace member {
inline constexpr DispId AllowZoomOut = 0x6803000D;  // Boolean, get and let
inline constexpr DispId AllowZoomIn = 0x6803000C;   // Boolean, get and let
inline constexpr DispId AutoRedraw = 0x6803000B;    // Boolean, get and let
inline constexpr DispId BackColor = 0x6803000A;     // colour (0x00BBGGRR or 0x80000000 + system colour), get and let
inline constexpr DispId Enabled = 0x68030009;       // Boolean, get and let
inline constexpr DispId HasDC = 0x68030008;         // Boolean, get
inline constexpr DispId hDC = 0x68030007;           // the view's drawing surface (a QPaintDevice address), get
inline constexpr DispId hwnd = 0x68030006;          // the view's widget (a QObject), get
inline constexpr DispId Image = 0x68030005;         // QImage: the view as drawn, get
inline constexpr DispId MousePointer = 0x68030004;  // 16-bit integer, get and let
inline constexpr DispId PanActive = 0x68030003;     // Boolean, get and let
inline constexpr DispId Picture = 0x68030002;       // QImage (null: none), get and set
inline constexpr DispId UseQuickBar = 0x68030001;   // Boolean, get and let
inline constexpr DispId Zoom = 0x68030000;          // double, percent, get and let
inline constexpr DispId Cls = 0x6003000E;           // method
inline constexpr DispId LoadImage = 0x6003000F;     // method (FilePath: optional text)
// method (Picture, X1, Y1, optional Width1, Height1, X2, Y2, Width2, Height2, Opcode)
inline constexpr DispId PaintPicture = 0x60030010;
inline constexpr DispId RecallPosition = 0x60030011;  // method
inline constexpr DispId StorePosition = 0x60030012;   // method
inline constexpr DispId UnloadImage = 0x60030013;     // method
}  // namespace member

// Events of __LumivexCtl, with their arguments (all by reference but ZoomPercent).
namespace event {
inline constexpr DispId Click = 1;
inline constexpr DispId DblClick = 2;
inline constexpr DispId KeyDown = 3;       // KeyCode, Shift: 16-bit
inline constexpr DispId KeyPress = 4;      // KeyAscii: 16-bit
inline constexpr DispId KeyUp = 5;         // KeyCode, Shift: 16-bit
inline constexpr DispId MouseDown = 6;     // Button, Shift: 16-bit; X, Y: float, view pixels
inline constexpr DispId MouseMove = 7;     // as MouseDown
inline constexpr DispId MouseUp = 8;       // as MouseDown
inline constexpr DispId Paint = 9;
inline constexpr DispId Resize = 10;
inline constexpr DispId Scroll = 11;
inline constexpr DispId ZoomChanged = 12;  // ZoomPercent: 32-bit, by value
inline constexpr DispId ZoomInClick = 13;
inline constexpr DispId ZoomOutClick = 14;
}  // namespace event

struct Name {
    DispId id;
    QLatin1StringView name;
};

inline constexpr Name kMembers[] = {
    {member::AllowZoomOut, QLatin1StringView("AllowZoomOut")},
    {member::AllowZoomIn, QLatin1StringView("AllowZoomIn")},
    {member::AutoRedraw, QLatin1StringView("AutoRedraw")},
    {member::BackColor, QLatin1StringView("BackColor")},
    {member::Enabled, QLatin1StringView("Enabled")},
    {member::HasDC, QLatin1StringView("HasDC")},
    {member::hDC, QLatin1StringView("hDC")},
    {member::hwnd, QLatin1StringView("hwnd")},
    {member::Image, QLatin1StringView("Image")},
    {member::MousePointer, QLatin1StringView("MousePointer")},
    {member::PanActive, QLatin1StringView("PanActive")},
    {member::Picture, QLatin1StringView("Picture")},
    {member::UseQuickBar, QLatin1StringView("UseQuickBar")},
    {member::Zoom, QLatin1StringView("Zoom")},
    {member::Cls, QLatin1StringView("Cls")},
    {member::LoadImage, QLatin1StringView("LoadImage")},
    {member::PaintPicture, QLatin1StringView("PaintPicture")},
    {member::RecallPosition, QLatin1StringView("RecallPosition")},
    {member::StorePosition, QLatin1StringView("StorePosition")},
    {member::UnloadImage, QLatin1StringView("UnloadImage")},
};

// The identifier of a member by name (any case); DISPID_UNKNOWN when unknown.
template <std::size_t N>
inline DispId IdOfName(const Name (&names)[N], const QString& name) {
    for (const Name& entry : names)
        if (name.compare(entry.name, Qt::CaseInsensitive) == 0) return entry.id;
    return DISPID_UNKNOWN;
}

// The name of a member; empty when unknown.
template <std::size_t N>
inline QString NameOfId(const Name (&names)[N], DispId id) {
    for (const Name& entry : names)
        if (entry.id == id) return QString(entry.name);
    return {};
}

}  // namespace component::lumivex
