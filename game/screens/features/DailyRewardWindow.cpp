/*
 * Builds the modal daily reward panel and registers its builder under the same path as its window
 * row. ShowRewards copies one reply into the fields and then opens the window.
 */
#include "game/screens/features/DailyRewardWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 171;

}  // namespace

engine::GameObject* DailyRewardWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("DailyReward", parent);
  auto* w = b.Window<DailyRewardWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {820, 520});
  return b.root();
}

void DailyRewardWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<DailyRewardWindow>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &DailyRewardWindow::BuildPrefab);
}

void DailyRewardWindow::ShowRewards(const SlotFeatureStateRequest& reply) {
  day = reply.Day();
  claimedToday = reply.ClaimedToday();
  followUp = reply.FollowUp();
  days = reply.entries;
  // Comes last, so whatever runs on opening finds this reply's values and not an earlier one's.
  Open();
}

}  // namespace game
