// The stress battle: 45 plants on every cell of the five rows, 200 monsters and the projectiles
// they trade, made from the game's own templates and tables the way planting and the wave make
// them. What a frame of game logic plus collision costs (World::Step with the PhysicsSystem; no
// rendering), and how many heap allocations a frame makes.
//
// - StressBattleFrame: the battle as it plays: the monsters walk in, stop at the plants and
//   strike them, the plants shoot, projectiles burst into impacts and strikes hit the plants.
//   Both sides have health enough to last the run, so the numbers stay at 45 and 200.
// - StressSteadyFrame: a frame that creates and destroys nothing: every plant is ready and
//   looks along its row each frame, 200 monsters walk (out of the plants' reach), 76 projectiles
//   (two a shooter) fly between the plants and the monsters (moved back between frames,
//   outside the timed part, so that they never reach anything).
// - StressStandingFrame: also nothing is created or destroyed, but every monster stands at a
//   plant: its reach finds the plant each frame (its strikes and the plants' attacks are put off
//   for the run).
//
// Counters: frame_ms (mean over the frames), max_frame_ms, max_frame_cpu_ms (the worst frame in
// processor time: without the waits for a core on a busy machine), allocs_per_frame,
// frames_allocating (how many frames allocated at all: in the two frames that create nothing, only
// the lists kept from frame to frame growing to a new peak, such as a cell meeting more monsters at
// once than ever before), and the numbers of plants, monsters, projectiles and colliders at the end
// (and the battle's mean number of projectiles in flight). The content is the game's
// (HEDGEROW_SOURCE_ASSETS), or the folder named by the environment variable HEDGEROW_BENCH_CONTENT.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Reflect.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/PrefStore.h"
#include "game/GameTypes.h"
#include "game/battle/GameManager.h"
#include "game/content/DataMonter.h"
#include "game/content/DataPlants.h"
#include "game/grid/BaseOder.h"
#include "game/monsters/MonterBase.h"
#include "game/monsters/MonterHealth.h"
#include "game/plants/ArcherFlower.h"
#include "game/plants/BasePlant.h"
#include "game/plants/BazokaSprout.h"
#include "game/plants/BellFlower.h"
#include "game/plants/BowGunFlower.h"
#include "game/plants/DefFlower.h"
#include "game/plants/HealPlants.h"
#include "game/plants/RoseGunner.h"
#include "game/projectiles/BulletAutoDestroy.h"
#include "game/projectiles/BulletBase.h"

namespace {

constexpr double kStressStep = 1.0 / 60.0;
constexpr int kStressRows = 5;
constexpr int kStressColumns = 9;
constexpr int kStressMonstersPerRow = 40;
// The battle field in world units (the battle scene's layout).
constexpr float kStressRowY[kStressRows] = {0.95f, 0.3f, -0.35f, -1.0f, -1.65f};
constexpr float kStressFirstColumnX = -2.145f;
constexpr float kStressCell = 0.65f;
// A plant sees 6.5 units ahead of its muzzle: from the last column, to about x 10.
constexpr float kStressOutOfReachX = 15.0f;
constexpr float kStressProjectileWrapX = 9.0f;    // a steady projectile past this...
constexpr float kStressProjectileBackBy = 10.5f;  // ...goes back this far

// The six shooters, one after another along the rows, and the four monster kinds.
const std::array<const char*, 6> kStressPlantKinds = {
    "ArcherFlower", "RoseGunner", "BellFlower", "DefFlower", "BowGunFlower", "BazokaSprout"};
const std::array<const char*, 4> kStressMonsterKinds = {"Walker", "Runner", "Brute", "Shielded"};

float StressColumnX(int column) {
    return kStressFirstColumnX + kStressCell * static_cast<float>(column);
}

// The game's content; HEDGEROW_BENCH_CONTENT names another folder to measure instead.
std::string StressContentFolder() {
    const char* other = std::getenv("HEDGEROW_BENCH_CONTENT");
    return other != nullptr && *other != '\0' ? std::string(other) : HEDGEROW_SOURCE_ASSETS;
}

// A world like the game's battle: the engine's and the game's types, the game's content, the
// physics system, a battle controller that removes the dead, fixed 1/60 s frames.
struct StressBattleWorld {
    engine::TypeRegistry types;
    engine::Log log;
    engine::Trace trace;
    engine::PrefStore prefs = engine::PrefStore::InMemory();
    std::unique_ptr<engine::Assets> assets;
    std::unique_ptr<engine::World> world;
    std::shared_ptr<game::DataPlants> plantTable;
    std::shared_ptr<game::DataMonter> monsterTable;
    std::vector<engine::Ref<engine::GameObject>> plants;
    std::vector<engine::Ref<engine::GameObject>> monsters;
    std::vector<engine::Ref<engine::GameObject>> projectiles;

