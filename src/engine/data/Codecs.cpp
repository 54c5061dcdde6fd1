/*
 * Turns the JSON value a LoadContext stands on into a C++ value, with one LoadValue overload for
 * each type. Each checks the kind of the value before converting it and reports a mismatch through
 * ctx.Fail, which the code after it relies on not to return. Lists go through ctx.InElement, which
 * makes each element the current value in turn. Object paths are handed to the context to be
 * resolved later, while asset paths are loaded at once.
 */
#include "engine/data/Codecs.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/data/Reflect.h"

namespace engine {

namespace {

float ReadNumber(LoadContext& ctx) {
    // Whole numbers pass too: 3 is read as 3.0.
    if (!ctx.value().is_number()) {
        ctx.Fail("expected a number, found " + ctx.Kind());
    }
    return ctx.value().get<float>();
}

// [x, y] or [x, y, z]
std::vector<float> ReadNumbers(LoadContext& ctx, size_t minCount, size_t maxCount,
                               const char* what) {
    const Json& v = ctx.value();
    // Both bounds are inclusive. The callers index the result up to minCount without a check, so a
    // shorter list must stop here.
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) {
        ctx.Fail(std::string("expected ") + what + ", found " + ctx.Kind());
    }
    std::vector<float> numbers;
    for (size_t i = 0; i < v.size(); ++i) {
        ctx.InElement(i, [&] { numbers.push_back(ReadNumber(ctx)); });
    }
    return numbers;
}

// The value of a hexadecimal digit in either case, or -1 for any other character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

void LoadValue(int32_t& out, LoadContext& ctx) {
    const Json& v = ctx.value();
    // A number written with a fraction, even 2.0, does not count as an integer and is refused.
    if (v.is_number_integer()) {
        // Read as 64 bits so that the range is checked before narrowing: 2147483648 is reported
        // instead of wrapping to a negative number.
        const int64_t i = v.get<int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) {
            ctx.Fail("integer out of the 32-bit range");
        }
        out = static_cast<int32_t>(i);
        return;
    }
    ctx.Fail("expected an integer, found " + ctx.Kind());
}

void LoadValue(float& out, LoadContext& ctx) {
    out = ReadNumber(ctx);
}

void LoadValue(bool& out, LoadContext& ctx) {
    if (!ctx.value().is_boolean()) {
        ctx.Fail("expected true or false, found " + ctx.Kind());
    }
    out = ctx.value().get<bool>();
}

void LoadValue(std::string& out, LoadContext& ctx) {
    if (!ctx.value().is_string()) {
        ctx.Fail("expected a string, found " + ctx.Kind());
    }
    out = ctx.value().get<std::string>();
}

void LoadValue(Vec2& out, LoadContext& ctx) {
    auto n = ReadNumbers(ctx, 2, 2, "[x, y]");
    out = {n[0], n[1]};
}

void LoadValue(Vec3& out, LoadContext& ctx) {
    auto n = ReadNumbers(ctx, 2, 3, "[x, y] or [x, y, z]");
    // A missing z becomes 0, whatever out held before.
    out = {n[0], n[1], n.size() > 2 ? n[2] : 0.0f};
}

void LoadValue(Color& out, LoadContext& ctx) {
    const Json& v = ctx.value();
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        // The sizes are '#' plus three or four pairs of digits, so s[i + 1] below stays inside the
        // string. "#ff8000" gives 1, 128/255 (about 0.5) and 0, and the alpha keeps its preset 1.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float channels[4] = {1, 1, 1, 1};
            bool ok = true;
            for (size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
                const int hi = HexDigit(s[i]);
                const int lo = HexDigit(s[i + 1]);
                // A bad digit only clears ok; the channel computed from its -1 is thrown away and
                // out stays untouched.
                ok = ok && hi >= 0 && lo >= 0;
                channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                out = {channels[0], channels[1], channels[2], channels[3]};
                return;
            }
        }
        ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"" + s + "\"");
    }
    // Numbers in a list are taken as they stand, without the division by 255 that the text form
    // gets; a missing alpha is 1.
    auto n = ReadNumbers(ctx, 3, 4, "a colour [r, g, b(, a)] or \"#rrggbb\"");
    out = {n[0], n[1], n[2], n.size() > 3 ? n[3] : 1.0f};
}

