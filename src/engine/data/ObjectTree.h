#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/LoadContext.h"

namespace engine {

// Builds scene objects from their JSON descriptions (the objects of a scene file, the root of a
// template file):
//   {"name": "Cell", "active": true, "layer": "Plants", "tag": "Plants",
//    "position": [x, y, z], "rotation": degrees, "scale": [x, y] | s,
//    "template": "templates/x.json",          (start from a copy of a template)
//    "components": [{"type": "Cell", "enabled": true, "row": 2, ...}],
//    "children": [ ... ]}
// Object handles in fields are paths from the top of the file ("Canvas/Panel/Button"; "." is
// the file's first top-level object, "./Child" a path below it).
class ObjectTreeBuilder {
  public:
    // world is null for template originals and for validation.
    ObjectTreeBuilder(LoadContext& ctx, World* world);

    // Builds the object described by the current value under parent, appending it and its
    // descendants (root first) to out.
    void Build(GameObject* parent, std::vector<std::shared_ptr<GameObject>>& out);
    // Resolves the handles read so far against the given top-level objects.
    void ResolveReferences(const std::vector<GameObject*>& tops);

  private:
    void LoadComponents(GameObject& object, bool fromTemplate);

    LoadContext& ctx_;
    World* world_;
};

// The loader of template files, and the validation of a scene file without a world.
void RegisterDataAssets(Assets& assets);
// Loads a scene file's objects; with a world they are adopted into it, without one only checked.
// Throws ContentError.
void LoadSceneFile(Assets& assets, const std::string& path, World* world);

// Scenes by name from "scenes/<name>.json" under the content folder.
class FileSceneSource : public SceneSource {
  public:
    explicit FileSceneSource(Assets& assets) : assets_(assets) {}
    bool HasScene(std::string_view name) const override;
    void BuildScene(World& world, std::string_view name) override;
    static std::string PathOf(std::string_view name) {
        return "scenes/" + std::string(name) + ".json";
    }

  private:
    Assets& assets_;
};

}  // namespace engine
