#pragma once

#include "platform/ui/ImageList.h"

#include <string>
#include <vector>

// Image lists filled from the embedded artwork. The pictures are decoded when first shown, once
// per process, and shared between lists, so every player frame can carry its own avatar list
// cheaply and the program starts without decoding faces it does not show yet.

// The 52 card faces as the card rows expect them: entries "c01".."c13", "d01".."d13",
// "h01".."h13", "s01".."s13" (01 the ace, 11..13 jack, queen, king), each from a 70 x 97
// source at 1x with 2x and 3x pictures, so entry = suit x 13 + (number - 1) with a 1-based
// number. Raises Exception when a picture is missing.
void FillCardImageList(TImageList& AImageList);

// One avatar entry per name, in order: entry i is named ANames[i] and shows avatar i (a
// 32 x 32 picture at scale 2.0, with a 256 x 256 one at 16.0 for large frames and dense
// screens). Raises Exception when a picture is missing.
void FillAvatarImageList(TImageList& AImageList, const std::vector<std::string>& ANames);
