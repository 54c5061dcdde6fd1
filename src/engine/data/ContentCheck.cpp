/*
 * Loads the whole content folder and gathers what goes wrong into one list instead of stopping at
 * the first error. Tables come first, then the registered folders, then scenes, and last the rules
 * that span several files. All passes share the cache in Assets, so a file that loaded once is not
 * read again when others refer to it. A bad file may fail repeatedly through its users, and
 * ContentProblems drops the identical messages.
 */
#include "engine/data/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/data/ContentProblems.h"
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
    // A missing folder counts as having no files and is not a problem.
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
        // The extension includes its dot and is compared exactly, so entries must be written like
        // ".json".
        const std::string ext = it->path().extension().string();
        if (std::find(extensions.begin(), extensions.end(), ext) != extensions.end()) {
            // Made relative to the root with '/' separators, the form Assets accepts and caches
            // by: "content/tables/Wave.json" under "content" becomes "tables/Wave.json".
            paths.push_back(fs::relative(it->path(), root).generic_string());
        }
    }
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace

std::vector<std::string> FindContentProblems(Assets& assets) {
    ContentProblems problems;
    std::error_code ec;
    // Without this test a wrong root would look like empty content and pass as sound.
    if (!std::filesystem::is_directory(assets.root(), ec)) {
        problems.Add(assets.root() + ": no such content folder");
        return problems.all();
    }
    std::string error;
    for (const std::string& path : ContentFiles(assets, "tables", {".json"})) {
        // "tables/Wave.json" gives "Wave", which must be a registered type.
        const std::string typeName = std::filesystem::path(path).stem().string();
        const TypeInfo* type = assets.types().Find(typeName);
        // Components are refused because LoadErased does not build them as tables.
        if (type == nullptr || type->isComponent()) {
            problems.Add(path +
                         ": a table file is named after its record type, and no table type is "
                         "called \"" +
                         typeName + "\"");
        } else if (!assets.TryLoadErased(type->type(), path, error)) {
            problems.Add(error);
        }
    }
    for (const Assets::Folder& folder : assets.folders()) {
        for (const std::string& path : ContentFiles(assets, folder.folder, folder.extensions)) {
            if (!assets.TryLoadErased(folder.type, path, error)) {
                problems.Add(error);
            }
        }
    }
    for (const std::string& path : ContentFiles(assets, "scenes", {".json"})) {
        // Caught per scene, so one bad file does not hide problems in the next.
        try {
            LoadSceneFile(assets, path, nullptr);
        } catch (const ContentError& e) {
            problems.Add(e.what());
        }
    }
    for (const Assets::ContentRule& rule : assets.contentRules()) {
        // A file that failed to load fails again here: it is listed once, above.
        try {
            rule(assets, problems);
        } catch (const ContentError& e) {
            problems.Add(e.what());
        }
    }
    return problems.all();
}

std::string CheckAllContent(Assets& assets) {
    const std::vector<std::string> problems = FindContentProblems(assets);
    // Callers can test for an empty string, so no summary line is written here.
    if (problems.empty()) {
        return {};
    }
    std::string report;
    for (const std::string& problem : problems) {
        report += problem + "\n";
    }
    // The last line has no newline and agrees in number, as in "1 problem in the content of data."
    report += std::to_string(problems.size()) + (problems.size() == 1 ? " problem" : " problems") +
              " in the content of " + assets.root() + ".";
    return report;
}

}  // namespace engine
