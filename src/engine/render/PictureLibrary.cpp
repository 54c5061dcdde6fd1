/*
 * Finds a picture by content path in a map, loading it on the first request.
 */
#include "engine/render/PictureLibrary.h"

#include "engine/core/Log.h"
#include "engine/data/Assets.h"

namespace engine {

const Picture* PictureLibrary::Find(Assets& assets, std::string_view path) {
    if (path.empty()) {
        return nullptr;
    }
    if (auto it = pictures_.find(path); it != pictures_.end()) {
        return it->second.get();
    }
    std::string key(path);
    std::string error;
    std::shared_ptr<Picture> picture = assets.TryLoad<Picture>(key, error);
    if (!picture) {
        assets.log().Write("cannot draw " + key + ": " + error);
    }
    const Picture* raw = picture.get();
    // A failed load is kept as null, so later calls return it at once, without another try or log
    // line.
    pictures_.emplace(std::move(key), std::move(picture));
    return raw;
}

}  // namespace engine
