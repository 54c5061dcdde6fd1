#pragma once

#include "game/bosses/BossBoCap.h"

namespace game {

// A walker boss with the same fields, timing and skill mode as BossBoCap; its own name lets
// the content give it a figure and weapon of its own.
class BossGiao : public BossBoCap {};

}  // namespace game
