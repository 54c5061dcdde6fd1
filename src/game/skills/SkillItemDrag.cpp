/*
 * Tracks which objects lie under a dragged magic item and which of them is the target. Trigger
 * contacts, filtered by the layer the id gives, add to and remove from tempsObject, and its last
 * entry becomes targetObject, which SkillItem reads on the drop. Sizes are noted on first contact,
 * and each highlight or reset works from the noted size.
 */
#include "game/skills/SkillItemDrag.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/skills/MagicId.h"

namespace game {

void SkillItemDrag::SetOder(int oder) {
    if (auto* figure = gameObject().GetComponentInChildren<engine::SkeletonAnimation>(true)) {
        figure->SetSortingOrder(oder);
    }
}

int SkillItemDrag::TargetLayer() const {
    const char* name = MagicTargetLayer(id);
    return name == nullptr ? -1 : world().layers().Find(name);
}

void SkillItemDrag::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& object = other.gameObject();
    const int layer = TargetLayer();
    if (layer < 0 || object.layer() != layer) {
        return;
    }
    // Must come before the highlight, or the enlarged size would be noted as the normal one.
    NoteNormalScale(object);
    tempsObject.emplace_back(&object);
    ListedBackToNormal();
    targetObject = tempsObject.back();
    SetHighlighted(object);
}

void SkillItemDrag::OnTriggerExit2D(engine::Collider2D& other) {
    engine::GameObject& object = other.gameObject();
    const int layer = TargetLayer();
    if (layer < 0 || object.layer() != layer) {
        return;
    }
    // One entry goes per exit: an object touched through two colliders is listed twice and stays
    // listed until both have left.
    const auto first = std::find_if(
        tempsObject.begin(), tempsObject.end(),
        [&object](const engine::Ref<engine::GameObject>& entry) { return entry.get() == &object; });
    if (first != tempsObject.end()) {
        tempsObject.erase(first);
    }
    SetNormal(object);
    if (tempsObject.empty()) {
        if (engine::GameObject* target = targetObject.get()) {
            SetNormal(*target);
        }
        targetObject.Reset();
        return;
    }
    ListedBackToNormal();
    targetObject = tempsObject.back();
}

void SkillItemDrag::OnDisable() {
    // Goes through the noted sizes and not tempsObject, so it also covers objects that are no
    // longer listed.
    for (const NormalScale& entry : normalScales_) {
        if (engine::GameObject* object = entry.object.get()) {
            object->transform().SetLocalScale(entry.scale);
        }
    }
}

void SkillItemDrag::NoteNormalScale(engine::GameObject& object) {
    for (const NormalScale& entry : normalScales_) {
        if (entry.object.get() == &object) {
            return;
        }
    }
    normalScales_.push_back({&object, object.transform().localScale()});
}

void SkillItemDrag::SetNormal(engine::GameObject& object) const {
    for (const NormalScale& entry : normalScales_) {
        if (entry.object.get() == &object) {
            object.transform().SetLocalScale(entry.scale);
            return;
        }
    }
}

void SkillItemDrag::SetHighlighted(engine::GameObject& object) const {
    for (const NormalScale& entry : normalScales_) {
        if (entry.object.get() == &object) {
            // Scaling from the noted size keeps repeats from adding up: a width of 2 becomes 2.2
            // however often the object is touched.
            object.transform().SetLocalScale(
                {entry.scale.x * kHighlight, entry.scale.y * kHighlight, entry.scale.z});
            return;
        }
    }
}

void SkillItemDrag::ListedBackToNormal() const {
    for (const auto& listed : tempsObject) {
        if (engine::GameObject* object = listed.get()) {
            SetNormal(*object);
        }
    }
}

}  // namespace game
