/*
 * Builds trees of game objects from JSON descriptions, for scenes and for templates. Build makes
 * one object, either new or copied from a template, applies its keys and calls itself for the
 * children, while LoadComponents fills components through their registered fields. Paths to other
 * objects are only queued in the shared LoadContext during this, so ResolveReferences has to
 * follow once all the trees exist. A template stays outside a world and is published before it is
 * built; a scene's trees are handed to the world last, after their references are resolved.
 */
#include "engine/data/ObjectTree.h"

#include <cmath>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/data/ContentBounds.h"
#include "engine/data/ContentError.h"
#include "engine/data/JsonDocument.h"
#include "engine/data/Reflect.h"

namespace engine {

namespace {

// Lets a two-number vector take its z from the caller: a position passes the object's present z, a
// scale passes 1.
Vec3 ReadVector(LoadContext& ctx, float z) {
    Vec3 v;
    LoadValue(v, ctx);
    if (ctx.value().size() == 2) {
        v.z = z;
    }
    return v;
}

// An authored position, within kMaxContentExtent of the parent along each axis.
Vec3 ReadPosition(LoadContext& ctx, float z) {
    const Vec3 v = ReadVector(ctx, z);
    for (const float c : {v.x, v.y, v.z}) {
        // Written as a negated <= so that NaN, which fails every comparison, is refused too.
        // 100000 itself still passes.
        if (!(std::fabs(c) <= kMaxContentExtent)) {
            std::ostringstream text;
            text << "position (" << v.x << ", " << v.y << ", " << v.z << ") is beyond "
                 << kMaxContentExtent << " units from its parent: nothing there is seen or reached";
            ctx.Fail(text.str());
        }
    }
    return v;
}

// "." is the first top-level object and "./Panel" is looked up beneath it; other paths are
// searched from all the tops. Returns null when there are no tops or when a "./" path leads
// nowhere.
GameObject* FindByPath(const std::vector<GameObject*>& tops, std::string_view path) {
    if (tops.empty()) {
        return nullptr;
    }
    if (path == ".") {
        return tops.front();
    }
    if (path.starts_with("./")) {
        Transform* t = tops.front()->transform().Find(path.substr(2));
        return t != nullptr ? &t->gameObject() : nullptr;
    }
    return World::FindIn(tops, path);
}

std::shared_ptr<Template> LoadTemplateFile(Assets& assets, const std::string& path) {
    auto result = std::make_shared<Template>();
    result->path = path;
    // Published before it is built, so that a template naming itself (a projectile that splits
    // into copies of itself) finds it.
    assets.Publish(std::type_index(typeid(Template)), path, result);
    // The context keeps a reference to the document, so the document is declared first and
    // outlives it.
    const JsonDocument doc = assets.ReadDocument(path);
    LoadContext ctx(doc, assets.types(), assets);
    ObjectTreeBuilder builder(ctx, nullptr);
    std::vector<std::shared_ptr<GameObject>> objects;
    builder.Build(nullptr, objects);
    // The file's own object is the only top, so paths in a template are looked up within its own
    // tree.
    builder.ResolveReferences({objects.front().get()});
    result->objects = std::move(objects);
    // Set last: until here root is null, and that is how Build recognises a template that is still
    // being loaded. The first object is the root because Build appends a parent before its
    // children.
    result->root = result->objects.front();
    return result;
}

}  // namespace

// world is null when a template is built; the objects are then created without a world.
ObjectTreeBuilder::ObjectTreeBuilder(LoadContext& ctx, World* world) : ctx_(ctx), world_(world) {}

// Appends the object and then its descendants to out, so the first entry a call adds is the object
// it describes. The order matters to callers, which take front() as the top of the tree.
void ObjectTreeBuilder::Build(GameObject* parent, std::vector<std::shared_ptr<GameObject>>& out) {
    if (!ctx_.value().is_object()) {
        ctx_.Fail("expected an object description, found " + ctx_.Kind());
    }
    const Json& v = ctx_.value();
    std::shared_ptr<GameObject> object;
    // The template is handled ahead of the other keys because nlohmann's default object iterates
    // in sorted order, not file order: "template" would come last, after the keys meant to change
    // the copy.
    const bool fromTemplate = v.contains("template");
    if (fromTemplate) {
        ctx_.InMember("template", [&] {
            std::string path;
            LoadValue(path, ctx_);
            if (!ctx_.assets().Exists(path)) {
                ctx_.Fail(ctx_.assets().WhyMissing(path));
            }
            auto base = ctx_.assets().Load<Template>(path);
            // A null root means this template is still being built further up the call stack, so
            // copying it into its own tree would never end. A mere asset reference to itself does
            // not come through here and is allowed.
            if (!base->root) {
                ctx_.Fail("template \"" + path + "\" contains itself");
            }
            auto copies = World::CopyTree(*base->root, world_, parent, ctx_.assets().log());
            // Taken as a second owner before the loop below moves the pointers out of copies.
            object = copies.front();
            for (auto& c : copies) {
                out.push_back(std::move(c));
            }
        });
    } else {
        object = std::make_shared<GameObject>(world_, "GameObject");
        if (parent != nullptr) {
            object->transform().SetParent(&parent->transform(), false);
        }
        out.push_back(object);
    }

    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& key = it.key();
        ctx_.InMember(key, [&] {
            // Already applied above; returning here keeps it from being refused as an unknown key.
            if (key == "template") {
                return;
            }
            if (key == "name") {
                std::string name;
                LoadValue(name, ctx_);
                object->SetName(std::move(name));
            } else if (key == "active") {
                bool active = true;
                LoadValue(active, ctx_);
                object->SetActive(active);
            } else if (key == "layer") {
                std::string layer;
                LoadValue(layer, ctx_);
                const int index = ctx_.assets().layers().IndexOf(layer);
                if (index < 0) {
                    ctx_.Fail("too many layers");
                }
                object->SetLayer(index);
            } else if (key == "tag") {
                std::string tag;
                LoadValue(tag, ctx_);
                object->SetTag(std::move(tag));
            } else if (key == "position") {
                // With two numbers the z already there is kept, so a template copy moved to [3, 4]
                // stays at its template's depth.
                object->transform().SetLocalPosition(
                    ReadPosition(ctx_, object->transform().localPosition().z));
            } else if (key == "rotation") {
                float degrees = 0.0f;
                LoadValue(degrees, ctx_);
                object->transform().SetLocalRotation(degrees);
            } else if (key == "scale") {
                // A single number scales x and y alike and leaves z at 1: 2 gives (2, 2, 1).
                if (ctx_.value().is_number()) {
                    const float s = ctx_.value().get<float>();
                    object->transform().SetLocalScale({s, s, 1.0f});
                } else {
                    object->transform().SetLocalScale(ReadVector(ctx_, 1.0f));
                }
            } else if (key == "components") {
                LoadComponents(*object, fromTemplate);
            } else if (key == "children") {
                if (!ctx_.value().is_array()) {
                    ctx_.Fail("expected an array of objects, found " + ctx_.Kind());
                }
                for (size_t i = 0; i < ctx_.value().size(); ++i) {
                    // Children go into the same list, behind their parent. Each generation takes
                    // two levels of JSON nesting, an array and an object, so the parser's limit of
                    // 256 levels keeps this recursion within 128 generations per file.
                    ctx_.InElement(i, [&] { Build(object.get(), out); });
                }
            } else {
                ctx_.Fail("unknown key \"" + key +
                          "\" of an object (name, active, layer, tag, position, rotation, scale, "
                          "template, components, children)");
            }
        });
    }
}

