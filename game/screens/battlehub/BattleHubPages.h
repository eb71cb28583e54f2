#pragma once
// The rules the battle hub and the campaign window share: the stage lock,
// the star display of a stage cell, the opponent search's payment and
// confirmation chain and the 12-frame countdown of the timed records.

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Element2D;
class ListView2D;
class Screen2DHandler;

struct BattleHubPages {
  static constexpr int32_t kSearchCostFactor = 10;
  static constexpr int32_t kOpenStagesStep = 130;
  static constexpr int32_t kWarningTitleText = 1554;
  static constexpr int32_t kWarningText = 83;
  static constexpr int32_t kNoTroopsText = 82;
  static constexpr int32_t kStageTitleText = 591;
  // Countdowns are redrawn on every frame whose counter had reached this.
  static constexpr int32_t kRefreshFrames = 11;
  // The stage cell of both stage lists, 140 units high. Its children in
  // order: lock, title, a part hidden on fill, three empty stars, three full
  // stars, the selectable part and the tutorial marker.
  static constexpr std::string_view kStageCellPath = "UI/Cells/CampaignStage";
  static constexpr float kStageCellHeight = 140.0f;
  static constexpr int32_t kStageCellChildren = 11;
  static constexpr size_t kCellLock = 0;
  static constexpr size_t kCellTitle = 1;
  static constexpr size_t kCellHiddenOnFill = 2;
  static constexpr size_t kCellFirstEmptyStar = 3;
  static constexpr size_t kCellFirstFullStar = 6;
  static constexpr size_t kCellSelectable = 9;
  static constexpr size_t kCellMarker = 10;

  static engine::GameObject* BuildStageCell(engine::Transform* parent);
  static void RegisterStageCell();
  // The children of the list's cell at the position; empty when the cell is
  // missing or has fewer than kStageCellChildren.
  static std::vector<Element2D*> StageCellParts(const ListView2D* list, int32_t position);
  // A stage cell of the current chapter: its lock, its title (kept without
  // the stage's row), its stars; the hidden part and the marker hidden, the
  // selection off.
  static void FillStageCell(const std::vector<Element2D*>& parts, int32_t stage);
  // The selected look on the cell of the stage only.
  static void HighlightStageCell(const ListView2D* list, int32_t stage, int32_t leadSpacers);

  // The current chapter's stage record's lock; from stage 2 on, also every
  // stage while the tutorial is not done and below step 130. A stage
  // without a record counts as locked.
  static bool IsStageLocked(int32_t stage);

  // Stars below 0: none of the six shown; otherwise star k full for k up to
  // the stars, empty above. A pair with a missing star is skipped.
  static void ShowStars(const std::array<Element2D*, 3>& empty, const std::array<Element2D*, 3>& full,
                        int32_t stars);

  // What a search costs in resource 2, and whether the wallet covers it.
  static int32_t SearchCost();
  static bool CanAffordSearch();
  // Hands the cost to the payment offer; runs `paid` at once when the
  // wallet covers it, else the offer runs it once the shortfall is covered.
  static void RequestSearchPayment(Screen2DHandler* window, const std::function<void()>& paid);
  // Without troops box 82. Otherwise `start` at once when the protection
  // end has passed, else after the 1554/83 confirmation.
  static void ConfirmSearch(const std::function<void()>& start);

  // True on every 12th call: the counter, at 11 or more, returns to 0.
  static bool CountRefreshFrame(int32_t& counter);
  // Seconds left of a record received at `receivedAt` (engine real time)
  // with `seconds` to run, truncated toward zero.
  static int32_t RemainingSeconds(float receivedAt, int32_t seconds);

  static void ShowNotice(int32_t textId);
};

}  // namespace game
