/*
 * Wears a shield down and shows its condition on the figure. Hits change value and pecentSeld and
 * set updated; the next Update then calls UpdateSeld, which picks the picture and sets isDestroy
 * once nothing is left. Several hits between two frames therefore cost one refresh, and the shield
 * counts as broken only after that refresh.
 */
#include "game/monsters/Seld.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace game {

namespace {

// Both are negative, so neither can be taken for an index; ShowPicture writes both as a null
// picture.
constexpr int kSeldWholePicture = -1;
constexpr int kSeldNoPicture = -2;

// The index into seldCraftAttackment for a fraction strictly between 0 and 1.
int SeldWornPicture(float p) {
    if (p < 0.25f) {
        return 3;
    }
    if (p < 0.5f) {
        return 2;
    }
    if (p < 0.75f) {
        return 1;
    }
    return 0;
}

}  // namespace

void Seld::Awake() {
    // Overrides whatever value held before, so maxValue alone decides the starting points.
    value = maxValue;
}

void Seld::SetPecentSeld(float fraction) {
    pecentSeld = fraction;
    updated = true;
}

void Seld::TakenDamage(int damage) {
    if (isDestroy) {
        gameObject().SetActive(false);
        if (engine::Trace& trace = world().trace(); trace.enabled()) {
            trace.Emit("shield_off", {{"name", gameObject().name()}});
        }
        return;
    }
    updated = true;
    value -= damage;
    // The casts matter, as integer division would give 0 for a worn shield: 140 of 200 is 0.7,
    // which selects picture 1. A maxValue of 0 counts as used up.
    pecentSeld = maxValue != 0 ? static_cast<float>(value) / static_cast<float>(maxValue) : 0.0f;
}

void Seld::OnMouseDown() {
    TakenDamage(kPressDamage);
}

void Seld::Update() {
    if (updated) {
        UpdateSeld();
    }
}

void Seld::UpdateSeld() {
    const float p = pecentSeld;
    if (p <= 0.0f) {
        isDestroy = true;
        ShowPicture(std::string(), kSeldNoPicture);
    } else if (p >= 1.0f) {
        ShowPicture(kWholeAttachment, kSeldWholePicture);
    } else {
        const int picture = SeldWornPicture(p);
        // With too few pictures listed, the figure keeps the one it has.
        if (static_cast<size_t>(picture) < seldCraftAttackment.size()) {
            ShowPicture(seldCraftAttackment[static_cast<size_t>(picture)], picture);
        }
    }
    updated = false;
}

void Seld::ShowPicture(const std::string& attachment, int picture) {
    if (skeletonAnimation) {
        skeletonAnimation->SetAttachment(seldSlot, attachment);
    }
    if (engine::Trace& trace = world().trace(); trace.enabled()) {
        nlohmann::json event = {{"name", gameObject().name()},
                                {"value", value},
                                {"percent", pecentSeld},
                                {"attachment", attachment}};
        if (picture >= 0) {
            event["picture"] = picture;
        } else {
            event["picture"] = nullptr;
        }
        if (picture == kSeldNoPicture) {
            event["broken"] = true;
        }
        trace.Emit("shield_wear", std::move(event));
    }
}

}  // namespace game
