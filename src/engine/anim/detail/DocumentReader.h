#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Codecs.h"
#include "engine/data/LoadContext.h"

namespace engine {

// Helpers for reading the figure and animator documents: strict objects (an unknown member is
// an error, so typos do not pass silently), required and optional members, arrays and
// name-keyed maps. Every failure names the file and the position of the value at fault.
class DocumentReader {
  public:
    explicit DocumentReader(LoadContext& ctx) : ctx_(ctx) {}

  protected:
    LoadContext& ctx() const { return ctx_; }

    bool Has(const char* key) const { return ctx_.value().contains(key); }
    bool HasValue(const char* key) const { return Has(key) && !ctx_.value()[key].is_null(); }

    void Require(const char* key) const {
        if (!Has(key)) {
            ctx_.Fail(std::string("missing \"") + key + "\"");
        }
    }

    // The current value is an object with no members but the allowed ones.
    void ExpectObject(std::initializer_list<std::string_view> allowed) const {
        if (!ctx_.value().is_object()) {
            ctx_.Fail("expected an object, found " + ctx_.Kind());
        }
        for (auto it = ctx_.value().begin(); it != ctx_.value().end(); ++it) {
            bool known = false;
            for (std::string_view name : allowed) {
                known = known || it.key() == name;
            }
            if (!known) {
                const std::string key = it.key();
                ctx_.InMember(key, [&] { ctx_.Fail("unknown member \"" + key + "\""); });
            }
        }
    }

    template <class F>
    void ReadArray(F&& readElement) const {
        if (!ctx_.value().is_array()) {
            ctx_.Fail("expected an array, found " + ctx_.Kind());
        }
        for (size_t i = 0; i < ctx_.value().size(); ++i) {
            ctx_.InElement(i, readElement);
        }
    }

    // An object used as a map from names to entries.
    template <class F>
    void ReadEntries(F&& readEntry) const {
        if (!ctx_.value().is_object()) {
            ctx_.Fail("expected an object, found " + ctx_.Kind());
        }
        std::vector<std::string> keys;
        for (auto it = ctx_.value().begin(); it != ctx_.value().end(); ++it) {
            keys.push_back(it.key());
        }
        for (const std::string& key : keys) {
            ctx_.InMember(key, [&] { readEntry(key); });
        }
    }

    template <class T>
    void Optional(const char* key, T& out) const {
        if (Has(key)) {
            ctx_.InMember(key, [&] { LoadValue(out, ctx_); });
        }
    }
    template <class T>
    void Required(const char* key, T& out) const {
        Require(key);
        Optional(key, out);
    }
    // Fails at a member.
    [[noreturn]] void FailAt(const char* key, const std::string& message) const {
        ctx_.InMember(key, [&] { ctx_.Fail(message); });
        ctx_.Fail(message);  // not reached: Fail throws
    }

    std::string RequiredName(const char* key = "name") const {
        std::string name;
        Required(key, name);
        if (name.empty()) {
            FailAt(key, "a name must not be empty");
        }
        return name;
    }

  private:
    LoadContext& ctx_;
};

}  // namespace engine
