/*
 * Turns the bytes of a picture file into a Picture with its format and natural size, without
 * decoding any pixels. The PNG signature chooses the format, and everything else is tried as SVG.
 * A PNG's size comes from fixed places in its header, an SVG's from a small text scan of its start
 * tag rather than an XML parser. The scanning helpers return nothing for what they can't read; the
 * two size functions throw a ContentError when no size above 0 and within the limit comes out.
 */
#include "engine/render/Picture.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

#include "engine/core/Charconv.h"
#include "engine/data/ContentError.h"
#include "engine/platform/FileRead.h"

namespace engine {

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// The largest natural size taken seriously; anything beyond is a broken file.
constexpr float kMaxPictureSide = 16384.0f;

[[noreturn]] void FailPictureFile(const std::string& path, const std::string& what) {
    throw ContentError(path + ": " + what);
}

// Bytes 00 00 01 00 give 256. Each byte is widened before its shift, so the top one can't overflow
// an int.
uint32_t PngBigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

bool IsSvgSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The text between "<svg" and the '>' closing its start tag, outside quoted values.
std::optional<std::string_view> SvgStartTag(std::string_view text) {
    size_t at = 0;
    while ((at = text.find("<svg", at)) != std::string_view::npos) {
        const size_t after = at + 4;
        // A longer name such as "<svgx" is passed over and the search goes on.
        if (after < text.size() && (IsSvgSpace(text[after]) || text[after] == '>')) {
            char quote = 0;
            for (size_t i = after; i < text.size(); ++i) {
                const char c = text[i];
                if (quote != 0) {
                    // Inside a value only the same quote character ends it, so the '>' in
                    // title="a>b" doesn't close the tag.
                    quote = c == quote ? 0 : quote;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    return text.substr(after, i - after);
                }
            }
            return std::nullopt;
        }
        at = after;
    }
    return std::nullopt;
}

std::optional<std::string_view> SvgAttribute(std::string_view tag, std::string_view name) {
    size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        // The name must start a word and have '=' after it: looking for width in stroke-width="2"
        // width="64" skips the first match, which follows '-', and gives 64.
        const bool startsWord = at == 0 || IsSvgSpace(tag[at - 1]);
        size_t i = at + name.size();
        while (i < tag.size() && IsSvgSpace(tag[i])) {
            ++i;
        }
        if (startsWord && i < tag.size() && tag[i] == '=') {
            ++i;
            while (i < tag.size() && IsSvgSpace(tag[i])) {
                ++i;
            }
            if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
                const size_t end = tag.find(tag[i], i + 1);
                if (end != std::string_view::npos) {
                    return tag.substr(i + 1, end - i - 1);
                }
            }
            // The attribute is there, but its value is unquoted or never closed.
            return std::nullopt;
        }
        at += name.size();
    }
    return std::nullopt;
}

