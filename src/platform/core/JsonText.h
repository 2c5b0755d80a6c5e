#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Appends text as a JSON string literal that every strict reader takes: quotes, backslashes and
// control characters escaped (the short forms where JSON has them, else \u00XX), well-formed
// UTF-8 passed through unchanged, and each byte that is not part of a well-formed UTF-8
// sequence (a stray 0xff, an overlong form, an encoded surrogate) written as \u00XX with its
// value, so the output is always valid UTF-8 and the bad byte stays visible.
void AppendJsonString(std::string& out, std::string_view text);

// The length of the well-formed UTF-8 sequence at the start of text, or 0 when its first byte
// does not begin one (text must not be empty).
std::size_t Utf8SequenceLength(std::string_view text);

}  // namespace platform
