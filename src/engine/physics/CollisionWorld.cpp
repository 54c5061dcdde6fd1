#include "engine/physics/detail/CollisionWorld.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <tuple>

#include "engine/core/Layers.h"
#include "engine/physics/detail/RadixSort.h"
#include "engine/physics/detail/WrittenRoom.h"

namespace engine {

namespace {

// Segments shorter than this are treated as a point (Box2D asserts on zero-length rays).
constexpr float kCollisionMinSegmentLengthSquared = 1e-12f;
// A first-hit cast clips the ray at the best hit so far; clipping at 0 would stop it before
// it met the other proxies around the start.
constexpr float kCollisionMinClipFraction = 1e-6f;
// How far a first-hit cast looks before it looks all the way (world units, about two cells).
constexpr float kCollisionNearReach = 2.0f;
// A move between two syncs longer than this is a jump (a copy placed after it was made, an
// object put somewhere else), not a motion that goes on: the tree fattens a proxy's rectangle
// ahead of a motion, which for a jump would stretch it across the field, where it meets most of
// the crowd as candidates until it moves again. The fastest projectile flies 8 units a second.
constexpr float kCollisionMaxPredictedMove = 1.0f;
// When more than one proxy in this many changed since the last Step, the candidates are looked
// at in one pass over all of them rather than through the changed proxies' lists.
constexpr size_t kCollisionManyChangedShare = 4;
// Candidates a proxy usually has: a crowd of monsters standing in rows meets six or so.
constexpr size_t kCollisionUsualCandidates = 8;
// Pairs a Step usually reports begun (or ended) a proxy, when a crowd is switched on at once
// (its monsters touch their neighbours in the row and in the rows beside it): three or so.
constexpr size_t kCollisionUsualReports = 4;
// When at least this many proxies look for partners, and at least one in this many of all,
// one sweep over every proxy in the trees costs less than a query of the trees for each.
constexpr size_t kCollisionSweepAtLeast = 32;
constexpr size_t kCollisionSweepShare = 4;
// How many pairs ahead a crowd's pairs have their index slots fetched.
constexpr size_t kCollisionFetchAhead = 8;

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
void CollisionWorld::QueryTrees(uint64_t trees, const b2AABB& box, Fn&& fn) const {
    // Only the trees asked for that hold proxies, lowest first.
    for (uint64_t rest = trees & filledTrees_; rest != 0; rest &= rest - 1) {
        const int t = std::countr_zero(rest);
        const b2DynamicTree& tree = trees_[t];
        auto visit = [&](int32 treeId) { return fn(CollisionIdOf(tree, treeId)); };
        CollisionTreeQuery<decltype(visit)> query{&visit};
        tree.Query(&query, box);
    }
}

template <class Fn>
void CollisionWorld::CastTrees(uint64_t trees, Vec2 a, Vec2 b, float maxFraction, Fn&& fn) const {
    float clip = maxFraction;
    bool ended = false;
    for (uint64_t rest = trees & filledTrees_; rest != 0 && !ended; rest &= rest - 1) {
        const int t = std::countr_zero(rest);
        const b2DynamicTree& tree = trees_[t];
        auto visit = [&](const b2RayCastInput& input, int32 treeId) {
            const float value = fn(input, CollisionIdOf(tree, treeId));
            if (value == 0.0f) {
                ended = true;
            } else if (value > 0.0f) {
                clip = value;
            }
            return value;
        };
        b2RayCastInput input;
        input.p1 = ToB2(a);
        input.p2 = ToB2(b);
        input.maxFraction = clip;
        CollisionTreeCast<decltype(visit)> cast{&visit};
        tree.RayCast(&cast, input);
    }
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
        changed_.push_back(0);
        firstCandidate_.push_back(kNoEntry);
        orders_.push_back(0);
    }
    Proxy& p = proxies_[id];
    assert(!HasCandidates(id) && "a reused id still had pairs");
    p = Proxy{};
    p.def = def;
    orders_[id] = def.order;
    p.alive = true;
    ++liveCount_;
    if (liveCount_ > room_) {
        Reserve(liveCount_);
    }
    Place(id);
    if (def.enabled) {
        InsertIntoTree(id);
    }
    return id;
}

void CollisionWorld::Remove(ProxyId id) {
    assert(Contains(id));
    RemoveFromTree(id);
    MarkChanged(id);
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
    Proxy& p = proxies_[id];
    if (p.def.layer == layer) {
        return;
    }
    p.def.layer = layer;
    // Into the new layer's tree; it looks for its partners again there.
    if (p.treeId != b2_nullNode && TreeOfLayer(layer) != p.tree) {
        RemoveFromTree(id);
        InsertIntoTree(id);
    }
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
    orders_[id] = def.order;
    SetLayer(id, def.layer);
    SetTrigger(id, def.isTrigger);
    if (!(p.def.shape == def.shape && p.def.pose == def.pose)) {
        p.def.shape = def.shape;
        p.def.pose = def.pose;
        Place(id);
    }
    SetEnabled(id, def.enabled);
}

void CollisionWorld::MarkChanged(ProxyId id) {
    if (changed_[id] == 0) {
        changed_[id] = 1;
        changedIds_.push_back(id);
    }
}

void CollisionWorld::MarkDirty(ProxyId id) {
    MarkChanged(id);
    Proxy& p = proxies_[id];
    if (!p.dirty) {
        p.dirty = true;
        dirty_.push_back(id);
    }
}

void CollisionWorld::Requery(ProxyId id) {
    MarkChanged(id);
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
        b2Vec2 displacement = p.placed.aabb().GetCenter() - before;
        if (displacement.LengthSquared() >
            kCollisionMaxPredictedMove * kCollisionMaxPredictedMove) {
            displacement.SetZero();
        }
        if (trees_[p.tree].MoveProxy(p.treeId, p.placed.aabb(), displacement)) {
            Requery(id);
        }
    }
}

