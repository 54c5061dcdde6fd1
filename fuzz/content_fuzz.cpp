// The content loaders of every kind. The first byte picks the kind, the rest is the file: it
// either loads or gives an error naming the file, and nothing else escapes (no crash, no other
// exception, no sanitizer report).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <typeindex>

#include "engine/anim/AnimatorData.h"
#include "engine/anim/FigureData.h"
#include "engine/audio/AudioClip.h"
#include "engine/data/ContentError.h"
#include "engine/data/ObjectTree.h"
#include "engine/render/Picture.h"
#include "fuzz/FuzzContent.h"
#include "game/content/DataLevel.h"
#include "game/content/DataMonter.h"
#include "game/content/DataPlants.h"
#include "game/content/DataShop.h"
#include "game/content/MutilLangue.h"

namespace {

struct FuzzKind {
    const char* folder;
    const char* extension;
    std::type_index type;  // void for a scene
};

const FuzzKind kFuzzKinds[] = {
    {"tables", ".json", typeid(game::DataLevel)},
    {"tables", ".json", typeid(game::DataMonter)},
    {"tables", ".json", typeid(game::DataPlants)},
    {"tables", ".json", typeid(game::DataShop)},
    {"tables", ".json", typeid(game::MutilLangue)},
    {"templates", ".json", typeid(engine::Template)},
    {"scenes", ".json", typeid(void)},
    {"pictures", ".svg", typeid(engine::Picture)},
    {"pictures", ".png", typeid(engine::Picture)},
    {"figures", ".json", typeid(engine::FigureData)},
    {"animators", ".json", typeid(engine::AnimatorData)},
    {"sounds", ".wav", typeid(engine::AudioClip)},
    {"sounds", ".ogg", typeid(engine::AudioClip)},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const FuzzKind& kind = kFuzzKinds[data[0] % std::size(kFuzzKinds)];
    fuzzing::FuzzContent& content = fuzzing::FuzzContent::Get();
    const std::string path = content.WriteInput(kind.folder, kind.extension, data + 1, size - 1);
    std::string error;
    if (kind.type == typeid(void)) {
        try {
            engine::LoadSceneFile(content.assets(), path, nullptr);
        } catch (const engine::ContentError& e) {
            error = e.what();
            if (error.empty()) {
                std::abort();
            }
        }
    } else if (!content.assets().TryLoadErased(kind.type, path, error) && error.empty()) {
        std::abort();  // a refused file always says why
    }
    content.DoneWith(path);
    return 0;
}
