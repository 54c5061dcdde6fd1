#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/detail/CollisionWorld.h"
#include "engine/physics/detail/PhysicsState.h"
#include "engine/physics/detail/WrittenRoom.h"

namespace engine {

namespace {
// The contacts a collider usually has: a monster in a crowd touches three or so.
constexpr size_t kPhysicsUsualContacts = 4;
constexpr size_t kPhysicsUsualContactEdges = 1024;
// How many begun pairs ahead their contact slots are fetched.
constexpr size_t kPhysicsFetchAhead = 8;
}  // namespace

using Synced = PhysicsState::Synced;
using ContactEdge = PhysicsState::ContactEdge;

PhysicsSystem::PhysicsSystem() : s_(std::make_unique<PhysicsState>()) {}

PhysicsSystem::~PhysicsSystem() = default;

size_t PhysicsSystem::colliderCount() const {
    return s_->collisions_.proxyCount();
}

const CollisionWorld& PhysicsSystem::collisions() const {
    return s_->collisions_;
}

// Registration -------------------------------------------------------------------------------

ProxyDef PhysicsSystem::DefOf(const Collider2D& collider, const CollisionPose* knownPose) const {
    ProxyDef def;
    def.shape = collider.shape();
    def.pose = knownPose != nullptr ? *knownPose : collider.pose();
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
        collider.order_ = s_->nextOrder_++;
    }
    MakeRoom(s_->collisions_.proxyCount() + 1);
    ++s_->switches_;
    const ProxyId id = s_->collisions_.Add(DefOf(collider));
    if (id >= s_->colliders_.size()) {
        s_->colliders_.resize(id + 1);
        s_->synced_.resize(id + 1);
    }
    s_->colliders_[id] = Ref<Collider2D>(&collider);
    s_->synced_[id] = {};
    collider.proxy_ = id;
}

void PhysicsSystem::ColliderAwoke() {
    MakeRoom(++s_->awakeColliders_);
}

void PhysicsSystem::ColliderGone() {
    if (s_->awakeColliders_ != 0) {
        --s_->awakeColliders_;
    }
}

void PhysicsSystem::MakeRoom(size_t colliders) {
    if (colliders <= s_->room_) {
        return;
    }
    s_->room_ = colliders;
    s_->collisions_.Reserve(colliders);
    ReserveWritten(s_->colliders_, colliders);
    ReserveWritten(s_->synced_, colliders);
    ReserveWritten(s_->firstEdge_, colliders);
    const size_t contacts = colliders * kPhysicsUsualContacts;
    s_->edges_.reserve(std::max(kPhysicsUsualContactEdges, 2 * contacts));
    s_->contactPairs_.Reserve(contacts);
}

void PhysicsSystem::Unregister(Collider2D& collider) {
    if (collider.proxy_ == kNoProxy) {
        return;
    }
    const ProxyId proxy = collider.proxy_;
    ++s_->switches_;
    s_->collisions_.Remove(proxy);
    s_->colliders_[proxy].Reset();
    collider.proxy_ = kNoProxy;

    // A list of its own for each nesting level: the exits below may switch colliders off.
    if (s_->unregisterDepth_ == s_->partnerLists_.size()) {
        s_->partnerLists_.emplace_back();
    }
    std::vector<Ref<Collider2D>>& partners = s_->partnerLists_[s_->unregisterDepth_];
    ++s_->unregisterDepth_;
    struct DepthGuard {
        size_t& depth;
        ~DepthGuard() { --depth; }
    } guard{s_->unregisterDepth_};
    partners.clear();
    TakeContacts(proxy, &partners);
    std::sort(
        partners.begin(), partners.end(),
        [](const Ref<Collider2D>& x, const Ref<Collider2D>& y) { return x->order_ < y->order_; });
    const Ref<Collider2D> self(&collider);
    for (const Ref<Collider2D>& partner : partners) {
        if (self && partner) {
            DeliverExit(*self, *partner, self.get());
        }
    }
    partners.clear();
}

Collider2D* PhysicsSystem::ColliderOf(ProxyId id) const {
    return id < s_->colliders_.size() ? s_->colliders_[id].get() : nullptr;
}

// Frames -------------------------------------------------------------------------------------

void PhysicsSystem::SyncTransforms() {
    for (ProxyId id = 0; id < s_->colliders_.size(); ++id) {
        const Ref<Collider2D>& ref = s_->colliders_[id];
        if (Collider2D* collider = ref.get()) {
            // Most colliders stand still from frame to frame. Where nothing moved the object, its
            // place is the one the proxy was given at the last sync, and only the collider's
            // shape, layer and trigger rule can differ from the proxy's (its group and order are
            // its own for good, and only this sync changes the proxy).
            Synced& synced = s_->synced_[id];
            const uint32_t moves = collider->transform().moves();
            const ProxyDef& now = s_->collisions_.def(id);
            if (synced.known && synced.moves == moves) {
                if (collider->isTrigger == now.isTrigger && collider->shape() == now.shape &&
                    collider->attachedLayer() == now.layer) {
                    continue;
                }
                s_->collisions_.Update(id, DefOf(*collider, &now.pose));
                continue;
            }
            if (const ProxyDef def = DefOf(*collider); !(def == now)) {
                s_->collisions_.Update(id, def);
            }
            synced = {moves, true};
        } else if (ref.identity() != nullptr) {
            // Gone without being switched off: drop it quietly.
            ++s_->switches_;
            s_->collisions_.Remove(id);
            s_->colliders_[id].Reset();
            TakeContacts(id, nullptr);
        }
    }
}

