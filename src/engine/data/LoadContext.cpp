/*
 * Tracks the current value of a JSON document together with its pointer while fields are loaded,
 * so that Fail can say where bad content stands. Enter and Leave move both in step, and LoadRecord
 * uses them through InMember to load each member with its registered field. Object handles are
 * queued by DeferObject and assigned by ResolveDeferred after the tree has been built.
 */
#include "engine/data/LoadContext.h"

#include "engine/data/ContentError.h"
#include "engine/data/ContentProblems.h"
#include "engine/data/Reflect.h"

namespace engine {

LoadContext::LoadContext(const JsonDocument& doc, const TypeRegistry& types, Assets& assets)
    : doc_(doc), types_(types), assets_(assets), node_(&doc.root()) {}

void LoadContext::Fail(const std::string& message) const {
    throw ContentError(DescribeContentProblem(doc_, pointer_, message));
}

std::string LoadContext::Kind() const {
    switch (node_->type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        default:
            return "a value";
    }
}

// The old pointer length is enough to go back: from "/objects" (8) to "/objects/0", and Leave cuts
// it to 8 again.
void LoadContext::Enter(const std::string& token, const Json* node) {
    stack_.emplace_back(node_, pointer_.size());
    pointer_ += "/" + EscapePointerToken(token);
    node_ = node;
}

void LoadContext::Leave() {
    node_ = stack_.back().first;
    pointer_.resize(stack_.back().second);
    stack_.pop_back();
}

void LoadContext::LoadRecord(void* record, std::type_index type) {
    const TypeInfo* info = types_.Find(type);
    if (info == nullptr) {
        Fail(std::string("no registered type for ") + type.name());
    }
    if (!node_->is_object()) {
        Fail("expected an object (" + info->name() + "), found " + Kind());
    }
    for (auto it = node_->begin(); it != node_->end(); ++it) {
        const FieldInfo* field = info->FindField(it.key());
        if (field == nullptr) {
            // Entering the member first makes the error point at the unknown key instead of the
            // record. Fail throws, so field is not null below.
            InMember(it.key(),
                     [&] { Fail("unknown field \"" + it.key() + "\" of " + info->name()); });
        }
        InMember(it.key(), [&] { field->load(record, *this); });
    }
    info->AfterLoad(record, *this);
}

void LoadContext::DeferObject(std::string path, Resolver assign) {
    deferred_.push_back({std::move(path), pointer_, std::move(assign)});
}

void LoadContext::ResolveDeferred(const PathLookup& lookup) {
    // The list is taken out first, so a resolver that defers another handle does not change the
    // vector being walked.
    auto pending = std::move(deferred_);
    deferred_.clear();
    const std::string saved = pointer_;
    for (auto& d : pending) {
        // Errors are reported at the place where the handle was read. Only the pointer is
        // restored, not the current value.
        pointer_ = d.pointer;
        GameObject* found = lookup(d.path);
        if (found == nullptr) {
            Fail("no object at path \"" + d.path + "\"");
        }
        d.assign(found, *this);
    }
    pointer_ = saved;
}

}  // namespace engine