void CollisionWorld::InsertIntoTree(ProxyId id) {
    Proxy& p = proxies_[id];
    p.tree = TreeOfLayer(p.def.layer);
    p.treeId = trees_[p.tree].CreateProxy(p.placed.aabb(), CollisionUserData(id));
    ++treeSizes_[p.tree];
    filledTrees_ |= uint64_t{1} << p.tree;
    Requery(id);
}

void CollisionWorld::RemoveFromTree(ProxyId id) {
    Proxy& p = proxies_[id];
    if (p.treeId != b2_nullNode) {
        MarkChanged(id);
        trees_[p.tree].DestroyProxy(p.treeId);
        p.treeId = b2_nullNode;
        if (--treeSizes_[p.tree] == 0) {
            filledTrees_ &= ~(uint64_t{1} << p.tree);
        }
    }
}

// Pairs --------------------------------------------------------------------------------------

int64_t CollisionWorld::FindCandidate(ProxyId a, ProxyId b) const {
    return candidateIndex_.Find(std::min(a, b), std::max(a, b));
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
    return std::tie(orders_[a], a) < std::tie(orders_[b], b);
}

ProxyPair CollisionWorld::Ordered(ProxyId a, ProxyId b) const {
    return Before(a, b) ? ProxyPair{a, b} : ProxyPair{b, a};
}

const CollisionWorld::StepResult& CollisionWorld::Step() {
    result_.begun.clear();
    result_.ended.clear();
    // Ids whose ends the previous Step reported may be handed out again.
    free_.insert(free_.end(), retiring_.begin(), retiring_.end());
    retiring_.swap(removed_);  // both keep their storage
    removed_.clear();

    candidateIndex_.AdvanceGrowth();
    FindNewCandidates();
    UpdateCandidates();

    for (ProxyId id : dirty_) {
        proxies_[id].dirty = false;
    }
    dirty_.clear();
    for (ProxyId id : changedIds_) {
        changed_[id] = 0;
    }
    changedIds_.clear();
    SortPairs(result_.begun);
    SortPairs(result_.ended);
    return result_;
}

void CollisionWorld::AddCandidate(ProxyId a, ProxyId b) {
    if (FindCandidate(a, b) < 0) {
        AddNewCandidate(a, b);
    }
}

void CollisionWorld::AddNewCandidate(ProxyId a, ProxyId b) {
    assert(FindCandidate(a, b) < 0 && "the pair is a candidate already");
    if (!CanPair(a, b)) {
        return;
    }
    const auto index = static_cast<uint32_t>(candidates_.size());
    const ProxyId lo = std::min(a, b);
    const ProxyId hi = std::max(a, b);
    candidates_.push_back({lo, hi});
    links_.push_back(CandidateLinks{});
    LinkCandidate(index);
    candidateIndex_.Set(lo, hi, index);
}

