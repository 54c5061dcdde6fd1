#pragma once

#include <memory>
#include <string>

#include "engine/anim/FigureData.h"

namespace engine {

class Assets;
class JsonDocument;

// Reads a figure document (the format is described in docs/figures.md). Throws ContentError
// naming the file, the JSON position and what is wrong.
FigureData ReadFigure(const JsonDocument& doc, Assets& assets);

// The Assets loader of figures: the file at a content path under figures/.
std::shared_ptr<FigureData> LoadFigureFile(Assets& assets, const std::string& path);

}  // namespace engine
