/*
 * Updates the commander panel from the disabled flag it is given and from the record found again
 * by commanderId.
 */
#include "game/screens/upgrade/unit_detail/UnitStatsPanel.h"

#include <string>

#include "game/models/ProgressRecordManager.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"

namespace game {

void UnitStatsPanel::ShowActionButtonsDisabled(bool disabled) {
  actionButtonsLookDisabled = disabled;
  for (const engine::Ref<Button2D>& button : actionButtons) {
    if (button) button->SetDisabledLook(disabled);
  }
}

void UnitStatsPanel::ReloadRecord() {
  record = ProgressRecordManager::Instance().FindRecord(commanderId);
  // When the roster has no such commander, record becomes empty and the label keeps its last text.
  if (levelLabel && record) levelLabel->SetText(std::to_string(record->level));
}

}  // namespace game
