// After the second stage: the commander its first battle won (the local
// server's stage reward, unlocked from the battle's second report) is
// presented by the HUD once the base shows again, as a player sees it, and
// the presentation is closed by its Close button through the input driver.
#include <string>

#include "app/JobSummary.h"
#include "app/MainJob.h"
#include "game/models/ProgressRecordManager.h"
#include "game/screens/commanders/CommanderPortraitWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/WindowManager.h"

namespace app {
namespace {

// The HUD presents a waiting commander on its slow step (a few seconds at
// most, with the offer's wait).
constexpr double kPresentSeconds = 15.0;
constexpr double kCloseSeconds = 2.0;

game::CommanderPortraitWindow* OpenPortrait() {
  auto* portrait = game::WindowManager::Instance().Get<game::CommanderPortraitWindow>();
  return portrait != nullptr && portrait->IsOpen() ? portrait : nullptr;
}

}  // namespace

bool MainJob::SeeUnlockedCommander() {
  const int32_t unlocked = game::ProgressRecordManager::Instance().lastAddedId;
  // A stage that granted nothing leaves nothing to present.
  if (unlocked <= 0 && OpenPortrait() == nullptr) return true;
  FlowStep("the unlocked commander");
  if (!WaitFor([] { return OpenPortrait() != nullptr; }, kPresentSeconds)) {
    return summary_.Fail("commander", "commander " + std::to_string(unlocked) +
                                          " was unlocked, but the HUD did not present it");
  }
  game::CommanderPortraitWindow* portrait = OpenPortrait();
  const std::string name = portrait->nameLabel ? portrait->nameLabel->GetText() : std::string();
  const auto closed = [] { return OpenPortrait() == nullptr; };
  if (!portrait->buttonA || !(PressAgainUnanswered(portrait->buttonA->gameObject(), "the presentation's Close button",
                                                   closed) ||
                              WaitFor(closed, kCloseSeconds))) {
    return summary_.Fail("commander", "the presentation of commander " + std::to_string(unlocked) +
                                          " did not close by its Close button");
  }
  summary_.Ok("commander", "the stage's reward unlocked commander " + std::to_string(unlocked) + " (\"" + name +
                               "\"); back at the base the HUD presented it (ShowPendingCommander opened "
                               "CommanderPortraitWindow), closed by its Close button");
  return true;
}

}  // namespace app
