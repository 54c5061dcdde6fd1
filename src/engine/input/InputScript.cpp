/*
 * Reads an input script from JSON into a list of pointer actions with their timing, and refuses
 * whatever it does not know. The top reader takes a bare array or an object and hands actions,
 * device and run settings to a reader each; the action reader passes its verb's value on to the
 * point and drag readers. Members are entered through the LoadContext, so that a failure names the
 * exact place. Failures travel as ContentError up to the file loader, which turns them into a
 * message. Points are only stored here, not resolved to positions.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "engine/core/TypeRegistry.h"
#include "engine/data/Codecs.h"
#include "engine/data/ContentError.h"
#include "engine/data/JsonDocument.h"
#include "engine/data/LoadContext.h"

namespace engine {

namespace {

constexpr std::array<std::string_view, 4> kScriptPointKeys = {"screen", "canvas", "world",
                                                              "target"};
// Keys a tap's object may hold beside its place. The point reader skips them and the action reader
// picks them up.
constexpr std::array<std::string_view, 1> kTapKeys = {"hold"};
constexpr std::array<std::string_view, 6> kScriptVerbs = {"down", "move", "up",
                                                          "tap",  "drag", "leave"};

bool IsOneOfScriptKeys(std::string_view key, std::span<const std::string_view> keys) {
    for (std::string_view k : keys) {
        if (k == key) {
            return true;
        }
    }
    return false;
}

// The text in what completes the message "expected ..., found ...", so it starts with an article
// or an example.
void ExpectScriptObject(LoadContext& ctx, const char* what) {
    if (!ctx.value().is_object()) {
        ctx.Fail(std::string("expected ") + what + ", found " + ctx.Kind());
    }
}

// Takes whole and fractional numbers alike; 0 is allowed, a negative length or time is not.
double ReadScriptSeconds(LoadContext& ctx) {
    if (!ctx.value().is_number()) {
        ctx.Fail("expected seconds, found " + ctx.Kind());
    }
    const double seconds = ctx.value().get<double>();
    if (seconds < 0.0) {
        ctx.Fail("expected seconds of 0 or more");
    }
    return seconds;
}

// Reads an integer no smaller than least. A number written as 2.0 is refused, because the JSON
// library keeps it as floating point.
int64_t ReadScriptCount(LoadContext& ctx, int64_t least) {
    if (!ctx.value().is_number_integer()) {
        ctx.Fail("expected a whole number, found " + ctx.Kind());
    }
    const int64_t n = ctx.value().get<int64_t>();
    if (n < least) {
        ctx.Fail("expected a whole number of " + std::to_string(least) + " or more");
    }
    return n;
}

// {"screen": [x, y]} | {"canvas": [x, y]} | {"world": [x, y]} | {"target": "Path/To/Object"} |
// {} (where the pointer is), plus the extra keys the action allows.
ScriptPoint ReadScriptPoint(LoadContext& ctx, std::span<const std::string_view> extraKeys = {}) {
    ExpectScriptObject(ctx,
                       "a point {\"screen\" | \"canvas\" | \"world\": [x, y]} or "
                       "{\"target\": \"path\"}");
    // An empty object passes the loop untouched and keeps the space Current.
    ScriptPoint point;
    bool placed = false;
    const Json& v = ctx.value();
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& key = it.key();
        // Skipped before the place is counted, so a tap of {"hold": 1} still means the pointer's
        // present position.
        if (IsOneOfScriptKeys(key, extraKeys)) {
            continue;
        }
        ctx.InMember(key, [&] {
            if (!IsOneOfScriptKeys(key, kScriptPointKeys)) {
                ctx.Fail("unknown key \"" + key + "\" of a point (screen, canvas, world, target)");
            }
            // Two places in one point would leave the result to the order of the members, so the
            // second is an error.
            if (placed) {
                ctx.Fail("a point has one of screen, canvas, world or target");
            }
            placed = true;
            if (key == "target") {
                LoadValue(point.target, ctx);
                if (point.target.empty()) {
                    ctx.Fail("expected the path of an object");
                }
                point.space = ScriptPoint::Space::Target;
                // Leaves only the lambda of this member; the loop goes on and still checks the
                // remaining keys.
                return;
            }
            LoadValue(point.value, ctx);
            point.space = key == "screen"   ? ScriptPoint::Space::Screen
                          : key == "canvas" ? ScriptPoint::Space::Canvas
                                            : ScriptPoint::Space::World;
        });
    }
    return point;
}

// Fills at, to, seconds and steps of the action. Members that are missing keep what the caller has
// set, so defaults must be in place before the call.
void ReadScriptDrag(LoadContext& ctx, ScriptAction& action) {
    ExpectScriptObject(ctx, "a drag {\"from\": point, \"to\": point, \"seconds\": s}");
    const Json& v = ctx.value();
    // The loop below sees only members that exist, so missing ends have to be found first. An end
    // may still be {}, the pointer's position.
    for (const char* required : {"from", "to"}) {
        if (!v.contains(required)) {
            ctx.Fail(std::string("a drag needs \"") + required + "\"");
        }
    }
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& key = it.key();
        ctx.InMember(key, [&] {
            if (key == "from") {
                action.at = ReadScriptPoint(ctx);
            } else if (key == "to") {
                action.to = ReadScriptPoint(ctx);
            } else if (key == "seconds") {
                action.seconds = ReadScriptSeconds(ctx);
            } else if (key == "steps") {
                // Limited while still 64 bits wide, so the cast to int cannot overflow: 250000
                // becomes 100000. At least one step is required.
                action.steps = static_cast<int>(std::min<int64_t>(ReadScriptCount(ctx, 1), 100000));
            } else {
                ctx.Fail("unknown key \"" + key + "\" of a drag (from, to, seconds, steps)");
            }
        });
    }
}

PointerKind ReadScriptDevice(LoadContext& ctx) {
    std::string device;
    LoadValue(device, ctx);
    if (device != "touch" && device != "mouse") {
        ctx.Fail("the pointer is \"touch\" or \"mouse\", found \"" + device + "\"");
    }
    return device == "mouse" ? PointerKind::Mouse : PointerKind::Touch;
}

void FailTwoTimings(LoadContext& ctx) {
    ctx.Fail("an action has one of \"t\", \"frame\" or \"runFrame\"");
}

// Reads one action: at most one timing, exactly one verb, and the optional pointer, device and
// scene. Members may come in any order, so each timing branch tests for the other two, and the
// verb is counted rather than expected at a place.
ScriptAction ReadScriptAction(LoadContext& ctx) {
    ExpectScriptObject(ctx, "an action {\"t\": seconds, \"tap\": point}");
    ScriptAction action;
    // Taken before any member is entered, so it gives the position of the action itself.
    action.where = ctx.document().Where(ctx.pointer());
    action.seconds = 0.0;
    bool hasVerb = false;
    const Json& v = ctx.value();
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& key = it.key();
        ctx.InMember(key, [&] {
            if (key == "t") {
                if (action.frame) {
                    ctx.Fail("an action has \"t\" or \"frame\", not both");
                }
                if (action.runFrame) {
                    FailTwoTimings(ctx);
                }
                action.time = ReadScriptSeconds(ctx);
            } else if (key == "frame") {
                if (action.time) {
                    ctx.Fail("an action has \"t\" or \"frame\", not both");
                }
                if (action.runFrame) {
                    FailTwoTimings(ctx);
                }
                action.frame = ReadScriptCount(ctx, 0);
            } else if (key == "runFrame") {
                // The third timing excludes both others; the branches above make the same test
                // from their side.
                if (action.time || action.frame) {
                    FailTwoTimings(ctx);
                }
                action.runFrame = ReadScriptCount(ctx, 0);
            } else if (key == "id") {
                action.pointer = static_cast<int>(std::min<int64_t>(ReadScriptCount(ctx, 0), 1000));
            } else if (key == "device") {
                action.device = ReadScriptDevice(ctx);
            } else if (key == "scene") {
                LoadValue(action.scene, ctx);
            } else if (IsOneOfScriptKeys(key, kScriptVerbs)) {
                if (hasVerb) {
                    ctx.Fail("an action does one of down, move, up, tap, drag or leave");
                }
                hasVerb = true;
                if (key == "leave") {
                    action.kind = ScriptAction::Kind::Leave;
                    ExpectScriptObject(ctx, "{} (the mouse leaves the window)");
                    // A leave has no position. The recorder writes this same empty object.
                    if (!ctx.value().empty()) {
                        ctx.Fail("a leave is {}");
                    }
                    return;
                }
                if (key == "drag") {
                    action.kind = ScriptAction::Kind::Drag;
                    // Set before the drag is read, so that its own "seconds" can replace it.
                    // Without one a drag lasts a quarter of a second.
                    action.seconds = 0.25;
                    ReadScriptDrag(ctx, action);
                    return;
                }
                if (key == "tap") {
                    action.kind = ScriptAction::Kind::Tap;
                    action.at = ReadScriptPoint(ctx, kTapKeys);
                    // The point reader has skipped this key, and ctx still stands at the tap's
                    // object, so it can be read here. Without it the hold stays 0.
                    if (ctx.value().contains("hold")) {
                        ctx.InMember("hold", [&] { action.seconds = ReadScriptSeconds(ctx); });
                    }
                    return;
                }
                // Leave, drag and tap have returned above, so only down, move and up get here.
                action.kind = key == "down"   ? ScriptAction::Kind::Down
                              : key == "move" ? ScriptAction::Kind::Move
                                              : ScriptAction::Kind::Up;
                action.at = ReadScriptPoint(ctx);
            } else {
                ctx.Fail("unknown key \"" + key +
                         "\" of an action (t, frame, runFrame, scene, id, device, down, move, "
                         "up, tap, drag, leave)");
            }
        });
    }
    // Known only after all members are seen: {"t": 1} has a timing but nothing to do, and is
    // refused.
    if (!hasVerb) {
        ctx.Fail("an action does one of down, move, up, tap, drag or leave");
    }
    return action;
}

// {"frames": N, "step": s, "seed": N, "screen": [w, h]}: the settings of a recorded run.
ScriptRun ReadScriptRun(LoadContext& ctx) {
    ExpectScriptObject(ctx, "a run {\"frames\": N, \"step\": s, \"seed\": N, \"screen\": [w, h]}");
    // No setting is required. One that is missing keeps its zero or empty default, which tells the
    // replay that the script does not give it.
    ScriptRun run;
    const Json& v = ctx.value();
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& key = it.key();
        ctx.InMember(key, [&] {
            if (key == "frames") {
                run.frames = ReadScriptCount(ctx, 1);
            } else if (key == "step") {
                run.step = ReadScriptSeconds(ctx);
            } else if (key == "seed") {
                // The JSON library stores integers without a minus sign as unsigned, so this
                // refuses negatives and fractions yet keeps the full 64-bit range, which the
                // signed count reader would not.
                if (!ctx.value().is_number_unsigned()) {
                    ctx.Fail("expected a seed of 0 or more, found " + ctx.Kind());
                }
                run.seed = ctx.value().get<uint64_t>();
            } else if (key == "screen") {
                // The size is tested first, so that both elements exist when they are entered and
                // a third is not silently dropped.
                if (!ctx.value().is_array() || ctx.value().size() != 2) {
                    ctx.Fail("expected the screen's size [width, height]");
                }
                ctx.InElement(0, [&] { run.width = static_cast<int>(ReadScriptCount(ctx, 1)); });
                ctx.InElement(1, [&] { run.height = static_cast<int>(ReadScriptCount(ctx, 1)); });
            } else {
                ctx.Fail("unknown key \"" + key + "\" of a run (frames, step, seed, screen)");
            }
        });
    }
    return run;
}

// Appends in the order of the file. That order matters, since an action without a timing follows
// the previous one of its pointer.
void ReadScriptActions(LoadContext& ctx, InputScript& script) {
    if (!ctx.value().is_array()) {
        ctx.Fail("expected an array of actions, found " + ctx.Kind());
    }
    for (size_t i = 0; i < ctx.value().size(); ++i) {
        ctx.InElement(i, [&] { script.actions.push_back(ReadScriptAction(ctx)); });
    }
}

}  // namespace

// Expects ctx at the root of the script. The result holds its own strings and numbers and does not
// refer to the JSON afterwards.
InputScript ReadInputScript(LoadContext& ctx) {
    InputScript script;
    // The short form has no room for settings: the device stays touch and run stays empty.
    if (ctx.value().is_array()) {
        ReadScriptActions(ctx, script);
        return script;
    }
    ExpectScriptObject(ctx, "an input script {\"actions\": [ ... ]}");
    // Required even when the other keys are present; the loop could not notice that it is missing.
    if (!ctx.value().contains("actions")) {
        ctx.Fail("an input script is {\"pointer\": \"touch\", \"actions\": [ ... ]}");
    }
    const Json& v = ctx.value();
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& key = it.key();
        ctx.InMember(key, [&] {
            if (key == "actions") {
                ReadScriptActions(ctx, script);
            } else if (key == "pointer") {
                script.device = ReadScriptDevice(ctx);
            } else if (key == "run") {
                script.run = ReadScriptRun(ctx);
            } else {
                ctx.Fail("unknown key \"" + key + "\" of an input script (pointer, run, actions)");
            }
        });
    }
    return script;
}

// Reports both kinds of failure, a file that does not parse and a script that breaks the rules,
// through error and an empty result.
std::optional<InputScript> LoadInputScriptFile(const std::string& path, const TypeRegistry& types,
                                               Assets& assets, std::string& error) {
    auto doc = JsonDocument::ParseFile(path, path, error);
    if (!doc) {
        return std::nullopt;
    }
    // Only ContentError is turned into a message; other exceptions pass on to the caller. The
    // document lives outside the block because the context reads from it.
    try {
        LoadContext ctx(*doc, types, assets);
        return ReadInputScript(ctx);
    } catch (const ContentError& e) {
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace engine
