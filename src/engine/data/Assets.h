#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/data/ContentError.h"

namespace engine {

class ContentProblems;
class GameObject;
class JsonDocument;
class Log;
class TypeRegistry;

// The path of a reference to nothing.
inline const std::string& EmptyAssetPath() {
    static const std::string empty;
    return empty;
}

// A shared handle to loaded content (a template, a table, a picture, a figure, a clip), named by
// its path under the content folder. Tables are shared so that every holder sees one array.
template <class T>
class AssetRef {
  public:
    AssetRef() = default;
    AssetRef(std::shared_ptr<T> asset, std::string path)
        : asset_(std::move(asset)),
          path_(path.empty() ? nullptr : std::make_shared<const std::string>(std::move(path))) {}

    T* get() const { return asset_.get(); }
    T* operator->() const { return asset_.get(); }
    T& operator*() const { return *asset_; }
    explicit operator bool() const { return asset_ != nullptr; }
    const std::string& path() const { return path_ ? *path_ : EmptyAssetPath(); }
    const std::shared_ptr<T>& shared() const { return asset_; }

  private:
    std::shared_ptr<T> asset_;
    // Shared by the copies: copying a template copies its references without copying the text.
    std::shared_ptr<const std::string> path_;
};

// A template: an inactive-or-active original object tree outside any world, copied by
// World::Instantiate.
struct Template {
    std::string path;
    std::shared_ptr<GameObject> root;
    std::vector<std::shared_ptr<GameObject>> objects;  // the whole tree, root first
};
using TemplateRef = AssetRef<Template>;

// The content folder and everything loaded from it, cached by path. Loaders for each kind of
// asset are registered by the modules that own the kind.
class Assets {
  public:
    using ErasedLoader = std::function<std::shared_ptr<void>(Assets&, const std::string& path)>;

    Assets(std::string root, const TypeRegistry& types, Log& log);
    ~Assets();

    const std::string& root() const { return root_; }
    void SetRoot(std::string root);
    // The file system path of a content path.
    std::string FullPath(std::string_view path) const;
    bool Exists(std::string_view path) const;
    // Why a content path that does not exist cannot be loaded: `no such content file "path"`, or
    // `the content file "path" is a FIFO, not a regular file`.
    std::string WhyMissing(std::string_view path) const;
    const TypeRegistry& types() const { return types_; }
    Log& log() const { return log_; }
    Layers& layers() { return layers_; }

    template <class T>
    void RegisterLoader(std::function<std::shared_ptr<T>(Assets&, const std::string&)> loader) {
        loaders_[std::type_index(typeid(T))] = [loader](Assets& a, const std::string& p) {
            return std::static_pointer_cast<void>(loader(a, p));
        };
    }
    bool HasLoader(std::type_index type) const;

    // Which kind of content lives in a folder, for the check of all content.
    struct Folder {
        std::string folder;
        std::vector<std::string> extensions;
        std::type_index type;
    };
    void RegisterFolder(std::string folder, std::vector<std::string> extensions,
                        std::type_index type);
    const std::vector<Folder>& folders() const { return folders_; }

    // A check of the content as a whole, run by the check of all content once every file has
    // loaded: references between tables, and rules that no single file can state.
    using ContentRule = std::function<void(Assets& assets, ContentProblems& problems)>;
    void AddContentRule(ContentRule rule) { contentRules_.push_back(std::move(rule)); }
    const std::vector<ContentRule>& contentRules() const { return contentRules_; }

    // Inside a loader: loads (or finds in the cache) and throws ContentError on bad content.
    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadErased(std::type_index(typeid(T)), path));
    }
    // At the top: nothing of a failed load stays cached. Returns null and sets error.
    template <class T>
    std::shared_ptr<T> TryLoad(std::string_view path, std::string& error) {
        return std::static_pointer_cast<T>(TryLoadErased(std::type_index(typeid(T)), path, error));
    }
    // Lets a loader publish its result before it is complete, so that content that refers back
    // to it (a template naming itself) finds it.
    void Publish(std::type_index type, const std::string& path, std::shared_ptr<void> asset);

    // Inside a loader: the JSON file at a content path, parsed; throws ContentError when it
    // cannot be read or is malformed.
    JsonDocument ReadDocument(const std::string& path) const;

    std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path);
    std::shared_ptr<void> TryLoadErased(std::type_index type, std::string_view path,
                                        std::string& error);
    void Clear();

  private:
    std::string root_;
    const TypeRegistry& types_;
    Log& log_;
    Layers layers_;
    std::map<std::type_index, ErasedLoader> loaders_;
    std::vector<Folder> folders_;
    std::vector<ContentRule> contentRules_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache_;
    std::vector<std::pair<std::type_index, std::string>> loadedInTransaction_;
    int depth_ = 0;
};

}  // namespace engine
