/*
 * Opens new blocks when the current one is full, frees every block and kept string at the end, and
 * copies texts in.
 */
#include "JSONArena.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Blocks grow by doubling, so a document far larger than expected still takes few of them.
constexpr size_t SmallestBlock = 1024;

} // namespace

TJSONArena::TJSONArena(size_t expectedBytes) : FNextBlockSize(std::max(expectedBytes, SmallestBlock)) {}

TJSONArena::~TJSONArena()
{
    // Kept strings are destroyed first, while the blocks that hold them still exist.
    for (std::string* text : FKeptTexts)
        std::destroy_at(text);
    while (FLast) {
        TBlock* previous = FLast->Previous;
        ::operator delete(FLast);
        FLast = previous;
    }
}

void* TJSONArena::AllocateInNewBlock(size_t size, size_t alignment)
{
    // The link sits at the block's start, padded to max_align_t: an 8-byte link with 16-byte
    // alignment takes 16. The extra alignment bytes cover Allocate's rounding, so the retry below
    // always fits.
    const size_t header = (sizeof(TBlock) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
    const size_t blockSize = std::max(FNextBlockSize, header + size + alignment);
    auto* block = static_cast<TBlock*>(::operator new(blockSize));
    block->Previous = FLast;
    FLast = block;
    FNext = reinterpret_cast<std::byte*>(block) + header;
    FEnd = reinterpret_cast<std::byte*>(block) + blockSize;
    FNextBlockSize = blockSize * 2;
    return Allocate(size, alignment);
}

std::string_view TJSONArena::CopyText(std::string_view text)
{
    if (text.empty())
        return {"", 0};
    char* copy = Room<char>(text.size());
    std::memcpy(copy, text.data(), text.size());
    return {copy, text.size()};
}