void PhysicsSystem::Snapshot(const std::vector<ProxyPair>& pairs,
                             std::vector<ColliderPair>& out) const {
    out.clear();
    for (const ProxyPair& pair : pairs) {
        out.emplace_back(s_->colliders_[pair.first], s_->colliders_[pair.second]);
    }
}

void PhysicsSystem::AfterUpdate(World& /*world*/) {
    s_->contactPairs_.AdvanceGrowth();
    // Here, not as colliders come: a callback below may add one while these lists are read.
    ReserveWritten(s_->begun_, s_->room_ * kPhysicsUsualContacts);
    ReserveWritten(s_->ended_, s_->room_ * kPhysicsUsualContacts);
    SyncTransforms();
    const CollisionWorld::StepResult& step = s_->collisions_.Step();
    const uint64_t switchesAtStep = s_->switches_;
    // Callbacks may switch colliders off or on, which changes the step's lists: work on copies
    // held by handle.
    Snapshot(step.ended, s_->ended_);
    Snapshot(step.begun, s_->begun_);

    for (const auto& [refA, refB] : s_->ended_) {
        Collider2D* a = refA.get();
        Collider2D* b = refB.get();
        if (a == nullptr || b == nullptr || !HasContact(*a, *b)) {
            continue;  // already ended when one of them was switched off
        }
        DropContact(*a, *b);
        DeliverExit(*a, *b, nullptr);
    }
    // The step's ids stand beside the handles (a callback cannot change them: only a Step
    // does); a begun pair's contact slot is fetched a few pairs ahead.
    const std::vector<ProxyPair>& begunIds = s_->collisions_.lastStep().begun;
    for (size_t i = 0; i < s_->begun_.size(); ++i) {
        if (i + kPhysicsFetchAhead < begunIds.size()) {
            const ProxyPair ahead = begunIds[i + kPhysicsFetchAhead];
            s_->contactPairs_.Prefetch(std::min(ahead.first, ahead.second),
                                       std::max(ahead.first, ahead.second));
        }
        Collider2D* a = s_->begun_[i].first.get();
        Collider2D* b = s_->begun_[i].second.get();
        if (a == nullptr || b == nullptr) {
            continue;
        }
        // While no collider has been switched on or off since the step, each of its begun pairs
        // is touching and has no contact yet (it stopped touching, or was never a pair, before).
        if (s_->switches_ == switchesAtStep) {
            assert(s_->collisions_.Touching(a->proxy_, b->proxy_) && !HasContact(*a, *b));
        } else if (a->proxy_ == kNoProxy || b->proxy_ == kNoProxy ||
                   !s_->collisions_.Touching(a->proxy_, b->proxy_) || HasContact(*a, *b)) {
            continue;  // switched off (or off and on again) by an earlier callback
        }
        AddContact(*a, *b);
        DeliverEnter(*a, *b);
    }
}

// Delivery -----------------------------------------------------------------------------------

namespace {

// Whether the component overrides a contact hook; a component of no registered type is called
// anyway. Calling the others would only run Component's empty hooks.
bool PhysicsHearsContacts(const Component& component) {
    return TypeInfo::HearsContacts(component.type());
}

}  // namespace

bool PhysicsSystem::HasContact(const Collider2D& a, const Collider2D& b) const {
    if (a.proxy_ == kNoProxy || b.proxy_ == kNoProxy) {
        return false;  // a collider switched off has ended its contacts
    }
    return s_->contactPairs_.Find(std::min(a.proxy_, b.proxy_), std::max(a.proxy_, b.proxy_)) !=
           PairIndex::kMissing;
}

void PhysicsSystem::AddContact(Collider2D& a, Collider2D& b) {
    LinkEdge(a.proxy_, b, b.proxy_);
    LinkEdge(b.proxy_, a, a.proxy_);
    s_->contactPairs_.Set(std::min(a.proxy_, b.proxy_), std::max(a.proxy_, b.proxy_), 0);
}

void PhysicsSystem::DropContact(const Collider2D& a, const Collider2D& b) {
    if (a.proxy_ == kNoProxy || b.proxy_ == kNoProxy) {
        return;
    }
    UnlinkEdge(a.proxy_, b.proxy_);
    UnlinkEdge(b.proxy_, a.proxy_);
    s_->contactPairs_.Erase(std::min(a.proxy_, b.proxy_), std::max(a.proxy_, b.proxy_));
}

