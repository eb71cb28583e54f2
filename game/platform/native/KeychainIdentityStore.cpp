#include "game/platform/native/KeychainIdentityStore.h"

#include <cstdlib>
#include <cstring>

#include "game/platform/native/KeychainItemWrapper.h"

extern "C" void KeychainIdentityWrite(const char* text) {
  game::KeychainItemWrapper wrapper(game::KeychainIdentityStore::kServiceIdentifier, std::nullopt);
  wrapper.SetObject(std::string(text != nullptr ? text : ""), game::KeychainItemWrapper::kAccountKey);
}

extern "C" char* KeychainIdentityRead() {
  game::KeychainItemWrapper wrapper(game::KeychainIdentityStore::kServiceIdentifier, std::nullopt);
  const std::optional<std::string> value = wrapper.ObjectForKey(game::KeychainItemWrapper::kAccountKey);
  if (!value) return nullptr;
  char* out = static_cast<char*>(std::malloc(value->size() + 1));
  if (out == nullptr) return nullptr;
  std::memcpy(out, value->c_str(), value->size() + 1);
  return out;
}

extern "C" void KeychainIdentityDelete() {
  game::KeychainItemWrapper wrapper(game::KeychainIdentityStore::kServiceIdentifier, std::nullopt);
  wrapper.ResetKeychainItem();
}

namespace game {

void KeychainIdentityStore::Write(const std::optional<std::string>& text) {
  KeychainIdentityWrite(text ? text->c_str() : nullptr);
}

std::optional<std::string> KeychainIdentityStore::Read() {
  char* native = KeychainIdentityRead();
  if (native == nullptr) return std::nullopt;
  std::string text(native);
  std::free(native);
  return text;
}

void KeychainIdentityStore::Delete() { KeychainIdentityDelete(); }

}  // namespace game
