#pragma once
// The first window the player sees: it covers the start-up with a tip, the
// progress of the start-up steps, the progress of bundle downloads with a
// percentage, and the client version. The start-up sequence drives it.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class LoadingWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/Loading";
  static constexpr int32_t kPercentTextId = 571;
  static constexpr int32_t kFirstTipId = 515;
  // The scene the application starts in: the only one that shows the step bar.
  static constexpr int32_t kStartupScene = 0;

  engine::Ref<Label2D> tipLabel;
  engine::Ref<ProgressBar2D> progressBar;
  engine::Ref<Label2D> downloadPercentLabel;
  engine::Ref<ProgressBar2D> downloadBar;
  engine::Ref<Element2D> downloadExtra;
  engine::Ref<Label2D> versionLabel;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();
  // The bootstrap tag of a screen position: characters 3 to 10 of the MD5 of
  // the decimal h = bits(x) ^ (bits(y) << 2) ^ (bits(z) >> 2), in 32 bits.
  static std::string TagOf(const engine::Vector3& position);
  // The tip text of a draw n in 1..16.
  static int32_t TipTextId(int32_t n);

  using Screen2DHandler::Open;
  // The base open, then Refresh.
  void Open() override;
  // The step bar shown at 0 in the start-up scene and hidden elsewhere; the
  // download parts and the tip hidden; the version; the bootstrap tag.
  void Refresh();
  void ShowRandomTip();
  void SetProgress(float fraction);
  void SetDownloadProgress(float fraction);
  void HideDownloadProgress();
};

}  // namespace game
