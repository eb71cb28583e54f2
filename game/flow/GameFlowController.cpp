/*
 * Takes a battle from the choice of its mode towards its result as a state machine. StartMode
 * clears the settings of the last battle, applies those of the new one and picks the first state;
 * SetState hands each change to OnEnterState. For attacks a search comes first, and its reply
 * fills the battle record, the opponent, the timers and the wallet before replyReceived goes up.
 * The last part enters the controller into the client session and gives out a FlowLink, through
 * which the scene, the base and the battle ask and report.
 */
#include "game/flow/GameFlowController.h"

#include <algorithm>
#include <cstdint>

#include "game/core/ClientSession.h"
#include "game/core/GameClock.h"
#include "engine/object/GameObject.h"

#include <memory>
#include <new>

#include "engine/media/ParticleSystem.h"
#include "engine/text/NumberText.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerCall.h"
#include "game/base/Building.h"
#include "game/models/ClanWarModel.h"
#include "game/base/EnvironmentPreset.h"
#include "game/base/PlayerDataLoader.h"
#include "game/models/SquadSet.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/EntityCategory.h"
#include "game/battle/units/BattleUnit.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/BuildConfig.h"
#include "game/core/DebugLog.h"
#include "game/core/EnumCode.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/ModelRegistry.h"
#include "game/data/GameDataRegistry.h"
#include "game/models/BattleStatsModel.h"
#include "game/flow/FlowBattleHost.h"
#include "game/flow/TutorialDialogService.h"
#include "game/flow/FlowBattleView.h"
#include "game/flow/TutorialManager.h"
#include "game/models/FlowLink.h"
#include "game/models/FriendListService.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/SceneRefs.h"
#include "game/models/UnitSlotTable.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/messages/board/BoardBattleReportRequest.h"
#include "game/net/messages/clan_war/ClanWarAttackResultRequest.h"
#include "game/net/messages/clan_war/ClanWarAttackStartRequest.h"
#include "game/net/messages/lobby/LobbyBattleReportRequest.h"
#include "game/net/messages/battles/OpponentSearchRequest.h"
#include "game/models/BaseLayout.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

GameFlowController& GameFlowController::Instance() { return InstanceOf<GameFlowController>(); }

void GameFlowController::ResetToStart() {
  // A fresh controller: every field at its initial value, then the reset of
  // its construction, so no test sees what an earlier one left.
  GameFlowController& flow = Instance();
  // The object is destroyed and built again in the same storage, so the singleton keeps its
  // address. Nothing may touch it between this line and the next.
  flow.~GameFlowController();
  new (&flow) GameFlowController();
  flow.Reset();
  // The placement new bypasses InstanceOf, so the fresh object is registered explicitly.
  ModelRegistry::Register(&flow);
}

