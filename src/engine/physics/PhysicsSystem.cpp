#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace engine {

// Registration -------------------------------------------------------------------------------

ProxyDef PhysicsSystem::DefOf(const Collider2D& collider) const {
    ProxyDef def;
    def.shape = collider.shape();
    def.pose = collider.pose();
    def.layer = collider.attachedLayer();
    def.isTrigger = collider.isTrigger;
    // Colliders of one object never touch each other.
    def.group = reinterpret_cast<uintptr_t>(&collider.gameObject());
    def.order = collider.order_;
    return def;
}

void PhysicsSystem::Register(Collider2D& collider) {
    if (collider.proxy_ != kNoProxy) {
        return;
    }
    if (collider.order_ == 0) {
        collider.order_ = nextOrder_++;
    }
    const ProxyId id = collisions_.Add(DefOf(collider));
    if (id >= colliders_.size()) {
        colliders_.resize(id + 1);
    }
    colliders_[id] = Ref<Collider2D>(&collider);
    collider.proxy_ = id;
    // Room for the usual few contacts, made now rather than when they begin mid-play.
    constexpr size_t kUsualContacts = 4;
    collider.contacts_.reserve(kUsualContacts);
}

void PhysicsSystem::Unregister(Collider2D& collider) {
    if (collider.proxy_ == kNoProxy) {
        return;
    }
    collisions_.Remove(collider.proxy_);
    colliders_[collider.proxy_].Reset();
    collider.proxy_ = kNoProxy;

    std::vector<Ref<Collider2D>> partners = std::move(collider.contacts_);
    collider.contacts_.clear();
    std::erase_if(partners, [](const Ref<Collider2D>& ref) { return !ref; });
    for (const Ref<Collider2D>& partner : partners) {
        DropContact(*partner, collider);
    }
    std::sort(
        partners.begin(), partners.end(),
        [](const Ref<Collider2D>& x, const Ref<Collider2D>& y) { return x->order_ < y->order_; });
    const Ref<Collider2D> self(&collider);
    for (const Ref<Collider2D>& partner : partners) {
        if (self && partner) {
            DeliverExit(*self, *partner, self.get());
        }
    }
}

Collider2D* PhysicsSystem::ColliderOf(ProxyId id) const {
    return id < colliders_.size() ? colliders_[id].get() : nullptr;
}

// Frames -------------------------------------------------------------------------------------

void PhysicsSystem::SyncTransforms() {
    for (ProxyId id = 0; id < colliders_.size(); ++id) {
        const Ref<Collider2D>& ref = colliders_[id];
        if (Collider2D* collider = ref.get()) {
            collisions_.Update(id, DefOf(*collider));
        } else if (ref.identity() != nullptr) {
            // Gone without being switched off: drop it quietly.
            collisions_.Remove(id);
            colliders_[id].Reset();
        }
    }
}

void PhysicsSystem::Snapshot(const std::vector<ProxyPair>& pairs,
                             std::vector<ColliderPair>& out) const {
    out.clear();
    for (const ProxyPair& pair : pairs) {
        out.emplace_back(colliders_[pair.first], colliders_[pair.second]);
    }
}

void PhysicsSystem::AfterUpdate(World& /*world*/) {
    SyncTransforms();
    const CollisionWorld::StepResult& step = collisions_.Step();
    // Callbacks may switch colliders off or on, which changes the step's lists: work on copies
    // held by handle.
    Snapshot(step.ended, ended_);
    Snapshot(step.begun, begun_);

    for (const auto& [refA, refB] : ended_) {
        Collider2D* a = refA.get();
        Collider2D* b = refB.get();
        if (a == nullptr || b == nullptr || !HasContact(*a, *b)) {
            continue;  // already ended when one of them was switched off
        }
        DropContact(*a, *b);
        DropContact(*b, *a);
        DeliverExit(*a, *b, nullptr);
    }
    for (const auto& [refA, refB] : begun_) {
        Collider2D* a = refA.get();
        Collider2D* b = refB.get();
        if (a == nullptr || b == nullptr || a->proxy_ == kNoProxy || b->proxy_ == kNoProxy ||
            !collisions_.Touching(a->proxy_, b->proxy_) || HasContact(*a, *b)) {
            continue;  // switched off (or off and on again) by an earlier callback
        }
        a->contacts_.emplace_back(b);
        b->contacts_.emplace_back(a);
        DeliverEnter(*a, *b);
    }
}

// Delivery -----------------------------------------------------------------------------------

bool PhysicsSystem::HasContact(const Collider2D& a, const Collider2D& b) {
    return std::any_of(a.contacts_.begin(), a.contacts_.end(),
                       [&b](const Ref<Collider2D>& ref) { return ref.get() == &b; });
}

