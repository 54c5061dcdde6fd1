#include "engine/data/JsonDocument.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace engine {

namespace {

// Counts the characters the parser has consumed, so each SAX event knows how far it got.
class CountingIterator {
  public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator(const char* p, size_t* consumed) : p_(p), consumed_(consumed) {}
    reference operator*() const { return *p_; }
    CountingIterator& operator++() {
        ++p_;
        ++*consumed_;
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator old = *this;
        ++*this;
        return old;
    }
    friend bool operator==(const CountingIterator& a, const CountingIterator& b) {
        return a.p_ == b.p_;
    }
    friend bool operator!=(const CountingIterator& a, const CountingIterator& b) {
        return a.p_ != b.p_;
    }

  private:
    const char* p_;
    size_t* consumed_;
};

SourcePosition PositionAt(std::string_view text, size_t offset) {
    SourcePosition pos;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++pos.line;
            pos.column = 1;
        } else {
            ++pos.column;
        }
    }
    return pos;
}

}  // namespace

std::string EscapePointerToken(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

// Builds the DOM like nlohmann's own SAX DOM parser and records the start of every value.
class PositionRecorder : public nlohmann::json_sax<Json> {
  public:
    PositionRecorder(std::string_view text, const size_t* consumed, JsonDocument& doc)
        : text_(text), consumed_(consumed), doc_(doc) {}

    bool null() override { return Value(Json(nullptr)); }
    bool boolean(bool v) override { return Value(Json(v)); }
    bool number_integer(number_integer_t v) override { return Value(Json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Value(Json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return Value(Json(v)); }
    bool string(string_t& v) override { return Value(Json(v)); }
    bool binary(binary_t& v) override { return Value(Json::binary(v)); }

    bool start_object(std::size_t) override {
        Json* node = Place(Json::object());
        stack_.push_back({node, CurrentPointer(), {}, 0});
        return true;
    }
    bool key(string_t& k) override {
        stack_.back().key = k;
        lastEnd_ = *consumed_;
        return true;
    }
    bool end_object() override {
        stack_.pop_back();
        lastEnd_ = *consumed_;
        return true;
    }
    bool start_array(std::size_t) override {
        Json* node = Place(Json::array());
        stack_.push_back({node, CurrentPointer(), {}, 0});
        return true;
    }
    bool end_array() override {
        stack_.pop_back();
        lastEnd_ = *consumed_;
        return true;
    }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        errorOffset_ = position;
        errorText_ = ex.what();
        return false;
    }

    size_t errorOffset() const { return errorOffset_; }
    const std::string& errorText() const { return errorText_; }

  private:
    struct Frame {
        Json* node;
        std::string pointer;
        std::string key;
        size_t index;
    };

    // The pointer of the value about to be placed.
    std::string ChildPointer() const {
        if (stack_.empty()) {
            return "";
        }
        const Frame& top = stack_.back();
        if (top.node->is_object()) {
            return top.pointer + "/" + EscapePointerToken(top.key);
        }
        return top.pointer + "/" + std::to_string(top.index);
    }
    std::string CurrentPointer() const { return lastPointer_; }

    Json* Place(Json value) {
        lastPointer_ = ChildPointer();
        // The value starts at the first character after the previous token that is not a
        // separator.
        size_t start = lastEnd_;
        while (start < text_.size() &&
               (text_[start] == ' ' || text_[start] == '\n' || text_[start] == '\r' ||
                text_[start] == '\t' || text_[start] == ':' || text_[start] == ',')) {
            ++start;
        }
        doc_.positions_[lastPointer_] = PositionAt(text_, start);
        lastEnd_ = *consumed_;
        if (stack_.empty()) {
            doc_.root_ = std::move(value);
            return &doc_.root_;
        }
        Frame& top = stack_.back();
        if (top.node->is_object()) {
            Json& slot = (*top.node)[top.key];
            slot = std::move(value);
            return &slot;
        }
        top.node->push_back(std::move(value));
        ++top.index;
        return &top.node->back();
    }
    bool Value(Json value) {
        Place(std::move(value));
        return true;
    }

    std::string_view text_;
    const size_t* consumed_;
    JsonDocument& doc_;
    std::vector<Frame> stack_;
    std::string lastPointer_;
    size_t lastEnd_ = 0;
    size_t errorOffset_ = 0;
    std::string errorText_;
};

std::optional<JsonDocument> JsonDocument::Parse(std::string_view text, std::string fileName,
                                                std::string& error) {
    JsonDocument doc;
    doc.fileName_ = std::move(fileName);
    size_t consumed = 0;
    PositionRecorder recorder(text, &consumed, doc);
    CountingIterator first(text.data(), &consumed);
    CountingIterator last(text.data() + text.size(), &consumed);
    const bool ok = Json::sax_parse(first, last, &recorder);
    if (!ok) {
        // nlohmann counts the offending character as read: step back to point at it.
        size_t offset = recorder.errorOffset() > 0 ? recorder.errorOffset() - 1 : 0;
        SourcePosition pos = PositionAt(text, offset);
        std::string what = recorder.errorText();
        // Drop nlohmann's "[json.exception.parse_error.101] parse error at line 1, column 2: ".
        if (auto colon = what.find("syntax error"); colon != std::string::npos) {
            what = what.substr(colon);
        }
        error = doc.fileName_ + ":" + std::to_string(pos.line) + ":" + std::to_string(pos.column) +
                ": malformed JSON: " + what;
        return std::nullopt;
    }
    return doc;
}

std::optional<JsonDocument> JsonDocument::ParseFile(const std::string& path,
                                                    std::string displayName, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = displayName + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str(), std::move(displayName), error);
}

SourcePosition JsonDocument::PositionOf(const std::string& pointer) const {
    std::string p = pointer;
    while (true) {
        if (auto it = positions_.find(p); it != positions_.end()) {
            return it->second;
        }
        if (p.empty()) {
            return {};
        }
        p.erase(p.rfind('/'));
    }
}

std::string JsonDocument::Where(const std::string& pointer) const {
    SourcePosition pos = PositionOf(pointer);
    return fileName_ + ":" + std::to_string(pos.line) + ":" + std::to_string(pos.column);
}

}  // namespace engine
