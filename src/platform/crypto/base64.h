#pragma once
// Standard Base64 (A-Z, a-z, 0-9, "+", "/", "=" padding, no line breaks), through OpenSSL.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

std::string Base64Encode(std::string_view bytes);
// The decoded bytes; nothing when the text is not canonical Base64 (wrong length or characters).
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace eng
