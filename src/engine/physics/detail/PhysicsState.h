#pragma once

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/ProxyId.h"
#include "engine/physics/detail/BlockList.h"
#include "engine/physics/detail/CollisionWorld.h"
#include "engine/physics/detail/PairIndex.h"

namespace engine {

class Collider2D;
class Component;

// What a PhysicsSystem keeps: its collision world, its colliders and their contacts.
struct PhysicsState {
    using ColliderPair = std::pair<Ref<Collider2D>, Ref<Collider2D>>;
    // Contacts (an enter delivered, no exit yet) are kept here rather than in the colliders, so
    // that they take no allocation of their own: every collider's partners as a list of edges in
    // one pool (by proxy id), and every pair in a hash table to answer for one at once.
    struct ContactEdge {
        Ref<Collider2D> other;
        ProxyId otherProxy = kNoProxy;
        int32_t next = -1;
    };

    CollisionWorld collisions_;
    std::vector<Ref<Collider2D>> colliders_;  // by proxy id
    // By proxy id: the moves of the collider's transform when it was last synced.
    struct Synced {
        uint32_t moves = 0;
        bool known = false;
    };
    std::vector<Synced> synced_;
    uint64_t nextOrder_ = 1;
    size_t awakeColliders_ = 0;
    uint64_t switches_ = 0;  // colliders switched on or off, counted
    size_t room_ = 0;        // colliders the lists have room for
    // Kept between frames so that a frame's contacts and queries allocate nothing.
    std::vector<ColliderPair> ended_;
    std::vector<ColliderPair> begun_;
    std::vector<std::vector<Ref<Component>>> deliveryTargets_;  // one list per nesting level
    size_t deliveryDepth_ = 0;
    BlockList<ContactEdge> edges_;  // grows a block at a time, never copied whole
    int32_t freeEdge_ = -1;
    std::vector<int32_t> firstEdge_;  // by proxy id; -1: no contact
    PairIndex contactPairs_;
    std::deque<std::vector<Ref<Collider2D>>> partnerLists_;  // one a nesting level of Unregister
    size_t unregisterDepth_ = 0;
    std::vector<ProxyHit> hitScratch_;
};

}  // namespace engine
