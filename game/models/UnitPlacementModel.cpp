/*
 * Turns "type|battleId|x|y" texts into records of fallen units and shows each as a mark object in
 * the scene. LoadRecords fills a list, SpawnAll draws it, and for a visited base SpawnAll then
 * scans the grid for the cells still open. AddFallenUnit depends on that scan, because ClaimCell
 * accepts only cells held in freeCells. CollectAll works from the spawned marks, adds up their
 * amounts and sets a pending flag that holds off the next collection until OnWalletReport clears
 * it.
 */
#include "game/models/UnitPlacementModel.h"

#include <memory>

#include <algorithm>
#include <array>

#include "engine/math/Convert.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/text/NumberText.h"
#include "game/models/ModelRequests.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/models/BaseLink.h"
#include "game/battle/units/BattleUnit.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/rows/TroopType.h"
#include "game/base/PlacedUnitObject.h"
#include "game/models/SceneRefs.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/messages/WalletReplyRequest.h"
#include "game/models/BaseGrid.h"
#include "game/models/PlayerWallet.h"

namespace game {
namespace {

// Buildings whose cell never takes a mark, even when the layout shows it empty.
constexpr std::array<int32_t, 5> kMarkFreeBuildingTypes = {23, 25, 26, 27, 28};

// (value mod 4) x 0.1 of a 32-bit value that wrapped; the remainder keeps the
// sign of the value.
float QuarterStep(uint32_t wrapped) { return static_cast<float>(static_cast<int32_t>(wrapped) % 4) * 0.1f; }

}  // namespace

// The account check runs on each access, not at the moment the user id changes. Stale marks are
// therefore dropped by the first call made after the change.
UnitPlacementModel& UnitPlacementModel::Instance() {
  std::unique_ptr<UnitPlacementModel>& held = ClientSession::Held<UnitPlacementModel>();
  if (!held) held.reset(new UnitPlacementModel());
  // Marks and a report in flight of another account are not this one's.
  if (held->account_.UserChanged()) held->Clear();
  return *held;
}

void UnitPlacementModel::ResetToStart() {
  UnitPlacementModel& model = Instance();
  model.Clear();
  // No account remembered: a test's first sign-in keeps the marks it set.
  model.account_ = AccountScope();
}

// Leaves account_ alone: Instance calls this right after comparing accounts, and ResetToStart
// replaces the scope itself.
void UnitPlacementModel::Clear() {
  pendingFlags = 0;
  ownRecords.clear();
  visitedRecords.clear();
  freeCells.clear();
}

// x = 3, y = 7 gives 30007. Two cells keep different keys as long as y stays within 0 to 9999. The
// unsigned arithmetic makes an oversized x wrap instead of being undefined.
int32_t UnitPlacementModel::CellKey(int32_t x, int32_t y) {
  return static_cast<int32_t>(static_cast<uint32_t>(x) * static_cast<uint32_t>(kCellRowFactor) +
                              static_cast<uint32_t>(y));
}

std::optional<PlacedUnitRecord> UnitPlacementModel::ParseRecord(std::string_view text) {
  std::array<int32_t, 4> values{};
  size_t start = 0;
  for (size_t i = 0; i < values.size(); ++i) {
    // After a piece without a closing bar, start is set to one past the end, which this test
    // recognises as "no more pieces". "3|12|7" stops here at the fourth round, while "3|12|7|"
    // still passes and then fails on its empty last piece.
    if (start > text.size()) return std::nullopt;
    const size_t bar = text.find('|', start);
    const std::string_view piece = text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
    if (!engine::TryParseInt32(piece, values[i])) return std::nullopt;
    start = bar == std::string_view::npos ? text.size() + 1 : bar + 1;
  }
  return PlacedUnitRecord{values[0], values[1], values[2], values[3]};
}

void UnitPlacementModel::LoadRecords(const std::vector<std::string>& texts, bool own) {
  std::vector<PlacedUnitRecord>& target = own ? ownRecords : visitedRecords;
  // Cleared before anything is parsed, so a bad first text leaves the list empty rather than
  // holding the previous load.
  target.clear();
  for (const std::string& text : texts) {
    const std::optional<PlacedUnitRecord> record = ParseRecord(text);
    if (!record) {
      DebugLog::Warning("UnitPlacementModel: the placed unit \"" + text + "\" does not read; the load ends there");
      return;
    }
    target.push_back(*record);
  }
}

void UnitPlacementModel::SpawnAll(bool own) {
  // Spawning never changes the lists, but walk a copy all the same.
  const std::vector<PlacedUnitRecord> records = own ? ownRecords : visitedRecords;
  // Must come before the grid scan below: SpawnObject reserves the cell of each mark, and a
  // reserved cell no longer reads as empty. Scanning first would offer occupied cells to the next
  // fallen unit.
  for (const PlacedUnitRecord& record : records) SpawnObject(record);
  if (own) return;
  freeCells.clear();
  const BaseGrid& layout = BaseGrid::Instance();
  const Grid2D<int32_t>& grid = *layout.GetCellGrid();
  // The smaller of the two sizes bounds the loops, so a layout larger than its grid never indexes
  // outside it.
  const int32_t width = std::min(layout.width, grid.width());
  const int32_t height = std::min(layout.height, grid.height());
  for (int32_t i = 0; i < width; ++i) {
    for (int32_t j = 0; j < height; ++j) {
      if (grid(i, j) == BaseGrid::EmptyCellValue) freeCells.insert(CellKey(i, j));
    }
  }
  // Only the one cell GetCell reports is taken out for each such building. This has to follow the
  // scan, which would otherwise insert the cell again.
  for (int32_t type : kMarkFreeBuildingTypes) {
    for (const Building* building : BaseView::Instance().GetBuildingsOfType(type)) {
      const GridPoint& cell = building->GetCell();
      freeCells.erase(CellKey(cell.x, cell.y));
    }
  }
}

void UnitPlacementModel::ClearVisited() {
  visitedRecords.clear();
  freeCells.clear();
}

// Converts the world position to a cell and limits negative coordinates to 0, so a unit at x =
// -3.0, z = 8.9 asks for cell (0, 8). The claim comes first because it may move the record, and
// both the mark and the stored record must carry the final cell.
void UnitPlacementModel::AddFallenUnit(const BattleUnit& unit) {
  const engine::Transform* transform = unit.transform();
  const engine::Vector3 position = transform != nullptr ? transform->position() : engine::Vector3{};
  PlacedUnitRecord record{unit.GetTypeId(), unit.GetId(), std::max(0, engine::SaturateToInt32(position.x)),
                          std::max(0, engine::SaturateToInt32(position.z))};
  if (!ClaimCell(record)) return;
  SpawnObject(record);
  visitedRecords.push_back(record);
}

bool UnitPlacementModel::ClaimCell(PlacedUnitRecord& record) {
  const int32_t x = record.x;
  const int32_t y = record.y;
  // In order: the cell, right, left, up, down.
  const std::array<GridPoint, 5> tries = {GridPoint{x, y}, GridPoint{x + 1, y}, GridPoint{x - 1, y},
                                          GridPoint{x, y + 1}, GridPoint{x, y - 1}};
  // Neighbours beyond the left edge need no bounds check: (-1, 5) has the key -9995, and SpawnAll
  // inserts no negative keys. The claimed key is erased at once, so two units falling on the same
  // spot get different cells.
  for (const GridPoint& cell : tries) {
    const auto free = freeCells.find(CellKey(cell.x, cell.y));
    if (free == freeCells.end()) continue;
    freeCells.erase(free);
    record.x = cell.x;
    record.y = cell.y;
    return true;
  }
  return false;
}

void UnitPlacementModel::GetRewardAmounts(const PlacedUnitRecord& record, int32_t& amount1, int32_t& amount2) {
  amount1 = UnitStatsModel::GetRowValueC(TroopTypeOf(record.unitType));
  amount2 = UnitStatsModel::GetRowValueD(TroopTypeOf(record.unitType));
}

// The lane decides first; the range of types at the end counts as large whatever its lane.
bool UnitPlacementModel::IsLargeMark(int32_t unitType) {
  const TroopType type = TroopTypeOf(unitType);
  const int32_t lane = UnitStatsModel::GetLaneOfType(type);
  return lane == 2 || lane == 3 || (type >= TroopType::Converted && type <= TroopType::Type402);
}

// Each offset lies between -0.3 and 0.3, which keeps the mark inside its own cell. It depends on
// the record alone, so a reloaded mark stands where it stood before. For type 3, id 5, cell (7, 2)
// the sum 17 leaves 1 and the product 210 leaves 2, giving x = 7.6 and z = 2.7.
engine::Vector3 UnitPlacementModel::MarkPosition(const PlacedUnitRecord& r) {
  const auto type = static_cast<uint32_t>(r.unitType);
  const auto x = static_cast<uint32_t>(r.x);
  const auto id = static_cast<uint32_t>(r.battleId);
  const auto y = static_cast<uint32_t>(r.y);
  return {static_cast<float>(r.x) + 0.5f + QuarterStep(type + x + id + y), 0.0f,
          static_cast<float>(r.y) + 0.5f + QuarterStep(type * x * id * y)};
}

void UnitPlacementModel::SpawnObject(const PlacedUnitRecord& record) {
  engine::GameObject* object =
      PrefabSpawner::SpawnPlacedUnit(IsLargeMark(record.unitType) ? kLargeMarkPrefab : kSmallMarkPrefab);
  // Returning here also skips the reservation, so a cell whose mark could not be spawned is not
  // blocked on the grid.
  if (object == nullptr) {
    DebugLog::Warning("UnitPlacementModel: no mark prefab for unit type " + std::to_string(record.unitType));
    return;
  }
  if (SceneRefs::objectRoot) object->transform()->SetParent(SceneRefs::objectRoot->transform(), true);
  object->transform()->SetPosition(MarkPosition(record));
  object->SetLayer(kMarkLayer);
  auto* mark = object->GetComponent<PlacedUnitObject>();
  // The prefab need not bring the component itself; CollectAll passes over objects without it.
  if (mark == nullptr) mark = object->AddComponent<PlacedUnitObject>();
  BaseGrid::Instance().ReserveCell({record.x, record.y});
  // CollectAll reads the amounts from this copy, not from ownRecords.
  mark->placedRecord = record;
}

void UnitPlacementModel::CollectAll() {
  if ((pendingFlags & kWalletReportPending) != 0 || PrefabSpawner::PlacedUnitList().empty()) return;
  int32_t total1 = 0;
  int32_t total2 = 0;
  // Walk a copy: the effects start coroutines, which may touch the scene.
  const PrefabSpawner::ObjectList marks = PrefabSpawner::PlacedUnitList();
  for (const engine::Ref<engine::GameObject>& object : marks) {
    if (!object) continue;
    PlacedUnitObject* mark = object->GetComponent<PlacedUnitObject>();
    if (mark == nullptr) continue;
    mark->PlayCollectEffect();
    int32_t amount1 = 0;
    int32_t amount2 = 0;
    GetRewardAmounts(mark->placedRecord, amount1, amount2);
    // Added as unsigned values so that an overflowing total wraps instead of being undefined
    // behaviour.
    total1 = static_cast<int32_t>(static_cast<uint32_t>(total1) + static_cast<uint32_t>(amount1));
    total2 = static_cast<int32_t>(static_cast<uint32_t>(total2) + static_cast<uint32_t>(amount2));
  }
  BaseGrid::Instance().ClearReservedCells();
  ownRecords.clear();
  PrefabSpawner::ClearPlacedUnitList();
  PlayerWallet::AddResources(total1, total2, 0);
  ModelRequests::Get().ReportPlacedUnitWallet();
  // Stays set until OnWalletReport or a change of account clears it, and CollectAll returns early
  // for as long as it is set.
  pendingFlags |= kWalletReportPending;
  if (BaseLink& base = BaseLink::Get(); base.HasSoundPlayer()) {
    // Sounds and analytics follow the totals, not the single marks: many marks make one sound per
    // resource, and a resource with a zero total makes none.
    if (total1 > 0) base.PlaySound(kResource1Sound);
    if (total2 > 0) base.PlaySound(kResource2Sound);
  }
  if (total1 > 0) AnalyticsBridge::TrackEvent(kCollectEvent1, "", kCollectCategory, total1, "");
  if (total2 > 0) AnalyticsBridge::TrackEvent(kCollectEvent2, "", kCollectCategory, total2, "");
}

void UnitPlacementModel::OnWalletReport(const WalletReplyRequest& reply) {
  pendingFlags &= ~kWalletReportPending;
  ModelRequests::Get().CheckWallet(reply);
}

// Enters the client session.
namespace {
// Constructed during static initialisation, when no model needs to exist yet; ResetToStart creates
// one through Instance if it has to.
const ClientSession::Part kSessionPart(SessionPart::UnitPlacementModel, &UnitPlacementModel::ResetToStart);
}  // namespace

}  // namespace game
