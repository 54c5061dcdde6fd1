#pragma once

// How each kind of field is read from content and remapped in template copies. Included by
// Reflect.h; a field of a type without a codec does not compile.

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/CloneLookup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/Assets.h"
#include "engine/data/LoadContext.h"

namespace engine {

// Plain values.
void LoadValue(int32_t& out, LoadContext& ctx);
void LoadValue(float& out, LoadContext& ctx);
void LoadValue(bool& out, LoadContext& ctx);
void LoadValue(std::string& out, LoadContext& ctx);
void LoadValue(Vec2& out, LoadContext& ctx);
void LoadValue(Vec3& out, LoadContext& ctx);
void LoadValue(Color& out, LoadContext& ctx);
void LoadValue(LayerMask& out, LoadContext& ctx);
// An enumeration by registered name or by number.
int LoadEnumValue(const std::type_info& type, LoadContext& ctx);
// An object path (or null); calls assign once the tree is built.
void LoadObjectPath(LoadContext& ctx, LoadContext::Resolver assign);
// A content path (or null) of an asset of the given kind.
std::shared_ptr<void> LoadAssetPath(std::type_index type, LoadContext& ctx, std::string& path);
[[noreturn]] void FailMissingComponent(LoadContext& ctx, const GameObject& found,
                                       std::type_index type);

template <class T, class = void>
struct FieldCodec {
    // Registered records (nested objects).
    static constexpr bool kHasRefs = false;
    static void Load(T& out, LoadContext& ctx) { ctx.LoadRecord(&out, typeid(T)); }
    static void Remap(T&, const CloneMap&) {}
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_same_v<T, int32_t> || std::is_same_v<T, float> ||
                                      std::is_same_v<T, bool> || std::is_same_v<T, std::string> ||
                                      std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                                      std::is_same_v<T, Color> || std::is_same_v<T, LayerMask>>> {
    static constexpr bool kHasRefs = false;
    static void Load(T& out, LoadContext& ctx) { LoadValue(out, ctx); }
    static void Remap(T&, const CloneMap&) {}
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static constexpr bool kHasRefs = false;
    static void Load(T& out, LoadContext& ctx) {
        out = static_cast<T>(LoadEnumValue(typeid(T), ctx));
    }
    static void Remap(T&, const CloneMap&) {}
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static constexpr bool kHasRefs = FieldCodec<E>::kHasRefs;
    static void Load(std::vector<E>& out, LoadContext& ctx) {
        if (!ctx.value().is_array()) {
            ctx.Fail("expected an array, found " + ctx.Kind());
        }
        out.clear();
        out.resize(ctx.value().size());
        for (size_t i = 0; i < out.size(); ++i) {
            ctx.InElement(i, [&] { FieldCodec<E>::Load(out[i], ctx); });
        }
    }
    static void Remap(std::vector<E>& v, const CloneMap& map) {
        for (E& e : v) {
            FieldCodec<E>::Remap(e, map);
        }
    }
};

// Handles to scene objects or components, written as a path from the top of the file:
// "Canvas/Panel/Button" (the first name is a top-level object; "." alone is the file's root).
template <class T>
struct FieldCodec<Ref<T>> {
    static constexpr bool kHasRefs = true;
    static void Load(Ref<T>& out, LoadContext& ctx) {
        out.Reset();
        LoadObjectPath(ctx, [&out](GameObject* found, LoadContext& c) {
            if constexpr (std::is_same_v<T, GameObject>) {
                out.Reset(found);
            } else {
                T* component = found->template GetComponent<T>();
                if (component == nullptr) {
                    FailMissingComponent(c, *found, std::type_index(typeid(T)));
                }
                out.Reset(component);
            }
        });
    }
    static void Remap(Ref<T>& ref, const CloneMap& map) {
        if (Object* copy = FindCopy(map, static_cast<const Object*>(ref.identity()))) {
            ref.Reset(static_cast<T*>(copy));
        }
    }
};

template <class T>
struct FieldCodec<AssetRef<T>> {
    static constexpr bool kHasRefs = false;
    static void Load(AssetRef<T>& out, LoadContext& ctx) {
        std::string path;
        auto asset = LoadAssetPath(std::type_index(typeid(T)), ctx, path);
        out = AssetRef<T>(std::static_pointer_cast<T>(asset), path);
    }
    static void Remap(AssetRef<T>&, const CloneMap&) {}
};

}  // namespace engine
