#include "scenes/SceneBuilds.h"

#include <utility>

namespace {

std::string s_built;

}  // namespace

void NoteSceneBuilt(std::string name) { s_built = std::move(name); }

std::string TakeSceneBuilt() { return std::exchange(s_built, std::string()); }
