// The settings panel's language switch through the real binary: a press stores the choice, the
// next start of the home screen follows it over the device's language, and --lang wins for its
// own run without storing.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "support/RunProgram.h"
#include "support/TraceFile.h"

namespace {

using testing_support::ReadTrace;
using testing_support::RunHedgerow;
using testing_support::TempDir;

struct SavedLanguage {
    std::string language;  // "Hedgerow_Language", "-" when absent
    std::string title;     // the stored text of the settings title
};

SavedLanguage ReadLanguage(const std::string& save) {
    engine::Log log;
    engine::PrefStore prefs = engine::PrefStore::Open(save, log);
    return {prefs.GetString("Hedgerow_Language", "-"), prefs.GetString("Settings", "-")};
}

TEST(LanguageSwitchRunTest, APressIsStoredAndFollowedByTheNextStart) {
    TempDir dir;
    const std::string save = dir.File("prefs.db");
    const std::string script = dir.File("switch.json");
    const std::string trace = dir.File("trace.jsonl");
    std::ofstream(script) << R"({"pointer": "touch", "actions": [
        {"t": 0.5, "tap": {"target": "Canvas/SettingButton"}},
        {"t": 1.5, "tap": {"target": "Popups/Setting/Languages/Vietnamese"}}]})";
    const std::map<std::string, std::string> english{
        {"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "en_US.UTF-8"}};
    const std::vector<std::string> menu{"--headless", "--scene", "Menu", "--seconds",
                                        "2",          "--prefs", save};

    auto first = RunHedgerow(menu, english);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(ReadLanguage(save).language, "-") << "nothing stored without a press";
    EXPECT_EQ(ReadLanguage(save).title, "Settings") << "the device's language";

    std::vector<std::string> pressing = menu;
    pressing.insert(pressing.end(), {"--input", script, "--trace", trace});
    auto press = RunHedgerow(pressing, english);
    ASSERT_EQ(press.exitCode, 0) << press.output;
    bool pressed = false;
    for (const auto& click : ReadTrace(trace, "click")) {
        pressed = pressed || click.at("path") == "Popups/Setting/Languages/Vietnamese";
    }
    EXPECT_TRUE(pressed);
    EXPECT_EQ(ReadLanguage(save).language, "vi");
    EXPECT_EQ(ReadLanguage(save).title, "Cài đặt");

    // A later start on an English device keeps the player's choice.
    auto again = RunHedgerow(menu, english);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(ReadLanguage(save).title, "Cài đặt");

    // --lang shows its language for that run and leaves the choice stored.
    std::vector<std::string> forced = menu;
    forced.insert(forced.end(), {"--lang", "en"});
    auto run = RunHedgerow(forced, english);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ReadLanguage(save).language, "vi");
    EXPECT_EQ(ReadLanguage(save).title, "Settings");
}

}  // namespace
