#include "engine/platform/SystemPages.h"

namespace engine {

size_t ReleaseSystemPages(void* /*begin*/, size_t /*bytes*/) {
    return 0;
}

}  // namespace engine
