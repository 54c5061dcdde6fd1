#include "app/App.h"

#include <cstdio>

namespace app {

int Main(int /*argc*/, char** /*argv*/) {
    std::puts("Hedgerow");
    return 0;
}

}  // namespace app