void CollisionWorld::FindNewCandidates() {
    // A pair is a candidate already only if both of its proxies had candidates (one switched on
    // now has none): most of a crowd's new pairs need no look in the index.
    for (ProxyId id : requery_) {
        proxies_[id].alone = !HasCandidates(id);
    }
    if (requery_.size() >= kCollisionSweepAtLeast &&
        requery_.size() * kCollisionSweepShare >= liveCount_) {
        SweepForCandidates();
    } else {
        QueryForCandidates();
    }
    for (ProxyId id : requery_) {
        proxies_[id].queued = false;
    }
    requery_.clear();
}

void CollisionWorld::QueryForCandidates() {
    for (ProxyId id : requery_) {
        const Proxy& p = proxies_[id];
        if (!InTree(p)) {
            continue;
        }
        QueryTrees(kEveryTree, FatAABB(p), [&](ProxyId other) {
            // Of two queued proxies, the one with the lower id looks for the pair.
            if (other == id || (proxies_[other].queued && other < id)) {
                return true;
            }
            if (p.alone || !HasCandidates(other)) {
                AddNewCandidate(id, other);
            } else {
                AddCandidate(id, other);
            }
            return true;
        });
    }
}

void CollisionWorld::SweepForCandidates() {
    // Every proxy in the trees by the left edge of its fat rectangle; each meets those after it
    // whose left edge is not past its right one. The pairs whose rectangles overlap are those the
    // trees would report (the same test, edges that touch included), each met once.
    sweep_.clear();
    for (ProxyId id = 0; id < proxies_.size(); ++id) {
        const Proxy& p = proxies_[id];
        if (p.treeId != b2_nullNode) {
            sweep_.push_back({FatAABB(p), id, p.queued, !HasCandidates(id)});
        }
    }
    std::sort(sweep_.begin(), sweep_.end(), [](const SweepEntry& x, const SweepEntry& y) {
        return x.box.lowerBound.x < y.box.lowerBound.x;
    });
    // The pairs first, then into the lists with their index slots fetched a few pairs ahead.
    sweepPairs_.clear();
    for (size_t i = 0; i < sweep_.size(); ++i) {
        const SweepEntry& a = sweep_[i];
        for (size_t j = i + 1; j < sweep_.size(); ++j) {
            const SweepEntry& b = sweep_[j];
            if (b.box.lowerBound.x > a.box.upperBound.x) {
                break;
            }
            if ((a.queued || b.queued) && b.box.lowerBound.y <= a.box.upperBound.y &&
                a.box.lowerBound.y <= b.box.upperBound.y) {
                sweepPairs_.push_back({a.id, b.id, a.alone || b.alone});
            }
        }
    }
    for (size_t i = 0; i < sweepPairs_.size(); ++i) {
        if (i + kCollisionFetchAhead < sweepPairs_.size()) {
            const SweepPair& ahead = sweepPairs_[i + kCollisionFetchAhead];
            candidateIndex_.Prefetch(std::min(ahead.a, ahead.b), std::max(ahead.a, ahead.b));
        }
        const SweepPair& pair = sweepPairs_[i];
        if (pair.anyAlone) {
            AddNewCandidate(pair.a, pair.b);
        } else {
            AddCandidate(pair.a, pair.b);
        }
    }
}

