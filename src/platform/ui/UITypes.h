#pragma once

#include "Set.h"

#include <cstdint>
#include <functional>

class TObject;

// A colour as 0xAARRGGBB.
using TAlphaColor = uint32_t;

namespace TAlphaColors {
inline constexpr TAlphaColor Null = 0x00000000;
inline constexpr TAlphaColor Black = 0xFF000000;
inline constexpr TAlphaColor White = 0xFFFFFFFF;
inline constexpr TAlphaColor Red = 0xFFFF0000;
inline constexpr TAlphaColor Green = 0xFF008000;
inline constexpr TAlphaColor Yellow = 0xFFFFFF00;
inline constexpr TAlphaColor Whitesmoke = 0xFFF5F5F5;
inline constexpr TAlphaColor Gainsboro = 0xFFDCDCDC;
} // namespace TAlphaColors

// Where a control places itself inside its parent when the parent lays out its children.
// Edge alignments (Most... before the others) stack against that edge in child order and keep
// their size across it; Client fills what the edge-aligned siblings leave; Contents covers the
// whole parent regardless of siblings and padding; Center keeps its own size, centred in what
// the edge-aligned siblings leave; None keeps its own position and size.
enum class TAlignLayout {
    None,
    Top,
    Left,
    Right,
    Bottom,
    MostTop,
    MostBottom,
    MostLeft,
    MostRight,
    Client,
    Contents,
    Center,
};

// The parent's edges a control without alignment keeps its distance to when the parent is
// resized: both edges of an axis stretch the control, one edge keeps it at that edge, none
// keeps it at the same relative place. Left and top by default.
enum class TAnchorKind : uint8_t { akLeft, akTop, akRight, akBottom };
inline constexpr TAnchorKind akLeft = TAnchorKind::akLeft;
inline constexpr TAnchorKind akTop = TAnchorKind::akTop;
inline constexpr TAnchorKind akRight = TAnchorKind::akRight;
inline constexpr TAnchorKind akBottom = TAnchorKind::akBottom;

using TAnchors = TSet<TAnchorKind>;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// The keys and buttons held during a pointer event.
enum class TShiftStateItem : uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
inline constexpr TShiftStateItem ssShift = TShiftStateItem::ssShift;
inline constexpr TShiftStateItem ssAlt = TShiftStateItem::ssAlt;
inline constexpr TShiftStateItem ssCtrl = TShiftStateItem::ssCtrl;
inline constexpr TShiftStateItem ssLeft = TShiftStateItem::ssLeft;
inline constexpr TShiftStateItem ssRight = TShiftStateItem::ssRight;
inline constexpr TShiftStateItem ssMiddle = TShiftStateItem::ssMiddle;
inline constexpr TShiftStateItem ssDouble = TShiftStateItem::ssDouble;
using TShiftState = TSet<TShiftStateItem>;

enum class TTextAlign { Center, Leading, Trailing };

// How an image control shows a bitmap whose size differs from its own: Fit scales it to fit
// with its aspect ratio kept, Stretch fills the box, Original draws it unscaled at the top
// left, Center draws it unscaled in the middle, Tile repeats it, Place shrinks it to fit when
// it is larger and centres it otherwise.
enum class TImageWrapMode { Original, Fit, Stretch, Tile, Center, Place };

enum class TOrientation { Horizontal, Vertical };

enum class TCloseAction { caNone, caHide, caFree, caMinimize };

// Event handler types. Handlers are bound in client code as lambdas or with std::bind_front on a
// member function; every call from the toolkit into one is guarded (see platform/rtl/Guard.h).
using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, float X, float Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, float X, float Y)>;
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
