/*
 * Parses JSON text into a DOM and records the byte offset where each value starts, so that an
 * error can name a line and column. Parse feeds the text to nlohmann's SAX parser through an
 * iterator that counts characters; the recorder's callbacks read that count, place the values in
 * the document and store their offsets by address. Offsets of array elements wait in a side list
 * until their array closes, because a growing array moves its elements. Later, PositionOf follows
 * a JSON pointer to a value, OffsetOf looks up its address, and PositionAt turns the offset into a
 * line and column.
 */
#include "engine/data/JsonDocument.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/platform/FileRead.h"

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
    // The count lives outside the iterator because the parser works on copies, and they must all
    // advance one total.
    size_t* consumed_;
};

// Offsets of the first character of every line.
std::vector<size_t> LineStarts(std::string_view text) {
    std::vector<size_t> starts{0};
    for (size_t i = text.find('\n'); i != std::string_view::npos; i = text.find('\n', i + 1)) {
        starts.push_back(i + 1);
    }
    return starts;
}

bool IsIndex(std::string_view token) {
    return !token.empty() && token.find_first_not_of("0123456789") == std::string_view::npos;
}

// The key a JSON pointer token names: "~1" is '/', "~0" is '~'.
std::string UnescapePointerToken(std::string_view token) {
    std::string out;
    out.reserve(token.size());
    for (size_t i = 0; i < token.size(); ++i) {
        // One pass from left to right, so a character just unescaped is not read again: "~01"
        // becomes "~1", not "/". A '~' followed by anything else stays as it is.
        if (token[i] == '~' && i + 1 < token.size() &&
            (token[i + 1] == '0' || token[i + 1] == '1')) {
            out += token[i + 1] == '0' ? '~' : '/';
            ++i;
        } else {
            out += token[i];
        }
    }
    return out;
}

}  // namespace

