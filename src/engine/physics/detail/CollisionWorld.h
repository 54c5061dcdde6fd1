#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <box2d/b2_dynamic_tree.h>

#include "engine/physics/CollisionShape.h"
#include "engine/physics/ProxyId.h"
#include "engine/physics/detail/BlockList.h"
#include "engine/physics/detail/CollisionGeometry.h"
#include "engine/physics/detail/PairIndex.h"

namespace engine {

// What a proxy is made of.
struct ProxyDef {
    CollisionShape shape;
    CollisionPose pose;
    int layer = 0;
    // Two proxies pair only when at least one of them is a trigger.
    bool isTrigger = true;
    bool enabled = true;
    // Proxies of the same non-zero group never pair (the colliders of one object).
    uint64_t group = 0;
    // Breaks ties in every ordered result (lower first); equal keys fall back to the id.
    uint64_t order = 0;
    friend bool operator==(const ProxyDef&, const ProxyDef&) = default;
};

// Two proxies whose shapes began or stopped overlapping; `first` sorts before `second`.
struct ProxyPair {
    ProxyId first = kNoProxy;
    ProxyId second = kNoProxy;
    friend bool operator==(ProxyPair, ProxyPair) = default;
};

struct ProxyHit {
    ProxyId id = kNoProxy;
    Vec2 point;
    Vec2 normal;  // zero for a proxy that contains the start
    float distance = 0.0f;
    float fraction = 0.0f;  // of the way from the start to the end
};

// Overlap bookkeeping and queries over box and circle proxies, with no notion of scene objects.
// Box2D dynamic trees find candidates, one tree a layer so that a query on some layers walks only
// theirs; Box2D's shape routines decide.
//
// Changes take effect in the tree at once for queries, while begun and ended pairs are worked out
// by Step. A removed or disabled proxy's pairs end at the next Step, which reports them with its
// id; a removed id is not handed out again until the Step after that.
class CollisionWorld {
  public:
    struct StepResult {
        std::vector<ProxyPair> begun;
        std::vector<ProxyPair> ended;
    };

    CollisionWorld() = default;
    CollisionWorld(const CollisionWorld&) = delete;
    CollisionWorld& operator=(const CollisionWorld&) = delete;

    ProxyId Add(const ProxyDef& def);
    void Remove(ProxyId id);
    bool Contains(ProxyId id) const;
    const ProxyDef& def(ProxyId id) const { return proxies_[id].def; }

    // Each setter does nothing when the value is unchanged.
    void SetPose(ProxyId id, const CollisionPose& pose);
    void SetShape(ProxyId id, const CollisionShape& shape);
    void SetLayer(ProxyId id, int layer);
    void SetTrigger(ProxyId id, bool isTrigger);
    void SetEnabled(ProxyId id, bool enabled);
    // All of the above in one call.
    void Update(ProxyId id, const ProxyDef& def);

    // Brings pairs up to date; begun and ended are each ordered by (first, second).
    const StepResult& Step();
    const StepResult& lastStep() const { return result_; }
    // Whether the pair overlapped at the last Step (and both proxies are still in).
    bool Touching(ProxyId a, ProxyId b) const;

    // The first proxy on the segment from a to b on the mask's layers: one containing a is hit at
    // distance 0; ties go to the lower order.
    std::optional<ProxyHit> Linecast(Vec2 a, Vec2 b, uint32_t mask = 0xffffffffu) const;
    // Every proxy on the segment, nearest to a first.
    std::vector<ProxyHit> LinecastAll(Vec2 a, Vec2 b, uint32_t mask = 0xffffffffu) const;
    // Into the caller's list, replacing what it held.
    void LinecastAll(Vec2 a, Vec2 b, uint32_t mask, std::vector<ProxyHit>& hits) const;
    // Proxies containing or overlapping the probe, by order.
    std::vector<ProxyId> OverlapPoint(Vec2 point, uint32_t mask = 0xffffffffu) const;
    std::vector<ProxyId> OverlapCircle(Vec2 centre, float radius,
                                       uint32_t mask = 0xffffffffu) const;
    std::vector<ProxyId> OverlapBox(Vec2 centre, Vec2 size, float rotation = 0.0f,
                                    uint32_t mask = 0xffffffffu) const;

    // The tight world rectangle of a proxy.
    Bounds2D bounds(ProxyId id) const { return proxies_[id].placed.bounds(); }
    const PlacedShape& placed(ProxyId id) const { return proxies_[id].placed; }
    size_t proxyCount() const { return liveCount_; }
    // Pairs whose fattened rectangles overlap, touching or not.
    size_t candidateCount() const { return candidates_.size(); }

    // Room for that many proxies, their usual candidates and what a Step of them reports, made
    // now (before they are added): a crowd switched on at once then finds it ready instead of
    // growing every list in its frame. Adding proxies makes room for those added anyway.
    void Reserve(size_t proxies);

  private:
    struct Proxy {
        ProxyDef def;
        PlacedShape placed;
        int32 treeId = b2_nullNode;
        int tree = 0;  // the tree it is in (its layer's) while treeId is set
        bool alive = false;
        bool dirty = false;   // shape or pose changed since the last Step
        bool queued = false;  // in requery_
        bool alone = false;   // while queued: had no candidates when the search began
    };
    static constexpr uint32_t kNoEntry = 0xffffffffu;
    struct Candidate {
        ProxyId a = kNoProxy;  // the lower id
        ProxyId b = kNoProxy;
        bool touching = false;
        bool fresh = true;  // not yet tested
    };
    // Beside each entry of candidates_: its neighbours in the list of a's candidates ([0]) and
    // of b's ([1]), and the last Step that looked at it.
    struct CandidateLinks {
        std::array<uint32_t, 2> next{kNoEntry, kNoEntry};
        std::array<uint32_t, 2> prev{kNoEntry, kNoEntry};
        uint32_t lookedAt = 0;
    };
    static int SideOf(const Candidate& c, ProxyId id) { return c.a == id ? 0 : 1; }
    bool HasCandidates(ProxyId id) const { return firstCandidate_[id] != kNoEntry; }

