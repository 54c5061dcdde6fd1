/*
 * Checks how figure files are turned into FigureData: the values read, the defaults for members
 * left out, and the errors for faulty files. The first test reads the dev figure from the default
 * content, while the others mostly write a folder of their own and open a TestWorld on it.
 * RegisterAnimAssets has to come before TryLoad in each test, as it supplies the loader for
 * FigureData. Bones and slots are named in the file but referred to by index once loaded, which is
 * why the checks go through FindBone and FindSlot.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/anim/AnimRegistration.h"
#include "engine/anim/FigureData.h"
#include "support/RunProgram.h"
#include "support/TestWorld.h"

namespace {

using engine::FigureData;

// A content folder with the given files, removed afterwards.
class FigureContentDir {
  public:
    // Parent folders are made as needed, so a key may hold a path such as "figures/f.json". Each
    // stream closes at the end of its statement, before any load.
    explicit FigureContentDir(const std::map<std::string, std::string>& files) {
        for (const auto& [path, text] : files) {
            const std::filesystem::path full = dir_.File(path);
            std::filesystem::create_directories(full.parent_path());
            std::ofstream(full) << text;
        }
    }
    const std::string& path() const { return dir_.path(); }

  private:
    testing_support::TempDir dir_;
};

// A picture without content is enough here, since loading a figure needs the file to be there: a
// path to an absent picture is an error in the cases below.
constexpr const char* kFigurePicture = "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";

TEST(FigureLoader, ReadsTheDevFigure) {
    testing_support::TestWorld t;
    engine::RegisterAnimAssets(*t.assets);
    std::string error;
    auto figure = t.assets->TryLoad<FigureData>("figures/dev/walker.json", error);
    ASSERT_TRUE(figure) << error;
    EXPECT_EQ(figure->path, "figures/dev/walker.json");

    // Asserted, not just expected, because the following lines index into the bones.
    ASSERT_EQ(figure->bones.size(), 4u);
    // A bone without a parent stores -1; any other parent is an index into the same list.
    EXPECT_EQ(figure->bones[0].parent, -1);
    EXPECT_EQ(figure->bones[figure->FindBone("arm")].parent, figure->FindBone("body"));
    EXPECT_FLOAT_EQ(figure->bones[figure->FindBone("arm")].rotation, -90.0f);
    EXPECT_FLOAT_EQ(figure->bones[figure->FindBone("body")].length, 0.6f);

    ASSERT_EQ(figure->slots.size(), 4u);
    // Slots keep the order of the file, and that is the order in which they are drawn.
    const char* drawOrder[] = {"body", "head", "arm", "shield"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(figure->slots[i].name, drawOrder[i]);
    }
    const engine::SlotData& arm = figure->slots[2];
    EXPECT_EQ(arm.attachment, "arm");
    // Colour channels are held as fractions of 255, so the byte 0xe0, which is 224, reads as about
    // 0.878.
    EXPECT_NEAR(arm.color.r, 0xe0 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(arm.color.a, 1.0f);
    const engine::AttachmentData* armPicture = arm.FindAttachment("arm");
    ASSERT_NE(armPicture, nullptr);
    EXPECT_EQ(armPicture->picture, "figures/dev/block.svg");
    EXPECT_FLOAT_EQ(armPicture->x, 0.2f);
    EXPECT_FLOAT_EQ(armPicture->pivot.x, 0.5f) << "pivot defaults to the middle";
    // A pivot given in the file, unlike the arm's, replaces the default middle.
    EXPECT_EQ(figure->slots[1].FindAttachment("head")->pivot, (engine::Vec2{0.5f, 0.0f}));

    const engine::AnimationData* attack = figure->FindAnimation("attack");
    ASSERT_NE(attack, nullptr);
    EXPECT_FLOAT_EQ(attack->duration, 0.5f);
    ASSERT_EQ(attack->bones.size(), 1u);
    ASSERT_EQ(attack->bones[0].rotate.size(), 3u);
    EXPECT_EQ(attack->bones[0].rotate[0].curve, engine::Curve::Linear);
    // The curve belongs to the key where a span begins: the first key runs evenly towards the
    // second, and the second holds its 90 degrees until the third.
    EXPECT_EQ(attack->bones[0].rotate[1].curve, engine::Curve::Stepped);
    EXPECT_FLOAT_EQ(attack->bones[0].rotate[1].x, 90.0f);

    const engine::AnimationData* die = figure->FindAnimation("die");
    ASSERT_NE(die, nullptr);
    ASSERT_EQ(die->slots.size(), 1u);
    EXPECT_EQ(die->slots[0].slot, figure->FindSlot("shield"));
    EXPECT_EQ(die->slots[0].keys[0].attachment, "") << "null clears the slot";
    EXPECT_FLOAT_EQ(die->bones[0].scale[1].y, 0.8f);

    // The path is listed once, although the figure has several attachments.
    EXPECT_EQ(figure->PicturePaths(), std::vector<std::string>{"figures/dev/block.svg"});
}

TEST(FigureLoader, DefaultsOfOmittedMembers) {
    // Each object leaves out whatever it may. The timelines give one axis per key: the translation
    // has only x and must read as (3, 0), the scale has only y and must read as (1, 2).
    FigureContentDir dir({{"figures/f.json",
                           R"({"bones": [{"name": "b"}],
                               "slots": [{"name": "s", "bone": "b", "attachments":
                                 {"a": {"picture": "p.svg", "width": 1, "height": 2}}}],
                               "animations": {"still": {"duration": 0},
                                 "move": {"duration": 1, "bones": {"b": {
                                   "translate": [{"time": 0, "x": 3}],
                                   "scale": [{"time": 1, "y": 2}]}}}}})"},
                          {"p.svg", kFigurePicture}});
    testing_support::TestWorld t(dir.path());
    engine::RegisterAnimAssets(*t.assets);
    std::string error;
    auto figure = t.assets->TryLoad<FigureData>("figures/f.json", error);
    ASSERT_TRUE(figure) << error;
    const engine::BoneData& b = figure->bones[0];
    EXPECT_EQ(b.parent, -1);
    EXPECT_FLOAT_EQ(b.scaleX, 1.0f);
    EXPECT_FLOAT_EQ(b.scaleY, 1.0f);
    EXPECT_EQ(figure->slots[0].attachment, "") << "no attachment in the setup pose";
    EXPECT_EQ(figure->slots[0].color, engine::Color{});
    // A duration of 0 is valid as long as it is written out; leaving the member out is an error,
    // as a case below shows.
    EXPECT_FLOAT_EQ(figure->FindAnimation("still")->duration, 0.0f);
    const engine::BoneTimeline& move = figure->FindAnimation("move")->bones[0];
    EXPECT_FLOAT_EQ(move.translate[0].y, 0.0f) << "translation keys default to 0";
    EXPECT_FLOAT_EQ(move.scale[0].x, 1.0f) << "scale keys default to 1";
    // A timeline that is not mentioned is simply empty, with no default key put in.
    EXPECT_TRUE(move.rotate.empty());
}

// One faulty figure file and the message it must lead to.
struct BadFigure {
    const char* name;
    const char* text;
    const char* expected;  // "file:line:col: path: message" or a part of it
};

TEST(FigureLoader, BadFiguresNameTheFileAndPosition) {
    // A wrong value is reported where the value starts, and a missing member where the object that
    // lacks it starts, hence 1:1 for a file without "bones". Parents must be listed before their
    // children, so a parent's index is lower than its child's. Key times may not pass the duration
    // or run backwards: 1.5 in an animation of length 1 and 0.2 after 0.5 are both refused.
    const BadFigure cases[] = {
        {"malformed JSON", "{\"bones\": [\n  {\"name\": \"a\",}\n]}",
         "figures/bad.json:2:16: malformed JSON"},
        {"unknown parent",
         "{\"bones\": [\n{\"name\": \"root\"},\n{\"name\": \"arm\",\n \"parent\": \"leg\"}]}",
         "figures/bad.json:4:12: bones[1].parent: unknown bone \"leg\""},
        {"parent listed after its child",
         "{\"bones\": [\n{\"name\": \"arm\",\n \"parent\": \"root\"},\n{\"name\": \"root\"}]}",
         "figures/bad.json:3:12: bones[0].parent: unknown bone \"root\""},
        {"no bones", "{\"bones\": []}",
         "figures/bad.json:1:11: bones: a figure needs at least one bone"},
        {"missing bones", "{\"slots\": []}", "figures/bad.json:1:1: missing \"bones\""},
        {"second bone of a name", "{\"bones\": [{\"name\": \"a\"},\n {\"name\": \"a\"}]}",
         "figures/bad.json:2:11: bones[1].name: a second bone \"a\""},
        {"misspelt member", "{\"bones\": [{\"name\": \"a\",\n \"rotaton\": 4}]}",
         "figures/bad.json:2:13: bones[0].rotaton: unknown member \"rotaton\""},
        {"number as a string", "{\"bones\": [{\"name\": \"a\",\n \"x\": \"1\"}]}",
         "figures/bad.json:2:7: bones[0].x: expected a number, found a string"},
        {"slot on an unknown bone",
         "{\"bones\": [{\"name\": \"a\"}],\n \"slots\": [{\"name\": \"s\",\n \"bone\": \"b\"}]}",
         "figures/bad.json:3:10: slots[0].bone: unknown bone \"b\""},
        {"setup attachment the slot lacks",
         "{\"bones\": [{\"name\": \"a\"}],\n \"slots\": [{\"name\": \"s\", \"bone\": \"a\",\n "
         "\"attachment\": \"x\"}]}",
         "figures/bad.json:3:16: slots[0].attachment: slot \"s\" has no attachment \"x\""},
        {"missing picture file",
         "{\"bones\": [{\"name\": \"a\"}],\n \"slots\": [{\"name\": \"s\", \"bone\": \"a\", "
         "\"attachments\": {\"x\": {\n \"picture\": \"gone.svg\", \"width\": 1, \"height\": 1}}}]}",
         "figures/bad.json:3:13: slots[0].attachments.x.picture: no such content file "
         "\"gone.svg\""},
        {"attachment without a size",
         "{\"bones\": [{\"name\": \"a\"}],\n \"slots\": [{\"name\": \"s\", \"bone\": \"a\", "
         "\"attachments\": {\"x\": {\"picture\": \"p.svg\", \"width\": 1}}}]}",
         "slots[0].attachments.x: missing \"height\""},
        {"animation of an unknown bone",
         "{\"bones\": [{\"name\": \"a\"}],\n \"animations\": {\"walk\": {\"duration\": 1, "
         "\"bones\": {\n \"b\": {}}}}}",
         "figures/bad.json:3:7: animations.walk.bones.b: unknown bone \"b\""},
        {"animation of an unknown slot",
         "{\"bones\": [{\"name\": \"a\"}],\n \"animations\": {\"walk\": {\"duration\": 1, "
         "\"slots\": {\n \"s\": {}}}}}",
         "figures/bad.json:3:7: animations.walk.slots.s: unknown slot \"s\""},
        {"animation without a duration",
         "{\"bones\": [{\"name\": \"a\"}],\n \"animations\": {\"walk\": {}}}",
         "figures/bad.json:2:25: animations.walk: missing \"duration\""},
        {"key after the end",
         "{\"bones\": [{\"name\": \"a\"}],\n \"animations\": {\"walk\": {\"duration\": 1, "
         "\"bones\": {\"a\": {\"rotate\": [\n {\"time\": 1.5, \"angle\": 3}]}}}}}",
         "figures/bad.json:3:11: animations.walk.bones.a.rotate[0].time: a key time lies within"},
        {"keys out of order",
         "{\"bones\": [{\"name\": \"a\"}],\n \"animations\": {\"walk\": {\"duration\": 1, "
         "\"bones\": {\"a\": {\"translate\": [{\"time\": 0.5},\n {\"time\": 0.2}]}}}}}",
         "figures/bad.json:3:11: animations.walk.bones.a.translate[1].time: keys are listed in "
         "time order"},
        {"rotation key without an angle",
         "{\"bones\": [{\"name\": \"a\"}],\n \"animations\": {\"walk\": {\"duration\": 1, "
         "\"bones\": {\"a\": {\"rotate\": [\n {\"time\": 0}]}}}}}",
         "figures/bad.json:3:2: animations.walk.bones.a.rotate[0]: missing \"angle\""},
        {"unknown curve",
         "{\"bones\": [{\"name\": \"a\"}],\n \"animations\": {\"walk\": {\"duration\": 1, "
         "\"bones\": {\"a\": {\"rotate\": [{\"time\": 0, \"angle\": 0,\n \"curve\": "
         "\"bezier\"}]}}}}}",
         "figures/bad.json:3:11: animations.walk.bones.a.rotate[0].curve: a curve is \"linear\" or "
         "\"stepped\""},
        {"attachment key the slot lacks",
         "{\"bones\": [{\"name\": \"a\"}],\n \"slots\": [{\"name\": \"s\", \"bone\": \"a\"}],\n "
         "\"animations\": {\"blink\": {\"duration\": 1, \"slots\": {\"s\": {\"attachment\": [\n "
         "{\"time\": 0, \"name\": \"shut\"}]}}}}}",
         "figures/bad.json:4:22: animations.blink.slots.s.attachment[0].name: slot \"s\" has no "
         "attachment \"shut\""},
    };
    for (const BadFigure& c : cases) {
        // The picture p.svg is put beside every figure, so a case that uses it fails for its own
        // fault and not for a missing file.
        FigureContentDir dir({{"figures/bad.json", c.text}, {"p.svg", kFigurePicture}});
        // The same file name is used in each round, and a new world makes sure the text is read
        // again, not taken from a cache.
        testing_support::TestWorld t(dir.path());
        engine::RegisterAnimAssets(*t.assets);
        std::string error;
        EXPECT_FALSE(t.assets->TryLoad<FigureData>("figures/bad.json", error)) << c.name;
        // Looks for the text anywhere in the message, since some rows give only its path and
        // wording, without file and position.
        EXPECT_NE(error.find(c.expected), std::string::npos)
            << c.name << "\n  got:      " << error << "\n  expected: " << c.expected;
    }
}

// Here the file itself is absent, so there is no line or column to report; the message must still
// name the path asked for.
TEST(FigureLoader, MissingFigureFileIsAnError) {
    testing_support::TestWorld t;
    engine::RegisterAnimAssets(*t.assets);
    std::string error;
    EXPECT_FALSE(t.assets->TryLoad<FigureData>("figures/dev/nobody.json", error));
    EXPECT_NE(error.find("figures/dev/nobody.json"), std::string::npos) << error;
}

}  // namespace