// The order matters: mode_ is set before the bonuses, the switch and the flag sync, which all read
// it. GameMode::None falls into the default case, so it picks no new state and the flow stays in
// the one it had.
void GameFlowController::StartMode(GameMode newMode) {
  opponent_.EndChallenge();
  scene_.ClearView();
  mode_ = newMode;
  if (mode_ != GameMode::None) MainSceneController::facingFlag = false;
  // Modes without a battle flag keep the record of the last battle. The fresh record has to be in
  // place before the switch below, because SetOpponentAndSearch writes the opponent's id into it.
  if (IsRecordedBattleMode(mode_)) {
    GameDataRegistry::Instance().PreloadBattleTables();
    battleRecord = BattleRecord();
  }
  // The settings are static and outlive a battle, so they go to zero for every mode before the
  // clan war values are applied. Without this a campaign battle started after a clan war attack
  // would still run with the war's percentages.
  BattleSettings::DamageBonusPercent = 0;
  BattleSettings::StructureHealthBonusPercent = 0;
  if (mode_ == GameMode::ClanWar) {
    const ClanWarModel& war = ClanWarModel::Instance();
    BattleSettings::DamageBonusPercent = war.GetOwnBattleValue();
    BattleSettings::StructureHealthBonusPercent = war.GetOpponentBattleValue();
  }
  // The same pattern as above: cleared for every mode, then filled only for the two attack modes
  // from the player's values.
  BattleSettings::BonusStructureType = 0;
  BattleSettings::BonusStructurePercent = 0;
  if (mode_ == GameMode::Attack || mode_ == GameMode::ClanWar) {
    BattleSettings::BonusStructureType = PlayerData::BattleValueA;
    BattleSettings::BonusStructurePercent = PlayerData::BattleValueB;
  }
  if (mode_ == GameMode::Replay) {
    BattleCommandLog& log = BattleCommandLog::Instance();
    // A copy, because LoadReplay works on the very log that owns ReportText; a reference could
    // change while it is being read.
    const std::string report = log.ReportText;
    log.LoadReplay(report);
  }
  switch (mode_) {
    case GameMode::Campaign:
      SetState(skills_.firstTutorialBattle ? FlowState::TutorialBattleWait : FlowState::BattleLoading);
      break;
    case GameMode::Attack:
    // Both attack modes pass the preset id. If it is empty, the record's opponentId ends up empty
    // too.
    case GameMode::ClanWar:
      SetOpponentAndSearch(opponent_.presetOpponentId);
      break;
    case GameMode::Replay:
      // A replay sets no flow state here; the rebuild of the scene takes over. If no scene
      // controller is there, the step is skipped.
      if (MainSceneController* scene = SceneRefs::sceneController.Get()) scene->RebuildForReplay();
      break;
    case GameMode::OwnBase:
      // The layout is loaded before the state changes, since SetState runs the entry step of
      // OwnBaseLoading at once.
      BaseLayout::Instance().Load(true);
      SetState(FlowState::OwnBaseLoading);
      break;
    case GameMode::Lobby:
    case GameMode::Board:
      SetState(FlowState::BattleLoading);
      break;
    default:
      break;
  }
  // SetOpponentAndSearch has already synced the flag for the attack modes; this call covers the
  // others, None included.
  SyncBattleModeFlag();
  AbilityRegistry::Instance().ResetIdCounters();
}

// Sets the mode without the rest of StartMode: no state is chosen, no record is renewed, no bonus
// is set and the battle flag is not synced. Whatever those held before stays in force.
void GameFlowController::EnterDriverBattleMode(GameMode value) {
  mode_ = value;
  MainSceneController::facingFlag = false;
  AbilityRegistry::Instance().ResetIdCounters();
}

void GameFlowController::SetOpponentAndSearch(const std::string& opponentId) {
  deploy_.ClearAttackCounts();
  // A preset opponent wins over the argument: with preset "A" and argument "B" the record gets
  // "A". The id is stored before the search state is entered, because RequestOpponent reads its
  // target from the record.
  battleRecord.opponentId = opponent_.presetOpponentId.empty() ? opponentId : opponent_.presetOpponentId;
  SetState(FlowState::OpponentSearch);
  SyncBattleModeFlag();
}

// Setting the current state again does nothing, so an entry step is not repeated. Both fields are
// updated before OnEnterState runs, so a further SetState from there starts from consistent
// values. Going from Deployment to CampaignBattle leaves previousState_ at Deployment, state_ at
// CampaignBattle and passes Deployment on.
void GameFlowController::SetState(FlowState newState) {
  if (newState == state_) return;
  const FlowState old = state_;
  previousState_ = old;
  state_ = newState;
  OnEnterState(old);
}

void GameFlowController::StartBattle() {
  // Only the countdown state can lead into a battle. A second call finds the battle state already
  // set and is ignored.
  if (state_ != FlowState::Deployment) return;
  const FlowState battle = BattleStateOf(mode_);
  // A mode without a battle state stays in Deployment rather than dropping back to Idle.
  if (battle != FlowState::Idle) SetState(battle);
}

// Idle doubles as the answer "no battle state here". Replay and None get it, and so does OwnBase,
// although OwnBaseBattle exists: that state is not reached through this mapping.
FlowState GameFlowController::BattleStateOf(GameMode gameMode) {
  switch (gameMode) {
    case GameMode::Campaign: return FlowState::CampaignBattle;
    case GameMode::Board: return FlowState::BoardBattle;
    case GameMode::Lobby: return FlowState::LobbyBattle;
    case GameMode::Attack: return FlowState::AttackBattle;
    case GameMode::ClanWar: return FlowState::ClanWarBattle;
    default: return FlowState::Idle;
  }
}

