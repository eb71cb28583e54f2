#pragma once
// Random (version 4) GUIDs from OpenSSL's generator, for values that must not
// be guessed (the state of a sign-in redirect).

#include <string>

namespace engine {

// 32 lower-case hexadecimal digits in groups 8-4-4-4-12, joined by '-'.
// Throws std::runtime_error when the generator cannot produce bytes.
std::string NewGuid();

}  // namespace engine
