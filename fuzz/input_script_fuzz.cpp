// Input scripts (--input FILE): any file either loads or gives one error naming the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/input/InputScript.h"
#include "fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::FuzzContent& content = fuzzing::FuzzContent::Get();
    const std::string path = content.WriteInput("scripts", ".json", data, size);
    std::string error;
    const auto script = engine::LoadInputScriptFile(content.assets().FullPath(path),
                                                    content.types(), content.assets(), error);
    if (!script && error.empty()) {
        std::abort();  // a refused script always says why
    }
    content.DoneWith(path);
    return 0;
}
