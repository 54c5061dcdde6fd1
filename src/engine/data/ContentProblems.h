#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonDocument;

// "/levels/3/listSwamp/0/monterId" -> "levels[3].listSwamp[0].monterId"
std::string ReadablePath(std::string_view pointer);
// Bad content at a value of a parsed file: "file:line:col: <field path>: message".
std::string DescribeContentProblem(const JsonDocument& doc, const std::string& pointer,
                                   const std::string& message);

// Every problem the check of all content finds, in the order found, each named as
// DescribeContentProblem names it (or "file: message" for a file as a whole).
class ContentProblems {
  public:
    // A problem already listed is not listed twice.
    void Add(std::string problem);
    void At(const JsonDocument& doc, const std::string& pointer, const std::string& message);

    const std::vector<std::string>& all() const { return problems_; }
    bool empty() const { return problems_.empty(); }
    size_t size() const { return problems_.size(); }

  private:
    std::vector<std::string> problems_;
};

}  // namespace engine
