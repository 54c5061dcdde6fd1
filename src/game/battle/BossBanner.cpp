/*
 * Polls the battle controller's monster list every frame, announces each boss it has not seen
 * before and ties one health bar to one living boss. Arrivals go into a list of seen bosses, and
 * the bar picks its boss from that list, so arrivals are looked for before the bar is updated. A
 * boss that dies hands the bar to the next living one in order of arrival.
 */
#include "game/battle/BossBanner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "game/battle/GameManager.h"
#include "game/bosses/Boss.h"
#include "game/monsters/MonterHealth.h"

namespace game {

namespace {

// A boss whose hit points ran out no longer has a bar, though it lies there 2 s more.
bool Alive(engine::GameObject& boss) {
    // Both signs of death count: the boss's own state and its health's flag. A boss without a
    // health component is judged by its state alone.
    const auto* kind = boss.GetComponent<Boss>();
    const auto* health = boss.GetComponent<MonterHealth>();
    return kind != nullptr && kind->state != Boss::State::Dead &&
           (health == nullptr || !health->isDead);
}

// Switches the object only when its state differs, so calling this every frame is cheap, and an
// unset reference is ignored.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) {
        object->SetActive(shown);
    }
}

}  // namespace

void BossBanner::Start() {
    Show(banner, false);
    Show(healthBar, false);
}

void BossBanner::Update() {
    // The countdown runs before new arrivals are looked for, so a banner raised in this frame
    // loses none of its time. The outer test lets the hiding happen once, at the moment the time
    // runs out.
    if (bannerLeft_ > 0.0f) {
        bannerLeft_ -= world().time().deltaTime();
        if (bannerLeft_ <= 0.0f) {
            Show(banner, false);
        }
    }
    LookForArrivals();
    FollowHealth();
}

void BossBanner::LookForArrivals() {
    if (!GameManager::instance) {
        return;
    }
    // References to destroyed bosses turn empty; dropping them keeps the list short and leaves
    // only live objects to compare with.
    std::erase_if(seen_, [](const engine::Ref<engine::GameObject>& b) { return !b; });
    for (const auto& monster : GameManager::instance->montersList) {
        if (!monster || monster->GetComponent<Boss>() == nullptr) {
            continue;
        }
        const bool known = std::any_of(seen_.begin(), seen_.end(), [&monster](const auto& b) {
            return b.get() == monster.get();
        });
        if (!known) {
            seen_.push_back(monster);
            ShowBanner(*monster);
        }
    }
}

void BossBanner::ShowBanner(engine::GameObject& boss) {
    Show(banner, true);
    // A second boss restarts the time rather than adding to it: with 1 s left of 3, the banner
    // stays 3 s more.
    bannerLeft_ = bannerTime;
    if (engine::Trace& trace = world().trace(); trace.enabled()) {
        trace.Emit("boss_banner", {{"name", boss.name()}});
    }
}

void BossBanner::FollowHealth() {
    // The name is read for the trace before the reference is reset. A followed boss that was
    // destroyed outright already tests empty, so it skips this block and the search below replaces
    // it.
    if (followed_ && !Alive(*followed_)) {
        if (engine::Trace& trace = world().trace(); trace.enabled()) {
            trace.Emit("boss_bar_gone", {{"name", followed_->name()}});
        }
        followed_.Reset();
    }
    if (!followed_) {
        // The next boss still alive, in the order they came.
        for (const auto& boss : seen_) {
            if (boss && Alive(*boss)) {
                followed_ = boss;
                if (engine::Trace& trace = world().trace(); trace.enabled()) {
                    trace.Emit("boss_bar", {{"name", boss->name()}});
                }
                break;
            }
        }
    }
    Show(healthBar, static_cast<bool>(followed_));
    if (!followed_ || !healthFill) {
        return;
    }
    const auto* health = followed_->GetComponent<MonterHealth>();
    // Without a usable maximum there is nothing to divide by, and the fill keeps its last value.
    if (health == nullptr || health->MaxHealth() <= 0) {
        return;
    }
    // The cast comes before the division, since whole numbers would give 0 for any wounded boss:
    // 150 of 600 gives 0.25. The clamp holds overkill at 0 and excess health at 1.
    healthFill->fillAmount = std::clamp(
        static_cast<float>(health->CurrentHealth()) / static_cast<float>(health->MaxHealth()), 0.0f,
        1.0f);
}

}  // namespace game