void LoadValue(LayerMask& out, LoadContext& ctx) {
    const Json& v = ctx.value();
    // Takes the name as a parameter because it is either the whole value or one element of a list.
    auto addName = [&](const Json& name) {
        if (!name.is_string()) {
            ctx.Fail("expected a layer name, found " + ctx.Kind());
        }
        const int index = ctx.assets().layers().IndexOf(name.get<std::string>());
        // Has to stop before the shift, which is undefined for a negative index.
        if (index < 0) {
            ctx.Fail("too many layers");
        }
        out.value |= 1u << index;
    };
    // An integer is the finished set of bits, not the index of a layer: 9 means layers 0 and 3,
    // the same as a list of the two names at those indexes.
    if (v.is_number_integer()) {
        out.value = v.get<uint32_t>();
        return;
    }
    // Cleared first because addName only adds bits, so the field's default does not mix with the
    // names. An empty list leaves no layer set.
    out.value = 0;
    if (v.is_string()) {
        addName(v);
        return;
    }
    if (!v.is_array()) {
        ctx.Fail("expected a layer name or a list of layer names, found " + ctx.Kind());
    }
    for (size_t i = 0; i < v.size(); ++i) {
        ctx.InElement(i, [&] { addName(ctx.value()); });
    }
}

int LoadEnumValue(const std::type_info& type, LoadContext& ctx) {
    const EnumInfo* info = ctx.types().FindEnum(std::type_index(type));
    const Json& v = ctx.value();
    // Integers are accepted before info is looked at, so they work for an enumeration without
    // registered names, and they are not compared with the known values.
    if (v.is_number_integer()) {
        return v.get<int>();
    }
    if (info == nullptr) {
        ctx.Fail("expected an integer for an unnamed enumeration, found " + ctx.Kind());
    }
    if (!v.is_string()) {
        ctx.Fail("expected a name of " + info->name + ", found " + ctx.Kind());
    }
    const std::string name = v.get<std::string>();
    // Tested as a pointer, so a name whose value is 0 is not mistaken for an unknown one.
    if (const int* value = info->ValueOf(name)) {
        return *value;
    }
    std::string names;
    for (const auto& [n, value] : info->values) {
        names += (names.empty() ? "" : ", ") + n;
    }
    ctx.Fail("\"" + name + "\" is not a " + info->name + " (one of " + names + ")");
}

void LoadObjectPath(LoadContext& ctx, LoadContext::Resolver assign) {
    const Json& v = ctx.value();
    // With null, assign is never called and the target keeps what it had.
    if (v.is_null()) {
        return;
    }
    if (!v.is_string()) {
        ctx.Fail("expected an object path, found " + ctx.Kind());
    }
    ctx.DeferObject(v.get<std::string>(), std::move(assign));
}

// Returns the asset and writes its path to the caller's string. For null it returns nullptr and
// leaves path as it was.
std::shared_ptr<void> LoadAssetPath(std::type_index type, LoadContext& ctx, std::string& path) {
    const Json& v = ctx.value();
    if (v.is_null()) {
        return nullptr;
    }
    if (!v.is_string()) {
        ctx.Fail("expected a content path, found " + ctx.Kind());
    }
    path = v.get<std::string>();
    // Checked here, although LoadErased checks again, so that the failure is reported through ctx
    // at the value that names the file.
    if (!ctx.assets().Exists(path)) {
        ctx.Fail(ctx.assets().WhyMissing(path));
    }
    // Uses the throwing form on purpose of nesting: an error in the referred content passes up
    // through the load that asked for it, and the TryLoadErased around them undoes both.
    return ctx.assets().LoadErased(type, path);
}

void FailMissingComponent(LoadContext& ctx, const GameObject& found, std::type_index type) {
    const TypeInfo* info = ctx.types().Find(type);
    // A type that is not registered is reported by the name from its type_info, whose spelling
    // depends on the compiler.
    ctx.Fail("object \"" + found.name() + "\" has no " +
             (info != nullptr ? info->name() : std::string(type.name())) + " component");
}

}  // namespace engine