FlowState GameFlowController::ResultStateOf(GameMode gameMode) {
  const FlowState battle = BattleStateOf(gameMode);
  // Idle has to be caught before the addition: its code 0 plus the distance of 7 would come out as
  // LobbyBattle.
  if (battle == FlowState::Idle) return FlowState::Idle;
  // Relies on the numbering of FlowState: the five result states follow the five battle states in
  // the same order at one distance. CampaignBattle is 5 and CampaignResult 12, ClanWarBattle is 9
  // and ClanWarResult 16, so the distance is 7. Adding or moving a state must keep this, or the
  // cast yields the wrong state without an error.
  return static_cast<FlowState>(Code(battle) + kResultAfterBattle);
}

void GameFlowController::Reset() {
  // From its creation on the flow answers the battle's questions.
  FlowBattleHost::Install();
  // These flags are cleared ahead of SetState, which runs the entry step of Idle if the flow was
  // in another state, so that step already meets the cleared values.
  skills_.firstTutorialBattle = false;
  skills_.progressRequestSent = false;
  home_.ownBaseBattleEnded = false;
  SquadSet::Instance().ownSquadLoaded = false;
  SetState(FlowState::Idle);
  // Gives up only the controller's share of the run; another holder of the shared pointer keeps
  // the record alive.
  kept_.dailyRun.reset();
  deploy_.deploySide = 0;
  opponent_.ClearChallenge();
  lobbyBoard_.ResetBoard();
}

// Changes the current run in place, so whoever shares the record sees it finished as well. Its
// count is left alone. When no run is kept, the call has nothing to finish and returns.
void GameFlowController::FinishDailyRun(int32_t seconds, float receivedAt) {
  DailyRunRecord* run = kept_.dailyRun.get();
  if (run == nullptr) return;
  run->state = RunState::Finished;
  run->seconds = seconds;
  run->receivedAt = receivedAt;
  run->askedAgain = false;
}

// The slot table decides which modes count as recorded. SyncBattleModeFlag uses the same lookup,
// so the renewal of the record in StartMode and the flag follow one rule.
bool GameFlowController::IsRecordedBattleMode(GameMode gameMode) {
  return UnitSlotTable::BattleFlagForMode(Code(gameMode)) != 0;
}

// Pushes the flag of the present mode_, so it has to run after the mode has changed, not before.
void GameFlowController::SyncBattleModeFlag() const {
  UnitSlotTable::Instance().SetBattleFlag(UnitSlotTable::BattleFlagForMode(Code(mode_)));
}

// Counts down in whole seconds and never below zero: with the end at 1000 and the clock at 940 it
// gives 60, from 1000 on it gives 0. The difference is taken in 64 bits and capped before the
// cast, because a larger one would not fit into the 32-bit result.
int32_t GameFlowController::GetCooldownRemaining() const {
  const int64_t left = kept_.cooldownEndSeconds - GameClock::NowSeconds();
  return left > 0 ? static_cast<int32_t>(std::min<int64_t>(left, INT32_MAX)) : 0;
}

// Asks three sources in turn and stops at the first that has something: the army, the available
// progress records, then the own squad. A player with an empty army and no records but one own
// commander still counts as having troops.
bool GameFlowController::HasTroops() {
  if (UnitStatsModel::Instance().GetArmySize() > 0) return true;
  if (!ProgressRecordManager::Instance().GetAvailableRecords().empty()) return true;
  const SquadSet& squads = SquadSet::Instance();
  return squads.CountOwnUnits() + squads.CountOwnCommanders() > 0;
}

void GameFlowController::RequestOpponent() {
  // Lowered before the message is sent, so a true left by an earlier search cannot pass for the
  // answer to this one.
  report_.replyReceived = false;
  opponent_.AwaitOpponent();
  auto message = ServerCall<"GameFlowController.RequestOpponent", OpponentSearchRequest, CallTraits{},
                            call::Reply<call::Apply<&OnSearchReply>>>::Send([this](OpponentSearchRequest& m) {
    m.targetUserId = battleRecord.opponentId;
    // The later rule wins.
    m.searchKind = 1;
    // Each test overwrites the one before. A marked battle of a player without a win goes out as
    // 3, not 2, and a challenge goes out as 4 whatever the other two say.
    if (battleRecord.isMarked) m.searchKind = 2;
    if (!BattleStatsModel::Instance().hasWon) m.searchKind = 3;
    if (opponent_.isChallenge) m.searchKind = 4;
  });
  // On the normal path OnOpponentFound raises replyReceived. A failed request gets a step of its
  // own to tell the controller that the wait is over.
  ServerApi::AddFailureStep(*message, [](ServerRequest&) { GameFlowController::Instance().NoteReplyReceived(); });
}

