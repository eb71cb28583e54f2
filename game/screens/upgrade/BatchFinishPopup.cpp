/*
 * Finishes all PaidLine buildings with a pending record for one payment in resource 1. Setup keeps
 * the caller's callback and opens the window; Open gathers the buildings, adds up their price and
 * shows them grouped by type. Pay asks the scene whether the price is covered and goes on to
 * Finish, at once or through a callback, and Finish settles the buildings, the wallet and the
 * server. The list and price taken in Open are shared by these steps, so what is charged is what
 * was shown.
 */
#include "game/screens/upgrade/BatchFinishPopup.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"
#include "game/api/ServerApiStore.h"
#include "game/base/BaseView.h"
#include "game/core/DeviceUtil.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceBundle.h"
#include "game/data/ResourceLoader.h"
#include "game/data/ResourceNames.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"
#include "game/data/rows/BuildingKind.h"
#include "game/core/EnumCode.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 128;
constexpr std::string_view kSentenceKey = "batch_finish_cost";

}  // namespace

engine::GameObject* BatchFinishPopup::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("BatchFinish", parent);
  auto* w = b.Window<BatchFinishPopup>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {620, 380});
  b.Label("Sentence", {0, 140}, {560, 40}).TextKey(std::string(kSentenceKey)).Bind(w->costSentenceLabel);
  auto depth = b.Element<Element2D>("Slots", {0, 30});
  depth.Bind(w->slotDepthElement);
  b.Into(depth);
  for (size_t i = 0; i < w->typeSlots.size(); ++i) {
    // The slots stand 160 apart around the centre: x is -160, 0 and 160 for the first three.
    auto slot = b.Element<Element2D>("Slot" + std::to_string(i + 1), {-160.0f + 160.0f * static_cast<float>(i), 0});
    slot.Bind(w->typeSlots[i]);
    b.Into(slot);
    b.Image(std::string(kSlotIconChild), {0, 10}, {80, 80});
    b.Label(std::string(kSlotCountChild), {0, -50}, {120, 32});
    b.Out();
  }
  b.Out();
  // The repair is paid in resource 1.
  b.LeadingIcon(b.Label("Cost", {-60, -90}, {160, 48}).Bind(w->costLabel), Icon::Resource1);
  b.Button("Pay", {100, -150}, {200, 64}).Text("Finish").Bind(w->payButton);
  b.Button("Cancel", {-140, -150}, {200, 64}).Text("Cancel").Bind(w->cancelButton);
  return b.root();
}

void BatchFinishPopup::RegisterWindow() {
  WindowManager::Instance().AddRow<BatchFinishPopup>(kWindowRow, std::string(kPrefabPath),
                                                     WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &BatchFinishPopup::BuildPrefab);
}

// The callback is stored before opening and runs only at the end of Finish; a cancelled window
// does not call it.
void BatchFinishPopup::Setup(std::function<void()> owner) {
  owner_ = std::move(owner);
  Open();
}

void BatchFinishPopup::Show() {
  Screen2DHandler::Show();
  payButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &BatchFinishPopup::OnPay));
  cancelButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &BatchFinishPopup::OnCancel));
}

