#pragma once
// The window of the workshop (the exchange feature). What stands is what the
// exchange model's replies call on it: its two wallet labels. Its elements
// come with pending(WorkshopWindow::BuildPrefab).

#include "engine/object/Ref.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class WorkshopWindow : public Screen2DHandler {
 public:
  // Counter points (held to their maximum first) and the wallet's premium
  // amount, as counts; a label the prefab leaves out is skipped.
  void RefreshWalletLabels();

  engine::Ref<Label2D> counterPointsLabel;
  engine::Ref<Label2D> premiumLabel;
};

}  // namespace game
