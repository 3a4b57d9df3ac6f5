/*
 * Holds one descriptor with move-only ownership: a move hands the number on and leaves -1 behind,
 * so only one object ever closes it.
 */
#pragma once

#include <unistd.h>
#include <utility>

// Owns one POSIX file descriptor (a socket, an event) and closes it once.
class TFileDescriptor {
public:
    TFileDescriptor() = default;
    explicit TFileDescriptor(int ADescriptor) : FDescriptor(ADescriptor) {}
    ~TFileDescriptor() { Close(); }
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;
    TFileDescriptor(TFileDescriptor&& AOther) noexcept : FDescriptor(std::exchange(AOther.FDescriptor, -1)) {}
    TFileDescriptor& operator=(TFileDescriptor&& AOther) noexcept
    {
        // The self check keeps self-assignment from closing the descriptor it is about to keep.
        if (this != &AOther) {
            Close();
            FDescriptor = std::exchange(AOther.FDescriptor, -1);
        }
        return *this;
    }

    int Get() const { return FDescriptor; }
    bool Valid() const { return FDescriptor >= 0; }
    void Close()
    {
        if (FDescriptor >= 0)
            ::close(FDescriptor);
        // Resetting to -1 makes any later Close, and the destructor, do nothing.
        FDescriptor = -1;
    }

private:
    int FDescriptor = -1;
};
