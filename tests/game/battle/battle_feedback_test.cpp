// The battle's feedback as shipped (scenes/Game.json): seed cards the sun cannot pay for look
// greyed, a refused card drag sounds its refusal and shakes the card, a boss's arrival shows a
// banner and its health bar, and the speed button switches between normal and double speed
// without fighting the pause.
#include <string>
#include <vector>

#include "../menus/menu_scene_fixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "game/battle/GameManager.h"
#include "game/battle/SpeedToggle.h"
#include "game/bosses/Boss.h"
#include "game/grid/GamePlantItem.h"
#include "game/grid/ItemDrag.h"
#include "game/monsters/MonterHealth.h"

namespace {

using menu_testing::MenuSceneTest;

constexpr const char* kCard = "Canvas/Hud/SeedTray/Seeds/Seed0";
constexpr const char* kRefused = "sounds/ui_refused.wav";
constexpr const char* kSpeed = "Canvas/Speed";
constexpr int kFirstBoss = 4;  // position of the first boss record in DataMonter.json

// Opens the shipped battle and reads its feedback back through object paths in the scene. A test
// calls Battle() first, since the other helpers look up objects of the opened scene, and steps a
// frame after a change before it reads the display.
class BattleFeedbackTest : public MenuSceneTest {
  protected:
    // The first level's battle after the opening, with five plants chosen and no magic.
    game::GameManager& Battle(bool vietnamese = false) {
        // The language is chosen before Menu opens, because that scene writes the texts the battle
        // then shows.
        UseLanguage(vietnamese);
        OpenAndStep("Menu");  // writes the texts of the language
        OpenAndStep("Game");
        game::GameManager& manager = *game::GameManager::instance;
        manager.StartGame({0, 1, 2, 3, 4}, {});
        t.StepSeconds(23.0);
        // Drops what the opening traced, so the event counts in the tests start from zero.
        events.clear();
        return manager;
    }
    game::GamePlantItem& Card() { return *Object(kCard).GetComponent<game::GamePlantItem>(); }
    bool Greyed() { return Object(std::string(kCard) + "/Unpaid").activeSelf(); }
    // Tells which clip the shared effects source holds, not whether it is sounding. A clip from an
    // earlier action would still be read here, so a test that repeats actions clears it first.
    std::string EffectClip() {
        const auto& clip = Object("Sound/Effects").GetComponent<engine::AudioSource>()->clip();
        return clip ? clip.path() : "";
    }
    std::string CardCue() { return Object(kCard).GetComponent<engine::Animator>()->CurrentState(); }
    engine::PointerEvent Finger() const {
        engine::PointerEvent event;
        event.worldPosition = {0.0f, 0.0f, 0.0f};
        return event;
    }
    float Scale() { return t.world().time().timeScale(); }
    std::string SpeedShown() { return TextOf(std::string(kSpeed) + "/Label"); }
    bool SpeedPausedLook() { return Object(std::string(kSpeed) + "/Paused").activeSelf(); }

