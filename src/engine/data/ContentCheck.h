#pragma once

#include <string>

namespace engine {

class Assets;

// Loads every file of the content folder: scenes, the tables (tables/<Type>.json holds one record
// of the registered type <Type>), and every folder registered with Assets::RegisterFolder.
// Returns the first problem as "file:line:col: ...", or an empty string when all is sound.
std::string CheckAllContent(Assets& assets);

}  // namespace engine
