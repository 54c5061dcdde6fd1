/*
 * Builds the text of content errors and collects them without repeats. A JSON pointer locates the
 * value in the file and is also rewritten into a field path people can read.
 */
#include "engine/data/ContentProblems.h"

#include <algorithm>

#include "engine/data/JsonDocument.h"

namespace engine {

std::string ReadablePath(std::string_view pointer) {
    std::string out;
    size_t i = 0;
    // At each turn i stands on the '/' before a token. In "/levels/3" the first token runs from 1
    // to 6, then i becomes 7.
    while (i < pointer.size()) {
        size_t next = pointer.find('/', i + 1);
        std::string_view token = pointer.substr(
            i + 1, next == std::string_view::npos ? std::string_view::npos : next - i - 1);
        // Judged by digits alone, so an object key such as "12" is also shown in brackets.
        const bool index =
            !token.empty() && token.find_first_not_of("0123456789") == std::string_view::npos;
        if (index) {
            out += "[";
            out += token;
            out += "]";
        } else {
            if (!out.empty()) {
                out += ".";
            }
            out += token;
        }
        i = next == std::string_view::npos ? pointer.size() : next;
    }
    return out;
}

std::string DescribeContentProblem(const JsonDocument& doc, const std::string& pointer,
                                   const std::string& message) {
    const std::string path = ReadablePath(pointer);
    // An empty pointer means the whole document, and the field part is left out.
    return doc.Where(pointer) + ": " + (path.empty() ? "" : path + ": ") + message;
}

void ContentProblems::Add(std::string problem) {
    // Compares the full text, position included, so the same mistake at two places is listed
    // twice.
    if (std::find(problems_.begin(), problems_.end(), problem) == problems_.end()) {
        problems_.push_back(std::move(problem));
    }
}

void ContentProblems::At(const JsonDocument& doc, const std::string& pointer,
                         const std::string& message) {
    Add(DescribeContentProblem(doc, pointer, message));
}

}  // namespace engine
