#pragma once
// The device keychain's generic-password items: (service, account) -> data.
// Items outlive the client's other files on a device; headless they are kept
// in one file, "keychain.dat" under Application::persistentDataPath(), that
// only the owner may read or write (mode 0600, tightened on load when found
// looser; a file of another owner, or one whose mode cannot be tightened, is
// refused like a corrupt one). Writes replace the file atomically through a temporary that is
// itself created 0600 before any byte is written.
//
// The file is not enciphered: there is no key to hold apart from the file
// itself, and a key built into the client would protect nothing. Owner-only
// permissions are the protection, as for other credential files.
//
// The file is read on first use and again when the data root has moved. A
// file that cannot be read as a whole (bad length, checksum, shape) gives an
// empty keychain and one log line; the next write replaces it. Values and
// account names are never logged.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Keychain {
 public:
  // Adds or replaces the item. False when the file could not be written; the
  // keychain then keeps its previous content.
  static bool Set(std::string_view service, std::string_view account, std::string_view value);
  static std::optional<std::string> Get(std::string_view service, std::string_view account);
  // True when no such item is left (a missing item counts as deleted); false
  // when the file could not be written.
  static bool Delete(std::string_view service, std::string_view account);

  static std::string FilePath();

  // ---- tests ----
  struct Call {
    std::string operation;  // "Set", "Get", "Delete"
    std::string service;
    std::string account;
  };
  static const std::vector<Call>& calls();
  // Forgets the items held in memory (the file stays), so the next call reads
  // the file again as a new process would.
  static void ReloadForTesting();
  static void ResetToStart();
};

}  // namespace engine
