#pragma once
// The timed gift chain by cycle: one row per cycle with three values, a
// claim button on the current cycle and the time left until the next one.
// It reads the chain's state from PlayerData, asks the server again (240001)
// when the period has ended and redraws every 21 frames.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class ServiceStatusRequest;

class GiftCyclePopup : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/GiftCycle";
  // Children of a row, found by name.
  static constexpr std::string_view kValueChildPrefix = "Value";  // Value1 to Value3
  static constexpr std::string_view kClaimChild = "Claim";
  static constexpr std::string_view kCountdownChild = "Countdown";
  static constexpr std::string_view kValuePrefix = "x";
  static constexpr std::string_view kIndexKey = "cycle_index";
  static constexpr int32_t kRedrawFrames = 20;

  std::vector<engine::Ref<Element2D>> rows;  // in cycle order
  engine::Ref<Button2D> closeButton;
  bool refreshRequested = false;
  bool statusReceived = false;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  using Screen2DHandler::Open;
  void Open() override;
  void Update() override;

  void OnStatus(ServiceStatusRequest& reply);
  void RefreshRows();
  // The row of cycle `index` (from 1); a missing data row leaves it as it was.
  void FillRow(Element2D& row, int32_t index);
  void Claim();
  void SetFrameCounter(int32_t value) { frameCounter_ = value; }

 private:
  void OnClaim(const UiEvent&) { Claim(); }
  void OnClose(const UiEvent&);

  int32_t frameCounter_ = 0;
};

}  // namespace game
