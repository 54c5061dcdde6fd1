#include "app/RunSession.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AdNetworkSetup.h"
#include "app/AutoPlayer.h"
#include "app/Options.h"
#include "app/RunSummary.h"
#include "app/Runner.h"
#include "app/StopSignals.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/ObjectTree.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerSpace.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "game/content/DataLevel.h"
#include "game/content/DataShop.h"
#include "game/content/MutilLangue.h"
#include "game/content/PrefKeys.h"
#include "game/menus/HomeStore.h"
#include "game/settings/DeviceLanguage.h"
#include "game/settings/ScreenPointer.h"

namespace app {

namespace {

// Processor time the calling thread has used.
double RunnerThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Seconds a headless run lasts when neither --seconds nor --frames is given.
constexpr double kDefaultHeadlessSeconds = 30.0;
// An autoplayed battle ends itself; this only stops one that never does.
constexpr double kAutoplayLimitSeconds = 900.0;
// Frames the result panel stays on screen after the bot pressed its button.
constexpr int64_t kAutoplayAfterFrames = 60;

// A recorded run steps this long a frame unless the command line gives a step.
constexpr double kRecordedStep = 1.0 / 60.0;
// The least time a frame in a window takes, so that a fast machine does not spin.
constexpr double kWindowFrameSeconds = 1.0 / 120.0;

std::unique_ptr<engine::Display> OpenDisplay(const Options& options, engine::Log& log) {
    std::string error;
    const engine::PixelSize size{options.windowWidth, options.windowHeight};
    if (!options.headless) {
        engine::WindowOptions window;
        window.size = size;
        if (auto display = engine::Display::OpenWindow(window, &error)) {
            return display;
        }
        log.Write("No window could be opened (" + error + "); playing headless.");
    }
    return engine::Display::OpenHeadless(size, &error);
}

// The scene a run starts in: the one asked for, else a battle when a level is asked for, else
// the loading screen, as on the device.
constexpr const char* kLoadingScene = "Loading";
constexpr const char* kHomeScene = "Menu";
constexpr const char* kBattleScene = "Game";

std::string FirstScene(const Options& options) {
    if (!options.scene.empty()) {
        return options.scene;
    }
    return options.level ? kBattleScene : kLoadingScene;
}

// A run that skips the loading screen and the home screen still finds the store as the home
// screen leaves it: its preparation runs first, with the home's tables.
void PrepareStoreForDirectStart(engine::PrefStore& prefs, engine::Assets& assets, bool vietnamese,
                                bool languageChosenForRun) {
    auto shop = assets.Load<game::DataShop>("tables/DataShop.json");
    auto texts = assets.Load<game::MutilLangue>("tables/MutilLangue.json");
    game::HomeStoreOptions options;
    options.vietnamese = vietnamese;
    options.followStoredLanguage = !languageChosenForRun;
    game::PrepareHomeStore(prefs, shop.get(), texts.get(), options);
}

// A level asked for on the command line is one of the table's; the battle would otherwise wait
// for a wave that does not exist, and the position would stay stored for the next start.
// Returns 0 when it is, else the run's exit code.
int CheckLevelOption(int level, engine::Assets& assets) {
    std::string error;
    auto table = assets.TryLoad<game::DataLevel>("tables/DataLevel.json", error);
    if (!table) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const std::size_t count = table->levels.size();
    if (level >= 1 && static_cast<std::size_t>(level) <= count) {
        return 0;
    }
    std::fprintf(stderr, "hedgerow: --level %d is beyond the last level (the game has %zu)\n",
                 level, count);
    return 2;
}

// The systems every world of the game has.
void InstallSystems(engine::World& world, engine::AudioDevice& audio, bool vietnamese,
                    bool languageChosenForRun) {
    world.AddSystem(std::make_unique<game::DeviceLanguage>(vietnamese, languageChosenForRun));
    world.AddSystem(std::make_unique<engine::PhysicsSystem>());
    engine::InputSystem& input = engine::InputSystem::Install(world);
    world.AddSystem(std::make_unique<engine::AudioSystem>(audio));
    world.AddSystem(std::make_unique<game::ScreenPointer>(
        [&input] { return input.pointer().screenPosition; },
        [&world](engine::Vec2 screen) {
            return engine::PointerSpace::Of(world).ScreenToWorld(screen);
        }));
}

}  // namespace

// Every log line of the run also goes to its trace. The log outlives the run (and its trace): the
// listener goes with the run. Outside the anonymous namespace: the session's state holds one.
class LogToTrace {
  public:
    LogToTrace(engine::Log& log, engine::Trace& trace)
        : log_(log), id_(log.AddListener([&trace](std::string_view line) {
              if (trace.enabled()) {
                  trace.Emit("log", {{"line", std::string(line)}});
              }
          })) {}
    ~LogToTrace() { log_.RemoveListener(id_); }
    LogToTrace(const LogToTrace&) = delete;
    LogToTrace& operator=(const LogToTrace&) = delete;

