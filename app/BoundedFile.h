#pragma once
// A file the client reads from a path the user named: its bytes, refused
// before reading when it is larger than a bound, so a wrong path cannot
// make the client read gigabytes.

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct BoundedFile {
  // The bytes (a leading UTF-8 byte-order mark removed when `text`), or
  // nullopt with `error` naming `what`, the path and the fault.
  static std::optional<std::string> Read(const std::string& path, uintmax_t maxBytes, const std::string& what,
                                         bool text, std::string& error);
};

}  // namespace app
