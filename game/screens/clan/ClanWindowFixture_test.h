#pragma once
// Test support only: the clan window opened the way the player opens it (a
// tap on the clan building, then the action bar's clan button), against the
// fake game server through the real transport.

#include "game/screens/clan/ClanWindow.h"

#include "game/screens/upgrade/BuildingWindowsFixture_test.h"

#include <string>
#include <vector>

#include "game/core/StringTableFixture_test.h"
#include "game/data/GameConstants.h"
#include "game/net/messages/clan/ClanInfoRequest.h"
#include "game/net/messages/clan/ClanMemberValuesRequest.h"
#include "game/net/messages/clan/ClanPendingListRequest.h"
#include "game/net/messages/clan/ClanPlayerEntryListRequest.h"
#include "game/net/messages/clan_war/ClanWarEntryStatusRequest.h"
#include "game/net/messages/clan/PlayerClanValueRequest.h"
#include "game/platform/ClientSettings.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/TouchKeyboardService.h"

namespace game {

using namespace game::testing;

inline constexpr int32_t kClanBuilding = 9;
inline constexpr int32_t kCooldownCommand = PlayerClanValueRequest::kCommand;
inline constexpr int32_t kOwnClanCommand = ClanInfoRequest::kCommand;
inline constexpr int32_t kApplicationsCommand = ClanPlayerEntryListRequest::kCommand;
inline constexpr int32_t kDetailsCommand = ClanMemberValuesRequest::kCommand;
inline constexpr int32_t kInvitationsCommand = ClanPendingListRequest::kCommand;
inline constexpr int32_t kWarRoomCommand = ClanWarEntryStatusRequest::kCommand;
inline constexpr int32_t kSquadsCommand = 220026;
inline constexpr int32_t kPageSeenCommand = 220025;

// The component of part `part` of the list's cell `row`; null when missing.
template <class T>
T* CellPart(ListView2D& list, int32_t row, size_t part) {
  return ClanWindow::CellPart<T>(list.GetItem(row), part);
}

// The clan window on the own base: its texts, the clan server's answers and
// the clan building, and the ways a test opens it, as a part a building
// windows fixture holds beside that base. Fixture is the fixture itself,
// which names the part its friend (the part steps and scripts through it).
template <class Fixture>
class ClanWindowPart {
 protected:
  // The fixture's set-up and tear-down: the building windows' with the
  // clan window's after it and before it.
  void SetUpClanWindow() {
    self().BuildingWindowsTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartClanWindow());
  }
  void TearDownClanWindow() {
    StopClanWindow();
    self().BuildingWindowsTest::TearDown();
  }

  void StartClanWindow() {
    std::vector<std::string> texts(5000);
    for (int32_t id : {6, 136, 50, 51, 52, 53, 54, 55, 56, 57, 58, 62, 63, 66, 67, 124, 125, 126, 127, 128, 129, 130, 131,
                       132, 133, 134, 138, 139, 141, 142, 143, 145, 148, 1232, 1332, 1381, 2055, 2328, 2330, 2347, 2423, 2467, 3253,
                       4351, 4361, 4362, 4388, 4504, 4505, 4506, 4657, 4658, 4659, 4660}) {
      texts[static_cast<size_t>(id)] = "t" + std::to_string(id);
    }
    texts[2] = "Oops";
    texts[146] = "Remove {0}?";
    texts[8] = "{0}";
    texts[147] = "Needs {0}";
    texts[ClanWindow::kJoinCooldownText] = "Wait {0} h";
    texts[ClanWindow::kIntervalText] = "Every {0} h";
    ASSERT_TRUE(LoadTextsForTesting(texts));
    self().server_->SetDefaultReply([](const FakeGameServer::Command& c) {
      if (auto reply = FakeGameServer::ClanReply(c)) return *reply;
      return FakeGameServer::HudReply(c.command).value_or(FakeGameServer::Element(0));
    });
    ClanWindow::RegisterWindow();
    // A clan building (type 25, kind 10) at level 1.
    Fixture::Make(kClanBuilding, 25, 1, Building::kStateIdle, {12, 20});
  }
  static void StopClanWindow() {
    ClientSettings::Instance().SetClanThankYou(true);
    ClanWindow::joinCooldownSeconds = 0;
  }

  static ClanWindow* Clan() { return WindowManager::Instance().Get<ClanWindow>(); }
  static const std::string& Own() {
    static const std::string id = "user-1";
    return id;
  }

  // The own clan reply: clan 7 with the player at the rank and one more member.
  void ScriptOwnClan(int32_t rank) {
    const std::string clan = R"({"clan_id":"7","name":"Wolves","emblem":"2","clan_first":"3","experience":"900",
        "join_mode":"1","clan_further1":"2","clan_further2":"50","clan_further3":"8","option1":"4","option2":"5",
        "description":"d","clan_last":11,"members":[)";
    auto member = [](const std::string& id, int32_t r) {
      return R"({"user_id_text":")" + id + R"(","nickname":"n)" + id +
             R"(","text2":"a","member1":"10","member2":"0","member3":"0","member4":"0","member5":")" +
             std::to_string(r) + R"(","member6":"0","member7":"0","member8":"0","member_flag":"0"})";
    };
    self().ScriptReply(kOwnClanCommand,
                       JsonCodec::Deserialize(clan + member(Own(), rank) + "," + member("u2", 3) + "]}"));
  }

  // The tap on the clan building and on the bar's clan button.
  ClanWindow* OpenThroughBar() {
    self().TapBuilding(kClanBuilding);
    Button2D* button = Fixture::SlotButton(MainMenuPanel::kActionClanWindow);
    if (button == nullptr) {
      ADD_FAILURE() << "the bar offers no clan button";
      return nullptr;
    }
    Tap(button);
    ClanWindow* w = Clan();
    if (w == nullptr || !w->IsOpen()) {
      ADD_FAILURE() << "the clan window did not open";
      return nullptr;
    }
    return w;
  }
  // Again through the bar's clan button while it is up.
  ClanWindow* Reopen() {
    if (Clan() == nullptr) return OpenThroughBar();
    Tap(Fixture::SlotButton(MainMenuPanel::kActionClanWindow));
    return Clan() != nullptr && Clan()->IsOpen() ? Clan() : nullptr;
  }
  // The replies in, then a frame for the window's step to take them.
  void Settle() {
    self().Exchange();
    self().Frame(0.25f);
  }
  size_t Sent(int32_t command) { return self().server_->CommandsOf(command).size(); }
  static bool Enabled(const engine::Ref<Button2D>& b) { return b && b->IsEnabled(); }
  static MessageBoxPopup* Box() {
    MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
    return box != nullptr && box->IsOpen() ? box : nullptr;
  }

 private:
  Fixture& self() { return static_cast<Fixture&>(*this); }
};

// A clan fixture whose table cases are each a test of its own, each in its
// own session.
template <class Fixture, class Case>
class ClanCaseTest : public Fixture, public ::testing::WithParamInterface<Case> {};

// The building windows' fixture with the clan window's part. A fixture that
// adds set-up of its own holds the part the same way.
class ClanWindowTest : public BuildingWindowsTest, protected ClanWindowPart<ClanWindowTest> {
  friend class ClanWindowPart<ClanWindowTest>;

 protected:
  // The part's, over the names the base's own parts give.
  using ClanWindowPart::OpenThroughBar, ClanWindowPart::Settle, ClanWindowPart::Box;
  void SetUp() override { SetUpClanWindow(); }
  void TearDown() override { TearDownClanWindow(); }
};

}  // namespace game
