#pragma once
// The friends and social lists, a page of the side menu: the game players
// of the friend service, then the social network's friends once the player
// is logged in there. Tapping a row selects that player for the other
// screens and opens the actions panel beside the row (the lower panel for
// rows in the lower half): visit, profile, clan invite, battle, and adding
// a social friend as a game friend. Two buttons log in to the social
// network and invite its friends. Kept for the process.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "game/core/PlayerSummary.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Element2D;
class ItemCell2D;
class ListView2D;
class UiEvent;

class SocialListWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/SocialList";
  static constexpr std::string_view kRowPrefabPath = "UI/Windows/SocialListRow";
  // A row's parts, by index.
  enum RowPart : size_t {
    kName = 0, kLevel = 1, kPicture = 2, kClanName = 3, kClanEmblem = 4, kHiddenA = 5, kHiddenB = 6, kScore = 7,
    kClanDecoration = 8, kRowParts = 9,
  };
  static constexpr int32_t kErrorTitleText = 1;
  static constexpr int32_t kLevelText = 8;
  static constexpr int32_t kNoTroopsText = 82;
  static constexpr int32_t kFetchFailedText = 118;
  static constexpr int32_t kRequestSentText = 1232;
  static constexpr int32_t kInviteTitleText = 3981;
  static constexpr int32_t kInviteMessageText = 3982;

  // The actions beside a selected row.
  struct DetailPanel {
    engine::Ref<Element2D> root;
    engine::Ref<Button2D> visitButton;
    engine::Ref<Button2D> profileButton;
    engine::Ref<Button2D> clanInviteButton;
    engine::Ref<Button2D> battleButton;
    engine::Ref<Button2D> addFriendButton;
    engine::Ref<Element2D> gamePlayerMark;
    engine::Ref<Element2D> socialFriendMark;
  };

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static engine::GameObject* BuildRowPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  using Screen2DHandler::Open;
  void Open(bool flag) override;
  void Refresh();
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void Close() override;
  using Screen2DHandler::Close;
  void FillGamePlayers();
  void AppendSocialFriends();

  void OnCloseClicked(const UiEvent& event);
  void OnLoginClicked(const UiEvent& event);
  void OnInviteClicked(const UiEvent& event);
  void OnHidePanelsClicked(const UiEvent& event);
  void OnSecondCloseClicked(const UiEvent& event);
  void OnVisitClicked(const UiEvent& event);
  void OnProfileClicked(const UiEvent& event);
  void OnClanInviteClicked(const UiEvent& event);
  void OnBattleClicked(const UiEvent& event);
  void OnAddFriendClicked(const UiEvent& event);
  void OnRowClicked(const UiEvent& event);

  engine::Ref<Button2D> closeButton;
  engine::Ref<ListView2D> playerList;
  engine::Ref<Element2D> loginArea;
  engine::Ref<Button2D> loginButton;
  engine::Ref<Element2D> signInNotice;
  engine::Ref<Button2D> secondButton;
  engine::Ref<Element2D> loggedInArea;
  engine::Ref<Button2D> inviteButton;
  DetailPanel lowerPanel;  // for rows in the lower half
  DetailPanel upperPanel;  // for rows in the upper half

  bool waitingForFriends = false;
  engine::Vector3 panelHome{};
  bool loginPending = false;
  bool socialRowsPending = false;
  bool socialRequestPending = false;
  bool secondSocialRows = false;
  std::vector<std::string> requestedIds;

 private:
  void FillRow(ItemCell2D& row, const PlayerSummary& player);
  void HidePanels();
};

}  // namespace game