// The reply descriptor takes its handler as a template argument, so this static function stands in
// and finds the controller through Instance().
void GameFlowController::OnSearchReply(OpponentSearchRequest& search) { Instance().OnOpponentFound(search); }

namespace {

// The reply's resources 1, 2 and premium, one at a time, each difference
// logged; resource 3 is the battle's to settle.
void SyncWalletPartly(int32_t resource1, int32_t resource2, int32_t premium) {
  MainSceneController::ReconcilePartly(resource1, resource2, premium);
}

}  // namespace

// Opponent data both searches share.
template <class Reply>
static void StoreOpponent(BattleRecord& record, BattleOpponent& opponent, BattleTimers& timers,
                          const Reply& reply) {
  // The reply is a template parameter because the two searches answer with different message
  // types. They need no common base, only the same field names; a field renamed in one of them
  // stops the build here.
  opponent.battleId = reply.battleId;
  PlayerSummary profile;
  profile.userId = reply.opponentUserId;
  profile.nickname = reply.opponentName;
  profile.avatar = reply.opponentAvatar;
  profile.noteText = reply.opponentNote;
  profile.level = reply.opponentLevel;
  profile.clanName = reply.opponentClanName;
  profile.clanBadge = reply.opponentClanBadge;
  // Membership is derived from the clan name alone: an empty name means no clan, even if a badge
  // came along.
  profile.inClan = !reply.opponentClanName.empty();
  // Overwrites the player selected in the friend list service before. The local profile is moved
  // from and must not be read below.
  FriendListService::Instance().selectedPlayer = std::move(profile);
  timers.SetTimeLimit(reply.flowValue);
  auto& counters = record.counters;
  // Only these five counters are written; the others keep what the record held.
  counters[BattleRecord::kLootAvailable1] = reply.recordValue1;
  counters[BattleRecord::kLootAvailable2] = reply.recordValue2;
  counters[BattleRecord::kLootAvailable3] = reply.recordValue3;
  counters[BattleRecord::kHudPoints1] = reply.recordValue4;
  counters[BattleRecord::kHudPoints2] = reply.recordValue5;
}

// A search without a result is still an answer: replyReceived goes up, while the record, the
// environment and the wallet stay as they were. With a result the flag goes up last, so whoever
// sees it finds the opponent's data complete.
void GameFlowController::OnOpponentFound(OpponentSearchRequest& search) {
  opponent_.NoteSearchAnswer(search.found);
  if (!opponent_.opponentFound) {
    report_.replyReceived = true;
    return;
  }
  StoreOpponent(battleRecord, opponent_, timers_, search);
  kept_.opponentMarker = search.opponentValue;
  kept_.environmentKind = search.opponentType;
  kept_.environmentVariant = search.opponentVariant;
  // Derived from the two values stored just above; computed any earlier it would describe the
  // previous opponent's surroundings.
  kept_.environmentIndex = EnvironmentPreset::IndexFor(kept_.environmentKind, kept_.environmentVariant);
  // A friendly battle never touches the wallet.
  if (!battleRecord.isFriendly) SyncWalletPartly(search.wallet1, search.wallet2, search.walletPremium);
  report_.replyReceived = true;
}

