#pragma once
// The lobby of the wave-defence mode (game mode 7): the entries left with
// the time to the next one, the best and the start stage, the base health a
// stage must keep to become the checkpoint, and the way in: the start while
// an entry is left, else an entry bought for premium currency, which enters
// at once. The mode's values live in BattleState; the window asks for them
// on every opening and waits, behind the wait indicator, until both the
// lobby values (280002) and the entry price (280013) are in. Created once
// and kept for the process.
//
// The ranking list, the season panel, the battle table, the resource bar and
// the first-visit hint come with pending(LadderWindow::FillList),
// pending(LadderWindow::RefreshSeason), pending(LadderWindow::ShowLoading),
// pending(LadderWindow::SelectTab), pending(LadderWindow::RefreshBar) and
// pending(LadderWindow::ShowHint).

#include <cstdint>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Element2D;
class Label2D;
class ListView2D;
class UiEvent;

class LadderWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/Ladder";
  static constexpr int32_t kScoreTextId = 4081;
  static constexpr int32_t kPercentTextId = 4082;
  static constexpr int32_t kPointsTextId = 4084;
  static constexpr int32_t kNotEnoughTextId = 3921;
  static constexpr int32_t kBuyTitleId = 1672;
  static constexpr int32_t kBuyTextId = 1673;
  // The entries are redrawn on every frame whose counter had reached this.
  static constexpr int32_t kRedrawFrames = 11;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  using Screen2DHandler::Open;
  void Show() override;
  void Open() override;
  void Update() override;

  // Both replies are in: the status shows, with the best and start stage.
  void OnStatusLoaded();
  // The entries, the time to the next one (crediting those earned since)
  // and the way in.
  void RefreshAttempts();
  // The start group while an entry is left, else the buy group, whose
  // button takes touches only while the premium covers the price.
  void RefreshEntry();
  void ShowStatus(bool shown);

  void OnStartClicked(const UiEvent&);
  void StartAfterPayment();
  void OnBuyAttemptClicked(const UiEvent&);
  void OnBuyAttemptConfirmed(const UiEvent&);
  void EnterLadderBattle();
  void OnCloseClicked(const UiEvent&);

  engine::Ref<Button2D> closeButton;
  engine::Ref<Label2D> scoreLabel;
  engine::Ref<Label2D> pointsLabel;
  engine::Ref<Label2D> percentLabel;
  engine::Ref<Label2D> secondPercentLabel;
  engine::Ref<ListView2D> battleList;
  engine::Ref<Element2D> statusGroup;
  engine::Ref<Element2D> startGroup;
  engine::Ref<Button2D> startButton;
  engine::Ref<Label2D> entryCostLabel;
  engine::Ref<Element2D> buyGroup;
  engine::Ref<Button2D> buyButton;
  engine::Ref<Label2D> refillPriceLabel;
  engine::Ref<Label2D> attemptsLabel;
  engine::Ref<Element2D> refillGroup;
  engine::Ref<Label2D> refillTimeLabel;

  // From the two requests of an opening until both replies are in.
  bool waitingForStatus = false;
  int32_t frameCounter = 0;
  // What the start costs in resource 2: the mode's price of an entry, which
  // is nothing while one is left.
  int32_t entryCost = 0;
};

}  // namespace game
