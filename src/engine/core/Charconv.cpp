/*
 * Converts floating-point numbers to and from text. The portable reader first measures the
 * acceptable prefix by hand, then gives exactly that text to strtof or strtod. The portable writer
 * tries growing digit counts until the text reads back equal, then lays those digits out in the
 * shorter of two forms. FromChars and ToChars use the standard library where it announces
 * floating-point support and the portable functions elsewhere.
 */
#include "engine/core/Charconv.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace engine {

namespace {

bool CharconvIsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The longest prefix std::from_chars (general format) reads: [-] then digits with at most one
// '.', at least one digit, an optional exponent with digits; or "inf", "infinity", "nan",
// "nan(...)" in any case. 0 when there is none.
size_t CharconvNumberLength(const char* first, const char* last) {
    const char* p = first;
    if (p < last && *p == '-') {
        ++p;
    }
    // Folds only ASCII letters, so the locale plays no part; `word` must be given in lower case.
    // The length test comes first, so nothing at or past `last` is read.
    auto startsWithNoCase = [&](const char* at, const char* word) {
        const size_t n = std::strlen(word);
        if (static_cast<size_t>(last - at) < n) {
            return false;
        }
        for (size_t i = 0; i < n; ++i) {
            char c = at[i];
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
            if (c != word[i]) {
                return false;
            }
        }
        return true;
    };
    // The longer word is tried first, since "inf" would also match here and leave "inity" unread.
    if (startsWithNoCase(p, "infinity")) {
        return static_cast<size_t>(p + 8 - first);
    }
    if (startsWithNoCase(p, "inf")) {
        return static_cast<size_t>(p + 3 - first);
    }
    if (startsWithNoCase(p, "nan")) {
        p += 3;
        // The parenthesis counts only when it is closed: "nan(1)" has length 6, but "nan(1" has
        // length 3.
        if (p < last && *p == '(') {
            const char* q = p + 1;
            while (q < last && (CharconvIsDigit(*q) || *q == '_' || (*q >= 'a' && *q <= 'z') ||
                                (*q >= 'A' && *q <= 'Z'))) {
                ++q;
            }
            if (q < last && *q == ')') {
                p = q + 1;
            }
        }
        return static_cast<size_t>(p - first);
    }
    // Counts digits on both sides of the point, so "5." and ".5" are numbers and "." alone is not.
    size_t digits = 0;
    while (p < last && CharconvIsDigit(*p)) {
        ++p;
        ++digits;
    }
    if (p < last && *p == '.') {
        ++p;
        while (p < last && CharconvIsDigit(*p)) {
            ++p;
            ++digits;
        }
    }
    if (digits == 0) {
        return 0;
    }
    // The exponent is taken only if a digit follows: "2e+5" has length 4, while "2e+" stops after
    // the "2".
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q < last && (*q == '+' || *q == '-')) {
            ++q;
        }
        if (q < last && CharconvIsDigit(*q)) {
            while (q < last && CharconvIsDigit(*q)) {
                ++q;
            }
            p = q;
        }
    }
    return static_cast<size_t>(p - first);
}

template <class T>
std::from_chars_result CharconvParse(const char* first, const char* last, T& value) {
    const size_t length = CharconvNumberLength(first, last);
    // On failure `value` keeps what it held, here and in the range error below.
    if (length == 0) {
        return {first, std::errc::invalid_argument};
    }
    // strtod reads only what CharconvNumberLength accepted: hexadecimal and leading space never
    // reach it.
    const std::string text(first, length);
    // strtod sets errno on an error but does not clear it on success, so an old ERANGE would look
    // like a new one.
    errno = 0;
    char* end = nullptr;
    T parsed;
    // A float is read by strtof directly; going through double would round twice and could end on
    // a neighbouring float.
    if constexpr (sizeof(T) == sizeof(float)) {
        parsed = std::strtof(text.c_str(), &end);
    } else {
        parsed = std::strtod(text.c_str(), &end);
    }
    // `end` points into the copy, so its offset is carried over to the caller's text.
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) {
        return {stop, std::errc::result_out_of_range};
    }
    value = parsed;
    return {stop, std::errc()};
}

