/*
 * Turns typed members and methods of C++ classes into type-erased entries of a TypeInfo, so that
 * loaders can work with void pointers and names. TypeRegistry::Component and Record add the type,
 * set how it is created and return a TypeBuilder, whose chained calls fill in the rest. Each
 * closure casts its void pointer back to T, so the address passed in must be that of the T object
 * itself; a component's Component base therefore has to share that address.
 */
#pragma once

// Registering fields and operations: types.Component<T>("Name").Field(...).Method(...). Only the
// registration files (*Types.cpp) and the content loaders include this; it brings the field
// codecs and the JSON reader with it.

#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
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
        // The base is looked up at once, so it has to be registered before the types that build on
        // it.
        info_.base_ = registry_.Find(std::type_index(typeid(B)));
        return *this;
    }

    template <class M>
    TypeBuilder& Field(std::string name, M T::*member) {
        FieldInfo field;
        field.name = std::move(name);
        // The member pointer is captured, and its type M selects the codec at compile time.
        field.load = [member](void* owner, LoadContext& ctx) {
            FieldCodec<M>::Load(static_cast<T*>(owner)->*member, ctx);
        };
        // Plain assignment: a handle in the copy still refers to whatever the source's handle does
        // until remap is applied.
        field.copy = [member](void* dst, const void* src) {
            static_cast<T*>(dst)->*member = static_cast<const T*>(src)->*member;
        };
        // remap stays empty for types without references, so it has to be tested before it is
        // called.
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
        // There is one check for each type; a second call replaces the first.
        info_.afterLoad_ = [check = std::move(check)](void* owner, LoadContext& ctx) {
            check(*static_cast<T*>(owner), ctx);
        };
        return *this;
    }

    // The overload is chosen by the parameter type of fn, which also sets the argument kind stored
    // with the method. Here a passed argument is ignored.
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
    // Converted through MessageInt, so any number other than 0 counts as true.
    TypeBuilder& Method(std::string name, void (T::*fn)(bool)) {
        return Add(std::move(name), MethodInfo::Arg::Bool, [fn](void* self, const MessageArg& a) {
            (static_cast<T*>(self)->*fn)(MessageInt(a) != 0);
        });
    }
    TypeBuilder& Method(std::string name, void (T::*fn)(const std::string&)) {
        return Add(std::move(name), MethodInfo::Arg::String, [fn](void* self, const MessageArg& a) {
            // An argument that holds no string becomes an empty one, so the method is still
            // called.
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
    // Creation is stored as a closure because T is known only here; callers receive a pointer to
    // the base.
    info.createComponent_ = [](ObjectStorage* storage) {
        return std::static_pointer_cast<engine::Component>(engine::Component::Make<T>(storage));
    };
    // A hook T does not override is named as Component's own.
    using Hook = void (engine::Component::*)(Collider2D&);
    // The type of &T::OnTriggerEnter2D names the class that declares the function. It equals Hook
    // only if neither T nor a class between T and Component overrides it, and overriding either of
    // the two hooks is enough.
    info.hearsContacts_ = !std::is_same_v<decltype(&T::OnTriggerEnter2D), Hook> ||
                          !std::is_same_v<decltype(&T::OnTriggerExit2D), Hook>;
    using Step = void (engine::Component::*)();
    // A T that overrides only Update gets updates_ true and lateUpdates_ false.
    info.updates_ = !std::is_same_v<decltype(&T::Update), Step>;
    info.lateUpdates_ = !std::is_same_v<decltype(&T::LateUpdate), Step>;
    return TypeBuilder<T>(info, *this);
}

template <class T>
TypeBuilder<T> TypeRegistry::Record(std::string name) {
    TypeInfo& info = Add(std::move(name), std::type_index(typeid(T)));
    // The shared_ptr to void still destroys the record as a T, because the deleter is fixed when
    // it is made. T needs a default constructor.
    info.createRecord_ = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    return TypeBuilder<T>(info, *this);
}

}  // namespace engine
