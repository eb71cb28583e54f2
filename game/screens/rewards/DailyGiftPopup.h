#pragma once
// The calendar of the timed gift chain: one row per day, the next claimable
// day with its countdown and a claim button, and the cycle markers. It reads
// the chain's state from PlayerData and asks the server again (240001) when
// the period has ended, one request at a time; a claim goes out through
// ServerApi::ClaimDailyReward, at most one per 60 s of real time. The rows
// are drawn from the gift pair rows of the main-building level.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/media/Texture.h"

#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class ServiceStatusRequest;

class DailyGiftPopup : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/DailyGift";
  static constexpr std::string_view kIndexKey = "gift_index";
  static constexpr float kClaimInterval = 60.0f;
  static constexpr int32_t kRedrawFrames = 20;
  static constexpr int32_t kCycleTextId = 3919;
  static constexpr int32_t kReadySound = 123;
  // Children of a day row, found by name.
  static constexpr std::string_view kNextChild = "Next";
  static constexpr std::string_view kStateChild = "State";
  static constexpr std::string_view kClaimChild = "Claim";
  static constexpr std::string_view kClaimedChild = "Claimed";
  static constexpr std::string_view kLockedChild = "Locked";
  static constexpr std::string_view kCountdownChild = "Countdown";
  static constexpr std::string_view kIconChild = "Icon";
  static constexpr std::string_view kAmountChild = "Amount";
  static constexpr std::string_view kBonusChild = "Bonus";
  static constexpr std::string_view kBonusPrefix = "+";

  std::vector<engine::Ref<Element2D>> rows;  // one per day, in order
  std::vector<engine::Ref<Label2D>> cycleLabels;
  std::vector<engine::Ref<Element2D>> cycleMarkers;  // each with its real-time animation
  engine::Ref<Button2D> closeButton;

  // A reward kind's icon (none for an unknown kind) and amount colour.
  static std::shared_ptr<engine::Texture> KindIcon(int32_t kind);
  static engine::Color KindColour(int32_t kind);

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  // Its row of the window table.
  static void RegisterWindow();

  void Show() override;
  using Screen2DHandler::Open;
  void Open() override;
  void Update() override;

  // The claim buttons' handler: the index stored in the sender's data.
  void Claim(const UiEvent& event);
  void ClaimIndex(int32_t index);
  void ReportClaim();
  void OnStatus(ServiceStatusRequest& reply);
  void FillHeader();
  void RefreshRows();
  // The row of day `index` (from 1); without the cycle's pair row only the
  // claim state is worked out.
  void FillRow(Element2D& row, int32_t index);
  void SetFrameCounter(int32_t value) { frameCounter_ = value; }
  int32_t frameCounter() const { return frameCounter_; }

 private:
  void OnClose(const UiEvent&);
  void SendStatusRequest();
  void Redraw();

  int32_t frameCounter_ = 0;
};

}  // namespace game