void ObjectTreeBuilder::LoadComponents(GameObject& object, bool fromTemplate) {
    if (!ctx_.value().is_array()) {
        ctx_.Fail("expected an array of components, found " + ctx_.Kind());
    }
    for (size_t i = 0; i < ctx_.value().size(); ++i) {
        ctx_.InElement(i, [&] {
            const Json& desc = ctx_.value();
            // A component whose own field is called "type" names its kind with "component".
            const std::string typeKey =
                desc.is_object() && desc.contains("component") ? "component" : "type";
            // The order of the tests matters: indexing a const Json with an absent key is
            // undefined behaviour, so contains has to come before desc[typeKey].
            if (!desc.is_object() || !desc.contains(typeKey) || !desc[typeKey].is_string()) {
                ctx_.Fail("expected a component {\"type\": \"Name\", fields...}");
            }
            const std::string typeName = desc[typeKey].get<std::string>();
            const TypeInfo* type = ctx_.types().Find(typeName);
            if (type == nullptr || !type->isComponent()) {
                // Entering the member first makes the error point at the type's name instead of at
                // the start of the component. Fail does not return, so type is not null below.
                ctx_.InMember(typeKey,
                              [&] { ctx_.Fail("unknown component \"" + typeName + "\""); });
            }
            Component* component = nullptr;
            if (fromTemplate) {
                // On a template copy, a listed component of a type it already has changes that one.
                for (const auto& c : object.components()) {
                    // The first component of exactly this type is taken, so on a template copy two
                    // entries of one type change the same component. On an object made without a
                    // template, each entry adds its own.
                    if (c->type() == type) {
                        component = c.get();
                        break;
                    }
                }
            }
            if (component == nullptr) {
                component = object.AddComponent(type->CreateComponent(), type);
            }
            for (auto it = desc.begin(); it != desc.end(); ++it) {
                const std::string& key = it.key();
                if (key == typeKey) {
                    continue;
                }
                ctx_.InMember(key, [&] {
                    // Belongs to the component itself and is tested before the registered fields,
                    // so a field registered as "enabled" is not reached from content.
                    if (key == "enabled") {
                        bool enabled = true;
                        LoadValue(enabled, ctx_);
                        component->SetEnabled(enabled);
                        return;
                    }
                    const FieldInfo* field = type->FindField(key);
                    if (field == nullptr) {
                        ctx_.Fail("unknown field \"" + key + "\" of " + typeName);
                    }
                    // A Ref field only queues its path and keeps the address of the field to fill
                    // in later. The component must therefore stay alive and in place until
                    // ResolveReferences has run.
                    field->load(component, ctx_);
                });
            }
            // Runs after this component's fields are read but before references are resolved, so a
            // Ref given a path in this description is still empty here.
            type->AfterLoad(component, ctx_);
        });
    }
}

