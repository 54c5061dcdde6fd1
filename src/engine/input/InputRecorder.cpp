/*
 * Collects pointer inputs with their frame numbers and turns them into the JSON that the input
 * script reader accepts. Notes are kept in the order of the calls, and the script is built from
 * them on demand, so it can be written more than once. Values equal to the reader's defaults are
 * mostly left out to keep the lines short.
 */
#include "engine/input/InputRecorder.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

namespace engine {

void InputRecorder::Note(int64_t frame, const PointerInput& input) {
    inputs_.push_back({frame, input});
}

std::string InputRecorder::Script(const RecordedRun& run) const {
    using nlohmann::json;
    // A single touch makes touch the script's device; a recording without any, even an empty one,
    // is a mouse script.
    const bool anyTouch = std::any_of(inputs_.begin(), inputs_.end(), [](const Noted& n) {
        return n.input.kind == PointerKind::Touch;
    });
    const PointerKind device = anyTouch ? PointerKind::Touch : PointerKind::Mouse;
    std::vector<PointerId> ids;  // a pointer's number is its place here
    json actions = json::array();
    for (const Noted& noted : inputs_) {
        const PointerInput& input = noted.input;
        auto it = std::find(ids.begin(), ids.end(), input.id);
        if (it == ids.end()) {
            ids.push_back(input.id);
            // push_back may move the storage, which makes the old iterator invalid, so it is taken
            // again.
            it = ids.end() - 1;
        }
        json action = json::object();
        action["runFrame"] = noted.frame;
        // The first pointer is number 0, which the reader assumes when "id" is missing.
        if (it != ids.begin()) {
            action["id"] = static_cast<int>(it - ids.begin());
        }
        // Written only for the exceptions: in a recording with touches, just the mouse inputs
        // carry it.
        if (input.kind != device) {
            action["device"] = input.kind == PointerKind::Mouse ? "mouse" : "touch";
        }
        // The nested braces give {"screen": [x, y]}: a list of pairs that start with a string
        // becomes an object, two numbers an array.
        const json at = {{"screen", {input.position.x, input.position.y}}};
        switch (input.type) {
            case PointerInput::Type::Down:
                action["down"] = at;
                break;
            case PointerInput::Type::Move:
                action["move"] = at;
                break;
            case PointerInput::Type::Up:
                action["up"] = at;
                break;
            case PointerInput::Type::Leave:
                action["leave"] = json::object();
                break;
        }
        actions.push_back(std::move(action));
    }
    json recorded = {{"frames", run.frames}, {"step", run.step}};
    if (run.seed) {
        recorded["seed"] = *run.seed;
    }
    // The reader refuses a width or height below 1, so an unknown size is left out.
    if (run.width > 0 && run.height > 0) {
        recorded["screen"] = {run.width, run.height};
    }
    json script = {{"pointer", device == PointerKind::Mouse ? "mouse" : "touch"},
                   {"run", std::move(recorded)},
                   {"actions", std::move(actions)}};
    // One action a line: a recording stays readable and diffs well.
    std::string text = "{\"pointer\": " + script["pointer"].dump() +
                       ",\n \"run\": " + script["run"].dump() + ",\n \"actions\": [";
    // The separator goes before each action, so no comma trails the last one and an empty list is
    // still valid JSON.
    for (size_t i = 0; i < script["actions"].size(); ++i) {
        text += (i == 0 ? "\n  " : ",\n  ") + script["actions"][i].dump();
    }
    text += "\n ]}\n";
    return text;
}

bool InputRecorder::Write(const std::string& path, const RecordedRun& run) const {
    std::ofstream out(path, std::ios::out | std::ios::trunc);
    if (!out) {
        return false;
    }
    out << Script(run);
    return static_cast<bool>(out);
}

}  // namespace engine