void CollisionWorld::UpdateCandidates() {
    // Only the candidates of proxies that changed since the last Step are looked at: a pair kept
    // then whose proxies have not changed is kept as it was (their trees, fat rectangles, shapes
    // and pairing rules are what they were). A new candidate has a changed proxy (it was queued).
    if (changedIds_.size() * kCollisionManyChangedShare > liveCount_) {
        // Most of them changed (a crowd starting to walk): one pass over all is cheaper.
        for (uint32_t i = 0; i < candidates_.size();) {
            const Candidate& c = candidates_[i];
            if (!c.fresh && changed_[c.a] == 0 && changed_[c.b] == 0) {
                ++i;
                continue;
            }
            const size_t before = candidates_.size();
            RecheckCandidate(i);
            i += candidates_.size() == before ? 1 : 0;  // else the last entry took its place
        }
        return;
    }
    if (++stepCount_ == 0) {  // the stamps came round: none is this Step's
        for (size_t i = 0; i < links_.size(); ++i) {
            links_[i].lookedAt = 0;
        }
        stepCount_ = 1;
    }
    for (ProxyId id : changedIds_) {
        uint32_t at = firstCandidate_[id];
        while (at != kNoEntry) {
            CandidateLinks& l = links_[at];
            uint32_t next = l.next[static_cast<size_t>(SideOf(candidates_[at], id))];
            if (l.lookedAt == stepCount_) {
                at = next;  // looked at from its other proxy
                continue;
            }
            l.lookedAt = stepCount_;
            const auto last = static_cast<uint32_t>(candidates_.size() - 1);
            const size_t before = candidates_.size();
            RecheckCandidate(at);
            if (candidates_.size() != before && next == last) {
                next = at;  // the last entry took the erased one's place
            }
            at = next;
        }
    }
}

void CollisionWorld::RecheckCandidate(uint32_t index) {
    Candidate& c = candidates_[index];
    const Proxy& a = proxies_[c.a];
    const Proxy& b = proxies_[c.b];
    // One found by this Step's search (still fresh) pairs proxies in their trees that can pair
    // and whose fat rectangles meet: nothing has changed them since.
    const bool keep = c.fresh || (InTree(a) && InTree(b) && CanPair(c.a, c.b) &&
                                  b2TestOverlap(FatAABB(a), FatAABB(b)));
    assert(!c.fresh ||
           (InTree(a) && InTree(b) && CanPair(c.a, c.b) && b2TestOverlap(FatAABB(a), FatAABB(b))));
    if (!keep) {
        if (c.touching) {
            result_.ended.push_back(Ordered(c.a, c.b));
        }
        EraseCandidate(index);
        return;
    }
    if (c.fresh || a.dirty || b.dirty) {
        c.fresh = false;
        const bool touching = a.placed.Overlaps(b.placed);
        if (touching != c.touching) {
            c.touching = touching;
            (touching ? result_.begun : result_.ended).push_back(Ordered(c.a, c.b));
        }
    }
}

void CollisionWorld::SetNext(uint32_t index, ProxyId id, uint32_t next) {
    if (index == kNoEntry) {
        firstCandidate_[id] = next;
    } else {
        links_[index].next[static_cast<size_t>(SideOf(candidates_[index], id))] = next;
    }
}

void CollisionWorld::SetPrev(uint32_t index, ProxyId id, uint32_t prev) {
    if (index != kNoEntry) {
        links_[index].prev[static_cast<size_t>(SideOf(candidates_[index], id))] = prev;
    }
}

void CollisionWorld::LinkCandidate(uint32_t index) {
    const Candidate& c = candidates_[index];
    CandidateLinks& l = links_[index];
    for (size_t side = 0; side < 2; ++side) {
        const ProxyId id = side == 0 ? c.a : c.b;
        const uint32_t head = firstCandidate_[id];
        l.next[side] = head;
        l.prev[side] = kNoEntry;
        SetPrev(head, id, index);
        firstCandidate_[id] = index;
    }
}

void CollisionWorld::UnlinkCandidate(uint32_t index) {
    const Candidate& c = candidates_[index];
    const CandidateLinks l = links_[index];
    for (size_t side = 0; side < 2; ++side) {
        const ProxyId id = side == 0 ? c.a : c.b;
        SetNext(l.prev[side], id, l.next[side]);
        SetPrev(l.next[side], id, l.prev[side]);
    }
}

void CollisionWorld::EraseCandidate(uint32_t index) {
    UnlinkCandidate(index);
    const Candidate gone = candidates_[index];
    candidateIndex_.Erase(gone.a, gone.b);
    const auto last = static_cast<uint32_t>(candidates_.size() - 1);
    if (index != last) {
        // The last entry moves into the erased one's place: what pointed at it points here now.
        candidates_[index] = candidates_[last];
        links_[index] = links_[last];
        const Candidate& moved = candidates_[index];
        const CandidateLinks& l = links_[index];
        for (size_t side = 0; side < 2; ++side) {
            const ProxyId id = side == 0 ? moved.a : moved.b;
            SetNext(l.prev[side], id, index);
            SetPrev(l.next[side], id, index);
        }
        candidateIndex_.Set(moved.a, moved.b, index);
    }
    candidates_.pop_back();
    links_.pop_back();
}