  private:
    engine::Log& log_;
    int id_;
};

// A replay of a recorded run takes the recording's settings that the command line leaves open.
void TakeRecordedSettings(Options& options, const engine::ScriptRun& run) {
    if (!options.seedGiven && run.seed) {
        options.seed = *run.seed;
        options.seedGiven = true;
    }
    if (options.fixedDt <= 0 && run.step > 0) {
        options.fixedDt = run.step;
    }
    if (options.seconds <= 0 && options.frames <= 0) {
        options.frames = run.frames;
    }
    if (!options.windowGiven && run.width > 0 && run.height > 0) {
        options.windowWidth = run.width;
        options.windowHeight = run.height;
    }
}

// Everything a run uses, from its set-up to its end, in the order it is made (and so unmade in
// reverse, as the locals of one function would be).
struct RunSession::State {
    State(const Options& given, const engine::TypeRegistry& types, engine::Assets& assets,
          engine::Log& log)
        : options(given), types(types), assets(assets), log(log) {}

    int Start();
    bool Frame();
    int Finish(RunStats* stats);
    void SaveShot(const std::string& path);

    Options options;
    const engine::TypeRegistry& types;
    engine::Assets& assets;
    engine::Log& log;

    std::optional<StopSignals> stopSignals;
    std::optional<engine::InputScript> script;
    bool pacedSteps = false;
    engine::Trace trace;
    std::optional<LogToTrace> logToTrace;
    std::optional<engine::PrefStore> prefs;
    std::string first;
    std::unique_ptr<engine::Display> display;
    bool headless = false;
    std::optional<engine::AudioDevice> audio;
    std::optional<engine::RenderSystem> renderer;
    std::optional<engine::World> world;
    engine::InputSystem* input = nullptr;
    AutoPlayer* bot = nullptr;
    RunSummary summary;
    engine::InputRecorder recorder;
    std::optional<engine::FileSceneSource> scenes;

    double seconds = 0.0;
    std::string finalScreenshot;
    int64_t botDoneFrame = -1;
    std::string botScreenshot;
    std::vector<bool> shotTaken;

