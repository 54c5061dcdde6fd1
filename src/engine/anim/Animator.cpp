/*
 * Connects an AnimatorMachine to a scene object. Setters change the machine's parameters, Update
 * steps it by the frame's time, and Apply copies the resulting values out: position and scale into
 * the transform, alpha and visibility into values_ for InheritedAlpha to combine. The transform's
 * values at Awake are the base for later writes.
 */
#include "engine/anim/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Reflect.h"

namespace engine {

void Animator::Reflect(TypeRegistry& types) {
    types.Component<Animator>("Animator")
        .Field("controller", &Animator::controller_)
        .Field("unscaledTime", &Animator::unscaledTime_)
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("ResetTrigger", &Animator::ResetTrigger);
}

// Const because getters may be the first to need the machine; it stays null until there is a
// controller.
AnimatorMachine* Animator::Machine() const {
    if (!machine_ && controller_) {
        machine_.emplace(controller_.shared());
    }
    return machine_ ? &*machine_ : nullptr;
}

// The rest values must be captured before Apply first writes to the transform. The zero-length
// step lets parameters set before Awake take effect at once.
void Animator::Awake() {
    restPosition_ = transform().localPosition();
    restScale_ = transform().localScale();
    awoken_ = true;
    if (AnimatorMachine* machine = Machine()) {
        machine->Step(0.0f);
    }
    Apply();
}

void Animator::Update() {
    AnimatorMachine* machine = Machine();
    if (machine == nullptr) {
        return;
    }
    const Time& time = world().time();
    machine->Step(unscaledTime_ ? time.unscaledDeltaTime() : time.deltaTime());
    Apply();
}

// Before Awake the rest values are not known yet, so nothing is stepped or applied and Awake does
// both later.
void Animator::SetController(AssetRef<AnimatorData> controller) {
    controller_ = std::move(controller);
    machine_.reset();
    if (AnimatorMachine* machine = Machine(); machine != nullptr && awoken_) {
        machine->Step(0.0f);
    }
    if (awoken_) {
        Apply();
    }
}

// Works from the rest values each time, so offsets do not add up over frames: a rest scale of 2
// with a factor of 1.5 gives 3, however often it runs. Without a machine the values go back to
// their defaults.
void Animator::Apply() {
    if (!machine_) {
        values_ = AnimatorValues{};
        return;
    }
    values_ = machine_->Values();
    Transform& t = transform();
    if (machine_->data().animatesPosition) {
        t.SetLocalPosition(restPosition_ + Vec3(values_.position));
    }
    if (machine_->data().animatesScale) {
        t.SetLocalScale(
            {restScale_.x * values_.scale.x, restScale_.y * values_.scale.y, restScale_.z});
    }
}

void Animator::SetTrigger(const std::string& name) {
    if (AnimatorMachine* machine = Machine()) {
        machine->SetTrigger(name);
    }
}

void Animator::ResetTrigger(const std::string& name) {
    if (AnimatorMachine* machine = Machine()) {
        machine->ResetTrigger(name);
    }
}

void Animator::SetBool(const std::string& name, bool value) {
    if (AnimatorMachine* machine = Machine()) {
        machine->SetBool(name, value);
    }
}

bool Animator::GetBool(const std::string& name) const {
    const AnimatorMachine* machine = Machine();
    return machine != nullptr && machine->GetBool(name);
}

std::string Animator::CurrentState() const {
    const AnimatorMachine* machine = Machine();
    return machine != nullptr ? machine->CurrentState() : std::string();
}

// Walks from the object up to the root. Two ancestors at alpha 0.5 each give 0.25, and an object
// with no animators above or on it gives 1.
float InheritedAlpha(const GameObject& object) {
    float alpha = 1.0f;
    for (const GameObject* o = &object; o != nullptr;) {
        for (const Animator* animator : o->GetComponents<Animator>()) {
            alpha *= animator->visible() ? animator->alpha() : 0.0f;
        }
        const Transform* parent = o->transform().parent();
        o = parent != nullptr ? &parent->gameObject() : nullptr;
    }
    return alpha;
}

}  // namespace engine
