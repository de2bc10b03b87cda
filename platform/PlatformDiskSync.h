// Makes a change of the player's files last: on the desktop the folder's
// entries reach the disk; in the browser the files are written back to the
// browser's storage.
#pragma once

#include <string>

// Called after a file in `folder` was created or replaced.
bool PlatformSyncFolder(const std::string& folder);
