// Playing WAV files in the background.
#pragma once

#include "platform/core/types.h"

constexpr UINT SND_SYNC = 0x0000;
constexpr UINT SND_ASYNC = 0x0001;
constexpr UINT SND_NODEFAULT = 0x0002;
constexpr UINT SND_NOSTOP = 0x0010;

// Plays the file (its name matched without regard to letter case). With
// SND_NOSTOP a sound still playing goes on and this one is skipped; without
// it the playing sound is stopped first. A null file stops the sound. There
// is no default sound: a missing or unplayable file plays nothing. TRUE when
// the sound was started.
BOOL sndPlaySound(const char* file, UINT flags);

// TRUE while a sound started here is still playing.
BOOL IsSoundPlaying();
