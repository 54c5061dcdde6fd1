/*
 * Answers lookups of registered types, enumerations, fields and methods, and runs the stored field
 * functions on untyped objects. Searches by member name start at the type itself and climb, so its
 * own member hides a base's member of the same name. The bulk operations recurse into the base
 * first, then handle their own fields. The registry owns each TypeInfo in types_, and the maps by
 * name and by type only point into it.
 */
#include "engine/core/TypeRegistry.h"

namespace engine {

// When two names share a value, the first one listed is returned; the pointer leads into values.
const std::string* EnumInfo::NameOf(int value) const {
    for (const auto& [name, v] : values) {
        if (v == value) {
            return &name;
        }
    }
    return nullptr;
}

const int* EnumInfo::ValueOf(std::string_view name) const {
    for (const auto& [n, v] : values) {
        if (n == name) {
            return &v;
        }
    }
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> fields =
        base_ != nullptr ? base_->AllFields() : std::vector<const FieldInfo*>{};
    for (const FieldInfo& f : fields_) {
        // Points into fields_, so the result holds only while no field is added to these types.
        fields.push_back(&f);
    }
    return fields;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base_) {
        for (const FieldInfo& f : t->fields_) {
            if (f.name == name) {
                return &f;
            }
        }
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base_) {
        for (const MethodInfo& m : t->methods_) {
            if (m.name == name) {
                return &m;
            }
        }
    }
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base_) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

void TypeInfo::CopyFields(void* dst, const void* src) const {
    if (base_ != nullptr) {
        base_->CopyFields(dst, src);
    }
    for (const FieldInfo& f : fields_) {
        f.copy(dst, src);
    }
}

void TypeInfo::RemapFields(void* owner, const CloneMap& map) const {
    if (base_ != nullptr) {
        base_->RemapFields(owner, map);
    }
    for (const FieldInfo& f : fields_) {
        // Calling an empty std::function would throw, and fields without a handle leave remap
        // empty.
        if (f.remap) {
            f.remap(owner, map);
        }
    }
}

void TypeInfo::AfterLoad(void* owner, LoadContext& ctx) const {
    if (base_ != nullptr) {
        base_->AfterLoad(owner, ctx);
    }
    if (afterLoad_) {
        afterLoad_(owner, ctx);
    }
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type) {
    // The name is copied here and moved only into the map key below. Registering a name again
    // redirects the lookup, while the earlier TypeInfo stays in types_ and pointers to it remain
    // valid.
    auto info = std::make_unique<TypeInfo>(name, type);
    TypeInfo* raw = info.get();
    types_.push_back(std::move(info));
    byName_[std::move(name)] = raw;
    byType_[type] = raw;
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : &it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> all;
    for (const auto& t : types_) {
        all.push_back(t.get());
    }
    return all;
}

}  // namespace engine
