#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

// A set of values of a small enumeration (at most 32 values), written {a, b} or from a single
// value: shift states, anchors, gestures, orientations, dialog buttons.
template <class E>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(E AItem) : FBits(Bit(AItem)) {}
    constexpr TSet(std::initializer_list<E> AItems)
    {
        for (E item : AItems)
            FBits |= Bit(item);
    }

    constexpr bool Contains(E AItem) const { return (FBits & Bit(AItem)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr TSet operator|(TSet AOther) const
    {
        TSet result;
        result.FBits = FBits | AOther.FBits;
        return result;
    }
    constexpr bool operator==(const TSet&) const = default;

    // The members in the order of their values.
    std::vector<E> List() const
    {
        std::vector<E> items;
        for (unsigned i = 0; i < 32; ++i)
            if (FBits & (uint32_t(1) << i))
                items.push_back(static_cast<E>(i));
        return items;
    }

private:
    static constexpr uint32_t Bit(E item) { return uint32_t(1) << static_cast<unsigned>(item); }
    uint32_t FBits = 0;
};
