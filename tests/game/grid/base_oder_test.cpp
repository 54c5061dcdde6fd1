/*
 * Checks how a grid row from 0 to 4 becomes the draw order of sprites, skeleton figures and
 * particle systems. The tests build small object trees through the fixture, which starts every
 * renderer at a sentinel order, then call a row method and read the orders back, so a sorted
 * renderer can be told from one left alone. With default settings the expected order is 10 × row +
 * 7. The later tests replace the defaults, write the row with and without sorting, spread one row
 * over a hierarchy and reach a row method by message.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineTypes.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/grid/BaseOder.h"
#include "game/grid/GridTypes.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;

// No order expected from a sort in these tests is negative, so reading -7 back proves that nothing
// wrote to the renderer.
constexpr int kBaseOderUntouched = -7;

// gtest builds a new fixture for each test, so a test starts with its own world and freshly
// registered types.
class BaseOderTest : public ::testing::Test {
  protected:
    BaseOderTest() {
        engine::RegisterEngineTypes(t.types);
        game::RegisterGridTypes(t.types);
    }
    GameObject& Make(const std::string& name, GameObject* parent = nullptr) {
        return t.world().CreateObject(name, parent != nullptr ? &parent->transform() : nullptr);
    }
    // Adds the renderer and gives it the sentinel at once, so a test cannot forget it. The branch
    // has to be if constexpr: SkeletonAnimation takes its order through a setter and the other two
    // through a field, and a plain if would need both forms to compile for every R.
    template <class R>
    R& Renderer(GameObject& object) {
        auto* renderer = object.AddComponent<R>();
        if constexpr (std::is_same_v<R, engine::SkeletonAnimation>) {
            renderer->SetSortingOrder(kBaseOderUntouched);
        } else {
            renderer->sortingOrder = kBaseOderUntouched;
        }
        return *renderer;
    }
    // These overloads hide that one kind reads its order through a method and the others through a
    // field.
    static int OrderOf(const engine::SkeletonAnimation& s) { return s.sortingOrder(); }
    static int OrderOf(const engine::SpriteRenderer& s) { return s.sortingOrder; }
    static int OrderOf(const engine::ParticleSystem& s) { return s.sortingOrder; }

    testing_support::TestWorld t;
};

// One object carries all three kinds of renderer and a child with particles, so a case shows what
// the call sorts and also what it leaves alone. Image writes the sprite, Skelo and TempSkelo the
// skeleton, Particle the particle systems, and Bullet both the sprite and the particle systems. A
// row below 0 or above 4 writes nothing.
TEST_F(BaseOderTest, EachOperationSortsItsOwnKindOfRenderer) {
    enum class Op { Image, Skelo, TempSkelo, Bullet, Particle };
    // The last three fields are the orders expected after the call; particles stands for both the
    // root's own system and the child's.
    struct Case {
        Op op;
        int row;
        int picture;
        int figure;
        int particles;
    };
    // Image on row 4 gives 4 × 10 + 7 = 47. Bullet on row 2 expects 27 twice, for the sprite and
    // for the particles.
    const Case cases[] = {
        {Op::Image, 0, 7, kBaseOderUntouched, kBaseOderUntouched},
        {Op::Image, 4, 47, kBaseOderUntouched, kBaseOderUntouched},
        {Op::Skelo, 1, kBaseOderUntouched, 17, kBaseOderUntouched},
        {Op::TempSkelo, 3, kBaseOderUntouched, 37, kBaseOderUntouched},
        {Op::Bullet, 2, 27, kBaseOderUntouched, 27},
        {Op::Particle, 4, kBaseOderUntouched, kBaseOderUntouched, 47},
        {Op::Image, -1, kBaseOderUntouched, kBaseOderUntouched, kBaseOderUntouched},
        {Op::Skelo, 5, kBaseOderUntouched, kBaseOderUntouched, kBaseOderUntouched},
        {Op::Bullet, 5, kBaseOderUntouched, kBaseOderUntouched, kBaseOderUntouched},
        {Op::Particle, -3, kBaseOderUntouched, kBaseOderUntouched, kBaseOderUntouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("op " + std::to_string(static_cast<int>(c.op)) + " row " +
                     std::to_string(c.row));
        GameObject& root = Make("Thing");
        auto* order = root.AddComponent<game::BaseOder>();
        auto& picture = Renderer<engine::SpriteRenderer>(root);
        auto& figure = Renderer<engine::SkeletonAnimation>(root);
        auto& own = Renderer<engine::ParticleSystem>(root);
        GameObject& trail = Make("Trail", &root);
        auto& child = Renderer<engine::ParticleSystem>(trail);
        // Hidden before the call, so the search for particle systems has to include inactive
        // objects for the last check to hold.
        trail.SetActive(false);
        switch (c.op) {
            case Op::Image:
                order->ImageOderByRow(c.row);
                break;
            case Op::Skelo:
                order->SkeloOderByRow(c.row);
                break;
            case Op::TempSkelo:
                order->TempSkeloOderByRow(c.row);
                break;
            case Op::Bullet:
                order->SetBulletOderByRow(c.row);
                break;
            case Op::Particle:
                order->SetParticleRowOder(c.row);
                break;
        }
        EXPECT_EQ(OrderOf(picture), c.picture);
        EXPECT_EQ(OrderOf(figure), c.figure);
        EXPECT_EQ(OrderOf(own), c.particles);
        EXPECT_EQ(OrderOf(child), c.particles) << "hidden parts are sorted too";
        // Each case builds its own Thing, so this one is destroyed and a frame is run before the
        // next case starts.
        t.world().Destroy(root);
        t.Step();
    }
}

// A1 lies two levels down and B one, so a breadth-first search would pick B's sprite and fail
// here.
TEST_F(BaseOderTest, TheFirstRendererIsTheObjectsOwnElseTheFirstBelowIt) {
    GameObject& root = Make("Root");
    auto* order = root.AddComponent<game::BaseOder>();
    GameObject& a = Make("A", &root);
    GameObject& a1 = Make("A1", &a);
    GameObject& b = Make("B", &root);
    auto& deep = Renderer<engine::SpriteRenderer>(a1);
    auto& later = Renderer<engine::SpriteRenderer>(b);
    order->ImageOderByRow(2);
    EXPECT_EQ(OrderOf(deep), 27) << "depth first";
    EXPECT_EQ(OrderOf(later), kBaseOderUntouched);

    // This renderer is added after the first sort. The second call must find it, so the lookup
    // cannot reuse the result of the earlier call.
    auto& own = Renderer<engine::SpriteRenderer>(root);
    order->ImageOderByRow(3);
    EXPECT_EQ(OrderOf(own), 37);
    EXPECT_EQ(OrderOf(deep), 27);
}

// The order is the base of the row plus addOderByType. The numbers in the base fields are one
// higher than the row: minOderRow1 serves row 0, giving 100 + 3 = 103, and minOderRow5 serves row
// 4, giving 500 + 3 = 503.
TEST_F(BaseOderTest, TemplateBasesAndOffsetReplaceTheDefaults) {
    GameObject& root = Make("Effect");
    auto* order = root.AddComponent<game::BaseOder>();
    order->minOderRow1 = 100;
    order->minOderRow5 = 500;
    order->addOderByType = 3;
    auto& figure = Renderer<engine::SkeletonAnimation>(root);
    order->SkeloOderByRow(0);
    EXPECT_EQ(OrderOf(figure), 103);
    order->SkeloOderByRow(4);
    EXPECT_EQ(OrderOf(figure), 503);
}

// SetRow stores whatever it is given; setOder decides only whether the figure is sorted as well.
TEST_F(BaseOderTest, WritingTheRowResortsTheFigureOnlyWhenAsked) {
    for (const bool setOder : {true, false}) {
        SCOPED_TRACE(setOder ? "setOder" : "no setOder");
        GameObject& root = Make("Plant");
        auto* order = root.AddComponent<game::BaseOder>();
        order->setOder = setOder;
        auto& figure = Renderer<engine::SkeletonAnimation>(root);
        order->SetRow(3);
        EXPECT_EQ(order->Row(), 3);
        EXPECT_EQ(OrderOf(figure), setOder ? 37 : kBaseOderUntouched);
        // Row 9 is stored too, but the figure keeps 37 from row 3 instead of being reset.
        order->SetRow(9);
        EXPECT_EQ(order->Row(), 9);
        EXPECT_EQ(OrderOf(figure), setOder ? 37 : kBaseOderUntouched) << "row 9 has no band";
    }
}

TEST_F(BaseOderTest, FindChildSetRowGivesTheWholeHierarchyOneRow) {
    // A monster: the root's figure, a body part and a weapon under the figure, each with its
    // own draw order; the weapon keeps its authored order.
    GameObject& root = Make("Monster");
    auto* rootOrder = root.AddComponent<game::BaseOder>();
    GameObject& look = Make("Figure", &root);
    auto& figure = Renderer<engine::SkeletonAnimation>(look);
    GameObject& body = Make("Body", &look);
    auto* bodyOrder = body.AddComponent<game::BaseOder>();
    // Replaces the default offset. Row 1 then gives 19 for this figure and 17 for the root's,
    // which puts the base of row 1 at 15 and the default offset at 2.
    bodyOrder->addOderByType = 4;
    auto& bodyFigure = Renderer<engine::SkeletonAnimation>(body);
    GameObject& weapon = Make("Weapon", &look);
    auto* weaponOrder = weapon.AddComponent<game::BaseOder>();
    weaponOrder->setOder = false;
    auto& weaponFigure = Renderer<engine::SkeletonAnimation>(weapon);
    weapon.SetActive(false);

    // Called on some other object's component: it changes the hierarchy it is given.
    GameObject& elsewhere = Make("Elsewhere");
    auto* caller = elsewhere.AddComponent<game::BaseOder>();
    // The caller's own row stays at its starting value 0, because only the hierarchy passed in is
    // walked.
    caller->FindChildSetRow(root.transform(), 1);
    EXPECT_EQ(caller->Row(), 0);
    EXPECT_EQ(rootOrder->Row(), 1);
    EXPECT_EQ(bodyOrder->Row(), 1);
    EXPECT_EQ(weaponOrder->Row(), 1) << "hidden objects get the row too";
    EXPECT_EQ(OrderOf(figure), 17) << "the root sorts the first figure below it";
    EXPECT_EQ(OrderOf(bodyFigure), 19);
    EXPECT_EQ(OrderOf(weaponFigure), kBaseOderUntouched) << "setOder false keeps the order";

    // Row 6 reaches every component as a number, while the figures keep the orders from row 1.
    rootOrder->FindChildSetRow(root.transform(), 6);
    EXPECT_EQ(rootOrder->Row(), 6);
    EXPECT_EQ(bodyOrder->Row(), 6);
    EXPECT_EQ(weaponOrder->Row(), 6);
    EXPECT_EQ(OrderOf(figure), 17) << "a row outside 0 to 4 is stored but sorts nothing";
    EXPECT_EQ(OrderOf(bodyFigure), 19);
}

// The sorting calls have no result to check; the test passes them by getting through without a
// renderer to write to. The row is still stored at the end.
TEST_F(BaseOderTest, ObjectWithoutRenderersAcceptsEverySortingCall) {
    GameObject& bare = Make("Bare");
    auto* order = bare.AddComponent<game::BaseOder>();
    order->ImageOderByRow(2);
    order->SkeloOderByRow(2);
    order->TempSkeloOderByRow(2);
    order->SetBulletOderByRow(2);
    order->SetParticleRowOder(2);
    order->FindChildSetRow(bare.transform(), 2);
    EXPECT_EQ(order->Row(), 2);
}

TEST_F(BaseOderTest, PlantOfTheBottomRowDrawsOverAMonsterOfTheRowAbove) {
    GameObject& plant = Make("Plant");
    auto* plantOrder = plant.AddComponent<game::BaseOder>();
    auto& plantFigure = Renderer<engine::SkeletonAnimation>(plant);
    GameObject& monster = Make("Monster");
    auto* monsterOrder = monster.AddComponent<game::BaseOder>();
    auto& monsterFigure = Renderer<engine::SkeletonAnimation>(monster);
    plantOrder->FindChildSetRow(plant.transform(), 4);
    monsterOrder->FindChildSetRow(monster.transform(), 3);
    EXPECT_EQ(OrderOf(plantFigure), 47);
    EXPECT_EQ(OrderOf(monsterFigure), 37);
    // An upper limit for the rows: the bottom row, the highest default order at 47, must stay
    // below 80.
    constexpr int kSunFlyingToTheBar = 80;
    EXPECT_GT(OrderOf(plantFigure), OrderOf(monsterFigure));
    EXPECT_LT(OrderOf(plantFigure), kSunFlyingToTheBar);
}

TEST_F(BaseOderTest, RowOperationsAreReachableByMessage) {
    GameObject& root = Make("Bullet");
    root.AddComponent<game::BaseOder>();
    auto& picture = Renderer<engine::SpriteRenderer>(root);
    // The method is looked up by its string name, so renaming it means changing this text and its
    // registration together. The result is true when a receiver took the message.
    EXPECT_TRUE(t.world().SendMessage(root, "SetBulletOderByRow", 1));
    EXPECT_EQ(OrderOf(picture), 17);
}

}  // namespace
