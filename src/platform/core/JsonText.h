#pragma once

#include <string>
#include <string_view>

namespace platform {

// Appends text as a JSON string literal: quotes, backslashes and control characters escaped
// (the short forms where JSON has them, else \u00XX), UTF-8 bytes passed through unchanged.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace platform
