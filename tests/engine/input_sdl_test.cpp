/*
 * Builds SDL events by hand and checks what becomes of them on the way to the pointers. The first
 * test runs the conversion alone, PointerInputFromSdl, over a table that gives each event either
 * the exact pointer input it should turn into or nullopt. The second test sends two events through
 * an installed InputSystem, steps the world once and reads the pointers back in screen pixels. The
 * helpers at the top set the fields that tell these events apart and leave the rest of the event
 * zero.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/input/detail/SdlPointerInput.h"
#include "engine/render/Screen.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

// The default which of 0 stands for an ordinary mouse. SDL_TOUCH_MOUSEID in its place marks an
// event that SDL made up from a touch, which would count one touch twice if it were kept.
SDL_Event SdlMouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event SdlMouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, hence the floats. The default
// touch of 1 is just a device other than SDL_MOUSE_TOUCHID, the mark of a touch made up from the
// mouse.
SDL_Event SdlFinger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event SdlWindow(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

using SdlInputType = PointerInput::Type;
using SdlInputUnits = PointerInput::Units;

struct SdlCase {
    const char* name;
    SDL_Event event;
    // Set to nullopt where the event should be ignored.
    std::optional<PointerInput> expected;
};

TEST(PointerFromSdlTest, KeepsThePointerInputAndDropsTheRest) {
    const SdlCase cases[] = {
        {"left press", SdlMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20),
         PointerInput{SdlInputType::Down,
                      kMousePointer,
                      PointerKind::Mouse,
                      {10, 20},
                      SdlInputUnits::WindowPoints}},
        {"left release", SdlMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 11, 21),
         PointerInput{SdlInputType::Up,
                      kMousePointer,
                      PointerKind::Mouse,
                      {11, 21},
                      SdlInputUnits::WindowPoints}},
        {"right press", SdlMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20),
         std::nullopt},
        {"motion", SdlMouseMotion(5, 6),
         PointerInput{SdlInputType::Move,
                      kMousePointer,
                      PointerKind::Mouse,
                      {5, 6},
                      SdlInputUnits::WindowPoints}},
        {"press made up from a touch",
         SdlMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20, SDL_TOUCH_MOUSEID),
         std::nullopt},
        {"motion made up from a touch", SdlMouseMotion(5, 6, SDL_TOUCH_MOUSEID), std::nullopt},
        {"finger down", SdlFinger(SDL_FINGERDOWN, 7, 0.25f, 0.5f),
         PointerInput{SdlInputType::Down,
                      7,
                      PointerKind::Touch,
                      {0.25f, 0.5f},
                      SdlInputUnits::WindowFractions}},
        {"finger motion", SdlFinger(SDL_FINGERMOTION, 7, 0.3f, 0.5f),
         PointerInput{SdlInputType::Move,
                      7,
                      PointerKind::Touch,
                      {0.3f, 0.5f},
                      SdlInputUnits::WindowFractions}},
        {"finger up", SdlFinger(SDL_FINGERUP, 8, 1.0f, 0.0f),
         PointerInput{SdlInputType::Up,
                      8,
                      PointerKind::Touch,
                      {1.0f, 0.0f},
                      SdlInputUnits::WindowFractions}},
        {"touch made up from the mouse",
         SdlFinger(SDL_FINGERDOWN, 7, 0.2f, 0.2f, SDL_MOUSE_TOUCHID), std::nullopt},
        {"mouse leaves", SdlWindow(SDL_WINDOWEVENT_LEAVE),
         PointerInput{
             SdlInputType::Leave, kMousePointer, PointerKind::Mouse, {}, SdlInputUnits::Pixels}},
        {"window resized", SdlWindow(SDL_WINDOWEVENT_RESIZED), std::nullopt},
    };
    for (const SdlCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<PointerInput> got = PointerInputFromSdl(c.event);
        // A fatal check: when just one side has a value the test ends here, so c.expected holds a
        // value wherever it is read below.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_EQ(got->type, c.expected->type);
            EXPECT_EQ(got->id, c.expected->id);
            EXPECT_EQ(got->kind, c.expected->kind);
            EXPECT_EQ(got->position, c.expected->position);
            EXPECT_EQ(got->units, c.expected->units);
        }
    }
}

// Fractions are multiplied by the screen size, 0.25 * 1000 = 250 and 0.5 * 500 = 250. Window
// points are multiplied by the pixels per point, 100 * 2 = 200 and 40 * 2 = 80. The width, the
// height and the scale differ enough that using the wrong one for the finger or the mouse shows
// up.
TEST(PointerFromSdlTest, WindowUnitsBecomeScreenPixels) {
    testing_support::TestWorld t;
    InputSystem& input = InputSystem::Install(t.world());
    Screen::Of(t.world()).SetSize({1000, 500});
    input.SetPixelsPerWindowPoint({2, 2});

    input.HandleSdlEvent(SdlFinger(SDL_FINGERDOWN, 3, 0.25f, 0.5f));
    input.HandleSdlEvent(SdlMouseMotion(100, 40));
    t.Step();
    // Find gives a pointer that may be null, so this has to be fatal before the next line reads
    // through it.
    ASSERT_NE(input.Find(3), nullptr);
    EXPECT_EQ(input.Find(3)->screenPosition, (Vec2{250, 250}));
    EXPECT_EQ(input.pointer().id, 3) << "the touching finger is followed, not the hovering mouse";
    ASSERT_NE(input.Find(kMousePointer), nullptr);
    EXPECT_EQ(input.Find(kMousePointer)->screenPosition, (Vec2{200, 80}));
}

}  // namespace
}  // namespace engine