// Follows the same course as OnOpponentFound, with two differences: a miss is shown to the player
// in a message box, and a hit also brings stock records to apply.
void GameFlowController::OnClanWarOpponentFound(ClanWarAttackStartRequest& reply) {
  opponent_.NoteSearchAnswer(reply.found);
  if (!opponent_.opponentFound) {
    // The box's button leads to EndBattleEarly. The function does not wait for it: replyReceived
    // goes up as soon as the box has been requested.
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::OneButton, LocalizedStringTable::Instance().GetText(4517),
                                            ChosenOpponentText(4678),
                                            [](const UiEvent&) { GameFlowController::Instance().EndBattleEarly(); });
    report_.replyReceived = true;
    return;
  }
  StoreOpponent(battleRecord, opponent_, timers_, reply);
  // Kind and variant are not taken from this reply. The index comes from what kept_ already holds,
  // so both have to be set before the reply arrives.
  kept_.environmentIndex = EnvironmentPreset::IndexFor(kept_.environmentKind, kept_.environmentVariant);
  SyncWalletPartly(reply.wallet1, reply.wallet2, reply.walletPremium);
  PlayerDataLoader::ApplyStockRecords(reply.stockRecords);
  report_.replyReceived = true;
}

// Replaces the first placeholder only. Without a target profile the nickname is empty, so the
// placeholder simply disappears; a text without one comes back unchanged.
std::string GameFlowController::ChosenOpponentText(int32_t textId) {
  std::string text = LocalizedStringTable::Instance().GetText(textId);
  const PlayerSummary* chosen = FriendListService::Instance().GetTargetProfile();
  const std::string nickname = chosen != nullptr ? chosen->nickname : std::string();
  if (const size_t at = text.find(kNamePlaceholder); at != std::string::npos) {
    text.replace(at, kNamePlaceholder.size(), nickname);
  }
  return text;
}

void GameFlowController::EndBattleEarly() {
  home_.endedEarly = true;
  // The battle's end (OnBattleFinished) joins with the state machine.
}

void GameFlowController::HideTutorialDialog() {
  // Either of the two switches is enough; the call does nothing only when both are off.
  if (!BuildConfig::switches[77] && !BuildConfig::switches[79]) return;
  // The flag limits this to a dialog noted as shown, and clearing it below turns a repeated call
  // into a no-op.
  if (!skills_.tutorialDialogShown) return;
  TutorialDialogService::Instance().Hide();
  skills_.tutorialDialogShown = false;
}

void GameFlowController::StopNamedEffects() {
  engine::GameObject* root = engine::GameObject::Find(std::string(kNamedEffectObject));
  if (root == nullptr) return;
  // The argument true takes in inactive children as well, so an effect that is switched off at the
  // moment is stopped too.
  for (engine::ParticleSystem* particles : root->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    // StopEmitting ends the supply of new particles but lets those already out live to their end,
    // so the effect fades instead of vanishing.
    particles->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
  }
}

// Returns the length of the list, not the number of buildings asked. A list of five with one null
// entry and one building no longer alive returns 5 after three requests; a null list returns 0.
int32_t GameFlowController::MarkEffectsStop(const std::vector<Building*>* buildings) {
  if (buildings == nullptr) return 0;
  for (Building* building : *buildings) {
    // The list may hold null entries and buildings already gone, so both are checked before the
    // request.
    if (building != nullptr && building->alive()) building->RequestStopVisuals();
  }
  return static_cast<int32_t>(buildings->size());
}

// Walks and counts exactly as MarkEffectsStop does, skipped entries included, but asks each living
// building to hide its view.
int32_t GameFlowController::MarkHidden(const std::vector<Building*>* buildings) {
  if (buildings == nullptr) return 0;
  for (Building* building : *buildings) {
    if (building != nullptr && building->alive()) building->RequestHideView();
  }
  return static_cast<int32_t>(buildings->size());
}


