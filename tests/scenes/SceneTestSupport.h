// The real device on SDL's offscreen driver for the scene tests, and the pieces of a frame as
// the frame driver runs them.
#pragma once

#include <string>
#include <vector>

#include "TestPicture.h"

// Opens a headless window and the device once for the whole test binary; the font too when its
// file is there.
void StartSceneDevice();

// Scripts the start button (Z) and updates the input buttons, as the frame driver does first
// in every frame.
void SetStartButton(bool held);

// The move phase of a frame.
void MoveCharacters();
// The draw phase of a frame: clear, every character in priority order, present.
void DrawCharacters();
// Deletes every live character, as the end of a stage does.
void DeleteCharacters();
int CountCharacters();

// The picture presented last.
TestPicture ReadScreen();
