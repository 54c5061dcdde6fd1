#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class World;

// "Canvas/Table/PlayButton": the names from the root down to the object.
std::string InputObjectPath(const GameObject& object);

// A trace event naming one object: {"ev": ev, "path": ...}.
void TraceInputObject(World& world, std::string_view ev, const GameObject& object);
// A trace event of a press or release: screen pixels and world units.
void TracePointerAt(World& world, std::string_view ev, Vec2 screen, Vec3 worldPoint);

}  // namespace engine
