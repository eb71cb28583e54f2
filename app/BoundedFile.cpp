/*
 * Reads a file whole, as text or raw bytes, after comparing its size on disk with the caller's
 * limit.
 */
#include "app/BoundedFile.h"

#include <filesystem>

#include "engine/io/FileIO.h"

namespace app {

std::optional<std::string> BoundedFile::Read(const std::string& path, uintmax_t maxBytes, const std::string& what,
                                             bool text, std::string& error) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  // A file of exactly maxBytes passes. When the size cannot be told, the read is still tried and
  // gives its own message if it fails.
  if (!ec && size > maxBytes) {
    error = what + " " + path + " is larger than " + std::to_string(maxBytes) + " bytes";
    return std::nullopt;
  }
  std::optional<std::string> bytes = text ? engine::FileIO::ReadAllText(path) : engine::FileIO::ReadAllBytes(path);
  if (!bytes) error = what + " " + path + " cannot be read";
  return bytes;
}

}  // namespace app
