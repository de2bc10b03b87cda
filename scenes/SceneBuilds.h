// Which scene a frame's step built (the title, a stage), so that the frame's timing can name the
// load apart from play.
#pragma once

#include <string>

// Called by the scene step that has just built its scene.
void NoteSceneBuilt(std::string name);
// What was built since the last call ("title", "stage1", ...), or "" when nothing was; forgets it.
std::string TakeSceneBuilt();
