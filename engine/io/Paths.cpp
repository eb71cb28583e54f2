#include "engine/io/Paths.h"

namespace engine {

std::string PathCombine(std::string_view a, std::string_view b) {
  while (!b.empty() && b.front() == '/') b.remove_prefix(1);
  std::string out(a);
  if (b.empty()) return out;
  if (out.empty()) return std::string(b);
  if (out.back() != '/') out += '/';
  out += b;
  return out;
}

bool IsSafePathComponent(std::string_view name) {
  if (name.empty() || name == ".") return false;
  // Any "..", not only the bare one: "a..b" is harmless but nothing needs it,
  // and a single rule is easier to trust.
  if (name.find("..") != std::string_view::npos) return false;
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace engine