std::string_view TrimSvg(std::string_view s) {
    while (!s.empty() && IsSvgSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsSvgSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// A length in CSS pixels (96 per inch, as the rasteriser reads them); nothing for percentages
// and unknown units.
std::optional<float> SvgLength(std::string_view text) {
    text = TrimSvg(text);
    float value = 0.0f;
    auto [end, err] = FromChars(text.data(), text.data() + text.size(), value);
    if (err != std::errc()) {
        return std::nullopt;
    }
    // What follows the number is its unit: "72pt" gives 72 * 96 / 72 = 96, a bare "72" stays 72,
    // and "50%" matches no unit.
    const std::string_view unit = TrimSvg(std::string_view(end, text.data() + text.size() - end));
    static constexpr std::pair<std::string_view, float> kUnits[] = {
        {"", 1.0f},    {"px", 1.0f},          {"pt", 96.0f / 72.0f}, {"pc", 16.0f},
        {"in", 96.0f}, {"cm", 96.0f / 2.54f}, {"mm", 96.0f / 25.4f}, {"em", 16.0f}};
    for (const auto& [name, factor] : kUnits) {
        if (unit == name) {
            return value * factor;
        }
    }
    return std::nullopt;
}

// The width and height of a viewBox "minX minY width height" (spaces or commas).
std::optional<Vec2> SvgViewBoxSize(std::string_view text) {
    float numbers[4] = {};
    int count = 0;
    const char* p = text.data();
    const char* end = text.data() + text.size();
    // "0 0 200 100" and "0,0,200,100" both give (200, 100). Fewer than four numbers give nothing;
    // text after the fourth isn't looked at.
    while (count < 4) {
        while (p < end && (IsSvgSpace(*p) || *p == ',')) {
            ++p;
        }
        auto [next, err] = FromChars(p, end, numbers[count]);
        if (err != std::errc()) {
            return std::nullopt;
        }
        p = next;
        ++count;
    }
    return Vec2{numbers[2], numbers[3]};
}

Vec2 SvgNaturalSize(const std::string& path, std::string_view text) {
    const auto tag = SvgStartTag(text);
    if (!tag) {
        FailPictureFile(path, "not an SVG or PNG picture");
    }
    std::optional<float> width;
    std::optional<float> height;
    // A width that can't be read, such as "100%", counts as not given, so the viewBox can still
    // supply the size.
    if (auto w = SvgAttribute(*tag, "width")) {
        width = SvgLength(*w);
    }
    if (auto h = SvgAttribute(*tag, "height")) {
        height = SvgLength(*h);
    }
    std::optional<Vec2> box;
    if (auto v = SvgAttribute(*tag, "viewBox")) {
        box = SvgViewBoxSize(*v);
    }
    Vec2 size;
    if (width && height) {
        size = {*width, *height};
    } else if (box && box->x > 0.0f && box->y > 0.0f) {
        // One given side keeps the viewBox's proportions.
        if (width) {
            // A viewBox of 200 by 100 with a width of 50 gives a height of 50 * 100 / 200 = 25.
            size = {*width, *width * box->y / box->x};
        } else if (height) {
            size = {*height * box->x / box->y, *height};
        } else {
            size = *box;
        }
    } else {
        FailPictureFile(path, "an SVG picture needs width and height or a viewBox");
    }
    // Catches a file that was cut short after a good start tag.
    if (text.rfind("</svg>") == std::string_view::npos) {
        FailPictureFile(path, "an SVG picture ends with </svg>, and this one has none");
    }
    // Written as a negated test so that NaN, for which each comparison is false, is refused too.
    if (!(size.x > 0.0f && size.y > 0.0f && size.x <= kMaxPictureSide &&
          size.y <= kMaxPictureSide)) {
        FailPictureFile(path, "the SVG picture's size is not usable");
    }
    return size;
}

// The signature takes bytes 0 to 7 and the chunk length 8 to 11, so "IHDR" is at 12, the width at
// 16 and the height at 20; 24 bytes are enough to read both.
Vec2 PngNaturalSize(const std::string& path, const std::vector<unsigned char>& bytes) {
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    if (bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        FailPictureFile(path, "a PNG picture without its header");
    }
    const uint32_t w = PngBigEndian32(bytes.data() + 16);
    const uint32_t h = PngBigEndian32(bytes.data() + 20);
    if (w == 0 || h == 0 || w > kMaxPictureSide || h > kMaxPictureSide) {
        FailPictureFile(path, "the PNG picture's size is not usable");
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace

Picture ParsePicture(std::string contentPath, std::vector<unsigned char> bytes) {
    Picture picture;
    // The length is checked first, as the comparison reads eight bytes.
    if (bytes.size() >= sizeof kPngSignature &&
        std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin())) {
        picture.format = PictureFormat::Png;
        picture.naturalSize = PngNaturalSize(contentPath, bytes);
    } else {
        picture.format = PictureFormat::Svg;
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        picture.naturalSize = SvgNaturalSize(contentPath, text);
    }
    // Moved only now, because the size functions above still read the path and the bytes.
    picture.path = std::move(contentPath);
    picture.bytes = std::move(bytes);
    return picture;
}

std::shared_ptr<Picture> ReadPictureFile(const std::string& fullPath,
                                         const std::string& contentPath) {
    std::string text;
    std::string why;
    if (!ReadRegularFile(fullPath, kMaxContentFileBytes, text, why)) {
        // The error names the content path, not the full one, and why completes its sentence.
        FailPictureFile(contentPath, "the picture file " + why);
    }
    std::vector<unsigned char> bytes(text.begin(), text.end());
    return std::make_shared<Picture>(ParsePicture(contentPath, std::move(bytes)));
}

}  // namespace engine
