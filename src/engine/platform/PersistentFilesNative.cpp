/*
 * Does nothing, so callers need no check for the platform.
 */
#include "engine/platform/PersistentFiles.h"

namespace engine {

void SyncPersistentFiles() {}

}  // namespace engine
