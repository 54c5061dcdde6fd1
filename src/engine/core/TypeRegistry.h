#pragma once

// The registered types of the object model: components, content records and enumerations, with
// their fields and operations. Light: registering types (TypeBuilder, the field codecs) lives in
// engine/data/Reflect.h, which only the registration files include.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Message.h"

namespace engine {

class Component;
class LoadContext;
class Object;
class CloneMap;
class ObjectStorage;
template <class T>
class TypeBuilder;

// One registered field: how to read it from content, copy it to a template copy, and point its
// handles at the copies.
struct FieldInfo {
    std::string name;
    std::function<void(void* owner, LoadContext& ctx)> load;
    std::function<void(void* dst, const void* src)> copy;
    std::function<void(void* owner, const CloneMap& map)> remap;  // empty when it holds no handle
};

// One operation callable by name: messages, button bindings.
struct MethodInfo {
    enum class Arg { None, Int, Float, Bool, String, Object };
    std::string name;
    Arg arg = Arg::None;
    std::function<void(void* self, const MessageArg& arg)> call;
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;
    const std::string* NameOf(int value) const;
    const int* ValueOf(std::string_view name) const;
};

class TypeInfo {
  public:
    TypeInfo(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    const TypeInfo* base() const { return base_; }
    bool isComponent() const { return static_cast<bool>(createComponent_); }
    // In the storage when one is given (a world's), else on the heap.
    std::shared_ptr<Component> CreateComponent(ObjectStorage* storage = nullptr) const {
        return createComponent_(storage);
    }
    // The component type overrides OnTriggerEnter2D or OnTriggerExit2D: the physics delivers
    // contacts only to components that can hear them.
    bool hearsContacts() const { return hearsContacts_; }
    // A component of no registered type is taken to hear them.
    static bool HearsContacts(const TypeInfo* type) {
        return type == nullptr || type->hearsContacts();
    }
    // The component type overrides Update (LateUpdate): the world calls it on those that do.
    bool updates() const { return updates_; }
    bool lateUpdates() const { return lateUpdates_; }
    // A default value of a record type (content tables).
    std::shared_ptr<void> createRecord() const { return createRecord_(); }

    // Own fields and those of the bases, bases first, each in registration order.
    std::vector<const FieldInfo*> AllFields() const;
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    bool IsA(const TypeInfo& other) const;

    // Copies every registered field (of the bases too) from src to dst, then nothing else.
    void CopyFields(void* dst, const void* src) const;
    void RemapFields(void* owner, const CloneMap& map) const;
    // Checks run once a value of this type has been read (bases first).
    void AfterLoad(void* owner, LoadContext& ctx) const;

  private:
    friend class TypeRegistry;
    template <class T>
    friend class TypeBuilder;
    std::string name_;
    std::type_index type_;
    const TypeInfo* base_ = nullptr;
    std::function<std::shared_ptr<Component>(ObjectStorage*)> createComponent_;
    bool hearsContacts_ = false;
    bool updates_ = true;
    bool lateUpdates_ = true;
    std::function<std::shared_ptr<void>()> createRecord_;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    std::function<void(void*, LoadContext&)> afterLoad_;
};

// Every component, record and enumeration the content may name. Filled once at start-up by the
// engine's and the game's registration functions; read-only afterwards.
class TypeRegistry {
  public:
    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    template <class T>
    TypeBuilder<T> Component(std::string name);
    template <class T>
    TypeBuilder<T> Record(std::string name);
    template <class E>
    void Enum(std::string name, std::vector<std::pair<std::string, int>> values) {
        enums_[std::type_index(typeid(E))] = EnumInfo{std::move(name), std::move(values)};
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    const EnumInfo* FindEnum(std::type_index type) const;
    std::vector<const TypeInfo*> All() const;

  private:
    TypeInfo& Add(std::string name, std::type_index type);
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::unordered_map<std::type_index, EnumInfo> enums_;
};

}  // namespace engine
