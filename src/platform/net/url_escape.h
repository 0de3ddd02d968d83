#pragma once
// The URL escaper: letters, digits and "-_." stay, every other byte becomes "%" and two lower-case
// hexadecimal digits (so Base64's "+", "/" and "=" become %2b, %2f and %3d).
#include <string>
#include <string_view>

namespace eng {

std::string EscapeURL(std::string_view text);

}  // namespace eng
