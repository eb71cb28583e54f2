#pragma once
// What every chat screen shares about senders: the send limiter (three
// messages in any ten seconds), the card about a sender opened from a row's
// name (rank, name, level and title, clan, and its actions) and the block
// list, up to 50 players whose messages the chat hides. The card sits on the
// hosting window's root; the host tells it how to rebuild its rows after a
// block change.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class Button2D;
class Element2D;
class Label2D;
class ListView2D;
class PrefabBuilder;
class UiEvent;
struct ChatMessage;

// The chat's flood limit. The stamps start far enough in the past that the
// first three sends go out at any game time.
class ChatSendLimiter {
 public:
  static constexpr float kWindowSeconds = 10.0f;
  static constexpr int32_t kRefusedTextId = 4019;

  // Takes a send at game time `now` when the oldest of the last three lies
  // more than ten seconds back; otherwise a notice, and false.
  bool Admit(float now);

 private:
  static constexpr std::array<float, 3> kInitialTimes = {-1.0e6f, -1.0e6f, -1.0e6f};
  std::array<float, 3> times_ = kInitialTimes;
};

class ChatSenderCard : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kBlockCap = 50;
  static constexpr int32_t kLevelTextId = 8;
  static constexpr int32_t kBlockFullTextId = 4506;
  static constexpr int32_t kBlockTitleTextId = 4503;
  static constexpr int32_t kBlockTextId = 4505;
  static constexpr int32_t kUnblockTitleTextId = 2124;
  static constexpr int32_t kUnblockTextId = 4504;
  // The block count: "<count>/50", or the prefix and 50 while nobody is
  // blocked.
  static constexpr std::string_view kCountPrefix = "0/";
  static constexpr std::string_view kCountSeparator = "/";
  static constexpr size_t kTierCount = 6;
  // In front of the host's list cells.
  static constexpr float kPanelDepth = -2.0f;

  // The parts of a block list cell.
  enum BlockPart : size_t { kBlockName = 0, kBlockUnblock = 1, kBlockPicture = 2, kBlockUserId = 3 };
  // The parts of the card's action rows. The player button is each row's
  // secondary button: it opens the window about the sender.
  enum ActionPart : size_t {
    kActionVisit = 0,
    kActionProfile = 1,
    kActionClan = 2,
    kActionBlock = 3,
    kActionPlayer = 4,
    kActionCount = 5
  };

  // Prefab settings.
  engine::Ref<Element2D> cardPanel;
  engine::Ref<Element2D> noClanRow;  // visit, player and block
  engine::Ref<Element2D> clanRow;  // visit, profile, clan, player and block
  engine::Ref<Element2D> hiddenRow;
  engine::Ref<engine::GameObject> sameClanMarker;
  engine::Ref<engine::GameObject> otherClanMarker;
  engine::Ref<Label2D> nameLabel;
  engine::Ref<Label2D> levelLabel;  // shows the sender's picture too
  engine::Ref<Label2D> levelTitleLabel;
  engine::Ref<Label2D> clanLabel;
  engine::Ref<Element2D> rankMarker;
  std::array<engine::Ref<Element2D>, kTierCount> tierIcons;
  engine::Ref<Label2D> rankNameLabel;
  std::array<engine::Ref<Button2D>, kActionCount> noClanRowButtons;  // by ActionPart; profile and clan stay empty
  std::array<engine::Ref<Button2D>, kActionCount> clanRowButtons;
  engine::Ref<Button2D> blockListButton;
  engine::Ref<Element2D> blockListGroup;  // the button with its count
  engine::Ref<Label2D> blockCountLabel;
  engine::Ref<Element2D> blockListPanel;
  engine::Ref<ListView2D> blockList;
  engine::Ref<Button2D> blockButton;  // the shown row's
  int32_t selectedBlockIndex = -1;

  // The host's rebuild of its rows after a block change.
  std::function<void()> onBlockChanged;

  // The card, its block list button and the block list, on the root of
  // the host's prefab under construction; the block list button where the
  // host's layout leaves room for it.
  static ChatSenderCard* Build(PrefabBuilder& b, engine::Vector2 blockListAt = {-300.0f, -270.0f});

  // Wires the card's buttons and the block list button; once, from the
  // host's show.
  void Wire();

  // The card about the message's sender; nothing for the player's own.
  void ShowProfileCard(const ChatMessage& message);
  void HideProfileCard();
  bool IsCardShown() const;

  void VisitSelectedPlayer(const UiEvent& event);
  void ShowSelectedProfile(const UiEvent& event);
  void ShowSelectedClanMember(const UiEvent& event);
  void OpenSelectedPlayerWindow(const UiEvent& event);
  void OnBlockButton(const UiEvent& event);
  void BlockSelectedPlayer(const UiEvent& event);

  void ToggleBlockList(const UiEvent& event);
  void HideBlockList();
  void OnUnblockTap(const UiEvent& event);
  void UnblockSelected(const UiEvent& event);

 private:
  static void SetShown(const engine::Ref<Element2D>& element, bool shown);
  static void ShowOverHost(const engine::Ref<Element2D>& panel, bool shown);
  void WireRow(std::array<engine::Ref<Button2D>, kActionCount>& buttons);
  void FillBlockList();
};

}  // namespace game
