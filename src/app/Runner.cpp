#include "app/Runner.h"

#include <cstdio>

#include "app/RunSession.h"
#include "engine/platform/FrameLoop.h"

namespace app {

int Run(const Options& options, const engine::TypeRegistry& types, engine::Assets& assets,
        engine::Log& log, RunStats* stats) {
    // The frame callables below refer to this call's locals: only a loop that blocks may run them.
    if (!engine::FrameLoopBlocks()) {
        std::fprintf(stderr, "hedgerow: a run on this thread needs a blocking frame loop\n");
        return 2;
    }
    RunSession session(options, types, assets, log);
    if (const int refused = session.Start(); refused != 0) {
        return refused;
    }
    int exitCode = 0;
    engine::RunFrameLoop([&session] { return session.Frame(); },
                         [&session, &exitCode, stats] { exitCode = session.Finish(stats); },
                         session.frameLoopOptions());
    return exitCode;
}

}  // namespace app
