#pragma once
// Whole-file reads and writes. Every write goes to a temporary file in the
// target's folder, is flushed to disk and then renamed over the target, so a
// crash at any point leaves either the old file or the new one, never a mix.
//
// Each write has a temporary of its own beside the target, created
// exclusively: "<dir>/.<name>.<random tag>.tmp", with <name> cut so that the
// temporary's name is never longer than the target's (or 32 bytes for short
// names), so any name that fits can be written. Two writers of one file
// (threads or processes) therefore never share a temporary: the target holds
// one whole version, the last renamed. A temporary left by a crash is removed
// by the next write to the same target (a write in progress holds a lock on
// its own), and ListFiles does not report it.
//
// A path holding a NUL is refused by every call: the system would read it
// only up to the NUL.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileIO {
 public:
  // The file's bytes; nullopt when it is missing, not a regular file or
  // cannot be read.
  static std::optional<std::string> ReadAllBytes(const std::string& path);
  // As ReadAllBytes, with a leading UTF-8 byte-order mark removed.
  static std::optional<std::string> ReadAllText(const std::string& path);

  // Replaces the file atomically. The folder must exist. False on any
  // failure; the previous content is then untouched.
  // Owner-only files (mode 0600 from the first byte on, whatever the umask):
  // for secrets such as the keychain.
  enum class Access { Shared, OwnerOnly };
  static bool WriteAllBytes(const std::string& path, std::string_view bytes, Access access = Access::Shared);
  // Writes the text as it is (UTF-8, no byte-order mark added).
  static bool WriteAllText(const std::string& path, std::string_view text);

  // True for an existing regular file (a directory is not a file).
  static bool Exists(const std::string& path);
  static bool DirectoryExists(const std::string& path);
  // Creates the folder and its missing parents; true when it exists after.
  static bool CreateDirectories(const std::string& path);
  // Removes a regular file. True when no file is left at the path (a missing
  // file counts as deleted); false when removal failed or the path is a folder.
  static bool Delete(const std::string& path);
  // Names (not paths) of the regular files directly in the folder, in
  // byte order. Empty when the folder is missing.
  static std::vector<std::string> ListFiles(const std::string& dir);

  // The temporaries of writes to `path` that are in its folder now.
  static std::vector<std::string> TemporariesOf(const std::string& path);

  // Test seam simulating a crash: while set, writes stop after the temporary
  // is written and flushed, leave it in place, skip the rename and return false.
  static void SetFailBeforeRenameForTesting(bool fail);

  // The calls made so far (ReadAllText and WriteAllText count as the call
  // they make), on every thread: a path that should stay off the file
  // system is checked by the count not moving over it.
  static uint64_t CallCount();
  // The writes, deletions and folder creations begun so far, on every
  // thread: what was found missing stays missing while this stays.
  static uint64_t ChangeCount();
};

}  // namespace engine