// Enters the client session.
namespace {
// A static object, built as the program starts. It hands ResetToStart to the session as this
// controller's way back to a fresh state.
const ClientSession::Part kSessionPart(SessionPart::GameFlowController, &GameFlowController::ResetToStart);

// The door the scene, the base and the battle's control ask through: each
// answer is the controller's own, asked at the moment of the question.
class ControllerFlowLink final : public FlowLink {
 public:
  bool IsCampaignMode() const override { return Flow().IsCampaignMode(); }
  bool IsAttackMode() const override { return Flow().IsAttackMode(); }
  bool IsReplayMode() const override { return Flow().IsReplayMode(); }
  bool IsClanWarMode() const override { return Flow().IsClanWarMode(); }
  bool IsLobbyBattleMode() const override { return Flow().IsLobbyBattleMode(); }
  bool IsBoardBattleMode() const override { return Flow().IsBoardBattleMode(); }
  bool IsCampaignOrAttackResult() const override { return Flow().IsCampaignOrAttackResult(); }
  bool IsFirstTutorialBattle() const override { return Flow().IsFirstTutorialBattle(); }
  bool IsBattleSceneReady() const override { return Flow().IsBattleSceneReady(); }
  bool IsMarked() const override { return Flow().IsMarked(); }
  int64_t OpponentBattleId() const override { return Flow().GetOpponent().battleId; }
  bool OpponentIsChallenge() const override { return Flow().GetOpponent().isChallenge; }
  int32_t BattleModifierId() const override { return Flow().GetTimers().battleModifierId; }
  bool HomeWindowSuppressed() const override { return Flow().GetResultAndHome().homeWindowSuppressed; }
  GameMode Mode() const override { return Flow().GetMode(); }
  bool IsUnitScreenMode() const override { return Flow().IsUnitScreenMode(); }
  bool IsFriendlyBattle() const override { return Flow().IsFriendly(); }
  bool HasWonBattle() const override { return Flow().HasWon(); }
  int64_t OpponentFriendEntryId() const override { return Flow().GetOpponent().friendEntryId; }
  int64_t BattleReference() const override { return Flow().GetBattleReference(); }
  bool IsScoredBuildingKind(BuildingKind kind) const override { return GameFlowController::IsScoredBuildingKind(kind); }
  // The index comes from the caller, so at() checks it and throws for one out of range, where
  // plain indexing would read past the counters.
  int32_t BattleCounter(size_t index) const override { return Flow().GetBattleRecord().counters.at(index); }
  int32_t LobbySpaceInUse() const override { return Flow().GetLobbyBoard().lobbySpaceInUse; }
  int32_t LobbySpaceCapacity() const override { return Flow().GetLobbyBoard().lobbySpaceCapacity; }
  int64_t PointsEventEnd() const override { return Flow().GetPointsEventEnd(); }
  int64_t EventEnd2() const override { return Flow().GetEventEnd2(); }
  int64_t EventEnd3() const override { return Flow().GetEventEnd3(); }
  void Update() override { Flow().Update(); }
  void OnSceneLoaded() override { Flow().OnSceneLoaded(); }
  void StartBattle() override { Flow().StartBattle(); }
  void PlaceDropPoint(float x, float y, bool fromTouch) override { Flow().PlaceDropPoint(x, y, fromTouch); }
  void OnUnitLost(CombatEntity& entity) override { Flow().OnUnitLost(entity); }
  void OnUnitTargetChanged(CombatEntity& entity) override { Flow().OnUnitTargetChanged(entity); }
  void NoteFallenCommander(int32_t commanderId) override { Flow().NoteFallenCommander(commanderId); }
  void KeepBaseExtraValue(int32_t value) override { Flow().KeepBaseExtraValue(value); }
  void CollectPickup(int32_t pickupKey) override { Flow().CollectPickup(pickupKey); }
  void ShowPendingBattleViews() override { FlowBattleView::ShowPending(); }
  void OnBuildingDamaged(CombatEntity& entity) override { Flow().OnBuildingDamaged(entity); }
  void OnBuildingDestroyed(CombatEntity& entity) override { Flow().OnBuildingDestroyed(entity); }
  void OnGarrisonFired(CombatEntity& entity) override { Flow().OnGarrisonFired(entity); }
  void OnDropBuildingFired(CombatEntity& entity) override { Flow().OnDropBuildingFired(entity); }
  void OnUnitDeployed(TroopType type, engine::GameObject* unit) override { Flow().OnUnitDeployed(type, unit); }
  void OnCommanderDeployed(int32_t entityId, engine::GameObject* commander) override {
    Flow().OnCommanderDeployed(entityId, commander);
  }
  void TakeLobbySpace(int32_t space) override { Flow().TakeLobbySpace(space); }
  int32_t CountSkillUse(size_t position) override { return Flow().CountSkillUse(position); }
  bool AreSkillReportsBlocked() const override { return Flow().AreSkillReportsBlocked(); }
  void NoteCommanderSkillUsed() override { Flow().NoteCommanderSkillUsed(); }
  void StartPlayerBattle(const std::string& opponentId, int32_t value1, int32_t value2, int32_t value3) override {
    Flow().StartPlayerBattle(opponentId, value1, value2, value3);
  }
  void StartClanWarBattle() override { Flow().StartClanWarBattle(); }
  void EndBattleEarly() override { Flow().EndBattleEarly(); }
  std::string ChosenOpponentText(int32_t textId) const override { return GameFlowController::ChosenOpponentText(textId); }
  void KeepStatsValue(int32_t value) override { Flow().KeepStatsValue(value); }
  void ReplaceDailyRun(RunState state, int32_t count, int32_t seconds, float receivedAt) override {
    // Builds a new record instead of changing the old one, so a holder of the former run keeps its
    // values. FinishDailyRun, by contrast, edits the current record in place.
    auto run = std::make_shared<DailyRunRecord>();
    run->state = state;
    run->count = count;
    run->seconds = seconds;
    run->receivedAt = receivedAt;
    Flow().ReplaceDailyRun(std::move(run));
  }
  void FinishDailyRun(int32_t seconds, float receivedAt) override { Flow().FinishDailyRun(seconds, receivedAt); }
  void SetPointsEventEnd(int64_t end) override { Flow().SetPointsEventEnd(end); }
  void SetEventEnd2(int64_t end) override { Flow().SetEventEnd2(end); }
  void SetEventEnd3(int64_t end) override { Flow().SetEventEnd3(end); }

