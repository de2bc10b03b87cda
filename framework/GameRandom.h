// The game's random numbers run from 0 to 32767, as the C runtime it was written for gives
// them (its rand() / 32767 is a number from 0 to 1). This C library's rand() runs wider, so
// only its low 15 bits are taken.
#pragma once

#include <cstdlib>

const int GAME_RAND_MAX = 32767;

inline int GameRand() { return std::rand() & GAME_RAND_MAX; }

// GameRand() * scale / 32767: a number from 0 to scale, multiplied before it is divided.
inline float ScaledRandom(float scale) { return static_cast<float>(GameRand()) * scale / 32767.0f; }

// A number from 0 to 1.
inline float UnitRandom() { return ScaledRandom(1.0f); }

// A number from -0.5 to 0.5.
inline float CentredRandom() { return UnitRandom() - 0.5f; }

// A whole number from 0 to count - 1 from the whole width of this library's rand(), not its low
// 15 bits: the lane of a random wave's enemy is picked so, and seeded games and recordings play
// back by it.
inline int WideRandomBelow(int count) { return std::rand() % count; }
