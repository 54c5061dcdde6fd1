// The page's start-up script (web/pre.js) mounts the save folder and defines the copy to the
// browser's storage; without it (another page) there is nothing to copy to.
#include <emscripten/emscripten.h>

#include "engine/platform/PersistentFiles.h"

namespace engine {

void SyncPersistentFiles() {
    EM_ASM({
        if (Module["syncSaveFolder"])
            Module["syncSaveFolder"]();
    });
}

}  // namespace engine
