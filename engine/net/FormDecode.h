#pragma once
// The decoding of one form-encoded name or value (a query parameter, a form
// field): '+' is a space and %XX the byte XX; a '%' without two hexadecimal
// digits stays as it is. The reverse of WWWForm::Escape.

#include <string>
#include <string_view>

namespace engine {

std::string FormDecode(std::string_view text);

}  // namespace engine
