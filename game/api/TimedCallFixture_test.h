#pragma once
// Test support only: the timed calls' fixture against the fake game server:
// the models those calls fill start afresh, the follow-ups some replies send
// are answered (the keyed lists, the player's data and a reward bundle),
// the boxes they put up are read, and what the calls hand their screens'
// steps can be recorded.

#include <gtest/gtest.h>

#include <string>

#include "game/api/ApiTestFixture_test.h"
#include "game/api/ScreenStepRecorder_test.h"
#include "game/core/LocalizedStringTable.h"
#include "game/json/JsonCodec.h"
#include "game/models/BuffModel.h"
#include "game/models/KeyedListRegistry.h"
#include "game/models/RewardCalendarModel.h"
#include "game/models/SlotEntryModel.h"
#include "game/ui/windows/MessageBoxPopup.h"

namespace game {

class TimedCallTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    ResetState();
    // The follow-ups some replies send: the keyed lists, the player's data
    // and a reward bundle.
    ScriptReply(340001, JsonData(JsonList{}));
    Reply(130001, R"({"res1":"1","res2":"2","res3":"3","premium":"4"})");
    Reply(340004, "{}");
  }
  void TearDown() override {
    ResetState();
    ApiTest::TearDown();
  }
  static void ResetState() {
    RewardCalendarModel::Instance().calendarOver = false;
    RewardCalendarModel::Instance().finalRewardId = 7;
    BuffModel::Instance().Reset();
    BuffModel::Instance().progress = 0;
    BuffModel::Instance().countdownSeconds = 0.0f;
    BuffModel::Instance().rewardStates = {};
    BuffModel::Instance().eventRewardClaimed = false;
    KeyedListRegistry::Instance().SetHudMarker(false);
    SlotEntryModel::Instance().Reset();
    SlotEntryModel::Instance().pricePercent = 0;
  }
  void Reply(int32_t command, const std::string& payload) { ScriptReply(command, JsonCodec::Deserialize(payload)); }
  size_t Count(int32_t command) { return server_->CommandsOf(command).size(); }
  // The text of the message box shown; empty when none is.
  static std::string BoxText() {
    MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
    return box != nullptr && box->IsOpen() ? box->message().value_or("") : std::string();
  }
  static std::string Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }
  static void CloseBox() {
    if (MessageBoxPopup* box = PopupManager::Instance().GetMessageBox()) box->Close();
  }

  // What the calls hand their screens.
  testing::ScreenStepRecorder screens_;
};

}  // namespace game