    StressBattleWorld() {
        log.SetEcho(false);
        engine::RegisterEngineTypes(types);
        game::RegisterGameTypes(types);
        assets = std::make_unique<engine::Assets>(StressContentFolder(), types, log);
        engine::RegisterEngineAssets(*assets);
        world = std::make_unique<engine::World>(
            engine::WorldContext{types, *assets, assets->layers(), log, trace, &prefs});
        world->time().SetFixedStep(kStressStep);
        world->AddSystem(std::make_unique<engine::PhysicsSystem>());
        plantTable = assets->Load<game::DataPlants>("tables/DataPlants.json");
        monsterTable = assets->Load<game::DataMonter>("tables/DataMonter.json");
        // Dead monsters report to the battle, which removes them; a count that never runs out.
        world->CreateObject("Battle").AddComponent<game::GameManager>()->monterCounter = 1 << 30;
    }

    const game::DataPlants::Plant* PlantRecord(const std::string& kind) const {
        const std::string prefab = "templates/plants/" + kind + "/Plant.json";
        for (const auto& record : plantTable->plants) {
            if (record.PlantPrefab && record.PlantPrefab.path() == prefab) {
                return &record;
            }
        }
        return nullptr;
    }

    // What planting does: an inactive copy at the cell, the row for its whole hierarchy, the
    // record, then activation.
    void Plant(const std::string& kind, int row, int column) {
        const game::DataPlants::Plant* record = PlantRecord(kind);
        auto plantTemplate =
            assets->Load<engine::Template>("templates/plants/" + kind + "/Plant.json");
        engine::GameObject& plant = world->Instantiate(
            *plantTemplate->root, engine::Vec3{StressColumnX(column), kStressRowY[row], 0.0f});
        plant.GetComponent<game::BaseOder>()->FindChildSetRow(plant.transform(), row);
        if (record != nullptr) {
            plant.GetComponent<game::BasePlant>()->SetPlantData(*record);
        }
        plant.SetActive(true);
        plants.emplace_back(&plant);
    }

    // What the wave does: a copy at the spawn point, the row for its whole hierarchy, the
    // record, and the walk.
    void Spawn(int kind, int row, float x) {
        const game::DataMonter::Monter& record = monsterTable->monters[static_cast<size_t>(kind)];
        engine::GameObject& monster = world->Instantiate(*record.prefab->root);
        monster.GetComponent<game::BaseOder>()->FindChildSetRow(monster.transform(), row);
        monster.transform().SetPosition(engine::Vec3{x, kStressRowY[row], 0.0f});
        auto* behaviour = monster.GetComponent<game::MonterBase>();
        behaviour->SetData(record);
        behaviour->SetWalk();
        monsters.emplace_back(&monster);
    }

    // A projectile as a plant releases it, from the muzzle of the plant's kind.
    void Release(const engine::TemplateRef& bullet, int row, float x) {
        engine::GameObject& projectile =
            world->Instantiate(*bullet->root, engine::Vec3{x, kStressRowY[row] + 0.1f, 0.0f});
        world->SendMessage(projectile, "SetRowOder", row, engine::SendMode::RequireReceiver);
        // A steady projectile lives through the whole run.
        if (auto* lifetime = projectile.GetComponent<game::BulletAutoDestroy>()) {
            lifetime->autoDestroy = false;
        }
        projectiles.emplace_back(&projectile);
    }

    void PlantEveryCell() {
        for (int row = 0; row < kStressRows; ++row) {
            for (int column = 0; column < kStressColumns; ++column) {
                const size_t kind =
                    static_cast<size_t>(row * kStressColumns + column) % kStressPlantKinds.size();
                Plant(kStressPlantKinds[kind], row, column);
            }
        }
    }

    // 40 monsters a row, the four kinds in turn, spaced out from firstX.
    void SpawnWave(float firstX, float spacing) {
        for (int row = 0; row < kStressRows; ++row) {
            for (int i = 0; i < kStressMonstersPerRow; ++i) {
                const int kind = (row + i) % static_cast<int>(kStressMonsterKinds.size());
                Spawn(kind, row, firstX + spacing * static_cast<float>(i));
            }
        }
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            world->Step(kStressStep);
        }
    }

    // Projectiles that near the monsters start again behind, so that they never reach one.
    void WrapProjectiles() {
        for (const auto& projectile : projectiles) {
            if (projectile && projectile->transform().position().x > kStressProjectileWrapX) {
                engine::Vec3 at = projectile->transform().position();
                at.x -= kStressProjectileBackBy;
                projectile->transform().SetPosition(at);
            }
        }
    }

