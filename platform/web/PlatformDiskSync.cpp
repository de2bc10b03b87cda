// The player's files live in the browser's storage (mounted by the page
// before the program starts); each change is written back to it at once,
// and a failure is told on the console, as nothing in the program waits for it.
#include "PlatformDiskSync.h"

#include <emscripten.h>

namespace {

EM_JS(void, WriteBackStorage, (), {
    FS.syncfs(
        false, function(error) {
            if (error)
                console.error('zephyrdash: cannot save the settings and high score in the browser: ' + error);
        });
});

}  // namespace

bool PlatformSyncFolder(const std::string&) {
    WriteBackStorage();
    return true;
}
