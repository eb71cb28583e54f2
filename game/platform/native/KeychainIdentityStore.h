#pragma once
// The keychain store of the identity the device logs in with: one generic-
// password item of the application (service "BrasswickValorbine"), whose
// account attribute holds the identity. The account session reads it at
// initialisation and, after each successful login, deletes it and writes
// the device identity. The item is kept in the engine keychain, so the
// identity outlives the client's other files. Never logged.
//
// The three native entries each work on a fresh wrapper; texts cross as
// newly allocated (malloc) UTF-8 copies that the receiver frees.

#include <optional>
#include <string>

extern "C" {
// A null text is stored as the empty text.
void KeychainIdentityWrite(const char* text);
// A malloc copy of the stored identity, or null when none is stored.
char* KeychainIdentityRead();
void KeychainIdentityDelete();
}

namespace game {

class KeychainIdentityStore {
 public:
  static constexpr const char* kServiceIdentifier = "BrasswickValorbine";

  static void Write(const std::optional<std::string>& text);
  static std::optional<std::string> Read();
  static void Delete();
};

}  // namespace game
