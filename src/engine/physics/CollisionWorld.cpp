#include "engine/physics/CollisionWorld.h"

#include <algorithm>
#include <cassert>
#include <tuple>

#include "engine/core/Layers.h"

namespace engine {

namespace {

// Segments shorter than this are treated as a point (Box2D asserts on zero-length rays).
constexpr float kCollisionMinSegmentLengthSquared = 1e-12f;
// A first-hit cast clips the ray at the best hit so far; clipping at 0 would stop it before
// it met the other proxies around the start.
constexpr float kCollisionMinClipFraction = 1e-6f;
// How far a first-hit cast looks before it looks all the way (world units, about two cells).
constexpr float kCollisionNearReach = 2.0f;

template <class Fn>
struct CollisionTreeQuery {
    Fn* fn;
    bool QueryCallback(int32 treeId) { return (*fn)(treeId); }
};

template <class Fn>
struct CollisionTreeCast {
    Fn* fn;
    float RayCastCallback(const b2RayCastInput& input, int32 treeId) {
        return (*fn)(input, treeId);
    }
};

void* CollisionUserData(ProxyId id) {
    return reinterpret_cast<void*>(static_cast<uintptr_t>(id));
}

ProxyId CollisionIdOf(const b2DynamicTree& tree, int32 treeId) {
    return static_cast<ProxyId>(reinterpret_cast<uintptr_t>(tree.GetUserData(treeId)));
}

bool CollisionSegmentTooShort(Vec2 a, Vec2 b) {
    const Vec2 d = b - a;
    return d.x * d.x + d.y * d.y < kCollisionMinSegmentLengthSquared;
}

// Where the segment from a to b (of the given length, up to maxFraction of it) meets a proxy's
// shape. The ray cannot see a shape around its start; such a shape is hit at once.
std::optional<ProxyHit> CollisionSegmentHit(ProxyId id, const PlacedShape& shape, Vec2 a, Vec2 b,
                                            float length, float maxFraction) {
    if (shape.Contains(a)) {
        return ProxyHit{id, a, {}, 0.0f, 0.0f};
    }
    if (auto hit = shape.RayCast(a, b, maxFraction)) {
        return ProxyHit{id, a + (b - a) * hit->fraction, hit->normal, hit->fraction * length,
                        hit->fraction};
    }
    return std::nullopt;
}

}  // namespace

template <class Fn>
void CollisionWorld::QueryTree(const b2AABB& box, Fn&& fn) const {
    CollisionTreeQuery<std::remove_reference_t<Fn>> query{&fn};
    tree_.Query(&query, box);
}

template <class Fn>
void CollisionWorld::CastTree(Vec2 a, Vec2 b, float maxFraction, Fn&& fn) const {
    b2RayCastInput input;
    input.p1 = ToB2(a);
    input.p2 = ToB2(b);
    input.maxFraction = maxFraction;
    CollisionTreeCast<std::remove_reference_t<Fn>> cast{&fn};
    tree_.RayCast(&cast, input);
}

// Proxies ------------------------------------------------------------------------------------

ProxyId CollisionWorld::Add(const ProxyDef& def) {
    ProxyId id;
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else {
        id = static_cast<ProxyId>(proxies_.size());
        proxies_.emplace_back();
    }
    Proxy& p = proxies_[id];
    assert(p.links.empty() && "a reused id still had pairs");
    p = Proxy{};
    p.def = def;
    p.alive = true;
    ++liveCount_;
    Place(id);
    if (def.enabled) {
        InsertIntoTree(id);
    }
    return id;
}

void CollisionWorld::Remove(ProxyId id) {
    assert(Contains(id));
    RemoveFromTree(id);
    proxies_[id].alive = false;
    --liveCount_;
    removed_.push_back(id);
}

bool CollisionWorld::Contains(ProxyId id) const {
    return id < proxies_.size() && proxies_[id].alive;
}

void CollisionWorld::SetPose(ProxyId id, const CollisionPose& pose) {
    Proxy& p = proxies_[id];
    if (p.def.pose == pose) {
        return;
    }
    p.def.pose = pose;
    Place(id);
}

void CollisionWorld::SetShape(ProxyId id, const CollisionShape& shape) {
    Proxy& p = proxies_[id];
    if (p.def.shape == shape) {
        return;
    }
    p.def.shape = shape;
    Place(id);
}

void CollisionWorld::SetLayer(ProxyId id, int layer) {
    proxies_[id].def.layer = layer;
}

void CollisionWorld::SetTrigger(ProxyId id, bool isTrigger) {
    Proxy& p = proxies_[id];
    if (p.def.isTrigger == isTrigger) {
        return;
    }
    p.def.isTrigger = isTrigger;
    MarkDirty(id);
    Requery(id);
}

void CollisionWorld::SetEnabled(ProxyId id, bool enabled) {
    Proxy& p = proxies_[id];
    if (p.def.enabled == enabled) {
        return;
    }
    p.def.enabled = enabled;
    if (enabled) {
        InsertIntoTree(id);
        MarkDirty(id);
    } else {
        RemoveFromTree(id);
    }
}

void CollisionWorld::Update(ProxyId id, const ProxyDef& def) {
    Proxy& p = proxies_[id];
    if (p.def.group != def.group) {
        p.def.group = def.group;
        MarkDirty(id);
        Requery(id);
    }
    p.def.order = def.order;
    SetLayer(id, def.layer);
    SetTrigger(id, def.isTrigger);
    if (!(p.def.shape == def.shape && p.def.pose == def.pose)) {
        p.def.shape = def.shape;
        p.def.pose = def.pose;
        Place(id);
    }
    SetEnabled(id, def.enabled);
}

void CollisionWorld::MarkDirty(ProxyId id) {
    Proxy& p = proxies_[id];
    if (!p.dirty) {
        p.dirty = true;
        dirty_.push_back(id);
    }
}

void CollisionWorld::Requery(ProxyId id) {
    Proxy& p = proxies_[id];
    if (!p.queued) {
        p.queued = true;
        requery_.push_back(id);
    }
}

void CollisionWorld::Place(ProxyId id) {
    Proxy& p = proxies_[id];
    const b2Vec2 before = p.placed.aabb().GetCenter();
    p.placed = PlacedShape(p.def.shape, p.def.pose);
    MarkDirty(id);
    if (p.treeId != b2_nullNode) {
        const b2Vec2 displacement = p.placed.aabb().GetCenter() - before;
        if (tree_.MoveProxy(p.treeId, p.placed.aabb(), displacement)) {
            Requery(id);
        }
    }
}

void CollisionWorld::InsertIntoTree(ProxyId id) {
    Proxy& p = proxies_[id];
    p.treeId = tree_.CreateProxy(p.placed.aabb(), CollisionUserData(id));
    Requery(id);
}

void CollisionWorld::RemoveFromTree(ProxyId id) {
    Proxy& p = proxies_[id];
    if (p.treeId != b2_nullNode) {
        tree_.DestroyProxy(p.treeId);
        p.treeId = b2_nullNode;
    }
}

// Pairs --------------------------------------------------------------------------------------

int64_t CollisionWorld::FindCandidate(ProxyId a, ProxyId b) const {
    const ProxyId lo = std::min(a, b);
    const ProxyId hi = std::max(a, b);
    for (uint32_t index : proxies_[lo].links) {
        if (candidates_[index].a == lo && candidates_[index].b == hi) {
            return index;
        }
    }
    return -1;
}

void CollisionWorld::Unlink(std::vector<uint32_t>& links, uint32_t index) {
    if (auto it = std::find(links.begin(), links.end(), index); it != links.end()) {
        *it = links.back();
        links.pop_back();
    }
}

bool CollisionWorld::CanPair(ProxyId a, ProxyId b) const {
    const ProxyDef& da = proxies_[a].def;
    const ProxyDef& db = proxies_[b].def;
    if (!da.isTrigger && !db.isTrigger) {
        return false;
    }
    return da.group == 0 || da.group != db.group;
}

bool CollisionWorld::Before(ProxyId a, ProxyId b) const {
    return std::tie(proxies_[a].def.order, a) < std::tie(proxies_[b].def.order, b);
}

ProxyPair CollisionWorld::Ordered(ProxyId a, ProxyId b) const {
    return Before(a, b) ? ProxyPair{a, b} : ProxyPair{b, a};
}

const CollisionWorld::StepResult& CollisionWorld::Step() {
    result_.begun.clear();
    result_.ended.clear();
    // Ids whose ends the previous Step reported may be handed out again.
    free_.insert(free_.end(), retiring_.begin(), retiring_.end());
    retiring_ = std::move(removed_);
    removed_.clear();

    FindNewCandidates();
    UpdateCandidates();

    for (ProxyId id : dirty_) {
        proxies_[id].dirty = false;
    }
    dirty_.clear();
    SortPairs(result_.begun);
    SortPairs(result_.ended);
    return result_;
}

void CollisionWorld::FindNewCandidates() {
    for (ProxyId id : requery_) {
        const Proxy& p = proxies_[id];
        if (!InTree(p)) {
            continue;
        }
        QueryTree(tree_.GetFatAABB(p.treeId), [&](int32 treeId) {
            const ProxyId other = CollisionIdOf(tree_, treeId);
            // Of two queued proxies, the one with the higher id looks for the pair.
            if (other == id || (proxies_[other].queued && other < id)) {
                return true;
            }
            if (CanPair(id, other) && FindCandidate(id, other) < 0) {
                const auto index = static_cast<uint32_t>(candidates_.size());
                candidates_.push_back({std::min(id, other), std::max(id, other)});
                proxies_[id].links.push_back(index);
                proxies_[other].links.push_back(index);
            }
            return true;
        });
    }
    for (ProxyId id : requery_) {
        proxies_[id].queued = false;
    }
    requery_.clear();
}

void CollisionWorld::UpdateCandidates() {
    for (size_t i = 0; i < candidates_.size();) {
        Candidate& c = candidates_[i];
        const Proxy& a = proxies_[c.a];
        const Proxy& b = proxies_[c.b];
        const bool keep = InTree(a) && InTree(b) && CanPair(c.a, c.b) &&
                          b2TestOverlap(tree_.GetFatAABB(a.treeId), tree_.GetFatAABB(b.treeId));
        if (!keep) {
            if (c.touching) {
                result_.ended.push_back(Ordered(c.a, c.b));
            }
            EraseCandidate(i);
            continue;
        }
        if (c.fresh || a.dirty || b.dirty) {
            c.fresh = false;
            const bool touching = a.placed.Overlaps(b.placed);
            if (touching != c.touching) {
                c.touching = touching;
                (touching ? result_.begun : result_.ended).push_back(Ordered(c.a, c.b));
            }
        }
        ++i;
    }
}

void CollisionWorld::EraseCandidate(size_t index) {
    const auto erased = static_cast<uint32_t>(index);
    Unlink(proxies_[candidates_[index].a].links, erased);
    Unlink(proxies_[candidates_[index].b].links, erased);
    const auto last = static_cast<uint32_t>(candidates_.size() - 1);
    if (erased != last) {
        candidates_[index] = candidates_.back();
        for (ProxyId end : {candidates_[index].a, candidates_[index].b}) {
            std::replace(proxies_[end].links.begin(), proxies_[end].links.end(), last, erased);
        }
    }
    candidates_.pop_back();
}

bool CollisionWorld::Touching(ProxyId a, ProxyId b) const {
    if (!Contains(a) || !Contains(b) || !InTree(proxies_[a]) || !InTree(proxies_[b])) {
        return false;
    }
    const int64_t index = FindCandidate(a, b);
    return index >= 0 && candidates_[static_cast<size_t>(index)].touching;
}

void CollisionWorld::SortPairs(std::vector<ProxyPair>& pairs) const {
    std::sort(pairs.begin(), pairs.end(), [this](ProxyPair x, ProxyPair y) {
        if (x.first != y.first) {
            return Before(x.first, y.first);
        }
        return Before(x.second, y.second);
    });
}

void CollisionWorld::SortIds(std::vector<ProxyId>& ids) const {
    std::sort(ids.begin(), ids.end(), [this](ProxyId x, ProxyId y) { return Before(x, y); });
}

void CollisionWorld::SortHits(std::vector<ProxyHit>& hits) const {
    std::sort(hits.begin(), hits.end(), [this](const ProxyHit& x, const ProxyHit& y) {
        if (x.distance != y.distance) {
            return x.distance < y.distance;
        }
        return Before(x.id, y.id);
    });
}

// Queries ------------------------------------------------------------------------------------

std::vector<ProxyId> CollisionWorld::OverlapPoint(Vec2 point, uint32_t mask) const {
    std::vector<ProxyId> found;
    b2AABB box;
    box.lowerBound = ToB2(point);
    box.upperBound = ToB2(point);
    QueryTree(box, [&](int32 treeId) {
        const ProxyId id = CollisionIdOf(tree_, treeId);
        const Proxy& p = proxies_[id];
        if (LayerMask{mask}.Contains(p.def.layer) && p.placed.Contains(point)) {
            found.push_back(id);
        }
        return true;
    });
    SortIds(found);
    return found;
}

std::vector<ProxyId> CollisionWorld::OverlapCircle(Vec2 centre, float radius, uint32_t mask) const {
    return OverlapShape(PlacedShape(CollisionShape::Circle({}, radius), CollisionPose{centre}),
                        mask);
}

std::vector<ProxyId> CollisionWorld::OverlapBox(Vec2 centre, Vec2 size, float rotation,
                                                uint32_t mask) const {
    return OverlapShape(PlacedShape(CollisionShape::Box({}, size), CollisionPose{centre, rotation}),
                        mask);
}

std::vector<ProxyId> CollisionWorld::OverlapShape(const PlacedShape& probe, uint32_t mask) const {
    std::vector<ProxyId> found;
    QueryTree(probe.aabb(), [&](int32 treeId) {
        const ProxyId id = CollisionIdOf(tree_, treeId);
        const Proxy& p = proxies_[id];
        if (LayerMask{mask}.Contains(p.def.layer) && p.placed.Overlaps(probe)) {
            found.push_back(id);
        }
        return true;
    });
    SortIds(found);
    return found;
}

std::vector<ProxyHit> CollisionWorld::LinecastAll(Vec2 a, Vec2 b, uint32_t mask) const {
    std::vector<ProxyHit> hits;
    LinecastAll(a, b, mask, hits);
    return hits;
}

void CollisionWorld::LinecastAll(Vec2 a, Vec2 b, uint32_t mask, std::vector<ProxyHit>& hits) const {
    hits.clear();
    if (CollisionSegmentTooShort(a, b)) {
        for (ProxyId id : OverlapPoint(a, mask)) {
            hits.push_back({id, a, {}, 0.0f, 0.0f});
        }
        return;
    }
    const float length = (b - a).Length();
    CastTree(a, b, 1.0f, [&](const b2RayCastInput& input, int32 treeId) {
        const ProxyId id = CollisionIdOf(tree_, treeId);
        const Proxy& p = proxies_[id];
        if (!LayerMask{mask}.Contains(p.def.layer)) {
            return input.maxFraction;
        }
        if (auto hit = CollisionSegmentHit(id, p.placed, a, b, length, input.maxFraction)) {
            hits.push_back(*hit);
        }
        return input.maxFraction;
    });
    SortHits(hits);
}

std::optional<ProxyHit> CollisionWorld::Linecast(Vec2 a, Vec2 b, uint32_t mask) const {
    if (CollisionSegmentTooShort(a, b)) {
        std::vector<ProxyId> inside = OverlapPoint(a, mask);
        return inside.empty()
                   ? std::nullopt
                   : std::optional<ProxyHit>(ProxyHit{inside.front(), a, {}, 0.0f, 0.0f});
    }
    const float length = (b - a).Length();
    std::optional<ProxyHit> best;
    auto visit = [&](const b2RayCastInput& input, int32 treeId) {
        const ProxyId id = CollisionIdOf(tree_, treeId);
        const Proxy& p = proxies_[id];
        if (!LayerMask{mask}.Contains(p.def.layer)) {
            return input.maxFraction;
        }
        const auto hit = CollisionSegmentHit(id, p.placed, a, b, length, input.maxFraction);
        if (!hit) {
            return input.maxFraction;
        }
        if (!best || hit->fraction < best->fraction ||
            (hit->fraction == best->fraction && Before(id, best->id))) {
            best = hit;
        }
        return std::max(best->fraction, kCollisionMinClipFraction);
    };
    // The tree is walked in no particular order along the ray, so a long cast visits much of
    // what lies on it before clipping. Looking near the start first usually settles it early.
    if (length > kCollisionNearReach) {
        CastTree(a, b, kCollisionNearReach / length, visit);
    }
    if (!best) {
        CastTree(a, b, 1.0f, visit);
    }
    // A hit at the very start is the start itself, whichever way it was found.
    if (best && best->fraction == 0.0f) {
        best->point = a;
    }
    return best;
}

}  // namespace engine