std::string EscapePointerToken(std::string_view key) {
    std::string out;
    // Going character by character keeps the '~' of a written "~1" from being escaped in turn:
    // "a/b~c" becomes "a~1b~0c".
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
    // JSON text yields no binary values; json_sax declares this pure virtual, so it has to be
    // defined.
    bool binary(binary_t& v) override { return Value(Json::binary(v)); }

    bool start_object(std::size_t) override { return Open(Json::object()); }
    // Holds the key until its value arrives and Place files the value under it. Moving lastEnd_
    // past the key leaves ValueStart only the colon and whitespace to skip.
    bool key(string_t& k) override {
        stack_.back().key = k;
        lastEnd_ = *consumed_;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        // position counts the characters read, so the last one read lies at position - 1: an error
        // after 5 characters is at offset 4.
        errorOffset_ = position > 0 ? position - 1 : 0;
        // Drop nlohmann's "[json.exception.parse_error.101] parse error at line 1, column 2: ".
        errorText_ = ex.what();
        // A message without this phrase, such as the one for a number too large for a double, is
        // kept whole.
        if (auto at = errorText_.find("syntax error"); at != std::string::npos) {
            errorText_ = errorText_.substr(at);
        }
        errorText_ = "malformed JSON: " + errorText_;
        return false;
    }

    size_t errorOffset() const { return errorOffset_; }
    const std::string& errorText() const { return errorText_; }

  private:
    struct Frame {
        Json* node;
        std::string key;
        // Where this array's element offsets begin in pendingOffsets_.
        size_t firstPending;
    };

    bool Open(Json container) {
        // 256 open containers are allowed and the 257th is refused. The parser does not call
        // parse_error when a callback returns false, so the offset and text are set here.
        if (stack_.size() >= JsonDocument::kMaxNesting) {
            errorOffset_ = ValueStart();
            errorText_ = "arrays and objects nest deeper than " +
                         std::to_string(JsonDocument::kMaxNesting) + " levels";
            return false;
        }
        Json* node = Place(std::move(container));
        // The size is read after Place, which has just added this container's own offset if its
        // parent is an array. In "[[1,2],3]" the inner array's offset 1 is entry 0, so its
        // elements begin at entry 1.
        stack_.push_back({node, {}, pendingOffsets_.size()});
        return true;
    }

    bool Close() {
        const Frame& top = stack_.back();
        if (top.node->is_array()) {
            // The elements stop moving once their array is complete.
            Json::array_t& elements = top.node->get_ref<Json::array_t&>();
            for (size_t i = 0; i < elements.size(); ++i) {
                doc_.offsets_[&elements[i]] = pendingOffsets_[top.firstPending + i];
            }
            // Leaves only what the enclosing arrays still wait for: in "[[1,2],3]" the list
            // shrinks from {1, 2, 4} to {1}, and the 3 then adds 7.
            pendingOffsets_.resize(top.firstPending);
        }
        stack_.pop_back();
        lastEnd_ = *consumed_;
        return true;
    }

    // The value starts at the first character after the previous token that is not a separator.
    size_t ValueStart() const {
        // consumed_ is already past the value when its callback runs, so the start is sought from
        // the end of the previous token. In {"a": 1} the key ends at 4 and the value starts at 6.
        size_t start = lastEnd_;
        while (start < text_.size() &&
               (text_[start] == ' ' || text_[start] == '\n' || text_[start] == '\r' ||
                text_[start] == '\t' || text_[start] == ':' || text_[start] == ',')) {
            ++start;
        }
        return start;
    }

    Json* Place(Json value) {
        // Must come before lastEnd_ moves on, since ValueStart searches from there.
        const size_t start = ValueStart();
        // The lexer reads one character beyond a number to see it end, so this can lie one past
        // the number. That does no harm: the extra character is whitespace, a comma or a closing
        // bracket, never the start of a value.
        lastEnd_ = *consumed_;
        if (stack_.empty()) {
            doc_.root_ = std::move(value);
            doc_.rootOffset_ = start;
            return &doc_.root_;
        }
        Frame& top = stack_.back();
        if (top.node->is_object()) {
            // Members keep their place in the object however many follow.
            Json& slot = (*top.node)[top.key];
            // A repeated key finds the same slot, so the last value wins and its offset replaces
            // the earlier one.
            slot = std::move(value);
            doc_.offsets_[&slot] = start;
            return &slot;
        }
        top.node->push_back(std::move(value));
        // The element's address is not recorded yet, as a later push_back may move it. The pointer
        // returned below still holds while a nested container is open, because the parent array
        // gets nothing new until that container closes.
        pendingOffsets_.push_back(start);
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
    std::vector<size_t> pendingOffsets_;
    size_t lastEnd_ = 0;
    size_t errorOffset_ = 0;
    std::string errorText_;
};

std::optional<JsonDocument> JsonDocument::Parse(std::string_view text, std::string fileName,
                                                std::string& error) {
    JsonDocument doc;
    doc.fileName_ = std::move(fileName);
    // Built before parsing, because a failed parse needs it too, to place its error.
    doc.lineStarts_ = LineStarts(text);
    size_t consumed = 0;
    PositionRecorder recorder(text, &consumed, doc);
    CountingIterator first(text.data(), &consumed);
    CountingIterator last(text.data() + text.size(), &consumed);
    const bool ok = Json::sax_parse(first, last, &recorder);
    if (!ok) {
        SourcePosition pos = doc.PositionAt(recorder.errorOffset());
        error = doc.fileName_ + ":" + std::to_string(pos.line) + ":" + std::to_string(pos.column) +
                ": " + recorder.errorText();
        return std::nullopt;
    }
    // Moving the document keeps the recorded addresses valid, since members and elements stay in
    // heap storage that only changes owner. The root itself does change address, so OffsetOf
    // compares it separately.
    return doc;
}

std::optional<JsonDocument> JsonDocument::ParseFile(const std::string& path,
                                                    std::string displayName, std::string& error) {
    std::string text;
    std::string why;
    if (!ReadRegularFile(path, kMaxContentFileBytes, text, why)) {
        error = displayName + ": " + why;
        return std::nullopt;
    }
    // The document keeps offsets and no view of the text, so the local text may be destroyed after
    // this call.
    return Parse(text, std::move(displayName), error);
}

SourcePosition JsonDocument::PositionAt(size_t offset) const {
    // The last line that starts at or before the offset.
    auto next = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    const size_t line = static_cast<size_t>(next - lineStarts_.begin());
    SourcePosition pos;
    pos.line = static_cast<int>(line);
    pos.column = static_cast<int>(offset - lineStarts_[line - 1]) + 1;
    return pos;
}

// Looks up by address, so value must be a reference into this document; a copy is unknown here and
// gets the root's offset.
size_t JsonDocument::OffsetOf(const Json& value) const {
    if (&value == &root_) {
        return rootOffset_;
    }
    auto it = offsets_.find(&value);
    return it != offsets_.end() ? it->second : rootOffset_;
}

SourcePosition JsonDocument::PositionOf(const std::string& pointer) const {
    // Follows the pointer as far as the document has values for it.
    const Json* node = &root_;
    size_t at = 0;
    while (at < pointer.size()) {
        // at is the index of the '/' before the token. In "/levels/3" the first token runs from 1
        // to 6, at becomes 7, and the last token "3" ends at the pointer's size, 9. An empty
        // pointer skips the loop and names the root.
        const size_t end = std::min(pointer.find('/', at + 1), pointer.size());
        const std::string_view token = std::string_view(pointer).substr(at + 1, end - at - 1);
        const Json* child = nullptr;
        if (node->is_object()) {
            auto it = node->find(UnescapePointerToken(token));
            if (it != node->end()) {
                child = &*it;
            }
        } else if (node->is_array() && IsIndex(token) && token.size() < 10) {
            // The token has at most nine digits here, so stoul can neither fail nor overflow.
            const size_t index = std::stoul(std::string(token));
            if (index < node->size()) {
                child = &(*node)[index];
            }
        }
        // A field that is absent, say "/levels/3/name", is reported at the value that should hold
        // it, "/levels/3".
        if (child == nullptr) {
            break;
        }
        node = child;
        at = end;
    }
    return PositionAt(OffsetOf(*node));
}

std::string JsonDocument::Where(const std::string& pointer) const {
    SourcePosition pos = PositionOf(pointer);
    return fileName_ + ":" + std::to_string(pos.line) + ":" + std::to_string(pos.column);
}

}  // namespace engine
