#pragma once

namespace game {
class GameManager {};
}  // namespace game
