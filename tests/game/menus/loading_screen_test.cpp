/*
 * Steps the Loading scene by hand and checks its bar, the change to the home screen and that a
 * single controller survives.
 */
#include <string>

#include "game/menus/LoadManager.h"
#include "menu_scene_fixture.h"

namespace {

using menu_testing::MenuSceneTest;

// The loading screen fills its bar in eleven half-second steps, then waits 2 s and opens home.
TEST_F(MenuSceneTest, LoadingFillsItsBarAndOpensHomeAfterSevenAndAHalfSeconds) {
    Open("Loading");
    auto* bar = Object("Canvas/BarFrame/Bar").GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.0f);
    struct Case {
        double at;  // seconds since the scene opened
        float fill;
        const char* scene;
    };
    double now = 0.0;
    // Samples lie close to either side of the changes: the bar gains 0.1 every 0.5 s, reaches 1.1
    // at 5.5 s, and the scene changes 2 s later at 7.5 s.
    for (const Case& c :
         {Case{0.45, 0.0f, "Loading"}, Case{0.55, 0.1f, "Loading"}, Case{2.55, 0.5f, "Loading"},
          Case{4.95, 0.9f, "Loading"}, Case{5.05, 1.0f, "Loading"}, Case{5.6, 1.1f, "Loading"},
          Case{7.45, 1.1f, "Loading"}, Case{7.55, 1.1f, "Menu"}}) {
        SCOPED_TRACE(c.at);
        // StepSeconds takes a duration, so the absolute times of the table become differences.
        t.StepSeconds(c.at - now);
        now = c.at;
        EXPECT_EQ(t.world().sceneName(), c.scene);
        // The bar belongs to the Loading scene, so the pointer must not be used once Menu has
        // replaced it.
        if (std::string(c.scene) == "Loading") {
            EXPECT_NEAR(bar->fillAmount, c.fill, 1e-5);
        }
    }
}

TEST_F(MenuSceneTest, ASecondLoadingControllerRemovesItself) {
    Open("Loading");
    engine::GameObject& second = World().CreateObject("Second");
    second.AddComponent<game::LoadManager>();
    t.Step();
    EXPECT_FALSE(Has("Second"));
    EXPECT_TRUE(game::LoadManager::instance);
    t.StepSeconds(7.6);
    // Exactly one request shows that the removed controller did not run a loading sequence of its
    // own.
    EXPECT_EQ(Events("scene_request").size(), 1u);
}

}  // namespace
