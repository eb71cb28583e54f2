#include "game/screens/TapNoticePopup.h"

#include "game/battle/abilities/AbilityRegistry.h"
#include "game/flow/FlowBattleView.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/flow/GameFlowController.h"

namespace game {

engine::GameObject* TapNoticePopup::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("TapNotice", parent);
  auto* notice = b.Window<TapNoticePopup>();
  // The whole screen is the tap target.
  notice->screen->hitRect = {-2048.0f, -2048.0f, 4096.0f, 4096.0f};
  notice->screen->colliderDepth = 1.0f;
  b.Image("Panel", {0, 0}, {600, 260});
  b.Label("Title", {0, 90}, {560, 40}).Overflow(4, 560).Bind(notice->titleLabel);
  b.Label("Text", {0, -10}, {560, 150}).Overflow(1, 560).Bind(notice->textLabel);
  return b.root();
}

void TapNoticePopup::Setup(std::optional<std::string> text, std::optional<std::string> title) {
  SetText(std::move(text));
  SetTitle(std::move(title));
}

void TapNoticePopup::Open() {
  // The notice's own labels are not part of this prefab, so its Open only
  // opens the screen and restarts the timer.
  NoticePopup::Open();
  if (textLabel) {
    if (text()) {
      textLabel->SetVisible(true);
      textLabel->SetText(*text());
    } else {
      textLabel->SetVisible(false);
    }
  }
  if (titleLabel) titleLabel->SetText(title().value_or(std::string()));
  // In the unit screen's battle mode the abilities of the running preview end.
  if (GameFlowController::Instance().IsUnitScreenMode()) {
    AbilityRegistry::Instance().Reset();
    FlowBattleView::ShowAbilityEnds();
  }
}

}  // namespace game
