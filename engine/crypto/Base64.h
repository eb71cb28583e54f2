#pragma once
// Standard Base64 (RFC 4648 alphabet A-Z a-z 0-9 + /, '=' padding, no line
// breaks), encoded and decoded by OpenSSL's libcrypto.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Encodes bytes, padded with '=' to a multiple of 4 characters.
std::string Base64Encode(std::string_view bytes);

// Decodes a padded Base64 text. Anything else gives nullopt, never partial or
// garbage bytes: a length that is not a multiple of 4, a character outside the
// alphabet (white space and line breaks included), '=' anywhere but as the
// last one or two characters, or more than two of them. The unused low bits of
// the last character before padding are ignored, as common decoders do.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace engine
