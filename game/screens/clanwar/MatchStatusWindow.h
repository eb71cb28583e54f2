#pragma once
// The card of one clan war participant: picture, name, level, attacks left
// and the two percentage sums, over one of four panels chosen by the
// participant's side and the war's phase. Previous and next step through the
// participants of the same side. From the card the player visits the base,
// attacks it (320020 after a confirmation), opens the war squad window or
// fetches a battle's replay. The war overview opens it with ShowParticipant;
// destroyed on close.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "game/models/ClanWarState.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Texture;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Element2D;
class Label2D;
class UiEvent;
struct ClanWarParticipant;
struct ClanWarOwnParticipant;
struct ClanWarOpponentParticipant;
struct ClanWarSideSummary;

// A participant's main building level is its marker number; its level field
// holds the level the side details and battle logs report.
class MatchStatusWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/MatchStatus";
  static constexpr int32_t kAttackTitleText = 4517;
  static constexpr int32_t kAttackText = 4572;
  static constexpr int32_t kAttackRetakeText = 4573;  // the target has lost all three stars
  static constexpr int32_t kAttackRefusedText = 4678;
  static constexpr int32_t kNoTroopsText = 82;
  static constexpr int32_t kAttacksPerWar = 2;
  // The attack level counts the main building's level up to this.
  static constexpr int32_t kMaxAttackLevel = 11;
  // Under this many seconds of the battle phase left a confirmed attack is
  // dropped: it could not end in time.
  static constexpr int32_t kLastAttackSeconds = 6;
  static constexpr std::string_view kNamePlaceholder = "{name}";
  static constexpr std::string_view kCountPlaceholder = "{count}";
  static constexpr std::string_view kAttacksSeparator = "/";
  static constexpr std::string_view kPercentSuffix = "%";
  static constexpr std::string_view kValueSuffix = "%";
  // A battle id text that stands for no battle.
  static constexpr std::string_view kNoBattle = "0";
  static constexpr std::string_view kFirstIcon = "war_bonus_a";
  static constexpr std::string_view kSecondIcon = "war_bonus_b";

  struct StarRow {
    std::array<engine::Ref<Label2D>, 3> stars;
  };
  struct OpponentFirstPanel {
    engine::Ref<Element2D> root;
    std::array<engine::Ref<Label2D>, 4> amounts;
    engine::Ref<Button2D> visitButton;
    engine::Ref<Button2D> attackButton;
  };
  struct OpponentLaterPanel {
    engine::Ref<Element2D> root;
    engine::Ref<Label2D> resultName;
    engine::Ref<Label2D> resultValue;
    StarRow resultStars;
    std::array<engine::Ref<Label2D>, 4> amounts;
    engine::Ref<Button2D> visitButton;
    engine::Ref<Button2D> attackButton;
    engine::Ref<Button2D> replayButton;
  };
  struct OwnFirstPanel {
    engine::Ref<Element2D> root;
    engine::Ref<Label2D> memberFirst;
    engine::Ref<Label2D> memberSecond;
    engine::Ref<Label2D> clanFirst;
    engine::Ref<Label2D> clanSecond;
    engine::Ref<Button2D> visitButton;
    engine::Ref<Button2D> squadButton;
  };
  struct AttackLine {
    engine::Ref<Label2D> name;
    StarRow stars;
    engine::Ref<Label2D> value;
  };
  struct OwnLaterPanel {
    engine::Ref<Element2D> root;
    AttackLine firstAttack;
    AttackLine secondAttack;
    AttackLine defence;
    engine::Ref<Button2D> replayButton;
  };

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  using Screen2DHandler::Open;
  // Every opening: the panels hidden, the icons put on, the war's records
  // cached and the attack buttons set by the phase.
  void Open(bool flag) override;
  // Closes quietly instead of being parked.
  void Release() override;

  void ShowParticipant(std::shared_ptr<ClanWarParticipant> participant);
  void SetParticipant(std::shared_ptr<ClanWarParticipant> participant);
  void FillHeader();
  void UpdateAttackButtons();
  void FillOwnCard();
  void FillOpponentCard();
  bool IsOwnParticipant() const;

  void OnPreviousClicked(const UiEvent& event);
  void OnNextClicked(const UiEvent& event);
  void OnVisitClicked(const UiEvent& event);
  void OnAttackClicked(const UiEvent& event);
  // The confirmation box outlives the card, which closes behind it: the
  // confirmation carries its target.
  static void ConfirmAttack(const std::shared_ptr<ClanWarParticipant>& target);
  void OnSquadClicked(const UiEvent& event);
  void OnOwnReplayClicked(const UiEvent& event);
  void OnOpponentReplayClicked(const UiEvent& event);
  void OpenReplay();
  // The attack check's reply: allowed, or refused.
  void OnAttackAccepted();
  static void OnAttackRefused();

  // The attack level against which the opponent's amounts are scaled.
  static int32_t AttackLevel();
  // ceil(percentage × amount / 100) in single precision, as the amounts are
  // scaled by a level gap row.
  static int32_t ScaledAmount(int32_t amount, int32_t percentage);
  // The gap row's percentage; none without a row.
  static std::optional<int32_t> LevelGapPercentage(int32_t gap);

  engine::Ref<Label2D> pictureLabel;
  engine::Ref<Label2D> nameLabel;
  engine::Ref<Label2D> opponentLevelLabel;
  engine::Ref<Label2D> ownLevelLabel;
  engine::Ref<Label2D> attacksLabel;
  engine::Ref<Label2D> firstPercentLabel;
  engine::Ref<Label2D> secondPercentLabel;
  engine::Ref<Button2D> previousButton;
  engine::Ref<Button2D> nextButton;
  engine::Ref<Button2D> closeButton;
  OpponentFirstPanel opponentFirst;
  OpponentLaterPanel opponentLater;
  OwnFirstPanel ownFirst;
  OwnLaterPanel ownLater;

  std::shared_ptr<ClanWarParticipant> shownParticipant;
  std::shared_ptr<engine::Texture> firstIcon;
  std::shared_ptr<engine::Texture> secondIcon;
  std::optional<ClanWarTiming> timing;
  std::vector<std::shared_ptr<ClanWarParticipant>> sideList;
  bool ownSide = false;
  int32_t sideIndex = 0;
  std::shared_ptr<ClanWarParticipant> ownParticipant;
  std::shared_ptr<ClanWarSideSummary> ownSummary;
  std::shared_ptr<ClanWarSideSummary> opponentSummary;
  std::shared_ptr<ClanWarOwnParticipant> memberEntry;
  std::shared_ptr<ClanWarOpponentParticipant> opponentEntry;

 private:
  void OnCloseClicked(const UiEvent& event);
  void Step(int32_t index);
  // Closes the card and clears the overview's zoomed-in flag.
  void CloseAndLeaveOverview();
  static bool HasBattle(const std::string& battleId);
};

}  // namespace game