void PhysicsSystem::DropContact(Collider2D& from, const Collider2D& other) {
    std::erase_if(from.contacts_, [&other](const Ref<Collider2D>& ref) {
        return ref.get() == nullptr || ref.get() == &other;
    });
}

void PhysicsSystem::DeliverEnter(Collider2D& a, Collider2D& b) {
    const Ref<Collider2D> refA(&a);
    const Ref<Collider2D> refB(&b);
    DeliverToObject(a, b, Contact::Enter);
    if (refA && refB) {
        DeliverToObject(*refB, *refA, Contact::Enter);
    }
}

void PhysicsSystem::DeliverExit(Collider2D& a, Collider2D& b, const Collider2D* switchedOff) {
    // A collider going with its object tells only the other side.
    auto receives = [switchedOff](const Collider2D& c) {
        return &c != switchedOff || !c.gameObject().destroyingInHierarchy();
    };
    const bool aFirst = a.order_ < b.order_;
    Collider2D& first = aFirst ? a : b;
    Collider2D& second = aFirst ? b : a;
    const Ref<Collider2D> refFirst(&first);
    const Ref<Collider2D> refSecond(&second);
    if (receives(first)) {
        DeliverToObject(first, second, Contact::Exit);
    }
    if (refFirst && refSecond && receives(*refSecond)) {
        DeliverToObject(*refSecond, *refFirst, Contact::Exit);
    }
}

void PhysicsSystem::DeliverToObject(Collider2D& receiver, Collider2D& other, Contact contact) {
    const Ref<Collider2D> self(&receiver);
    const Ref<Collider2D> them(&other);
    // A callback may switch a collider off, which delivers exits from inside this loop: each
    // nesting level has its own list, kept from frame to frame so delivery allocates nothing.
    if (deliveryDepth_ == deliveryTargets_.size()) {
        deliveryTargets_.emplace_back();
    }
    std::vector<Ref<Component>>& targets = deliveryTargets_[deliveryDepth_];
    targets.clear();
    for (const auto& component : receiver.gameObject().components()) {
        if (!component->destroying()) {
            targets.emplace_back(component.get());
        }
    }
    ++deliveryDepth_;
    struct DepthGuard {
        size_t& depth;
        ~DepthGuard() { --depth; }
    } guard{deliveryDepth_};
    for (const Ref<Component>& target : targets) {
        Component* component = target.get();
        if (component == nullptr || !self || !them) {
            continue;
        }
        if (contact == Contact::Enter) {
            if (!HasContact(*self, *them)) {
                return;  // an earlier callback ended it
            }
            component->OnTriggerEnter2D(*them);
        } else {
            component->OnTriggerExit2D(*them);
        }
    }
}

// Queries ------------------------------------------------------------------------------------

RaycastHit2D PhysicsSystem::ToHit(const ProxyHit& hit) const {
    return {ColliderOf(hit.id), hit.point, hit.normal, hit.distance, hit.fraction};
}

std::vector<Collider2D*> PhysicsSystem::ToColliders(const std::vector<ProxyId>& ids) const {
    std::vector<Collider2D*> out;
    out.reserve(ids.size());
    for (ProxyId id : ids) {
        if (Collider2D* c = ColliderOf(id)) {
            out.push_back(c);
        }
    }
    return out;
}

RaycastHit2D PhysicsSystem::Linecast(Vec2 a, Vec2 b, uint32_t mask) const {
    if (auto hit = collisions_.Linecast(a, b, mask)) {
        return ToHit(*hit);
    }
    return {};
}

std::vector<RaycastHit2D> PhysicsSystem::LinecastAll(Vec2 a, Vec2 b, uint32_t mask) const {
    std::vector<RaycastHit2D> out;
    LinecastAll(a, b, mask, out);
    return out;
}

void PhysicsSystem::LinecastAll(Vec2 a, Vec2 b, uint32_t mask,
                                std::vector<RaycastHit2D>& hits) const {
    hits.clear();
    collisions_.LinecastAll(a, b, mask, hitScratch_);
    for (const ProxyHit& hit : hitScratch_) {
        if (RaycastHit2D converted = ToHit(hit)) {
            hits.push_back(converted);
        }
    }
}

std::vector<Collider2D*> PhysicsSystem::OverlapPoint(Vec2 point, uint32_t mask) const {
    return ToColliders(collisions_.OverlapPoint(point, mask));
}

std::vector<Collider2D*> PhysicsSystem::OverlapCircle(Vec2 centre, float radius,
                                                      uint32_t mask) const {
    return ToColliders(collisions_.OverlapCircle(centre, radius, mask));
}

std::vector<Collider2D*> PhysicsSystem::OverlapBox(Vec2 centre, Vec2 size, float rotation,
                                                   uint32_t mask) const {
    return ToColliders(collisions_.OverlapBox(centre, size, rotation, mask));
}

}  // namespace engine