void PhysicsSystem::TakeContacts(ProxyId proxy, std::vector<Ref<Collider2D>>* out) {
    if (proxy >= s_->firstEdge_.size()) {
        return;
    }
    int32_t edge = std::exchange(s_->firstEdge_[proxy], -1);
    while (edge >= 0) {
        const int32_t next = s_->edges_[edge].next;
        const ProxyId other = s_->edges_[edge].otherProxy;
        if (out != nullptr && s_->edges_[edge].other) {
            out->push_back(s_->edges_[edge].other);
        }
        UnlinkEdge(other, proxy);
        s_->contactPairs_.Erase(std::min(proxy, other), std::max(proxy, other));
        FreeEdge(edge);
        edge = next;
    }
}

void PhysicsSystem::LinkEdge(ProxyId from, Collider2D& other, ProxyId otherProxy) {
    int32_t edge = s_->freeEdge_;
    if (edge >= 0) {
        s_->freeEdge_ = s_->edges_[edge].next;
    } else {
        edge = static_cast<int32_t>(s_->edges_.size());
        s_->edges_.push_back(ContactEdge{});
    }
    if (from >= s_->firstEdge_.size()) {
        s_->firstEdge_.resize(from + 1, -1);
    }
    ContactEdge& e = s_->edges_[edge];
    e.other.Reset(&other);
    e.otherProxy = otherProxy;
    e.next = s_->firstEdge_[from];
    s_->firstEdge_[from] = edge;
}

void PhysicsSystem::UnlinkEdge(ProxyId from, ProxyId otherProxy) {
    if (from >= s_->firstEdge_.size()) {
        return;
    }
    for (int32_t* link = &s_->firstEdge_[from]; *link >= 0; link = &s_->edges_[*link].next) {
        if (s_->edges_[*link].otherProxy == otherProxy) {
            const int32_t edge = *link;
            *link = s_->edges_[edge].next;
            FreeEdge(edge);
            return;
        }
    }
}

void PhysicsSystem::FreeEdge(int32_t edge) {
    s_->edges_[edge].other.Reset();
    s_->edges_[edge].otherProxy = kNoProxy;
    s_->edges_[edge].next = s_->freeEdge_;
    s_->freeEdge_ = edge;
}

bool PhysicsSystem::Hears(const Collider2D& receiver) {
    const GameObject& object = receiver.gameObject();
    assert(object.hearsContacts() ==
           std::any_of(object.components().begin(), object.components().end(),
                       [](const auto& c) { return !c->destroying() && PhysicsHearsContacts(*c); }));
    return object.hearsContacts();
}

void PhysicsSystem::DeliverEnter(Collider2D& a, Collider2D& b) {
    // Nothing is called on a side none of whose components hears contacts, so nothing can change
    // before the other side's turn.
    if (!Hears(a)) {
        DeliverToObject(b, a, Contact::Enter);
        return;
    }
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
    if (!Hears(receiver)) {
        return;
    }
    const Ref<Collider2D> self(&receiver);
    const Ref<Collider2D> them(&other);
    // A callback may switch a collider off, which delivers exits from inside this loop: each
    // nesting level has its own list, kept from frame to frame so delivery allocates nothing.
    if (s_->deliveryDepth_ == s_->deliveryTargets_.size()) {
        s_->deliveryTargets_.emplace_back();
    }
    std::vector<Ref<Component>>& targets = s_->deliveryTargets_[s_->deliveryDepth_];
    targets.clear();
    for (const auto& component : receiver.gameObject().components()) {
        if (!component->destroying() && PhysicsHearsContacts(*component)) {
            targets.emplace_back(component.get());
        }
    }
    ++s_->deliveryDepth_;
    struct DepthGuard {
        size_t& depth;
        ~DepthGuard() { --depth; }
    } guard{s_->deliveryDepth_};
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
    if (auto hit = s_->collisions_.Linecast(a, b, mask)) {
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
    s_->collisions_.LinecastAll(a, b, mask, s_->hitScratch_);
    for (const ProxyHit& hit : s_->hitScratch_) {
        if (RaycastHit2D converted = ToHit(hit)) {
            hits.push_back(converted);
        }
    }
}

std::vector<Collider2D*> PhysicsSystem::OverlapPoint(Vec2 point, uint32_t mask) const {
    return ToColliders(s_->collisions_.OverlapPoint(point, mask));
}

std::vector<Collider2D*> PhysicsSystem::OverlapCircle(Vec2 centre, float radius,
                                                      uint32_t mask) const {
    return ToColliders(s_->collisions_.OverlapCircle(centre, radius, mask));
}

std::vector<Collider2D*> PhysicsSystem::OverlapBox(Vec2 centre, Vec2 size, float rotation,
                                                   uint32_t mask) const {
    return ToColliders(s_->collisions_.OverlapBox(centre, size, rotation, mask));
}

}  // namespace engine
