#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace testing_support {

// What the runs of the real binary with an input script share: the first-run gold, the gift,
// the taps of a script and the stored values afterwards.

inline constexpr int kFirstRunGold = 1000;
inline constexpr int kGift = 100;
// Frames of the reward countdown (5 s) and a little more, at 1/60 s.
inline constexpr int kCountdownFrames = 330;

// A tap on the object at target, when ("t" seconds or "frame") is at; scene, if given, is the
// scene the tap waits for.
nlohmann::json Tap(const std::string& target, const char* when, nlohmann::json at,
                   const char* scene = nullptr);
// The pre-battle table's first five plants and its play button: the wave starts about 24.5 s
// into the scene. Nothing is planted afterwards.
nlohmann::json BattleStart();
// Writes an input script of touches.
void WriteScript(const std::string& path, const nlohmann::json& actions);
// An int of the save at path, -999 when it holds none.
int Stored(const std::string& save, const std::string& key);

}  // namespace testing_support
