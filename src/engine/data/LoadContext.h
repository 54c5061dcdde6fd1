#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/data/JsonDocument.h"

namespace engine {

class Assets;
class GameObject;
class TypeRegistry;

// Where a loader is in a JSON document while it reads fields into objects.
class LoadContext {
  public:
    LoadContext(const JsonDocument& doc, const TypeRegistry& types, Assets& assets);

    const Json& value() const { return *node_; }
    const std::string& pointer() const { return pointer_; }
    const JsonDocument& document() const { return doc_; }
    const TypeRegistry& types() const { return types_; }
    Assets& assets() const { return assets_; }

    // Reports bad content at the current value: "file:line:col: <field path>: message".
    [[noreturn]] void Fail(const std::string& message) const;
    // The JSON kind of the current value, for messages ("a string", "an array").
    std::string Kind() const;

    // Runs f with the member or element as the current value.
    template <class F>
    void InMember(const std::string& key, F&& f) {
        Enter(key, &(*node_)[key]);
        f();
        Leave();
    }
    template <class F>
    void InElement(size_t index, F&& f) {
        Enter(std::to_string(index), &(*node_)[index]);
        f();
        Leave();
    }

    // Reads the fields of a registered record from the current value (an object).
    void LoadRecord(void* record, std::type_index type);

    // Object handles by path are resolved once the whole tree is built.
    using Resolver = std::function<void(GameObject* found, LoadContext& ctx)>;
    void DeferObject(std::string path, Resolver assign);
    // The resolver for paths, set by the tree loader.
    using PathLookup = std::function<GameObject*(std::string_view path)>;
    void ResolveDeferred(const PathLookup& lookup);

  private:
    void Enter(const std::string& token, const Json* node);
    void Leave();

    const JsonDocument& doc_;
    const TypeRegistry& types_;
    Assets& assets_;
    const Json* node_;
    std::string pointer_;
    std::vector<std::pair<const Json*, size_t>> stack_;  // previous node and pointer length
    struct Deferred {
        std::string path;
        std::string pointer;
        Resolver assign;
    };
    std::vector<Deferred> deferred_;
};

}  // namespace engine
