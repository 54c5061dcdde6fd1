#pragma once

#include <charconv>

namespace engine {

// std::from_chars and std::to_chars for floating-point numbers, with the standard's rules (no
// leading space or '+', "C" locale, the shortest text that reads back as the same value), also
// where the standard library has them only for integers (the browser build's libc++ 13).
std::from_chars_result FromChars(const char* first, const char* last, float& value);
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::to_chars_result ToChars(char* first, char* last, float value);
std::to_chars_result ToChars(char* first, char* last, double value);

// The same on the C library alone; what the above use where the standard library has no
// floating-point conversions. Built everywhere so that it can be checked against the standard's.
std::from_chars_result PortableFromChars(const char* first, const char* last, float& value);
std::from_chars_result PortableFromChars(const char* first, const char* last, double& value);
std::to_chars_result PortableToChars(char* first, char* last, float value);
std::to_chars_result PortableToChars(char* first, char* last, double value);

}  // namespace engine
