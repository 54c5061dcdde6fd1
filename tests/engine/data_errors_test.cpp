/*
 * Checks what the content loader reports for broken files and what it keeps after a failure. Each
 * test writes a small content folder to disk, opens a TestWorld on it, registers the types below
 * and then loads a scene or a table through that world's assets. The folder is created before the
 * world and so outlives it, and the types must be registered before the first load. The cases
 * compare message texts, so a change to the loader's wording or to the way it counts columns shows
 * up here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/data/LoadContext.h"
#include "engine/data/ObjectTree.h"
#include "support/TestWorld.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Ref;

// One row of a Table. Its id has to equal its index in the table, which the AfterLoad hook in
// RegisterTestTypes enforces; prefab makes loading a table load a template as well.
struct Entry {
    int32_t id = 0;
    float lastTime = 0.0f;
    engine::TemplateRef prefab;
};
struct Table {
    std::vector<Entry> entries;
};
enum class Kind { Basic = 0, Link = 1 };

// Each field is read from JSON in its own way: a number, an enumeration by name, an object by its
// path in the scene, and a table by its content path. The bad cases break them one at a time.
class Holder : public Component {
  public:
    int32_t count = 0;
    Kind kind = Kind::Basic;
    Ref<GameObject> other;
    engine::AssetRef<Table> table;
};

// Writes a content folder for one case.
class ContentDir {
  public:
    explicit ContentDir(const std::map<std::string, std::string>& files) {
        // The process id keeps test programs running side by side apart, and the counter keeps
        // folders within one program apart.
        root_ =
            std::filesystem::temp_directory_path() /
            ("hedgerow-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        // A process id can come round again, so a folder left by an earlier run is emptied first.
        std::filesystem::remove_all(root_);
        for (const auto& [path, text] : files) {
            auto full = root_ / path;
            std::filesystem::create_directories(full.parent_path());
            // The stream is a temporary, closed at the end of this statement, so the text is on
            // disk before anything loads it.
            std::ofstream(full) << text;
        }
    }
    ~ContentDir() { std::filesystem::remove_all(root_); }
    std::string path() const { return root_.string(); }

  private:
    static inline int counter_ = 0;
    std::filesystem::path root_;
};

// Field names given here are the JSON member names, and they also appear in the paths of the error
// messages.
void RegisterTestTypes(engine::TypeRegistry& types) {
    types.Enum<Kind>("Kind", {{"Basic", 0}, {"Link", 1}});
    types.Record<Entry>("Entry")
        .Field("id", &Entry::id)
        .Field("lastTime", &Entry::lastTime)
        .Field("prefab", &Entry::prefab);
    types.Record<Table>("Table")
        .Field("entries", &Table::entries)
        .AfterLoad([](Table& t, engine::LoadContext& ctx) {
            // Runs once the entries are read. With ids 0 and 2 the second entry fails, since 2 is
            // not its index 1. InMember and InElement put "entries[1]" into the message and lead
            // to that entry's position, 3:2 in the case below.
            for (size_t i = 0; i < t.entries.size(); ++i) {
                if (t.entries[i].id != static_cast<int32_t>(i)) {
                    ctx.InMember("entries", [&] {
                        ctx.InElement(i, [&] { ctx.Fail("ids must run 0, 1, ... without gaps"); });
                    });
                }
            }
        });
    types.Component<Holder>("Holder")
        .Field("count", &Holder::count)
        .Field("kind", &Holder::kind)
        .Field("other", &Holder::other)
        .Field("table", &Holder::table);
}

// Serves both as the valid template beside a faulty table and as the mended file in the
// half-loaded test.
const char* kGoodTemplate = R"({"name": "Thing", "components": [{"type": "Holder", "count": 2}]})";

struct BadCase {
    const char* name;
    std::map<std::string, std::string> files;
    const char* load;      // the scene file loaded
    const char* expected;  // "file:line:col: ...message part"
};

TEST(DataErrorsTest, BadContentNamesTheFileAndPosition) {
    const BadCase cases[] = {
        {"malformed JSON",
         {{"scenes/S.json", "{\"objects\": [\n  {\"name\": \"A\",,}\n]}"}},
         "scenes/S.json",
         "scenes/S.json:2:16: malformed JSON"},
        {"wrong type",
         {{"scenes/S.json",
           "{\"objects\": [\n  {\"name\": \"A\", \"components\": [\n    {\"type\": \"Holder\", "
           "\"count\": \"three\"}]}\n]}"}},
         "scenes/S.json",
         "scenes/S.json:3:33: objects[0].components[0].count: expected an integer, found a string"},
        {"unknown component",
         {{"scenes/S.json",
           "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Nope\"}]}]}"}},
         "scenes/S.json",
         "scenes/S.json:1:52: objects[0].components[0].type: unknown component \"Nope\""},
        {"unknown field",
         {{"scenes/S.json",
           "{\"objects\": [{\"components\": [{\"type\": \"Holder\",\n \"cuont\": 1}]}]}"}},
         "scenes/S.json",
         "scenes/S.json:2:11: objects[0].components[0].cuont: unknown field \"cuont\" of Holder"},
        {"dangling object reference",
         {{"scenes/S.json",
           "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Holder\", \"other\": "
           "\"B/C\"}]}]}"}},
         "scenes/S.json",
         "objects[0].components[0].other: no object at path \"B/C\""},
        {"missing template file",
         {{"scenes/S.json", "{\"objects\": [{\"template\": \"templates/Gone.json\"}]}"}},
         "scenes/S.json",
         "scenes/S.json:1:27: objects[0].template: no such content file \"templates/Gone.json\""},
        {"bad enumeration name",
         {{"scenes/S.json",
           "{\"objects\": [{\"components\": [{\"type\": \"Holder\", \"kind\": \"Lnik\"}]}]}"}},
         "scenes/S.json",
         "objects[0].components[0].kind: \"Lnik\" is not a Kind (one of Basic, Link)"},
        {"error inside a referenced table",
         {{"scenes/S.json",
           "{\"objects\": [{\"components\": [{\"type\": \"Holder\", \"table\": "
           "\"tables/T.json\"}]}]}"},
          {"tables/T.json",
           "{\"entries\": [\n {\"id\": 0, \"prefab\": \"templates/Thing.json\"},\n {\"id\": "
           "2}\n]}"},
          {"templates/Thing.json", kGoodTemplate}},
         "scenes/S.json",
         "tables/T.json:3:2: entries[1]: ids must run 0, 1, ... without gaps"},
        {"dangling template inside a table",
         {{"scenes/S.json",
           "{\"objects\": [{\"components\": [{\"type\": \"Holder\", \"table\": "
           "\"tables/T.json\"}]}]}"},
          {"tables/T.json",
           "{\"entries\": [{\"id\": 0, \"prefab\": \"templates/Missing.json\"}]}"}},
         "scenes/S.json",
         "tables/T.json:1:34: entries[0].prefab: no such content file \"templates/Missing.json\""},
        {"path that leaves the content folder",
         {{"scenes/S.json", "{\"objects\": [{\"template\": \"../outside.json\"}]}"}},
         "scenes/S.json",
         "no such content file \"../outside.json\""},
    };
    for (const BadCase& c : cases) {
        ContentDir dir(c.files);
        // A new world for each case, so nothing cached from the previous folder can answer.
        testing_support::TestWorld t(dir.path());
        RegisterTestTypes(t.types);
        std::string error;
        try {
            // No world is passed to receive the objects, so the errors have to come from reading
            // and checking alone.
            engine::LoadSceneFile(*t.assets, c.load, nullptr);
        } catch (const engine::ContentError& e) {
            // Stays empty when nothing is thrown, and then the search below fails the case.
            error = e.what();
        }
        EXPECT_NE(error.find(c.expected), std::string::npos)
            << c.name << "\n  got:      " << error << "\n  expected: " << c.expected;
    }
}

TEST(DataErrorsTest, AFailedLoadLeavesNothingHalfLoaded) {
    ContentDir dir(
        {{"tables/T.json", "{\"entries\": [{\"id\": 0, \"prefab\": \"templates/Bad.json\"}]}"},
         {"templates/Bad.json", "{\"name\": \"Bad\", \"components\": [{\"type\": \"Nope\"}]}"}});
    testing_support::TestWorld t(dir.path());
    RegisterTestTypes(t.types);
    std::string error;
    EXPECT_FALSE(t.assets->TryLoad<Table>("tables/T.json", error));
    // The message names the innermost file, two loads down from the caller: column 41 is where
    // "Nope" starts.
    EXPECT_NE(error.find("templates/Bad.json:1:41"), std::string::npos) << error;
    // Mend the template: the table loads again from the files, not from a cached half.
    std::ofstream(dir.path() + "/templates/Bad.json") << kGoodTemplate;
    error.clear();
    auto table = t.assets->TryLoad<Table>("tables/T.json", error);
    ASSERT_TRUE(table) << error;
    ASSERT_EQ(table->entries.size(), 1u);
    ASSERT_TRUE(table->entries[0].prefab);
    EXPECT_EQ(table->entries[0].prefab->root->name(), "Thing");
}

TEST(DataErrorsTest, TablesAreSharedByEveryHolder) {
    ContentDir dir(std::map<std::string, std::string>{
        {"tables/T.json", "{\"entries\": [{\"id\": 0, \"lastTime\": 1.5}, {\"id\": 1}]}"}});
    testing_support::TestWorld t(dir.path());
    RegisterTestTypes(t.types);
    std::string error;
    auto a = t.assets->TryLoad<Table>("tables/T.json", error);
    auto b = t.assets->TryLoad<Table>("tables/T.json", error);
    ASSERT_TRUE(a);
    // Comparing addresses proves sharing, where equal contents would not. As a is known to be set,
    // this also shows that b loaded.
    EXPECT_EQ(a.get(), b.get());
    EXPECT_FLOAT_EQ(a->entries[0].lastTime, 1.5f);
}

}  // namespace
