#pragma once

// The client's artwork, embedded from resources/ and read as ordinary Qt resource files:
//   ":/cards/c01.png"  … ":/cards/s13.png"   card faces, 70 x 97, with "@2x" and "@3x" sources
//   ":/avatars/00.png" … ":/avatars/18.png"  avatars, 32 x 32, with "@16x" (256 x 256) sources
//   ":/table/lamp.png", "fibres", "server", "pickup", "kill", "deal", "gravestone", "cardback",
//   "register"                               the game window's pictures, with "@2x" sources
//
// The pictures live in a static library, whose resource registration the linker would drop
// unless something refers to it: call this once at start-up, before the first picture is read.
// Calling it again does no harm.
void InitArtworkResources();
