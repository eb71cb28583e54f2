#include "game/screens/menus/TimedListWindow.h"

#include <string>

#include "engine/runtime/Time.h"
#include "game/api/ServerApi.h"
#include "engine/math/Convert.h"
#include "game/models/ConfirmationRequestModel.h"
#include "game/ui/kit/Label2D.h"

namespace game {

void TimedListWindow::RefreshTimer() {
  const ConfirmationRequestModel& model = ConfirmationRequestModel::Instance();
  if (model.drawCountdownSeconds == ConfirmationRequestModel::kNoCountdown) {
    if (confirmationTimerLabel) confirmationTimerLabel->SetTextVisible(false);
    return;
  }
  const float left = ConfirmationRequestModel::Remaining(model.drawCountdownSeconds, model.drawCountdownStamp,
                                                         engine::Time::realtimeSinceStartup());
  if (left < 1.0f) {
    ServerApi::RequestEntryBoardOnce(true);
    return;
  }
  if (confirmationTimerLabel) {
    confirmationTimerLabel->SetTextVisible(true);
    confirmationTimerLabel->SetText(std::to_string(engine::SaturateToInt32(left)));
  }
}

}  // namespace game
