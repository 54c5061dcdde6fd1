#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Message.h"
#include "engine/data/CloneMap.h"

namespace engine {

class Component;
class LoadContext;
class Object;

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
    std::shared_ptr<Component> CreateComponent() const { return createComponent_(); }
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
    std::function<std::shared_ptr<Component>()> createComponent_;
    std::function<std::shared_ptr<void>()> createRecord_;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    std::function<void(void*, LoadContext&)> afterLoad_;
};

template <class T>
class TypeBuilder;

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

#include "engine/data/Codecs.h"

namespace engine {

// Registers the fields and operations of one type:
//   types.Component<Cell>("Cell").Field("id", &Cell::id).Method("Replay", &GameManager::Replay);
template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info, const TypeRegistry& registry)
        : info_(info), registry_(registry) {}

    // The registered base whose fields and operations this type shares.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.base_ = registry_.Find(std::type_index(typeid(B)));
        return *this;
    }

    template <class M>
    TypeBuilder& Field(std::string name, M T::*member) {
        FieldInfo field;
        field.name = std::move(name);
        field.load = [member](void* owner, LoadContext& ctx) {
            FieldCodec<M>::Load(static_cast<T*>(owner)->*member, ctx);
        };
        field.copy = [member](void* dst, const void* src) {
            static_cast<T*>(dst)->*member = static_cast<const T*>(src)->*member;
        };
        if constexpr (FieldCodec<M>::kHasRefs) {
            field.remap = [member](void* owner, const CloneMap& map) {
                FieldCodec<M>::Remap(static_cast<T*>(owner)->*member, map);
            };
        }
        info_.fields_.push_back(std::move(field));
        return *this;
    }

    // A check of the loaded value that reports bad content through ctx.Fail.
    TypeBuilder& AfterLoad(std::function<void(T&, LoadContext&)> check) {
        info_.afterLoad_ = [check = std::move(check)](void* owner, LoadContext& ctx) {
            check(*static_cast<T*>(owner), ctx);
        };
        return *this;
    }

    TypeBuilder& Method(std::string name, void (T::*fn)()) {
        return Add(std::move(name), MethodInfo::Arg::None,
                   [fn](void* self, const MessageArg&) { (static_cast<T*>(self)->*fn)(); });
    }
    TypeBuilder& Method(std::string name, void (T::*fn)(int)) {
        return Add(std::move(name), MethodInfo::Arg::Int, [fn](void* self, const MessageArg& a) {
            (static_cast<T*>(self)->*fn)(MessageInt(a));
        });
    }
    TypeBuilder& Method(std::string name, void (T::*fn)(float)) {
        return Add(std::move(name), MethodInfo::Arg::Float, [fn](void* self, const MessageArg& a) {
            (static_cast<T*>(self)->*fn)(MessageFloat(a));
        });
    }
    TypeBuilder& Method(std::string name, void (T::*fn)(bool)) {
        return Add(std::move(name), MethodInfo::Arg::Bool, [fn](void* self, const MessageArg& a) {
            (static_cast<T*>(self)->*fn)(MessageInt(a) != 0);
        });
    }
    TypeBuilder& Method(std::string name, void (T::*fn)(const std::string&)) {
        return Add(std::move(name), MethodInfo::Arg::String, [fn](void* self, const MessageArg& a) {
            const std::string* s = std::get_if<std::string>(&a);
            (static_cast<T*>(self)->*fn)(s != nullptr ? *s : std::string());
        });
    }

  private:
    TypeBuilder& Add(std::string name, MethodInfo::Arg arg,
                     std::function<void(void*, const MessageArg&)> call) {
        info_.methods_.push_back(MethodInfo{std::move(name), arg, std::move(call)});
        return *this;
    }
    TypeInfo& info_;
    const TypeRegistry& registry_;
};

template <class T>
TypeBuilder<T> TypeRegistry::Component(std::string name) {
    static_assert(std::is_base_of_v<engine::Component, T>);
    TypeInfo& info = Add(std::move(name), std::type_index(typeid(T)));
    info.createComponent_ = [] {
        return std::static_pointer_cast<engine::Component>(std::make_shared<T>());
    };
    return TypeBuilder<T>(info, *this);
}

template <class T>
TypeBuilder<T> TypeRegistry::Record(std::string name) {
    TypeInfo& info = Add(std::move(name), std::type_index(typeid(T)));
    info.createRecord_ = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    return TypeBuilder<T>(info, *this);
}

}  // namespace engine
