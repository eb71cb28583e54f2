#pragma once
// MD5 digests (the request signatures of the network protocol), computed by
// OpenSSL's libcrypto.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

using Md5Digest = std::array<std::uint8_t, 16>;

// The digest of the bytes.
Md5Digest Md5(std::string_view bytes);

// The digest as 32 lower-case hexadecimal digits, two per byte.
std::string Md5Hex(std::string_view bytes);

}  // namespace engine
