#include "game/bosses/BossContentRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Assets.h"
#include "engine/data/ContentProblems.h"
#include "engine/data/JsonDocument.h"
#include "engine/physics/Collider2D.h"
#include "game/bosses/BossBoCap.h"
#include "game/bosses/BossLuoiHai.h"
#include "game/bosses/BossMotMat.h"
#include "game/bosses/BossStrikeReach.h"
#include "game/content/DataMonter.h"
#include "game/content/DataPlants.h"

namespace game {

namespace {

constexpr const char* kBossRulesMonsterTable = "tables/DataMonter.json";
constexpr const char* kBossRulesPlantTable = "tables/DataPlants.json";
// The frame lengths a blow must land at: the headless game's and a slow phone's.
constexpr float kBossRulesSteps[] = {1.0f / 60.0f, 1.0f / 30.0f};
// Plants stand this far apart at most, between the two ends of the skill reach.
constexpr float kBossRulesFaceSpacing = 0.05f;

// One attack of a walker boss and the near faces of the plants it must strike: where the boss
// stands when its reach finds them.
struct WalkerBlow {
    size_t attack = 0;
    float nearest = 0.0f;   // the nearest face, ahead of the root (x < 0)
    float farthest = 0.0f;  // the farthest, the same or further
    const char* when = "";
};

std::string BossRulesNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

// The plants' colliders, each shape and scale once.
std::vector<PlantBody> BossRulesPlantBodies(engine::Assets& assets) {
    std::vector<PlantBody> bodies;
    if (!assets.Exists(kBossRulesPlantTable)) {
        return bodies;
    }
    std::string error;
    const auto plants = assets.TryLoad<DataPlants>(kBossRulesPlantTable, error);
    if (!plants) {
        return bodies;  // listed by the table's own check
    }
    for (const auto& plant : plants->plants) {
        if (!plant.PlantPrefab || !plant.PlantPrefab->root) {
            continue;
        }
        const engine::GameObject& root = *plant.PlantPrefab->root;
        const auto* collider = root.GetComponent<engine::Collider2D>();
        if (collider == nullptr) {
            continue;
        }
        const engine::Vec3 scale = root.transform().lossyScale();
        const PlantBody body{collider->shape(), {scale.x, scale.y}};
        bool known = false;
        for (const PlantBody& seen : bodies) {
            known = known || (seen.shape == body.shape && seen.scale == body.scale);
        }
        if (!known) {
            bodies.push_back(body);
        }
    }
    return bodies;
}

float BossRulesAhead(const engine::GameObject& root, const engine::Ref<engine::GameObject>& point) {
    return point ? AheadOf(root, *point) : 0.0f;
}

// A walker kind on a template's root and its blows.
struct WalkerBlows {
    const Boss* boss = nullptr;
    std::vector<WalkerBlow> blows;
};

// The blows of a walker kind: the attack at the end of the ordinary reach, and with a skill
// mode the skill attack at every plant its longer reach stops it at. None for other kinds.
WalkerBlows BossRulesBlows(const engine::GameObject& root) {
    WalkerBlows found;
    const Boss*& boss = found.boss;
    std::vector<WalkerBlow>& blows = found.blows;
    if (const auto* walker = root.GetComponent<BossBoCap>()) {
        boss = walker;
        const float reach = BossRulesAhead(root, walker->RayEnd);
        blows.push_back({0, reach, reach, "at the end of its reach (RayEnd)"});
        if (walker->bossID == BossBoCap::kSkillBossID) {
            const float skillReach = BossRulesAhead(root, walker->RayEnd2);
            blows.push_back({1, reach, std::min(reach, skillReach),
                             "in skill mode, anywhere from RayEnd to RayEnd2"});
        }
    } else if (const auto* plain = root.GetComponent<BossMotMat>()) {
        boss = plain;
        const float reach = BossRulesAhead(root, plain->RayEnd);
        blows.push_back({0, reach, reach, "at the end of its reach (RayEnd)"});
    } else if (const auto* gatekeeper = root.GetComponent<BossLuoiHai>()) {
        boss = gatekeeper;
        const float reach = BossRulesAhead(root, gatekeeper->RayEnd);
        blows.push_back({0, reach, reach, "at the end of its reach (RayEnd)"});
    }
    return found;
}

// The first near face between the blow's two ends that the attack never strikes, or NaN.
float BossRulesMissedFace(const engine::GameObject& root, const std::string& animation,
                          const WalkerBlow& blow, const std::vector<PlantBody>& plants) {
    const float span = blow.nearest - blow.farthest;
    const int parts = std::max(1, static_cast<int>(std::ceil(span / kBossRulesFaceSpacing)));
    for (const float step : kBossRulesSteps) {
        const StrikeSweep sweep(root, animation, step);
        if (sweep.empty()) {
            return NAN;  // no weapon on a bone, or no such animation: checked where it loads
        }
        for (int k = 0; k <= parts; ++k) {
            const float face = blow.nearest - span * static_cast<float>(k) / parts;
            for (const PlantBody& plant : plants) {
                if (!sweep.Strikes(plant, face)) {
                    return face;
                }
            }
        }
    }
    return NAN;
}

// Where the boss component's attackAnims[index] is written in its template.
std::string BossRulesPointer(const engine::JsonDocument& doc, const Boss& boss, size_t index) {
    const engine::Json& components = doc.root().value("components", engine::Json::array());
    for (size_t i = 0; i < components.size(); ++i) {
        if (components[i].is_object() && boss.type() != nullptr &&
            components[i].value("type", std::string()) == boss.type()->name()) {
            return "/components/" + std::to_string(i) + "/attackAnims/" + std::to_string(index);
        }
    }
    return "";
}

void CheckBossTemplate(engine::Assets& assets, const engine::TemplateRef& prefab,
                       const std::vector<PlantBody>& plants, engine::ContentProblems& problems) {
    const engine::GameObject& root = *prefab->root;
    const WalkerBlows walker = BossRulesBlows(root);
    for (const WalkerBlow& blow : walker.blows) {
        if (blow.attack >= walker.boss->attackAnims.size()) {
            continue;
        }
        const std::string& animation = walker.boss->attackAnims[blow.attack];
        const float missed = BossRulesMissedFace(root, animation, blow, plants);
        if (std::isnan(missed)) {
            continue;
        }
        const engine::JsonDocument doc = assets.ReadDocument(prefab.path());
        problems.At(doc, BossRulesPointer(doc, *walker.boss, blow.attack),
                    "the weapon's swing in \"" + animation +
                        "\" never strikes a plant whose near side stands " +
                        BossRulesNumber(-missed) + " ahead of the boss, where the boss stops " +
                        blow.when + ": it would swing at nothing and never walk on");
    }
}

void CheckBossStrikes(engine::Assets& assets, engine::ContentProblems& problems) {
    if (!assets.Exists(kBossRulesMonsterTable)) {
        return;
    }
    std::string error;
    const auto monsters = assets.TryLoad<DataMonter>(kBossRulesMonsterTable, error);
    const std::vector<PlantBody> plants = BossRulesPlantBodies(assets);
    if (!monsters || plants.empty()) {
        return;
    }
    std::set<std::string> checked;
    for (const auto& monster : monsters->monters) {
        if (monster.type != DataMonter::Type::Boss || !monster.prefab || !monster.prefab->root ||
            !checked.insert(monster.prefab.path()).second) {
            continue;
        }
        CheckBossTemplate(assets, monster.prefab, plants, problems);
    }
}

}  // namespace

void RegisterBossContentRules(engine::Assets& assets) {
    assets.AddContentRule(CheckBossStrikes);
}

}  // namespace game