// The window is kept for the process, so the list, price and texts are worked out afresh on each
// opening. A building without a record is passed over.
void BatchFinishPopup::Open() {
  Screen2DHandler::Open();
  pending_.clear();
  for (const engine::Ref<Building>& building : BaseView::Instance().GetBuildings()) {
    if (!building || building->GetKind() != BuildingKind::PaidLine) continue;
    if (building->record() && building->record()->pending) pending_.push_back(building);
  }

  // Summed through unsigned: a sum past the 32-bit range wraps, as the
  // wallet's own sums do.
  uint32_t sum = 0;
  engine::OrderedMap<int32_t, int32_t> counts;  // by type, in the order met
  for (const engine::Ref<Building>& building : pending_) {
    sum += static_cast<uint32_t>(building->GetRepairAmount());
    ++counts[building->GetTypeId()];
  }
  cost_ = static_cast<int32_t>(sum);

  const std::string costText = DeviceUtil::FormatCount(cost_);
  if (costLabel) costLabel->SetText(costText);
  if (costSentenceLabel) {
    // The sentence is fetched by the label's key and not from its present text, which after a
    // first opening already has a price filled in and no placeholder left.
    const std::string& sentence = LocalizedStringTable::Instance().GetTextByKey(costSentenceLabel->textKey);
    costSentenceLabel->SetText(SafeFormat::Format(sentence, costLabel ? costLabel->GetText() : costText));
  }
  if (counts.empty()) return;

  // The second and third types take slots 2 and 3; the first and any later
  // one take slot 1, so a fourth type shows over the first.
  size_t position = 0;
  for (const auto& [typeId, count] : counts) {
    const size_t index = position == 1 ? 1 : position == 2 ? 2 : 0;
    ++position;
    Element2D* slot = typeSlots[index].Get();
    if (slot == nullptr) continue;
    // A kept window may come back with more types than it showed last time.
    slot->SetVisible(true);
    if (auto* icon = slot->GetChildComponent<Label2D>(kSlotIconChild)) {
      if (auto row = GameDataRegistry::Instance().GetBuildingTypeRow(typeId)) {
        // The type's picture, or a building's pictogram where the content has none.
        IconSheet::ShowOr(icon, ResourceLoader::Instance().LoadCategory2Icon(row->modelName), Icon::Building);
      }
    }
    if (auto* label = slot->GetChildComponent<Label2D>(kSlotCountChild)) label->SetText(std::to_string(count));
  }
  // Hides the slots left over: with two types only the third slot goes, and with three or more the
  // loop does not run.
  for (size_t hidden = counts.size(); hidden < typeSlots.size(); ++hidden) {
    if (typeSlots[hidden]) typeSlots[hidden]->SetVisible(false);
  }
  if (slotDepthElement) {
    const engine::Vector3 p = slotDepthElement->transform()->localPosition();
    slotDepthElement->transform()->SetLocalPosition({p.x, p.y, -0.1f});
  }
}

// When the price is not covered, the window closes but pending_ and cost_ are left alone, because
// the callback given to RequestPayment may still run Finish with them. Without a scene nothing
// happens and the window stays open.
void BatchFinishPopup::Pay() {
  ResourceBundle bundle{std::string(ResourceNames::kCostOwner)};
  bundle.AddResource1(cost_);
  const engine::Ref<BatchFinishPopup> self(this);
  MainSceneController* scene = SceneRefs::sceneController.Get();
  if (scene == nullptr) return;
  const bool covered = scene->RequestPayment(&bundle, nullptr, [self] {
    if (self) self->Finish();
  });
  if (covered) {
    Finish();
  } else {
    Close(false);
  }
}

// Entries are tested for null because a building may be gone by the time a delayed payment comes
// through. It is then left out of the ids, but the price stays the one fixed in Open.
void BatchFinishPopup::Finish() {
  std::vector<int32_t> ids;
  ids.reserve(pending_.size());
  for (const engine::Ref<Building>& building : pending_) {
    if (building) ids.push_back(building->GetDataId());
  }
  for (const engine::Ref<Building>& building : pending_) {
    if (!building) continue;
    // The pending flag is cleared between the two state changes, so the building enters its idle
    // state with the record already settled.
    building->SetState(Building::kStateNew);
    if (building->record()) building->record()->pending = false;
    building->SetState(Building::kStateIdle);
  }
  MainSceneController::ApplyWalletChange(ResourceBundle(cost_, 0, 0, 0));
  ServerApi::SubmitIdList(ids);
  Close(false);
  // Emptied before the callback runs: an owner that opens this window again fills the list anew,
  // and clearing it afterwards would wipe that.
  pending_.clear();
  if (owner_) owner_();
}

// Drops the list without touching a building, the wallet or the server, so the same buildings are
// found again at the next opening.
void BatchFinishPopup::Cancel() {
  Close(false);
  pending_.clear();
}

}  // namespace game
