#pragma once
// Joining paths and checking names that come from outside (user ids, bundle
// names, picture names) before they become part of one.

#include <string>
#include <string_view>

namespace engine {

// a + "/" + b with exactly one separator between them; either side empty
// gives the other. b always lands below a: a leading '/' on b is not read as
// "absolute", so check outside names with IsSafePathComponent first.
std::string PathCombine(std::string_view a, std::string_view b);

// True when the name can be used as one file or folder name: not empty, not
// ".", and holding no '/', '\\', "..", NUL or other control character.
bool IsSafePathComponent(std::string_view name);

}  // namespace engine