    // A boss of the first boss record, walking in on row 2 as the wave would hand it over.
    engine::GameObject& BossArrives(game::GameManager& manager) {
        const auto& record = manager._dataMonter->monters[kFirstBoss];
        engine::GameObject& boss = t.world().Instantiate(*record.prefab->root);
        boss.transform().SetPosition({9.0f, -0.3f, 0.0f});
        auto* kind = boss.GetComponent<game::Boss>();
        EXPECT_NE(kind, nullptr);
        kind->SetData(record);
        kind->SetWalk();
        manager.montersList.emplace_back(&boss);
        return boss;
    }
    bool BannerShown() { return Object("Canvas/BossWatch/Banner").activeSelf(); }
    bool BarShown() { return Object("Canvas/BossWatch/HealthBar").activeSelf(); }
    float BarFill() {
        return Object("Canvas/BossWatch/HealthBar/Fill").GetComponent<engine::Image>()->fillAmount;
    }
};

TEST_F(BattleFeedbackTest, ACardIsGreyedWhileTheSunDoesNotCoverItsPrice) {
    game::GameManager& manager = Battle();
    const int price = Card().Txtprice();
    // The rows need a positive price: at a price of 0, "no sun" would already cover it and "one
    // short" would be negative.
    ASSERT_GT(price, 0);
    struct Case {
        const char* name;
        int sun;
        bool greyed;
    };
    // The edge lies exactly at the price. With a price of 100 the rows set 0, 99, 100, 150 and 75
    // sun, and the card is grey at 0, 99 and 75. The last row comes after two paid ones to show
    // that the grey look returns.
    for (const Case& c :
         {Case{"no sun", 0, true}, Case{"one short", price - 1, true},
          Case{"exactly the price", price, false}, Case{"more than the price", price + 50, false},
          Case{"short again", price - 25, true}}) {
        SCOPED_TRACE(c.name);
        manager.sunNumber = c.sun;
        t.Step();
        EXPECT_EQ(Greyed(), c.greyed);
    }
}

TEST_F(BattleFeedbackTest, ACollectedSunBringsTheCardBackAndPlantingGreysIt) {
    game::GameManager& manager = Battle();
    const int price = Card().Txtprice();
    // One collected sun is worth 50, so starting 50 short lands exactly on the price. For a price
    // of 100 the sun goes 50, 100, then 0 after SubSun.
    manager.sunNumber = price - 50;
    t.Step();
    EXPECT_TRUE(Greyed());
    manager.UpdateSun(&Object(kCard));  // any live object stands for the collected sun
    t.Step();
    EXPECT_EQ(manager.sunNumber, price);
    EXPECT_FALSE(Greyed()) << "the sun rose to the price";
    manager.SubSun(price);
    t.Step();
    EXPECT_TRUE(Greyed()) << "paid: nothing left";
}

TEST_F(BattleFeedbackTest, ARefusedDragSoundsAndShakesAndAPaidOneDoesNeither) {
    game::GameManager& manager = Battle();
    const int price = Card().Txtprice();
    struct Case {
        const char* name;
        int sun;
        bool refused;
    };
    for (const Case& c : {Case{"too little sun", price - 1, true}, Case{"no sun at all", 0, true},
                          Case{"the price covered", price, false}}) {
        SCOPED_TRACE(c.name);
        t.StepSeconds(1.0);  // the card's last cue is over
        // Clearing the clip and the events makes each row prove its own sound; otherwise a refusal
        // from the row before could pass for this one.
        Object("Sound/Effects").GetComponent<engine::AudioSource>()->SetClip({});
        events.clear();
        manager.sunNumber = c.sun;
        game::GamePlantItem& card = Card();
        card.OnBeginDrag(Finger());
        t.Step();
        EXPECT_EQ(EffectClip() == kRefused, c.refused);
        EXPECT_EQ(CardCue(), c.refused ? "shake" : "pulse");
        EXPECT_EQ(static_cast<bool>(card.obj), !c.refused) << "a ghost only when paid";
        EXPECT_EQ(Events("drag_refused").size(), c.refused ? 1u : 0u);
        bool refusalTraced = false;
        // Other sounds may be traced in the same frame, so the refusal is searched for among them
        // instead of expected alone.
        for (const auto& e : Events("sound")) {
            refusalTraced = refusalTraced || e.value("clip", "") == kRefused;
        }
        EXPECT_EQ(refusalTraced, c.refused);
        // Ends the drag in refused rows too, where there is no ghost to drop, so the next row
        // begins with no drag under way.
        card.OnEndDrag(Finger());  // dropped on no cell
        t.Step();
    }
}

TEST_F(BattleFeedbackTest, ADropWhoseSunWasSpentMeanwhileIsRefusedLikeADrag) {
    game::GameManager& manager = Battle();
    game::GamePlantItem& card = Card();
    // Exactly the price lets the drag begin, so the refusal below can come only from the second
    // look at the sun, made at the drop.
    manager.sunNumber = card.Txtprice();
    card.OnBeginDrag(Finger());
    ASSERT_TRUE(card.obj);
    // Gives the pulse of the accepted drag time to end, so the shake read later belongs to the
    // drop.
    t.StepSeconds(1.0);
    manager.sunNumber = 0;  // another card spent it
    engine::GameObject* cell = manager.GridCell[20].get();
    ASSERT_NE(cell, nullptr);
    // Names the target cell directly in place of moving the finger over it. With a cell under the
    // ghost, the missing sun is what stops the planting.
    card.obj->GetComponent<game::ItemDrag>()->SetCellTarget(cell);
    card.OnEndDrag(Finger());
    t.Step();
    EXPECT_EQ(EffectClip(), kRefused);
    EXPECT_EQ(CardCue(), "shake");
    EXPECT_TRUE(Events("plant_placed").empty());
}

TEST_F(BattleFeedbackTest, ABossIsAnnouncedAndItsHealthBarFollowsItUntilItDies) {
    game::GameManager& manager = Battle();
    EXPECT_FALSE(BannerShown());
    EXPECT_FALSE(BarShown()) << "no boss yet";
    engine::GameObject& boss = BossArrives(manager);
    t.Step();
    EXPECT_TRUE(BannerShown());
    EXPECT_TRUE(BarShown());
    EXPECT_EQ(Events("boss_banner").size(), 1u);
    EXPECT_FLOAT_EQ(BarFill(), 1.0f);
    auto* health = boss.GetComponent<game::MonterHealth>();
    const int full = health->MaxHealth();
    struct Case {
        const char* name;
        int left;  // hit points left after the hit
    };
    // The rows must go down, since each hit is the difference between the current health and what
    // should be left. With 1000 hit points the hits are 250, 250 and 499, leaving 750, 500 and 1.
    // Rounding in the divisions does no harm, because the expected fill uses the same whole
    // number.
    for (const Case& c :
         {Case{"three quarters", full * 3 / 4}, Case{"a half", full / 2}, Case{"one point", 1}}) {
        SCOPED_TRACE(c.name);
        health->TakenDamage(static_cast<float>(health->CurrentHealth() - c.left));
        t.Step();
        EXPECT_TRUE(BarShown());
        EXPECT_NEAR(BarFill(), static_cast<float>(c.left) / static_cast<float>(full), 1e-4);
    }
    t.StepSeconds(3.0);
    EXPECT_FALSE(BannerShown()) << "the banner goes after a while";
    EXPECT_TRUE(BarShown()) << "the bar stays while the boss lives";
    // The boss has been in the list for all these frames, so a banner started again by its mere
    // presence would show up as a second event.
    EXPECT_EQ(Events("boss_banner").size(), 1u) << "announced once";
    // A hit of all the health left kills it. The bar must be gone one frame later, while the dead
    // boss still waits to be removed.
    health->TakenDamage(static_cast<float>(health->CurrentHealth()));
    t.Step();
    EXPECT_FALSE(BarShown()) << "gone at its death";
    EXPECT_EQ(Events("boss_bar_gone").size(), 1u);
    // After this wait the boss is gone from the world, so the references boss and health must not
    // be used below.
    t.StepSeconds(2.5);  // the wave removes the dead boss
    EXPECT_FALSE(BarShown());
    EXPECT_FALSE(BannerShown());
}

TEST_F(BattleFeedbackTest, TheSpeedButtonDoublesTheSpeedAndBack) {
    Battle();
    EXPECT_EQ(SpeedShown(), "1×");
    struct Step {
        float scale;
        const char* shown;
    };
    for (const Step& s : {Step{2.0f, "2×"}, Step{1.0f, "1×"}, Step{2.0f, "2×"}, Step{1.0f, "1×"}}) {
        Click(kSpeed);
        t.Step();
        EXPECT_EQ(Scale(), s.scale);
        EXPECT_EQ(SpeedShown(), s.shown);
    }
    const auto speeds = Events("speed");
    // Four clicks give four events, one for each change of speed; Battle() has cleared any from
    // before.
    ASSERT_EQ(speeds.size(), 4u);
    EXPECT_EQ(speeds[0]["scale"], 2.0);
    EXPECT_EQ(speeds[1]["scale"], 1.0);
}

TEST_F(BattleFeedbackTest, PausedAtDoubleSpeedTheButtonWaitsAndContinueShowsNormalSpeed) {
    game::GameManager& manager = Battle();
    Click(kSpeed);
    t.Step();
    ASSERT_EQ(Scale(), 2.0f);
    manager.PauseClick();
    t.Step();
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_TRUE(SpeedPausedLook());
    Click(kSpeed);  // does nothing while paused
    t.Step();
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_EQ(SpeedShown(), "2×") << "the speed it had stays shown, dimmed";
    // Continue sets the scale to 1 and not back to the 2 it had before the pause, and the label
    // has to follow.
    manager.Continue();
    t.Step();
    EXPECT_EQ(Scale(), 1.0f) << "Continue resumes at normal speed";
    EXPECT_EQ(SpeedShown(), "1×");
    EXPECT_FALSE(SpeedPausedLook());
    // A single click must reach 2 again. A button that still remembered double speed would switch
    // to 1 here.
    Click(kSpeed);
    t.Step();
    EXPECT_EQ(Scale(), 2.0f) << "and the button works again";
}

TEST_F(BattleFeedbackTest, LeavingTheBattleAtDoubleSpeedLeavesNormalSpeed) {
    game::GameManager& manager = Battle();
    Click(kSpeed);
    t.Step();
    ASSERT_EQ(Scale(), 2.0f);
    manager.BackToLevel();  // the one way out that leaves the time scale alone
    // Gives the change of scene a few frames to happen. A double speed left behind would carry
    // over into the next scene, as the time scale belongs to the world.
    t.Step(3);
    EXPECT_EQ(Scale(), 1.0f);
}

// The parameter is true for Vietnamese and false for English, and goes straight to Battle().
class BattleFeedbackLanguageTest : public BattleFeedbackTest,
                                   public ::testing::WithParamInterface<bool> {};

TEST_P(BattleFeedbackLanguageTest, TheBossBannerAndTheSpeedSpeakTheLanguage) {
    game::GameManager& manager = Battle(GetParam());
    BossArrives(manager);
    t.Step(2);
    EXPECT_EQ(TextOf("Canvas/BossWatch/Banner/Label"),
              GetParam() ? "Trùm đang đến!" : "A boss is coming!");
    // The speed label is a number and a sign, the same in both languages.
    EXPECT_EQ(SpeedShown(), "1×");
}

INSTANTIATE_TEST_SUITE_P(Language, BattleFeedbackLanguageTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Vietnamese") : std::string("English");
                         });

}  // namespace