  bool IsTutorialDone() const override { return Tutorial().IsDone(); }
  bool IsTutorialFinished() const override { return Tutorial().IsFinished(); }
  int32_t TutorialStep() const override { return Tutorial().GetStep(); }
  int32_t TutorialState() const override { return Tutorial().GetState(); }
  int32_t TutorialExpectedCode() const override { return Tutorial().GetExpectedCode(); }
  int32_t TutorialConfirmedStep() const override { return Tutorial().GetConfirmedStep(); }
  const TutorialStepRow* CurrentTutorialStepRow() const override { return Tutorial().GetCurrentStepRow(); }
  const TutorialActionRow* CurrentTutorialActionRow() const override { return Tutorial().GetCurrentActionRow(); }
  bool IsTutorialAwaitingAction() const override { return Tutorial().IsAwaitingAction(); }
  bool IsTutorialFirstGateActive() const override { return Tutorial().IsFirstGateActive(); }
  bool IsTutorialSecondGateActive() const override { return Tutorial().IsSecondGateActive(); }
  bool IsTutorialThirdGateActive() const override { return Tutorial().IsThirdGateActive(); }
  bool IsTutorialDialogShowing() const override { return TutorialDialogService::Instance().IsShowing(); }
  void ReportTutorialAction(int32_t code) override { Tutorial().ReportAction(code); }
  void StartTutorial(int32_t confirmed) override { Tutorial().Start(confirmed); }
  bool TryStartSecondTutorialTrack() override { return Tutorial().TryStartSecondTrack(); }
  // Sets the flag, the value and the step together, so none of the three is left over from an
  // earlier confirmation. Both parameters are int32_t, so a call with step and value swapped would
  // still compile.
  void ConfirmTutorialStep(int32_t step, int32_t value) override {
    TutorialManager& tutorial = Tutorial();
    tutorial.SetConfirmed(true);
    tutorial.SetConfirmedValue(value);
    tutorial.SetConfirmedStep(step);
  }
  void SetTutorialUnitPageSeenA(bool seen) override { Tutorial().unitPageSeenA = seen; }
  void SetTutorialUnitPageSeenB(bool seen) override { Tutorial().unitPageSeenB = seen; }

 private:
  static GameFlowController& Flow() { return GameFlowController::Instance(); }
  static TutorialManager& Tutorial() { return TutorialManager::Instance(); }
};

FlowLink& TheFlowLink() {
  // Built on the first call and the same object for every later one. It has no fields, so all
  // state stays in the controller and the tutorial manager.
  static ControllerFlowLink link;
  return link;
}

// The comma expression stores the getter and yields true, so the assignment runs while this
// constant is initialised at program start. Only the function's address is stored; the link itself
// is built when first asked for. Nothing reads the constant, hence the attribute, but without it
// this file would not give FlowLink its getter.
[[maybe_unused]] const bool kFlowLinkGiven = (FlowLink::getStep = &TheFlowLink, true);
}  // namespace

}  // namespace game

