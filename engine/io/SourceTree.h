#pragma once
// The checkout this build was made from. The demo content, the tests' fixture
// files and the benchmarks read from it; one translation unit holds the path,
// so every other object file stays the same in any checkout (compiler caches
// hit across folders).

#include <string>

namespace engine {

// The source tree's root folder, without a trailing '/'.
const std::string& SourceTreeRoot();

// SourceTreeRoot() + "/" + relative.
std::string SourceTreePath(const std::string& relative);

}  // namespace engine