    uint64_t last = 0;
    uint64_t loopStart = 0;
    double loopCpuStart = 0.0;
    double ticks = 1.0;
    bool quit = false;
};

int RunSession::State::Start() {
    if (options.level) {
        if (const int refused = CheckLevelOption(*options.level, assets); refused != 0) {
            return refused;
        }
    }
    // Before the display starts SDL, which then leaves these signals to us in a window as well.
    stopSignals.emplace();
    if (!options.input.empty()) {
        std::string error;
        script = engine::LoadInputScriptFile(options.input, types, assets, error);
        if (!script) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        if (script->run) {
            TakeRecordedSettings(options, *script->run);
        }
    }
    // A recording replays frame for frame only with fixed steps; a window then keeps their pace.
    pacedSteps = !options.record.empty() && options.fixedDt <= 0;
    if (pacedSteps) {
        options.fixedDt = kRecordedStep;
    }
    if (options.headless) {
        // No window and no sound card: SDL's dummy drivers, so a run is the same everywhere.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (!options.trace.empty() && !trace.Open(options.trace)) {
        std::fprintf(stderr, "hedgerow: cannot write the trace %s\n", options.trace.c_str());
        return 2;
    }
    logToTrace.emplace(log, trace);
    const std::string prefsPath =
        options.prefs.empty() ? engine::DefaultPrefsPath() : options.prefs;
    prefs = engine::PrefStore::Open(prefsPath, log);
    first = FirstScene(options);
    // --lang wins for this run over the language the player stored, and stores nothing.
    const bool languageChosenForRun = !options.lang.empty();
    const bool vietnamese =
        languageChosenForRun ? options.lang == "vi" : game::DeviceLanguage::DeviceIsVietnamese();
    if (first != kLoadingScene && first != kHomeScene) {
        PrepareStoreForDirectStart(*prefs, assets, vietnamese, languageChosenForRun);
    }
    if (options.level) {
        prefs->SetInt(game::kSelectedLevelKey, *options.level - 1);
    }

    display = OpenDisplay(options, log);
    if (!display) {
        std::fprintf(stderr, "hedgerow: nothing to draw on\n");
        return 2;
    }
    headless = display->headless();
    audio.emplace(log);
    // Large pictures rasterised once are kept beside the save for the starts after this one.
    renderer.emplace(*display, engine::RenderOptions{.rasterFolder = prefsPath + ".pictures"});

    world.emplace(engine::WorldContext{types, assets, assets.layers(), log, trace, &*prefs});
    if (options.seedGiven) {
        world->random().Seed(options.seed);
    }
    world->time().SetFixedStep(options.fixedDt > 0 ? options.fixedDt
                                                   : (headless ? 1.0 / 60.0 : 0.0));
    InstallSystems(*world, *audio, vietnamese, languageChosenForRun);
    {
        std::string error;
        if (auto ads = AdNetworkSettings(assets, options.ads, error)) {
            InstallAdNetwork(*world, std::move(*ads));
        } else if (!error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    engine::Screen::Of(*world).SetSize(display->outputSize());
    input = world->GetSystem<engine::InputSystem>();
    if (!headless) {
        const engine::Vec2 onePoint = display->WindowToPixels({1.0f, 1.0f});
        input->SetPixelsPerWindowPoint(onePoint);
    }
    if (options.autoplay) {
        auto player = std::make_unique<AutoPlayer>();
        player->UseStrategy(options.autoplayStrategy, options.seed);
        bot = player.get();
        input->AddSource(std::move(player));
        trace.SetListener([this](const nlohmann::json& event) { summary.Observe(event); });
        summary.level = prefs->GetInt(game::kSelectedLevelKey, 0) + 1;
    }
    if (script) {
        input->AddSource(std::make_unique<engine::ScriptedInput>(std::move(*script)));
    }
    if (!options.record.empty()) {
        input->SetRecorder(&recorder);
    }

    scenes.emplace(assets);
    world->SetSceneSource(&*scenes);
    if (!world->LoadSceneNow(first)) {
        std::fprintf(stderr, "hedgerow: there is no scene \"%s\"\n", first.c_str());
        return 2;
    }

    seconds = options.seconds;
    if (headless && seconds <= 0 && options.frames <= 0) {
        seconds = options.autoplay ? kAutoplayLimitSeconds : kDefaultHeadlessSeconds;
    }
    finalScreenshot = options.screenshot;
    if (options.autoplay && headless && finalScreenshot.empty()) {
        finalScreenshot =
            (std::filesystem::temp_directory_path() / "hedgerow-autoplay.png").string();
    }
    botScreenshot = finalScreenshot;
    shotTaken.assign(options.screenshotsAt.size(), false);

    last = SDL_GetPerformanceCounter();
    loopStart = last;
    loopCpuStart = RunnerThreadSeconds();
    ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    return 0;
}

void RunSession::State::SaveShot(const std::string& path) {
    std::string error;
    if (!display->SaveScreenshot(path, &error)) {
        log.Write("Screenshot " + path + " failed: " + error);
    } else if (trace.enabled()) {
        trace.Emit("screenshot", {{"path", path}});
    }
}

bool RunSession::State::Frame() {
    if (quit || world->quitRequested()) {
        return false;
    }
    if (const int signal = stopSignals->received(); signal != 0) {
        log.Write(std::string("Stopping on ") + StopSignalName(signal));
        return false;
    }
    if (!headless) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_QUIT) {
                quit = true;
            } else if (event.type == SDL_WINDOWEVENT &&
                       event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                engine::Screen::Of(*world).SetSize(display->outputSize());
            } else {
                input->HandleSdlEvent(event);
            }
        }
    }
    const uint64_t now = SDL_GetPerformanceCounter();
    const double elapsed = static_cast<double>(now - last) / ticks;
    last = now;
    world->Step(elapsed);
    if (bot != nullptr && bot->finished() && botDoneFrame < 0) {
        botDoneFrame = world->frame();
        // The result panel as the bot saw it, before its button takes the game on.
        if (!finalScreenshot.empty()) {
            renderer->Render(*world);
            SaveShot(finalScreenshot);
            finalScreenshot.clear();
        }
    }
    const bool done = world->quitRequested() ||
                      (seconds > 0 && world->time().unscaledTime() + 1e-9 >= seconds) ||
                      (options.frames > 0 && world->frame() >= options.frames) ||
                      (botDoneFrame >= 0 && world->frame() >= botDoneFrame + kAutoplayAfterFrames);
    std::vector<size_t> shotsNow;
    for (size_t i = 0; i < options.screenshotsAt.size(); ++i) {
        if (!shotTaken[i] && world->time().unscaledTime() + 1e-9 >= options.screenshotsAt[i].at) {
            shotTaken[i] = true;
            shotsNow.push_back(i);
        }
    }
    const bool finalShot = done && !finalScreenshot.empty();
    // Headless frames nobody looks at are not drawn: drawing changes nothing in the game.
    if (!headless || finalShot || !shotsNow.empty()) {
        renderer->Render(*world);
    }
    for (size_t i : shotsNow) {
        SaveShot(options.screenshotsAt[i].path);
    }
    if (finalShot) {
        SaveShot(finalScreenshot);
    }
    if (!headless) {
        // The frame loop keeps the window's pace (RunSession::frameLoopOptions).
        display->Present();
    }
    return !done && !quit && !world->quitRequested();
}