    template <class F>
    void ForEachPlant(F&& f) {
        for (const auto& plant : plants) {
            if (!plant) {
                continue;
            }
            if (auto* base = plant->GetComponent<game::BasePlant>()) {
                f(*plant, *base);
            }
        }
    }

    size_t Alive(const std::vector<engine::Ref<engine::GameObject>>& list) const {
        return static_cast<size_t>(std::count_if(
            list.begin(), list.end(),
            [](const engine::Ref<engine::GameObject>& o) { return static_cast<bool>(o); }));
    }

    size_t ProjectilesInFlight() const {
        size_t count = 0;
        for (const engine::GameObject* root : world->roots()) {
            if (root->GetComponent<game::BulletBase>() != nullptr) {
                ++count;
            }
        }
        return count;
    }
};

// Neither side falls during the run, so that it keeps its 45 plants and 200 monsters: health
// beyond what 30 s of blows take away.
void StressHoldTheLines(StressBattleWorld& b) {
    constexpr int32_t kStressEndless = 1 << 28;
    b.ForEachPlant([](engine::GameObject& plant, game::BasePlant&) {
        if (auto* health = plant.GetComponent<game::HealPlants>()) {
            health->SetBasicHealth(kStressEndless);
        }
    });
    for (const auto& monster : b.monsters) {
        if (auto* health = monster->GetComponent<game::MonterHealth>()) {
            health->SetMaxHealth(kStressEndless);
        }
    }
}

// Every shooter's attack cycle held off: its reload time too long to come round in the run.
void StressHoldPlantAttacks(StressBattleWorld& b) {
    b.ForEachPlant([](engine::GameObject&, game::BasePlant& base) {
        base.timeReload = 1.0e9f;
        base.timeReloadBase = 1.0e9f;
    });
}

// The processor time this thread has used: unlike the wall clock, it leaves out the time the
// thread waited for a core on a busy machine.
double StressThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The page faults this thread has taken: memory fresh from the system costs the first time it is
// written (the system maps and clears it page by page), far more than what is done with it.
long StressThreadPageFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

struct StressFrameTime {
    double wall = 0.0;
    double cpu = 0.0;
    long pageFaults = 0;
};

// Steps one frame and times it.
StressFrameTime StressTimedStep(StressBattleWorld& b) {
    const long faultsStart = StressThreadPageFaults();
    const double cpuStart = StressThreadSeconds();
    const auto start = std::chrono::steady_clock::now();
    b.world->Step(kStressStep);
    const auto end = std::chrono::steady_clock::now();
    const double cpuEnd = StressThreadSeconds();
    return {std::chrono::duration<double>(end - start).count(), cpuEnd - cpuStart,
            StressThreadPageFaults() - faultsStart};
}

// HEDGEROW_BENCH_FRAMES names a file that gets one line a frame: frame, wall and processor
// microseconds, allocations, page faults (to find what the worst frames have in common).
FILE* StressFrameLog(const char* benchmark) {
    const char* path = std::getenv("HEDGEROW_BENCH_FRAMES");
    if (path == nullptr || *path == '\0') {
        return nullptr;
    }
    FILE* file = std::fopen((std::string(path) + "." + benchmark + ".txt").c_str(), "w");
    if (file != nullptr) {
        std::fprintf(file, "frame wall_us cpu_us allocs faults\n");
    }
    return file;
}

void StressReport(benchmark::State& state, StressBattleWorld& b, double seconds, double worst,
                  double worstCpu, uint64_t allocations, int64_t allocatingFrames, int64_t frames) {
    const double n = static_cast<double>(std::max<int64_t>(frames, 1));
    state.counters["frame_ms"] = seconds * 1000.0 / n;
    state.counters["max_frame_ms"] = worst * 1000.0;
    state.counters["max_frame_cpu_ms"] = worstCpu * 1000.0;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["frames_allocating"] = static_cast<double>(allocatingFrames);
    state.counters["plants"] = static_cast<double>(b.Alive(b.plants));
    state.counters["monsters"] = static_cast<double>(b.Alive(b.monsters));
    state.counters["projectiles"] = static_cast<double>(b.ProjectilesInFlight());
    if (const auto* physics = b.world->GetSystem<engine::PhysicsSystem>()) {
        state.counters["colliders"] = static_cast<double>(physics->colliderCount());
    }
}

