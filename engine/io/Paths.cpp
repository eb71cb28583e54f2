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
  if (name.find_first_of("/\\") != std::string_view::npos) return false;
  // Control characters (NUL among them) make names that cut a path short or
  // cannot be typed or listed cleanly.
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

}  // namespace engine
