#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>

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

class TAnchors {
public:
    constexpr TAnchors() = default;
    constexpr TAnchors(std::initializer_list<TAnchorKind> AKinds)
    {
        for (TAnchorKind k : AKinds)
            FBits = static_cast<uint8_t>(FBits | Bit(k));
    }
    constexpr bool Contains(TAnchorKind AKind) const { return (FBits & Bit(AKind)) != 0; }
    constexpr bool operator==(const TAnchors&) const = default;

private:
    static constexpr uint8_t Bit(TAnchorKind k) { return static_cast<uint8_t>(1u << static_cast<unsigned>(k)); }
    uint8_t FBits = 0;
};

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// The keys and buttons held during a pointer event.
class TShiftState {
public:
    enum Item : uint8_t { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };

    constexpr TShiftState() = default;
    constexpr TShiftState(Item item) : FBits(item) {}

    constexpr bool Contains(Item item) const { return (FBits & item) != 0; }
    constexpr TShiftState operator|(TShiftState other) const { return TShiftState(static_cast<uint8_t>(FBits | other.FBits)); }
    constexpr bool operator==(const TShiftState&) const = default;

private:
    constexpr explicit TShiftState(uint8_t bits) : FBits(bits) {}
    uint8_t FBits = 0;
};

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
