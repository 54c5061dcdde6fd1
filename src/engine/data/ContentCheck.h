#pragma once

#include <string>
#include <vector>

namespace engine {

class Assets;

// Loads every file of the content folder: scenes, the tables (tables/<Type>.json holds one record
// of the registered type <Type>), and every folder registered with Assets::RegisterFolder; then
// runs the registry's content rules. Returns every problem found, each "file:line:col: ...".
std::vector<std::string> FindContentProblems(Assets& assets);

// The same check as a report: every problem on a line of its own and a last line that counts
// them, or an empty string when all is sound.
std::string CheckAllContent(Assets& assets);

}  // namespace engine