int RunSession::State::Finish(RunStats* stats) {
    trace.Flush();
    if (stats != nullptr) {
        stats->frames = world->frame();
        stats->gameSeconds = world->time().unscaledTime();
        stats->loopSeconds = static_cast<double>(SDL_GetPerformanceCounter() - loopStart) / ticks;
        stats->loopCpuSeconds = RunnerThreadSeconds() - loopCpuStart;
    }
    if (!options.record.empty()) {
        const engine::PixelSize screen = display->outputSize();
        engine::RecordedRun run{world->frame(), std::nullopt, world->time().fixedStep(),
                                screen.width, screen.height};
        if (options.seedGiven) {
            run.seed = options.seed;
        }
        if (!recorder.Write(options.record, run)) {
            std::fprintf(stderr, "hedgerow: cannot write the recording %s\n",
                         options.record.c_str());
            return 2;
        }
    }
    if (options.autoplay) {
        summary.screenshot = botScreenshot;
        std::fputs(summary.Format().c_str(), stdout);
    }
    return 0;
}

RunSession::RunSession(const Options& options, const engine::TypeRegistry& types,
                       engine::Assets& assets, engine::Log& log)
    : state_(std::make_unique<State>(options, types, assets, log)) {}

RunSession::~RunSession() = default;

int RunSession::Start() {
    return state_->Start();
}

engine::FrameLoopOptions RunSession::frameLoopOptions() const {
    engine::FrameLoopOptions loop;
    if (state_->headless) {
        loop.unpaced = true;
    } else {
        // A recording keeps its fixed steps' pace; otherwise a fast machine does not spin.
        loop.minFrameSeconds = state_->pacedSteps ? state_->options.fixedDt : kWindowFrameSeconds;
    }
    return loop;
}

bool RunSession::Frame() {
    return state_->Frame();
}

int RunSession::Finish(RunStats* stats) {
    return state_->Finish(stats);
}

}  // namespace app
