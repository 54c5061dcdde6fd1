/*
 * Runs the wave, from its first monster to the count that ends in victory. StartWave sets the
 * counters and starts SwampMonter, which handles one entry of the level's list, then starts itself
 * again for the next, with curMontSwamp as the shared place in the list. UpdateListMonter takes
 * dead monsters off montersList and lowers monterCounter; at zero it starts VictoryIE. That
 * counter begins at the number of entries, not of monsters on the field, so an empty field between
 * two spawns does not win.
 */
#include <algorithm>
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "game/battle/GameManager.h"
#include "game/battle/ZombiesBar.h"
#include "game/bosses/Boss.h"
#include "game/grid/BaseOder.h"
#include "game/monsters/MonterBase.h"
#include "game/settings/SoundManager.h"

namespace game {

namespace {

constexpr int kWaveStartSound = 2;
constexpr float kWaveFirstSunDelay = 5.0f;

// A spawned monster whose template cannot take its record stands where it was made.
void LogRecordNotTaken(engine::World& world, const DataMonter::Monter& record, int32_t id,
                       const std::string& why) {
    world.log().Write("Monster " + std::to_string(id) + " (" + record.name +
                      ") gets no record: " + why);
}

}  // namespace

void GameManager::StartWave() {
    const DataLevel::Level* current = CurrentLevel();
    montersList.clear();
    // A level that cannot be found counts as an empty wave: the counter is 0 and SwampMonter ends
    // at its first check.
    monterCounter = current != nullptr ? static_cast<int32_t>(current->listSwamp.size()) : 0;
    if (current != nullptr) {
        for (const DataLevel::Swamp& entry : current->listSwamp) {
            // Each lastTime is the wait before its own monster, so their sum is the length of the
            // spawning. Entries of 3, 5 and 4 seconds add 12, with monsters at 3, 8 and 12.
            maxTime += entry.lastTime;
        }
    }
    if (ZombiesBar) {
        if (auto* bar = ZombiesBar->GetComponent<game::ZombiesBar>()) {
            bar->Init(maxTime);
        }
    }
    if (world().trace().enabled()) {
        world().trace().Emit("wave_start", {{"entries", monterCounter}, {"maxTime", maxTime}});
    }
    StartRoutine(SwampMonter());
    // The routine loops without end and serves the trace alone, so it is not started when the
    // trace is off.
    if (world().trace().enabled()) {
        StartRoutine(TraceFront());
    }
    if (SoundManager::instance) {
        SoundManager::instance->PlaySound(kWaveStartSound);
    }
    StartRoutine(MakeSun(kWaveFirstSunDelay));
    if (Gift) {
        Gift->SetActive(true);
    }
}

// Gives a row from 0 to 4 around the middle one: a lawn of one row uses row 2, one of three rows
// uses 1 to 3, and any other number uses all five.
int GameManager::RowForSpawn() {
    switch (NumberRow) {
        case 1:
            return 2;
        case 3:
            return world().random().Range(1, 4);
        default:
            return world().random().Range(0, 5);
    }
}

engine::Routine GameManager::SwampMonter() {
    const DataLevel::Level* current = CurrentLevel();
    const size_t entries = current != nullptr ? current->listSwamp.size() : 0;
    // The normal end of the chain: after the last entry curMontSwamp equals entries, and this run
    // starts no further one.
    if (curMontSwamp < 0 || static_cast<size_t>(curMontSwamp) >= entries) {
        world().log().Write("No more monster");
        if (world().trace().enabled()) {
            world().trace().Emit("wave_done");
        }
        co_return;
    }
    // Copied, not referenced, along with the template below, so that nothing taken from the
    // level's list has to stay valid across the wait.
    const DataLevel::Swamp entry = current->listSwamp[static_cast<size_t>(curMontSwamp)];
    const int32_t monID = entry.monterId;
    const float timeCreate = entry.lastTime;
    // The entry is checked before the wait, so a bad one is logged at once, and returning here
    // starts no next run.
    if (!_dataMonter || monID < 0 || static_cast<size_t>(monID) >= _dataMonter->monters.size()) {
        world().log().Write("Wave entry " + std::to_string(curMontSwamp) + ": monterId " +
                            std::to_string(monID) + " is not in the monster table (" +
                            std::to_string(_dataMonter ? _dataMonter->monters.size() : 0) +
                            " monsters); the wave stops here");
        co_return;
    }
    const engine::TemplateRef temp = _dataMonter->monters[static_cast<size_t>(monID)].prefab;
    if (!temp || !temp->root) {
        world().log().Write("Wave entry " + std::to_string(curMontSwamp) + ": monster " +
                            std::to_string(monID) + " has no template; the wave stops here");
        co_return;
    }

    co_await engine::Wait(timeCreate);

    engine::GameObject& copy = world().Instantiate(*temp->root);
    const int row = RowForSpawn();
    if (auto* order = copy.GetComponent<BaseOder>()) {
        order->FindChildSetRow(copy.transform(), row);
    }
    // The row picks the spawn point too; without a point for it the copy stays where the template
    // put it. This comes before SetWalk, so the monster starts walking from its place.
    if (static_cast<size_t>(row) < swampPosition.size()) {
        copy.transform().SetPosition(swampPosition[static_cast<size_t>(row)]);
    }
    // Looked up again after the wait instead of keeping a reference over it.
    const DataMonter::Monter& record = _dataMonter->monters[static_cast<size_t>(monID)];
    switch (record.type) {
        case DataMonter::Type::Monter:
            if (auto* monster = copy.GetComponent<MonterBase>()) {
                monster->SetData(record);
                monster->SetWalk();
            } else {
                LogRecordNotTaken(world(), record, monID, "its template has no MonterBase");
            }
            break;
        case DataMonter::Type::Boss:
            if (auto* boss = copy.GetComponent<Boss>()) {
                boss->SetData(record);
                boss->SetWalk();
                if (world().trace().enabled()) {
                    world().trace().Emit("boss_spawn", {{"name", copy.name()},
                                                        {"monterId", monID},
                                                        {"row", row},
                                                        {"health", record.healthBasic},
                                                        {"damage", record.damageBasic}});
                }
            } else {
                LogRecordNotTaken(world(), record, monID, "its template has no Boss");
            }
            break;
        default:
            // Such a copy gets neither data nor a walk, yet it still joins montersList below and
            // the wave goes on.
            LogRecordNotTaken(world(), record, monID,
                              "its type " + std::to_string(static_cast<int>(record.type)) +
                                  " is neither Monter nor Boss");
            break;
    }
    const int32_t index = curMontSwamp;
    // Must come before the next SwampMonter starts, since that run reads curMontSwamp to find its
    // entry; the old value is kept for the trace.
    ++curMontSwamp;
    montersList.emplace_back(&copy);
    if (world().trace().enabled()) {
        const engine::Vec3 at = copy.transform().position();
        world().trace().Emit(
            "spawn",
            {{"index", index}, {"monterId", monID}, {"row", row}, {"x", at.x}, {"y", at.y}});
    }

    StartRoutine(SwampMonter());
    // The bar moves on by the wait just finished, but not after the last entry: with waits of 3, 5
    // and 4 it is given 3 and 5.
    if (curMontSwamp >= 0 && static_cast<size_t>(curMontSwamp) < entries) {
        if (ZombiesBar) {
            if (auto* bar = ZombiesBar->GetComponent<game::ZombiesBar>()) {
                bar->updateTime(timeCreate);
            }
        }
    }
}

// Call it once for each dead monster: the counter drops whether or not go was still in the list,
// so a second call would count another death.
void GameManager::UpdateListMonter(engine::GameObject& go) {
    // Once the count has reached zero further calls do nothing, which also keeps VictoryIE from
    // starting twice.
    if (monterCounter <= 0) {
        return;
    }
    std::erase_if(montersList,
                  [&go](const engine::Ref<engine::GameObject>& m) { return m.get() == &go; });
    world().Destroy(go);
    --monterCounter;
    if (world().trace().enabled()) {
        world().trace().Emit("death_counted", {{"left", monterCounter}});
    }
    if (monterCounter <= 0) {
        monterCounter = 0;
        StartRoutine(VictoryIE());
    } else {
        CheckWaveLost();
    }
}

}  // namespace game