    bool InTree(const Proxy& p) const { return p.alive && p.def.enabled; }
    bool CanPair(ProxyId a, ProxyId b) const;
    bool Before(ProxyId a, ProxyId b) const;
    ProxyPair Ordered(ProxyId a, ProxyId b) const;
    // Marks a proxy whose pairs must be looked at again by the next Step: it moved, changed
    // shape, tree or pairing rules, or left its tree.
    void MarkChanged(ProxyId id);
    void MarkDirty(ProxyId id);
    void Requery(ProxyId id);
    void Place(ProxyId id);
    void InsertIntoTree(ProxyId id);
    void RemoveFromTree(ProxyId id);
    // New candidates of the proxies in requery_: a tree query for each, or, when many look at
    // once (a crowd switched on), one sweep over all; both find the same pairs.
    void FindNewCandidates();
    void QueryForCandidates();
    void SweepForCandidates();
    void AddCandidate(ProxyId a, ProxyId b);  // unless they cannot pair or are a candidate
    // For a pair that cannot be a candidate yet: one of them had none.
    void AddNewCandidate(ProxyId a, ProxyId b);
    void UpdateCandidates();
    // Looks at one candidate again: keeps it or erases it, and reports its change of touch.
    void RecheckCandidate(uint32_t index);
    void EraseCandidate(uint32_t index);
    // Puts an entry at the front of both its proxies' lists, or takes it out of them.
    void LinkCandidate(uint32_t index);
    void UnlinkCandidate(uint32_t index);
    // The link of the entry (or, for kNoEntry, the head of id's list) that leads on from it in
    // id's list, and the one leading back.
    void SetNext(uint32_t index, ProxyId id, uint32_t next);
    void SetPrev(uint32_t index, ProxyId id, uint32_t prev);
    // The entry of the pair in candidates_, or -1.
    int64_t FindCandidate(ProxyId a, ProxyId b) const;
    void SortPairs(std::vector<ProxyPair>& pairs);
    void SortIds(std::vector<ProxyId>& ids) const;
    void SortHits(std::vector<ProxyHit>& hits) const;
    // Proxies on the mask's layers that overlap the probe, by order.
    std::vector<ProxyId> OverlapShape(const PlacedShape& probe, uint32_t mask) const;

    // Layers 0-31 have a tree each; a proxy on a layer out of that range goes to the last one.
    static constexpr int kTreeCount = 33;
    static constexpr uint64_t kEveryTree = (uint64_t{1} << kTreeCount) - 1;
    static int TreeOfLayer(int layer) { return layer >= 0 && layer < 32 ? layer : 32; }
    const b2AABB& FatAABB(const Proxy& p) const { return trees_[p.tree].GetFatAABB(p.treeId); }

    // fn(ProxyId) for every proxy in the trees (a bit each) whose fat rectangle meets the box.
    template <class Fn>
    void QueryTrees(uint64_t trees, const b2AABB& box, Fn&& fn) const;
    // fn(input, ProxyId) along the segment through the trees; as with one Box2D tree, what fn
    // returns clips the rest of the cast (in every tree), 0 ends it, a negative value is ignored.
    template <class Fn>
    void CastTrees(uint64_t trees, Vec2 a, Vec2 b, float maxFraction, Fn&& fn) const;

    std::array<b2DynamicTree, kTreeCount> trees_;
    std::array<uint32_t, kTreeCount> treeSizes_{};  // proxies in each tree
    uint64_t filledTrees_ = 0;                      // a bit for each tree holding proxies
    std::vector<Proxy> proxies_;
    size_t liveCount_ = 0;
    std::vector<ProxyId> free_;      // ids that may be handed out again
    std::vector<ProxyId> removed_;   // removed since the last Step
    std::vector<ProxyId> retiring_;  // removed before the last Step; reported by it
    std::vector<ProxyId> dirty_;
    std::vector<uint8_t> changed_;  // by id: 1 when marked since the last Step
    std::vector<ProxyId> changedIds_;
    std::vector<ProxyId> requery_;     // look for new partners at the next Step
    BlockList<Candidate> candidates_;  // grows a block at a time, never copied whole
    // Beside candidates_, and by id the first entry of the list of its candidates.
    BlockList<CandidateLinks> links_;
    std::vector<uint32_t> firstCandidate_;
    uint32_t stepCount_ = 0;
    PairIndex candidateIndex_;  // (a, b) → entry of candidates_
    StepResult result_;
    std::vector<uint64_t> orders_;  // by id: the proxy's order, read by every sort
    std::vector<uint64_t> packedKeys_;
    std::vector<uint64_t> radixScratch_;
    struct SweepEntry {
        b2AABB box;
        ProxyId id = kNoProxy;
        bool queued = false;
        bool alone = false;
    };
    std::vector<SweepEntry> sweep_;
    struct SweepPair {
        ProxyId a = kNoProxy;
        ProxyId b = kNoProxy;
        bool anyAlone = false;
    };
    std::vector<SweepPair> sweepPairs_;
    size_t room_ = 0;  // proxies the lists have room for
};

}  // namespace engine
