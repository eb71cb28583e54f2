#include "game/platform/native/KeychainItemWrapper.h"

#include "engine/platform/Keychain.h"
#include "game/core/DebugLog.h"

namespace game {

KeychainItemWrapper::KeychainItemWrapper(std::string identifier, std::optional<std::string> accessGroup)
    : identifier_(std::move(identifier)) {
  genericPasswordQuery_.emplace(kClassKey, kGenericPasswordClass);
  genericPasswordQuery_.emplace(kGenericKey, identifier_);
  if (accessGroup) genericPasswordQuery_.emplace(kAccessGroupKey, *accessGroup);
  genericPasswordQuery_.emplace(kMatchLimitKey, kMatchLimitOne);
  genericPasswordQuery_.emplace(kReturnAttributesKey, kTrue);
  if (auto kept = engine::Keychain::Get(identifier_, kAccountKey)) {
    Dictionary data = SecItemFormatToDictionary(genericPasswordQuery_);
    data.insert_or_assign(std::string(kAccountKey), std::move(*kept));
    keychainItemData_ = std::move(data);
  }
}

void KeychainItemWrapper::SetObject(const std::optional<std::string>& value, std::string_view key) {
  if (!value) return;
  if (!keychainItemData_) keychainItemData_ = Dictionary{};
  auto held = keychainItemData_->find(key);
  if (held != keychainItemData_->end() && held->second == *value) return;
  keychainItemData_->insert_or_assign(std::string(key), *value);
  WriteToKeychain();
}

std::optional<std::string> KeychainItemWrapper::ObjectForKey(std::string_view key) const {
  if (!keychainItemData_) return std::nullopt;
  auto it = keychainItemData_->find(key);
  if (it == keychainItemData_->end()) return std::nullopt;
  return it->second;
}

bool KeychainItemWrapper::ResetKeychainItem() {
  bool ok = true;
  if (keychainItemData_) {
    // A missing item counts as deleted.
    ok = engine::Keychain::Delete(identifier_, kAccountKey);
    if (!ok) DebugLog::Error("Problem deleting current dictionary.");
  } else {
    keychainItemData_ = Dictionary{};
  }
  for (std::string_view key : {kAccountKey, kLabelKey, kDescriptionKey, kValueDataKey}) {
    keychainItemData_->insert_or_assign(std::string(key), std::string());
  }
  return ok;
}

KeychainItemWrapper::Dictionary KeychainItemWrapper::DictionaryToSecItemFormat(const Dictionary& dictionary) {
  // Texts are already UTF-8 bytes here, so the value data needs no conversion.
  Dictionary out = dictionary;
  out.insert_or_assign(std::string(kClassKey), std::string(kGenericPasswordClass));
  return out;
}

KeychainItemWrapper::Dictionary KeychainItemWrapper::SecItemFormatToDictionary(const Dictionary& dictionary) {
  Dictionary out = dictionary;
  out.insert_or_assign(std::string(kReturnDataKey), std::string(kTrue));
  out.insert_or_assign(std::string(kClassKey), std::string(kGenericPasswordClass));
  return out;
}

bool KeychainItemWrapper::WriteToKeychain() {
  const std::optional<std::string> account = ObjectForKey(kAccountKey);
  if (!account) return true;
  const bool ok = engine::Keychain::Set(identifier_, kAccountKey, *account);
  if (!ok) DebugLog::Error("KeychainItemWrapper: the keychain item could not be written");
  return ok;
}

}  // namespace game
