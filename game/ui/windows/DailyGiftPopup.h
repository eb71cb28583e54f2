#pragma once
// The calendar of the timed gift chain: one row per day, the next claimable
// day with its countdown and a claim button, and the cycle markers. It reads
// the chain's state from PlayerData and asks the server again (240001) when
// the period has ended, one request at a time; a claim goes out through
// ServerApi::ClaimDailyReward, at most one per 60 s of real time.
//
// The day rows and cycle markers are drawn from the gift tables, whose
// look-ups come with the data layer; until then the rows stay as the prefab
// has them.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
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

  engine::Ref<Button2D> closeButton;
  std::vector<engine::Ref<Button2D>> claimButtons;  // one per day row, its index in its data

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
  void SetFrameCounter(int32_t value) { frameCounter_ = value; }
  int32_t frameCounter() const { return frameCounter_; }
  int32_t redraws() const { return redraws_; }

 private:
  void OnClose(const UiEvent&);
  void SendStatusRequest();
  void Redraw();

  int32_t frameCounter_ = 0;
  int32_t redraws_ = 0;
};

}  // namespace game