// The shortest text that reads back as `value`: the fewest significant digits that round-trip,
// written in fixed or scientific form, whichever is shorter (fixed on a tie).
template <class T>
std::to_chars_result CharconvFormat(char* first, char* last, T value) {
    std::string text;
    // NaN has to be caught here: it equals nothing, itself included, so the round-trip loop could
    // not match it.
    if (std::isnan(value)) {
        text = std::signbit(value) ? "-nan" : "nan";
    } else if (std::isinf(value)) {
        text = value < 0 ? "-inf" : "inf";
    } else if (value == 0) {
        // -0 also compares equal to 0, and only the sign bit tells them apart.
        text = std::signbit(value) ? "-0" : "0";
    } else {
        constexpr int kMaxDigits = std::numeric_limits<T>::max_digits10;
        char scientific[64];
        int digits = 1;
        // The first count that round-trips is the smallest. max_digits10 digits (9 for float, 17
        // for double) are enough for any finite value, so the loop ends with usable text.
        for (; digits <= kMaxDigits; ++digits) {
            std::snprintf(scientific, sizeof(scientific), "%.*e", digits - 1,
                          static_cast<double>(value));
            T back;
            // Read back in the type of `value`: 0.1f matches "1e-01" as a float, but as a double
            // it would not and would need more digits.
            if constexpr (sizeof(T) == sizeof(float)) {
                back = std::strtof(scientific, nullptr);
            } else {
                back = std::strtod(scientific, nullptr);
            }
            if (back == value) {
                break;
            }
        }
        // scientific is "[-]d[.ddd]e±XX": take its digits and exponent.
        std::string mantissa;
        const char* p = scientific;
        const bool negative = *p == '-';
        if (negative) {
            ++p;
        }
        for (; *p != 'e'; ++p) {
            if (*p != '.') {
                mantissa += *p;
            }
        }
        while (mantissa.size() > 1 && mantissa.back() == '0') {
            mantissa.pop_back();
        }
        // p stands on the 'e', so atoi reads the signed exponent after it, such as "+05" or "-07".
        const int exponent = std::atoi(p + 1);
        std::string fixed;
        const int count = static_cast<int>(mantissa.size());
        if (exponent >= 0) {
            // True when no digit falls after the point: 1.2e+03 has two digits and exponent 3, so
            // it is whole, while 1.25e+01 has three digits and exponent 1 and becomes "12.5"
            // below.
            if (count <= exponent + 1) {
                // A whole number is written with its exact digits (the standard library's
                // choice), which are as many as the shortest digits padded with zeros.
                char whole[512];
                // The buffer suffices, as the largest double has 309 digits before the point. The
                // sign is left out because it is added to either form at the end.
                std::snprintf(whole, sizeof(whole), "%.0f", std::fabs(static_cast<double>(value)));
                fixed = whole;
            } else {
                fixed = mantissa.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                        mantissa.substr(static_cast<size_t>(exponent + 1));
            }
        } else {
            // 1.5e-03 gets two zeros after the point and becomes "0.0015".
            fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + mantissa;
        }
        std::string sci = mantissa.substr(0, 1);
        if (count > 1) {
            sci += "." + mantissa.substr(1);
        }
        char exponentText[16];
        // The exponent has a sign and at least two digits, as in "e+05" or "e+100".
        std::snprintf(exponentText, sizeof(exponentText), "e%c%02d", exponent < 0 ? '-' : '+',
                      exponent < 0 ? -exponent : exponent);
        sci += exponentText;
        // 100000 becomes "1e+05" (5 characters against 6), while 10000 ties at 5 and stays fixed.
        text = (negative ? "-" : "") + (fixed.size() <= sci.size() ? fixed : sci);
    }
    // All or nothing: a buffer too small is left untouched. On success no terminating zero is
    // written, so the returned pointer is the only mark of the end.
    if (static_cast<size_t>(last - first) < text.size()) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

}  // namespace

std::from_chars_result PortableFromChars(const char* first, const char* last, float& value) {
    return CharconvParse(first, last, value);
}
std::from_chars_result PortableFromChars(const char* first, const char* last, double& value) {
    return CharconvParse(first, last, value);
}
std::to_chars_result PortableToChars(char* first, char* last, float value) {
    return CharconvFormat(first, last, value);
}
std::to_chars_result PortableToChars(char* first, char* last, double value) {
    return CharconvFormat(first, last, value);
}

#if defined(__cpp_lib_to_chars)
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}

#else

std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return PortableFromChars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return PortableFromChars(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, float value) {
    return PortableToChars(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, double value) {
    return PortableToChars(first, last, value);
}

#endif

}  // namespace engine
