#include "engine/io/SourceTree.h"

#include "engine/io/Paths.h"

#ifndef VESKER_SOURCE_ROOT
#error "VESKER_SOURCE_ROOT is set by the build for this file"
#endif

namespace engine {

const std::string& SourceTreeRoot() {
  static const std::string root = VESKER_SOURCE_ROOT;
  return root;
}

std::string SourceTreePath(const std::string& relative) { return PathCombine(SourceTreeRoot(), relative); }

}  // namespace engine
