#include "engine/data/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/data/ObjectTree.h"
#include "engine/data/Reflect.h"

namespace engine {

namespace {

// Content paths of the files below folder with one of the extensions, sorted.
std::vector<std::string> ContentFiles(const Assets& assets, const std::string& folder,
                                      const std::vector<std::string>& extensions) {
    namespace fs = std::filesystem;
    std::vector<std::string> paths;
    const fs::path root(assets.root());
    std::error_code ec;
    if (!fs::is_directory(root / folder, ec)) {
        return paths;
    }
    for (auto it = fs::recursive_directory_iterator(root / folder, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) {
            break;
        }
        if (!it->is_regular_file()) {
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (std::find(extensions.begin(), extensions.end(), ext) != extensions.end()) {
            paths.push_back(fs::relative(it->path(), root).generic_string());
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace

std::string CheckAllContent(Assets& assets) {
    std::string error;
    for (const std::string& path : ContentFiles(assets, "tables", {".json"})) {
        const std::string typeName = std::filesystem::path(path).stem().string();
        const TypeInfo* type = assets.types().Find(typeName);
        if (type == nullptr || type->isComponent()) {
            return path +
                   ": a table file is named after its record type, and no table type is "
                   "called \"" +
                   typeName + "\"";
        }
        if (!assets.TryLoadErased(type->type(), path, error)) {
            return error;
        }
    }
    for (const Assets::Folder& folder : assets.folders()) {
        for (const std::string& path : ContentFiles(assets, folder.folder, folder.extensions)) {
            if (!assets.TryLoadErased(folder.type, path, error)) {
                return error;
            }
        }
    }
    for (const std::string& path : ContentFiles(assets, "scenes", {".json"})) {
        try {
            LoadSceneFile(assets, path, nullptr);
        } catch (const ContentError& e) {
            return e.what();
        }
    }
    return {};
}

}  // namespace engine
