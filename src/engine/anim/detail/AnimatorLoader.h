#pragma once

#include <memory>
#include <string>

#include "engine/anim/AnimatorData.h"

namespace engine {

class Assets;
class JsonDocument;

// Reads an animator document (described in docs/figures.md). Throws ContentError naming the
// file, the JSON position and what is wrong.
AnimatorData ReadAnimator(const JsonDocument& doc, Assets& assets);

// The Assets loader of animators: the file at a content path under animators/.
std::shared_ptr<AnimatorData> LoadAnimatorFile(Assets& assets, const std::string& path);

}  // namespace engine