// To be called once, after the last Build on this context. The order of tops counts, since "." and
// "./" mean the first one.
void ObjectTreeBuilder::ResolveReferences(const std::vector<GameObject*>& tops) {
    ctx_.ResolveDeferred([&](std::string_view path) { return FindByPath(tops, path); });
}

void RegisterDataAssets(Assets& assets) {
    assets.RegisterLoader<Template>(LoadTemplateFile);
    // Registering the folder also brings its files into the check of all content, which loads
    // every registered folder.
    assets.RegisterFolder("templates", {".json"}, std::type_index(typeid(Template)));
}

// With a null world the scene is built and its references resolved just the same, then dropped on
// return; this checks a file without playing it.
void LoadSceneFile(Assets& assets, const std::string& path, World* world) {
    const JsonDocument doc = assets.ReadDocument(path);
    LoadContext ctx(doc, assets.types(), assets);
    if (!doc.root().is_object() || !doc.root().contains("objects")) {
        ctx.Fail("a scene file is {\"objects\": [ ... ]}");
    }
    // Unknown keys are refused before an object is built, so a misspelt key costs no work.
    for (auto it = doc.root().begin(); it != doc.root().end(); ++it) {
        if (it.key() != "objects") {
            ctx.InMember(it.key(),
                         [&] { ctx.Fail("unknown key \"" + it.key() + "\" of a scene"); });
        }
    }
    ObjectTreeBuilder builder(ctx, world);
    // One list per top-level object, because AdoptTree takes a single tree at a time.
    std::vector<std::vector<std::shared_ptr<GameObject>>> trees;
    std::vector<GameObject*> tops;
    ctx.InMember("objects", [&] {
        if (!ctx.value().is_array()) {
            ctx.Fail("expected an array of objects, found " + ctx.Kind());
        }
        // Past this test tops cannot be empty, so "." has an object to stand for.
        if (ctx.value().empty()) {
            ctx.Fail(
                "a scene needs at least one object: an empty one shows nothing and never "
                "moves on");
        }
        for (size_t i = 0; i < ctx.value().size(); ++i) {
            ctx.InElement(i, [&] {
                trees.emplace_back();
                builder.Build(nullptr, trees.back());
                // The raw pointer stays valid when trees grows, since the object itself is owned
                // by a shared_ptr and does not move.
                tops.push_back(trees.back().front().get());
            });
        }
    });
    // Waits until all the trees are built, so a path may lead from one top-level object to
    // another, even one listed later. It also comes before adoption: a failure in an object or a
    // path leaves the world without a single adopted tree.
    builder.ResolveReferences(tops);
    if (world != nullptr) {
        for (auto& tree : trees) {
            world->AdoptTree(std::move(tree), nullptr);
        }
    }
}

bool FileSceneSource::HasScene(std::string_view name) const {
    // An empty name is refused before a path is made from it.
    return !name.empty() && assets_.Exists(PathOf(name));
}

// A scene that cannot be built leaves nothing to play: its error ends the run.
void FileSceneSource::BuildScene(World& world, std::string_view name) {
    LoadSceneFile(assets_, PathOf(name), &world);
}

}  // namespace engine