bool CollisionWorld::Touching(ProxyId a, ProxyId b) const {
    if (!Contains(a) || !Contains(b) || !InTree(proxies_[a]) || !InTree(proxies_[b])) {
        return false;
    }
    const int64_t index = FindCandidate(a, b);
    return index >= 0 && candidates_[static_cast<size_t>(index)].touching;
}

void CollisionWorld::Reserve(size_t proxies) {
    if (proxies <= room_) {
        return;
    }
    room_ = proxies;
    // The candidate lists and their index grow a block or a share at a time (see BlockList and
    // PairIndex); the rest is written through at once.
    const size_t usual = proxies * kCollisionUsualCandidates;
    candidates_.reserve(usual);
    links_.reserve(usual);
    candidateIndex_.Reserve(usual);
    ReserveWritten(proxies_, proxies);
    ReserveWritten(changed_, proxies);
    ReserveWritten(firstCandidate_, proxies);
    for (std::vector<ProxyId>* ids : {&dirty_, &changedIds_, &requery_, &removed_, &retiring_}) {
        ReserveWritten(*ids, proxies);
    }
    ReserveWritten(free_, proxies);
    ReserveWritten(sweep_, proxies);
    ReserveWritten(sweepPairs_, usual);
    const size_t reports = proxies * kCollisionUsualReports;
    ReserveWritten(result_.begun, reports);
    ReserveWritten(result_.ended, reports);
    ReserveWritten(packedKeys_, reports);
    ReserveWritten(radixScratch_, reports);
    ReserveWritten(orders_, proxies);
}

void CollisionWorld::SortPairs(std::vector<ProxyPair>& pairs) {
    // By (order, id) of the first, then of the second. Orders count colliders and ids are few, so
    // each side usually packs into 32 bits (order above id) and the whole pair into one number
    // that a radix sort orders and the pair is read back from; else the comparison of all four.
    uint64_t orderBits = 0;
    for (ProxyPair pair : pairs) {
        orderBits |= orders_[pair.first] | orders_[pair.second];
    }
    const int idWidth = 64 - std::countl_zero(static_cast<uint64_t>(proxies_.size()));
    const int orderWidth = 64 - std::countl_zero(orderBits);
    if (idWidth + orderWidth <= 32) {
        const uint64_t idMask = (uint64_t{1} << idWidth) - 1;
        packedKeys_.clear();
        for (ProxyPair pair : pairs) {
            const uint64_t first = orders_[pair.first] << idWidth | pair.first;
            const uint64_t second = orders_[pair.second] << idWidth | pair.second;
            packedKeys_.push_back(first << 32 | second);
        }
        RadixSort(packedKeys_, radixScratch_);
        for (size_t i = 0; i < pairs.size(); ++i) {
            pairs[i] = {static_cast<ProxyId>(packedKeys_[i] >> 32 & idMask),
                        static_cast<ProxyId>(packedKeys_[i] & idMask)};
        }
        return;
    }
    std::sort(pairs.begin(), pairs.end(), [this](ProxyPair x, ProxyPair y) {
        return std::tie(orders_[x.first], x.first, orders_[x.second], x.second) <
               std::tie(orders_[y.first], y.first, orders_[y.second], y.second);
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
    QueryTrees(mask, box, [&](ProxyId id) {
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
    QueryTrees(mask, probe.aabb(), [&](ProxyId id) {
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
    CastTrees(mask, a, b, 1.0f, [&](const b2RayCastInput& input, ProxyId id) {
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
    auto visit = [&](const b2RayCastInput& input, ProxyId id) {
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
        CastTrees(mask, a, b, kCollisionNearReach / length, visit);
    }
    if (!best) {
        CastTrees(mask, a, b, 1.0f, visit);
    }
    // A hit at the very start is the start itself, whichever way it was found.
    if (best && best->fraction == 0.0f) {
        best->point = a;
    }
    return best;
}

}  // namespace engine
