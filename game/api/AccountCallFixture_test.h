#pragma once
// Test support only: the account calls' fixture against the fake game
// server: the layout slots and bonus items reset, the shown box and notice
// texts, the wallet reply, and windows of test prefabs of their own.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/Prefabs.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/core/ClientSession.h"
#include "game/core/LocalizedStringTable.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/StoreKeys.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/NoticePopup.h"
#include "game/ui/windows/WindowManager.h"
#include "game/net/ProtocolKeys.h"

namespace game {

inline std::string K(std::string_view key) { return std::string(key); }

// A window class with a test prefab of its own, in the window table.
template <class W>
inline void AddTestWindow(const char* path, int32_t row) {
  engine::Prefabs::Register(path, [](engine::Transform* parent) {
    PrefabBuilder b("Window", parent);
    b.root()->AddComponent<W>();
    return b.root();
  });
  WindowManager::Instance().AddRow<W>(row, path);
}

template <class W>
inline W& OpenTestWindow(const char* path, int32_t row) {
  AddTestWindow<W>(path, row);
  W* window = WindowManager::Instance().GetOrCreate<W>();
  window->Open();
  return *window;
}

class AccountCallTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    ApiTest::SetUp();
  }
  void TearDown() override {
    ClientSession::Restart();
    ApiTest::TearDown();
  }
  void Reply(int32_t command, JsonData payload) { ScriptReply(command, std::move(payload)); }
  // The text of the message box shown now; 0 for none.
  static std::optional<std::string> BoxText() {
    MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
    return box != nullptr ? box->message() : std::nullopt;
  }
  // The text of the notice (a box of type 2) shown now.
  std::optional<std::string> NoticeText() {
    Frame(0.0f);
    NoticePopup* notice = PopupManager::Instance().GetNotice();
    if (notice == nullptr || !notice->IsOpen()) return std::nullopt;
    return notice->activeLabel() ? notice->activeLabel()->GetText() : std::string();
  }
  static std::string Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }
  static JsonObject WalletReply(int32_t r1, int32_t r2, int32_t r3, int32_t premium) {
    return JsonObject{{K(ProtocolKeys::kWallet1), std::to_string(r1)},
                      {K(ProtocolKeys::kWallet2), std::to_string(r2)},
                      {K(ProtocolKeys::kWallet3), std::to_string(r3)},
                      {K(ProtocolKeys::kPremium), std::to_string(premium)}};
  }
};

}  // namespace game
