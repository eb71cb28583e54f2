#pragma once
// The tabbed window of the confirmation requests. What stands is what the
// replies of family 431 do to it: redraw its lists, and show the result of
// each of its three tabs' actions. Any element the prefab leaves empty is
// skipped; its elements come with pending(ConfirmationWindow::BuildPrefab).

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "engine/object/Ref.h"
#include "game/models/ConfirmationRequestModel.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class Element2D;

class ConfirmationWindow : public Screen2DHandler {
 public:
  static constexpr int32_t kFirstResultSound = 2001;

  // The lists again from the model.
  void Refresh();
  // The quiet close; with the model's return flag clear it goes back to the
  // battle-mode launcher (the set flag's return to the unit detail window:
  // pending(RotatingShopWindow)).
  using Screen2DHandler::Close;
  void Close() override;
  // Sound 2001 and the first tab's result.
  void ApplyFirstActionResult(int32_t count, const ConfirmationRecord& result);
  // The second tab's record is done; its amount comes off the player's
  // kind-22 amount; an analytics event; the lists redrawn.
  void ApplySecondActionResult(const ConfirmationRecord& result);
  // The chosen record of the third tab is done and its element shows.
  void ApplyThirdActionResult();

  // The entry ids the lists show, in the model's order.
  std::vector<int32_t> shownEntryIds;
  std::optional<ConfirmationRecord> firstResult;
  int32_t firstResultCount = 0;
  bool secondRecordDone = false;
  // The third tab's chosen entry and the entries taken there.
  int32_t chosenEntryId = 0;
  std::set<int32_t> doneEntryIds;

  engine::Ref<Element2D> firstResultElement;
  engine::Ref<Element2D> thirdDoneElement;
};

}  // namespace game
