#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

// A UI text in the element's rectangle, UTF-8, in the game's font (DejaVu Sans, which covers
// Vietnamese). fontSize is the font size (its em height) in canvas units. With wrap the lines
// break to fit
// the rectangle's width.
class Text final : public Component {
  public:
    std::string text;
    float fontSize = 24.0f;
    Color color;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    bool wrap = true;
};

}  // namespace engine
