#include "game/platform/native/KeychainIdentityStore.h"

#include <gtest/gtest.h>

#include "engine/platform/Keychain.h"
#include "game/platform/native/KeychainTestFixture_test.h"
#include "game/platform/native/KeychainItemWrapper.h"

namespace game {
namespace {

using KeychainIdentityStoreTest = KeychainTest;

TEST_F(KeychainIdentityStoreTest, TheIdentityOutlivesTheProcessUntilDeleted) {
  EXPECT_EQ(KeychainIdentityStore::Read(), std::nullopt) << "nothing stored yet";
  KeychainIdentityStore::Delete();  // nothing to delete: no error
  EXPECT_EQ(KeychainIdentityStore::Read(), std::nullopt);

  struct Case {
    const char* name;
    std::optional<std::string> written;
    std::string read;
  };
  for (const Case& c : {Case{"a text", "device-7.id", "device-7.id"}, Case{"null is the empty text", std::nullopt, ""},
                        Case{"a replaced text", "second", "second"}}) {
    SCOPED_TRACE(c.name);
    KeychainIdentityStore::Write(c.written);
    engine::Keychain::ReloadForTesting();  // as a new process reads it
    EXPECT_EQ(KeychainIdentityStore::Read(), c.read);
  }
  // Kept under the application's service, in the account attribute.
  EXPECT_EQ(engine::Keychain::Get(KeychainIdentityStore::kServiceIdentifier, KeychainItemWrapper::kAccountKey),
            "second");

  KeychainIdentityStore::Delete();
  engine::Keychain::ReloadForTesting();
  EXPECT_EQ(KeychainIdentityStore::Read(), std::nullopt);
}

TEST_F(KeychainIdentityStoreTest, AResetWrapperHoldsEmptyAttributesAndItsQueryFindsOneItem) {
  KeychainItemWrapper wrapper(KeychainIdentityStore::kServiceIdentifier, std::nullopt);
  EXPECT_FALSE(wrapper.keychainItemData().has_value());
  EXPECT_EQ(wrapper.genericPasswordQuery().at(std::string(KeychainItemWrapper::kGenericKey)),
            KeychainIdentityStore::kServiceIdentifier);
  EXPECT_EQ(wrapper.genericPasswordQuery().count(std::string(KeychainItemWrapper::kAccessGroupKey)), 0u);
  EXPECT_TRUE(wrapper.ResetKeychainItem());
  for (std::string_view key : {KeychainItemWrapper::kAccountKey, KeychainItemWrapper::kLabelKey,
                               KeychainItemWrapper::kDescriptionKey, KeychainItemWrapper::kValueDataKey}) {
    EXPECT_EQ(wrapper.ObjectForKey(key), "") << key;
  }
  KeychainItemWrapper grouped("svc", std::string("group-1"));
  EXPECT_EQ(grouped.genericPasswordQuery().at(std::string(KeychainItemWrapper::kAccessGroupKey)), "group-1");
}

}  // namespace
}  // namespace game
