#pragma once
// A small wrapper over one generic-password item of the device keychain,
// found by its generic attribute (the identifier). The item's attributes are
// held in memory (keychainItemData) and written through to the keychain; the
// account attribute is the one kept across runs, in the engine keychain
// under the identifier. Values are never logged.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class KeychainItemWrapper {
 public:
  using Dictionary = std::map<std::string, std::string, std::less<>>;

  // Attribute keys of an item and of a search query.
  static constexpr std::string_view kClassKey = "class";
  static constexpr std::string_view kGenericPasswordClass = "genp";
  static constexpr std::string_view kGenericKey = "gena";
  static constexpr std::string_view kAccessGroupKey = "agrp";
  static constexpr std::string_view kMatchLimitKey = "m_Limit";
  static constexpr std::string_view kMatchLimitOne = "m_LimitOne";
  static constexpr std::string_view kReturnAttributesKey = "r_Attributes";
  static constexpr std::string_view kReturnDataKey = "r_Data";
  static constexpr std::string_view kTrue = "true";
  static constexpr std::string_view kAccountKey = "acct";
  static constexpr std::string_view kLabelKey = "labl";
  static constexpr std::string_view kDescriptionKey = "desc";
  static constexpr std::string_view kValueDataKey = "v_Data";

  // Builds the search query and reads the item's kept attribute, when the
  // keychain holds one, into keychainItemData.
  KeychainItemWrapper(std::string identifier, std::optional<std::string> accessGroup);

  // Stores a set value that differs from the held one and writes it through.
  void SetObject(const std::optional<std::string>& value, std::string_view key);
  std::optional<std::string> ObjectForKey(std::string_view key) const;
  // Deletes the item (when data are held) and leaves empty account, label,
  // description and value data. False when the keychain refused the delete.
  bool ResetKeychainItem();

  static Dictionary DictionaryToSecItemFormat(const Dictionary& dictionary);
  static Dictionary SecItemFormatToDictionary(const Dictionary& dictionary);
  // Moves the held account attribute into the keychain; false when that failed.
  bool WriteToKeychain();

  const std::optional<Dictionary>& keychainItemData() const { return keychainItemData_; }
  void setKeychainItemData(std::optional<Dictionary> data) { keychainItemData_ = std::move(data); }
  const Dictionary& genericPasswordQuery() const { return genericPasswordQuery_; }
  void setGenericPasswordQuery(Dictionary query) { genericPasswordQuery_ = std::move(query); }

 private:
  std::string identifier_;
  Dictionary genericPasswordQuery_;
  std::optional<Dictionary> keychainItemData_;
};

}  // namespace game
