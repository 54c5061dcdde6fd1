/*
 * Passes a component's requests on to its owning object and that object's world, which holds the
 * routine scheduler. The enabled flag is kept here, and the world is told of a change when the
 * object is registered with it.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/detail/RoutineScheduler.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}

World& Component::world() const {
    return *owner_->world();
}

const std::string& Component::name() const {
    return owner_->name();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // Outside a world, as in a template original, the flag changes and nothing else happens.
    if (owner_ != nullptr && owner_->world() != nullptr && owner_->inWorld_) {
        owner_->world()->SetComponentEnabled(*this, enabled);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ != nullptr && owner_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Comes before the inactive check because the log line there goes through world(), which
    // dereferences this pointer.
    if (owner_->world() == nullptr) {
        return {};
    }
    if (!owner_->inWorld_ || !owner_->activeInHierarchy()) {
        // A routine ends with the deactivation of its object, which has already happened.
        world().log().Write("StartRoutine on \"" + owner_->name() +
                            "\": cannot start a routine while the object is inactive");
        return {};
    }
    return world().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    world().routines().Stop(handle);
    // Emptied so that running() reads false for the caller at once.
    handle = RoutineHandle();
}

void Component::StopAllRoutines() {
    world().routines().StopOwnedBy(*this);
}

}  // namespace engine