// The benchmark's frames: each one timed alone and its allocations counted, then `between`,
// outside the timed part; then the report. Returns the number of frames.
template <class Between>
int64_t StressRunFrames(benchmark::State& state, const char* label, StressBattleWorld& b,
                        Between&& between) {
    double seconds = 0.0;
    double worst = 0.0;
    double worstCpu = 0.0;
    int64_t frames = 0;
    uint64_t allocations = 0;
    int64_t allocatingFrames = 0;
    FILE* frameLog = StressFrameLog(label);
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        const StressFrameTime took = StressTimedStep(b);
        const uint64_t made = bench::AllocationCount() - before;
        allocations += made;
        allocatingFrames += made != 0 ? 1 : 0;
        state.SetIterationTime(took.wall);
        seconds += took.wall;
        worst = std::max(worst, took.wall);
        worstCpu = std::max(worstCpu, took.cpu);
        if (frameLog != nullptr) {
            std::fprintf(frameLog, "%lld %.1f %.1f %llu %ld\n", static_cast<long long>(frames),
                         took.wall * 1e6, took.cpu * 1e6, static_cast<unsigned long long>(made),
                         took.pageFaults);
        }
        ++frames;
        between();
    }
    if (frameLog != nullptr) {
        std::fclose(frameLog);
    }
    StressReport(state, b, seconds, worst, worstCpu, allocations, allocatingFrames, frames);
    return frames;
}

// The battle as it plays, from the moment the monsters are on the field.
void BM_StressBattleFrame(benchmark::State& state) {
    StressBattleWorld b;
    b.PlantEveryCell();
    // The whole wave at once, from the front plants into the bog: the first ones of each row
    // stand at the plant of the last column at once, the rest walk in.
    b.SpawnWave(StressColumnX(kStressColumns - 1) + 0.55f, 0.2f);
    StressHoldTheLines(b);
    b.Step(2);  // Awake, Start and the walk start out of the way
    double inFlight = 0.0;
    const int64_t frames = StressRunFrames(state, "battle", b, [&b, &inFlight] {
        inFlight += static_cast<double>(b.ProjectilesInFlight());
    });
    state.counters["projectiles_mean"] =
        inFlight / static_cast<double>(std::max<int64_t>(frames, 1));
}
// 30 s of battle.
BENCHMARK(BM_StressBattleFrame)->UseManualTime()->Iterations(1800)->Unit(benchmark::kMillisecond);

// Nothing created or destroyed: ready plants looking along empty rows, monsters walking beyond
// their reach, projectiles flying between them.
void BM_StressSteadyFrame(benchmark::State& state) {
    StressBattleWorld b;
    b.PlantEveryCell();
    b.SpawnWave(kStressOutOfReachX, 0.3f);
    // Two projectiles a shooter in flight, each from the plant's own template.
    b.ForEachPlant([&b](engine::GameObject& plant, game::BasePlant&) {
        engine::TemplateRef bullet;
        if (auto* s = plant.GetComponent<game::ArcherFlower>()) {
            bullet = s->BulletPrefab;
        } else if (auto* s = plant.GetComponent<game::RoseGunner>()) {
            bullet = s->BulletPrefab;
        } else if (auto* s = plant.GetComponent<game::BellFlower>()) {
            bullet = s->BulletPrefab;
        } else if (auto* s = plant.GetComponent<game::BowGunFlower>()) {
            bullet = s->BulletPrefab;
        } else if (auto* s = plant.GetComponent<game::BazokaSprout>()) {
            bullet = s->BulletPrefab;
        } else if (auto* s = plant.GetComponent<game::DefFlower>()) {
            bullet = s->BulletPrefab;
        }
        if (!bullet || !bullet->root) {
            return;
        }
        const int row = plant.GetComponent<game::BaseOder>()->Row();
        const float x = plant.transform().position().x;
        b.Release(bullet, row, x + 0.4f);
        b.Release(bullet, row, x + 3.5f);
    });
    // Past every start-up wait (the sprout's 2 s).
    for (int i = 0; i < 180; ++i) {
        b.Step(1);
        b.WrapProjectiles();
    }
    StressRunFrames(state, "steady", b, [&b] { b.WrapProjectiles(); });
}
// 10 s after 3 s of warming up: the fastest monsters walk 3.8 units, still out of reach.
BENCHMARK(BM_StressSteadyFrame)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);

// Nothing created or destroyed, every monster standing at a plant and finding it each frame.
void BM_StressStandingFrame(benchmark::State& state) {
    StressBattleWorld b;
    b.PlantEveryCell();
    StressHoldPlantAttacks(b);
    // Eight monsters a cell column, all within reach of the plants of the last column.
    b.SpawnWave(StressColumnX(kStressColumns - 1) + 0.52f, 0.004f);
    for (const auto& monster : b.monsters) {
        if (auto* behaviour = monster->GetComponent<game::MonterBase>()) {
            behaviour->timeLoad = 1.0e9f;
            behaviour->timeLoadBase = 1.0e9f;
        }
    }
    // Walked in and stopped, and the crowd settled: contacts among the monsters pressing in go on
    // beginning and ending for a second after the first ones stop.
    b.Step(90);
    StressRunFrames(state, "standing", b, [] {});
}
BENCHMARK(BM_StressStandingFrame)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
