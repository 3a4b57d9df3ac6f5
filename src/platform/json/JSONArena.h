#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The memory of one parsed document: every value, member list and text of the tree below its
// root, handed out from a few large blocks and given back all at once when the root goes. A
// refresh parses a game state of a few hundred values; one allocation per value was the larger
// part of the parse, and one free per value the larger part of dropping the previous state.
//
// Values placed here are never destroyed one by one, so nothing placed here may own memory of
// its own, except texts handed to KeepText, which are destroyed with the arena.
class TJSONArena {
public:
    // `expectedBytes`: about what the tree will take, so that a document usually fits one block.
    explicit TJSONArena(size_t expectedBytes);
    ~TJSONArena();
    TJSONArena(const TJSONArena&) = delete;
    TJSONArena& operator=(const TJSONArena&) = delete;

    template <class T, class... TArgs>
    T* New(TArgs&&... args)
    {
        return ::new (Allocate(sizeof(T), alignof(T))) T(std::forward<TArgs>(args)...);
    }

    // Room for `count` objects of type T, not yet constructed.
    template <class T>
    T* Room(size_t count)
    {
        return static_cast<T*>(Allocate(sizeof(T) * count, alignof(T)));
    }

    std::string_view CopyText(std::string_view text);

    // A std::string placed in the arena that holds memory of its own (longer than the
    // string's inline buffer) is destroyed with the arena.
    // Read at start-up: the size is the library's, and not a constant expression for every compiler.
    static inline const size_t InlineTextCapacity = std::string().capacity();

    void KeepText(std::string& text)
    {
        if (text.capacity() > InlineTextCapacity)
            FKeptTexts.push_back(&text);
    }

private:
    struct TBlock {
        TBlock* Previous;
    };

    void* Allocate(size_t size, size_t alignment)
    {
        const auto at = (reinterpret_cast<std::uintptr_t>(FNext) + alignment - 1) & ~(alignment - 1);
        if (at + size > reinterpret_cast<std::uintptr_t>(FEnd))
            return AllocateInNewBlock(size, alignment);
        FNext = reinterpret_cast<std::byte*>(at + size);
        return reinterpret_cast<void*>(at);
    }
    void* AllocateInNewBlock(size_t size, size_t alignment);

    TBlock* FLast = nullptr;
    std::byte* FNext = nullptr;
    std::byte* FEnd = nullptr;
    size_t FNextBlockSize;
    std::vector<std::string*> FKeptTexts;
};
