#pragma once
// Test support only: the open layout editor as the logic sees it. While it
// lives it is the editor's open step, so the base, its input and the layout
// slots find it open; it answers what the test sets and records what it is
// handed: the buildings put into storage and its other steps in order. The
// step given before it comes back when it goes.

#include <cstdint>
#include <string>
#include <vector>

#include "game/models/PlacedBuilding.h"
#include "game/models/LayoutEditorLink.h"

namespace game::testing {

class LayoutEditorRecorder final : public LayoutEditorLink {
 public:
  LayoutEditorRecorder() : given_(openStep) {
    current_ = this;
    openStep = [] { return static_cast<LayoutEditorLink*>(current_); };
  }
  ~LayoutEditorRecorder() {
    openStep = given_;
    current_ = nullptr;
  }
  LayoutEditorRecorder(const LayoutEditorRecorder&) = delete;
  LayoutEditorRecorder& operator=(const LayoutEditorRecorder&) = delete;

  bool IsHoldingStored() const override { return holdingStored; }
  bool IsListDisabled() const override { return listDisabled; }
  bool IsPlacingFromList() const override { return placingFromList; }
  bool HasStoredKind8() const override { return storedKind8; }
  void DropHeldBuilding() override { steps.push_back("DropHeldBuilding"); }
  void StoreBuilding(PlacedBuilding& building) override { stored.push_back(building.GetDataId()); }
  void RefreshSaveButtons() override { steps.push_back("RefreshSaveButtons"); }
  void ContinueKind8Chain(GridPoint cell) override {
    steps.push_back("ContinueKind8Chain " + std::to_string(cell.x) + "," + std::to_string(cell.y));
  }
  void EndChainStep() override { steps.push_back("EndChainStep"); }
  void CloseSelectionPanel() override { steps.push_back("CloseSelectionPanel"); }
  void ApplySlotLayout() override { steps.push_back("ApplySlotLayout"); }
  void ActivateEditedSlot() override { steps.push_back("ActivateEditedSlot"); }
  void ShowCopyPanel() override { steps.push_back("ShowCopyPanel"); }

  // What the editor answers.
  bool holdingStored = false;
  bool listDisabled = false;
  bool placingFromList = false;
  bool storedKind8 = false;
  // The ids of the buildings handed to storage, and the other steps.
  std::vector<int32_t> stored;
  std::vector<std::string> steps;

 private:
  OpenStep given_;
  static inline LayoutEditorRecorder* current_ = nullptr;
};

}  // namespace game::testing
