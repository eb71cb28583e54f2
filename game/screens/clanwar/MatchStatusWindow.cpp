/*
 * Runs the clan war card that shows one participant of either side, with a header and one of four
 * pages chosen by side and war phase. Open hides the pages and takes a snapshot of the timing, the
 * own participant and both side summaries. ShowParticipant belongs after it, because the page
 * fillers read that snapshot and leave the pages hidden without a timing. The previous and next
 * buttons walk a list of the shown side and refill the card through SetParticipant. Visit, attack,
 * squad and replay hand the participant to other windows or the server and close the card, and the
 * attack's reply comes back through a screen step set at registration and again in Show.
 */
#include "game/screens/clanwar/MatchStatusWindow.h"

#include <charconv>
#include <cmath>

#include "engine/assets/Prefabs.h"
#include "engine/math/Convert.h"
#include "engine/object/GameObject.h"
#include "game/api/ServerApiBoard.h"
#include "game/api/ServerApi.h"
#include "game/models/ClanModel.h"
#include "game/models/ClanWarModel.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/MatchGapRow.h"
#include "game/flow/GameFlowController.h"
#include "game/models/FriendListService.h"
#include "game/net/messages/clan_war/ClanWarAttackCheckRequest.h"
#include "game/base/PlayerProfile.h"
#include "game/platform/ProfilePictureCache.h"
#include "game/platform/AccountSession.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/clanwar/MatchResultWindow.h"
#include "game/screens/clanwar/UnitSelectWindow.h"
#include "game/screens/loading/ServerWaitWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7781;

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// An unbound element is skipped, so callers can pass any reference of the card without a check of
// their own.
template <class T>
void Shown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

void SetText(const engine::Ref<Label2D>& label, std::string_view text) {
  if (label) label->SetText(text);
}

// Sets the enabled state and the look together. Changing one alone would leave a button that looks
// usable but is disabled, or the reverse.
template <class T>
void SetButtonActive(const engine::Ref<T>& button, bool active) {
  if (!button) return;
  if (active) {
    button->Enable();
    button->ShowAvailable();
  } else {
    button->Disable();
    button->ShowUnavailable();
  }
}

// Lights the stars from the left: a count of 2 shows indexes 0 and 1 and hides index 2. Each call
// sets every star of the row, so nothing stays lit from the participant shown before.
void ShowStars(const MatchStatusWindow::StarRow& row, int32_t count) {
  for (size_t i = 0; i < row.stars.size(); ++i) {
    // Any count outside 1..3 shows none.
    Shown(row.stars[i], count >= 1 && count <= 3 && static_cast<int32_t>(i) < count);
  }
}

// The phases are told apart by their remaining seconds, and the first one with at least 1 second
// left wins. With phase1Seconds 0 and phase2Seconds 600 this is false and LaterPhase is true; with
// all three at 0 both are false, and the card fillers then leave the pages as they are.
bool FirstPhase(const ClanWarTiming& t) { return t.phase1Seconds >= 1; }
bool LaterPhase(const ClanWarTiming& t) { return !FirstPhase(t) && (t.phase2Seconds >= 1 || t.phase3Seconds >= 1); }

std::string WithSuffix(int32_t value, std::string_view suffix) { return std::to_string(value) + std::string(suffix); }

MatchResultWindow* Overview() { return WindowManager::Instance().Get<MatchResultWindow>(); }

// Copies the participant into a separate record, so it stays valid after the card closes or shows
// someone else. The clan id is filled in for an attack and left at its default for a visit.
PlayerSummary ProfileOf(const ClanWarParticipant& p, bool withClan) {
  PlayerSummary record;
  record.userId = p.userId;
  record.nickname = p.name;
  record.avatar = p.avatar;
  record.noteText = p.note;
  if (withClan) record.clanId = p.clanId;
  return record;
}

// The images are 32 wide and stand 36 apart, which leaves a gap of 4. From x = -40 the first three
// stand at -40, -4 and 32. Names count from 1, the array from 0.
void BuildStars(PrefabBuilder& b, const std::string& name, engine::Vector2 at, MatchStatusWindow::StarRow& row) {
  for (size_t i = 0; i < row.stars.size(); ++i) {
    b.Image(name + std::to_string(i + 1), {at.x + 36.0f * static_cast<float>(i), at.y}, {32, 32}).Bind(row.stars[i]);
  }
}

void BuildAttackLine(PrefabBuilder& b, const std::string& name, float y, MatchStatusWindow::AttackLine& line) {
  b.Label(name + "Name", {-200, y}, {200, 30}).Bind(line.name);
  BuildStars(b, name + "Star", {-40, y}, line.stars);
  b.Label(name + "Value", {160, y}, {120, 30}).Bind(line.value);
}

}  // namespace

// Builds the node tree and binds each node to its window field. The header stands on the window
// itself, while each page gets a root image of its own. The four roots share one place and size,
// so the fillers must keep a single one visible.
engine::GameObject* MatchStatusWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("MatchStatus", parent);
  auto* w = b.Window<MatchStatusWindow>();
  // The card's frame: the header, the arrows and the pages stand on it.
  b.Image("Panel", {0, 40}, {920, 520});
  b.Image("Picture", {-300, 200}, {96, 96}).Bind(w->pictureLabel);
  b.Label("Name", {-120, 220}, {260, 36}).Bind(w->nameLabel);
  // The level after its rank mark, the attacks left after a sword.
  b.LeadingIcon(b.Label("OpponentLevel", {-120, 180}, {120, 30}).Bind(w->opponentLevelLabel), Icon::Rank);
  b.LeadingIcon(b.Label("OwnLevel", {-120, 180}, {120, 30}).Bind(w->ownLevelLabel), Icon::Rank);
  b.LeadingIcon(b.Label("Attacks", {60, 180}, {120, 30}).Bind(w->attacksLabel), Icon::Unit);
  // The two shares after their marks, as the pages show them: the first
  // the attacks' (a sword), the second the defence's (a shield).
  b.LeadingIcon(b.Label("FirstPercent", {200, 220}, {120, 30}).Bind(w->firstPercentLabel), Icon::Unit);
  b.LeadingIcon(b.Label("SecondPercent", {200, 180}, {120, 30}).Bind(w->secondPercentLabel), Icon::CappedPoints);
  b.Button("Previous", {-420, 0}, {64, 96}).Text("<").Bind(w->previousButton);
  b.Button("Next", {420, 0}, {64, 96}).Text(">").Bind(w->nextButton);
  b.Button("Close", {400, 260}, {56, 56}).Text("X").Bind(w->closeButton);

  b.Image("OpponentFirst", {0, -40}, {760, 320}).Bind(w->opponentFirst.root);
  // From here to Out the nodes become children of the page root, so hiding the root hides them
  // too, and their positions count from it. Into and Out must stay paired, or the next page would
  // be built inside this one. Names such as Visit and Attack can repeat because each page has its
  // own parent.
  b.Into(w->opponentFirst.root.Get());
  for (size_t i = 0; i < 4; ++i) {
    // The four amounts stand at x = -240, -80, 80 and 240, centred on the page.
    b.Label("Amount" + std::to_string(i + 1), {-240.0f + 160.0f * static_cast<float>(i), 80}, {140, 30})
        .Bind(w->opponentFirst.amounts[i]);
  }
  b.Button("Visit", {-140, -100}, {200, 60}).TextKey("war_card_visit").Bind(w->opponentFirst.visitButton);
  b.Button("Attack", {140, -100}, {200, 60}).TextKey("war_card_attack").Bind(w->opponentFirst.attackButton);
  b.Out();

  b.Image("OpponentLater", {0, -40}, {760, 320}).Bind(w->opponentLater.root);
  b.Into(w->opponentLater.root.Get());
  b.Label("ResultName", {-200, 120}, {240, 30}).Bind(w->opponentLater.resultName);
  b.Label("ResultValue", {200, 120}, {140, 30}).Bind(w->opponentLater.resultValue);
  BuildStars(b, "ResultStar", {-40, 120}, w->opponentLater.resultStars);
  for (size_t i = 0; i < 4; ++i) {
    b.Label("Amount" + std::to_string(i + 1), {-240.0f + 160.0f * static_cast<float>(i), 40}, {140, 30})
        .Bind(w->opponentLater.amounts[i]);
  }
  b.Button("Visit", {-240, -100}, {180, 60}).TextKey("war_card_visit").Bind(w->opponentLater.visitButton);
  b.Button("Attack", {0, -100}, {180, 60}).TextKey("war_card_attack").Bind(w->opponentLater.attackButton);
  b.Button("Replay", {240, -100}, {180, 60}).TextKey("war_card_replay").Bind(w->opponentLater.replayButton);
  b.Out();

  b.Image("OwnFirst", {0, -40}, {760, 320}).Bind(w->ownFirst.root);
  b.Into(w->ownFirst.root.Get());
  b.LeadingIcon(b.Label("MemberFirst", {-200, 100}, {140, 30}).Bind(w->ownFirst.memberFirst), Icon::Unit);
  b.LeadingIcon(b.Label("MemberSecond", {-200, 60}, {140, 30}).Bind(w->ownFirst.memberSecond), Icon::CappedPoints);
  b.LeadingIcon(b.Label("ClanFirst", {200, 100}, {140, 30}).Bind(w->ownFirst.clanFirst), Icon::Unit);
  b.LeadingIcon(b.Label("ClanSecond", {200, 60}, {140, 30}).Bind(w->ownFirst.clanSecond), Icon::CappedPoints);
  b.Button("Visit", {-140, -100}, {200, 60}).TextKey("war_card_visit").Bind(w->ownFirst.visitButton);
  b.Button("Squad", {140, -100}, {200, 60}).TextKey("war_card_squad").Bind(w->ownFirst.squadButton);
  b.Out();

  b.Image("OwnLater", {0, -40}, {760, 320}).Bind(w->ownLater.root);
  b.Into(w->ownLater.root.Get());
  BuildAttackLine(b, "FirstAttack", 120, w->ownLater.firstAttack);
  BuildAttackLine(b, "SecondAttack", 70, w->ownLater.secondAttack);
  BuildAttackLine(b, "Defence", 20, w->ownLater.defence);
  b.Button("Replay", {0, -100}, {200, 60}).TextKey("war_card_replay").Bind(w->ownLater.replayButton);
  b.Out();
  return b.root();
}

namespace {
// The attack's reply: taken, the card closes; refused, the target is
// forgotten.
void GiveReplySteps() {
  // The card is looked up when the reply arrives instead of being captured, since the window may
  // be gone by then. The refusal is handled by a static method and needs no card. Any result other
  // than 1 counts as refused.
  ServerApi::SetScreenStep("RequestWarAttack", "MatchStatusWindow", [](ServerRequest& message) {
    if (static_cast<ClanWarAttackCheckRequest&>(message).result != 1) {
      MatchStatusWindow::OnAttackRefused();
    } else if (auto* card = WindowManager::Instance().Get<MatchStatusWindow>()) {
      card->OnAttackAccepted();
    }
  });
}
}  // namespace

void MatchStatusWindow::RegisterWindow() {
  GiveReplySteps();
  WindowManager::Instance().AddRow<MatchStatusWindow>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &MatchStatusWindow::BuildPrefab);
}

void MatchStatusWindow::Show() {
  Screen2DHandler::Show();
  GiveReplySteps();
  BindClick(previousButton, this, &MatchStatusWindow::OnPreviousClicked);
  BindClick(nextButton, this, &MatchStatusWindow::OnNextClicked);
  BindClick(closeButton, this, &MatchStatusWindow::OnCloseClicked);
  // One handler serves the visit buttons of three pages, and the next one both attack buttons.
  // This works because the click methods read shownParticipant and not the button that was
  // pressed.
  const UiEventHandler visit = UiEventHandler::Bind(this, &MatchStatusWindow::OnVisitClicked);
  BindClick(opponentFirst.visitButton, visit);
  BindClick(opponentLater.visitButton, visit);
  BindClick(ownFirst.visitButton, visit);
  const UiEventHandler attack = UiEventHandler::Bind(this, &MatchStatusWindow::OnAttackClicked);
  BindClick(opponentFirst.attackButton, attack);
  BindClick(opponentLater.attackButton, attack);
  BindClick(ownFirst.squadButton, this, &MatchStatusWindow::OnSquadClicked);
  BindClick(ownLater.replayButton, this, &MatchStatusWindow::OnOwnReplayClicked);
  BindClick(opponentLater.replayButton, this, &MatchStatusWindow::OnOpponentReplayClicked);
}

void MatchStatusWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  // All pages start hidden. The fillers show one only when a phase is running, so a page from an
  // earlier opening can't remain under the new participant.
  Shown(opponentFirst.root, false);
  Shown(opponentLater.root, false);
  Shown(ownFirst.root, false);
  Shown(ownLater.root, false);
  firstIcon = ResourceLoader::Instance().LoadCategory27Icon(kFirstIcon);
  secondIcon = ResourceLoader::Instance().LoadCategory27Icon(kSecondIcon);
  // The same two icons mark the header's shares and the member and clan shares of the own first
  // page, so the matching labels are set together.
  for (const engine::Ref<Label2D>* label : {&firstPercentLabel, &ownFirst.memberFirst, &ownFirst.clanFirst}) {
    if (*label) (*label)->SetTexture(firstIcon);
  }
  for (const engine::Ref<Label2D>* label : {&secondPercentLabel, &ownFirst.memberSecond, &ownFirst.clanSecond}) {
    if (*label) (*label)->SetTexture(secondIcon);
  }
  Shown(opponentLevelLabel, false);
  Shown(ownLevelLabel, false);
  const ClanWarTiming* current = ClanWarState::Instance().GetTiming();
  // The timing is copied, so the card keeps one phase while it is open even if the shared state
  // moves on. ConfirmAttack reads the live timing again for that reason.
  timing = current != nullptr ? std::optional<ClanWarTiming>(*current) : std::nullopt;
  const ClanWarModel& model = ClanWarModel::Instance();
  ownParticipant = model.GetOwnParticipant();
  ownSummary = model.GetOwnSummary();
  opponentSummary = model.GetOpponentSummary();
  // Must come after the timing and the own participant are stored, because both decide whether
  // attacking is possible.
  UpdateAttackButtons();
}

void MatchStatusWindow::Release() { Close(false); }

void MatchStatusWindow::ShowParticipant(std::shared_ptr<ClanWarParticipant> participant) {
  sideList.clear();
  // Has to run before the list is chosen, because it sets ownSide for the new participant. The
  // pointer is passed as a copy since the loop below still compares against it.
  SetParticipant(participant);
  const ClanWarModel& model = ClanWarModel::Instance();
  const std::optional<ClanWarModel::BySlot>& side = ownSide ? model.GetOwnBySlot() : model.GetOpponentsBySlot();
  if (!side) return;
  for (const auto& [slot, entry] : *side) {
    // Matches by pointer, not by user id, so the participant must be the very object the model
    // holds. The size before the push is the index this entry is about to get: the third entry is
    // found while the size is 2.
    if (entry == participant) sideIndex = static_cast<int32_t>(sideList.size());
    sideList.push_back(entry);
  }
}

// Fills the whole card for one participant, both on opening and on each step. The side follows
// from comparing the participant's clan id with the player's own. A null participant counts as the
// opponent side, and both the header and the opponent filler then stop early.
void MatchStatusWindow::SetParticipant(std::shared_ptr<ClanWarParticipant> participant) {
  shownParticipant = std::move(participant);
  ownSide = shownParticipant && shownParticipant->clanId == ClanModel::Instance().GetClanId();
  FillHeader();
  if (ownSide) {
    FillOwnCard();
  } else {
    FillOpponentCard();
  }
}

void MatchStatusWindow::FillHeader() {
  if (!shownParticipant) return;
  const ClanWarParticipant& p = *shownParticipant;
  if (pictureLabel) ProfilePictureCache::Instance().ShowPicture(pictureLabel.Get(), p.avatar);
  SetText(nameLabel, p.name);
  const bool own = p.clanId == ClanModel::Instance().GetClanId();
  Shown(opponentLevelLabel, !own);
  Shown(ownLevelLabel, own);
  SetText(own ? ownLevelLabel : opponentLevelLabel, std::to_string(p.markerNumber));
  // Shows the attacks left before the total. If the war allows 2 and one is used, the numbers are
  // 1 and 2.
  SetText(attacksLabel, std::to_string(kAttacksPerWar - p.attacksUsed) + std::string(kAttacksSeparator) +
                            std::to_string(kAttacksPerWar));
  const std::shared_ptr<ClanWarSideSummary>& summary = own ? ownSummary : opponentSummary;
  // The header shows the member's own value plus the side's bonus, so 5 with a side value of 10
  // reads 15. Without a summary the bonus counts as 0. The own first page lists the two parts
  // separately instead.
  const int32_t bonusA = summary ? summary->sideValueA : 0;
  const int32_t bonusB = summary ? summary->sideValueB : 0;
  SetText(firstPercentLabel, WithSuffix(p.memberValueA + bonusA, kPercentSuffix));
  SetText(secondPercentLabel, WithSuffix(p.memberValueB + bonusB, kPercentSuffix));
}

// Attacking is possible in the second phase only, and only for a player who takes part and has
// used 0 or 1 attacks. The phases are tested in order, so seconds left in phase 1 disable the
// buttons whatever phase 2 holds. Without a timing the buttons are left alone.
void MatchStatusWindow::UpdateAttackButtons() {
  if (!timing) return;
  bool enable = false;
  if (timing->phase1Seconds >= 1) {
    enable = false;
  } else if (timing->phase2Seconds >= 1) {
    enable = ownParticipant && ownParticipant->attacksUsed <= 1;
  } else if (timing->phase3Seconds >= 1) {
    enable = false;
  } else {
    return;  // no phase runs: the buttons keep their state
  }
  SetButtonActive(opponentFirst.attackButton, enable);
  SetButtonActive(opponentLater.attackButton, enable);
}

void MatchStatusWindow::FillOwnCard() {
  // The cast gives null when the entry is not of the own side's type. It is stored before the
  // timing check because the replay click reads it later.
  memberEntry = std::dynamic_pointer_cast<ClanWarOwnParticipant>(shownParticipant);
  if (!timing) return;
  if (FirstPhase(*timing)) {
    Shown(ownFirst.root, true);
    Shown(ownLater.root, false);
    // A missing entry or summary writes an empty text, which clears what the previous participant
    // left in the label.
    SetText(ownFirst.memberFirst, memberEntry ? WithSuffix(memberEntry->memberValueA, kPercentSuffix) : "");
    SetText(ownFirst.memberSecond, memberEntry ? WithSuffix(memberEntry->memberValueB, kPercentSuffix) : "");
    SetText(ownFirst.clanFirst, ownSummary ? WithSuffix(ownSummary->sideValueA, kPercentSuffix) : "");
    SetText(ownFirst.clanSecond, ownSummary ? WithSuffix(ownSummary->sideValueB, kPercentSuffix) : "");
    return;
  }
  if (!LaterPhase(*timing)) return;
  Shown(ownFirst.root, false);
  Shown(ownLater.root, true);
  if (!memberEntry) return;
  const ClanWarOwnParticipant& m = *memberEntry;
  // Each attack: the target's name, its stars and its value; the defence
  // likewise, with the battle id text of the member's replay.
  SetText(ownLater.firstAttack.name, m.attack1TextA);
  SetText(ownLater.firstAttack.value, WithSuffix(m.attack1ValueB, kPercentSuffix));
  SetText(ownLater.secondAttack.name, m.attack2TextA);
  SetText(ownLater.secondAttack.value, WithSuffix(m.attack2ValueB, kPercentSuffix));
  ShowStars(ownLater.firstAttack.stars, m.attack1ValueA);
  ShowStars(ownLater.secondAttack.stars, m.attack2ValueA);
  ShowStars(ownLater.defence.stars, m.starsLost);
  SetText(ownLater.defence.name, m.defenceTextB);
  SetText(ownLater.defence.value, WithSuffix(m.defenceValue, kPercentSuffix));
  // The replay can be pressed only if the member's defence left a battle id.
  SetButtonActive(ownLater.replayButton, HasBattle(m.defenceTextA));
}

// Scales the opponent's four amounts by the level gap, then fills the page of the running phase.
// The entry is stored before the timing check, because the attack click reads its lost stars and
// the replay click its battle id.
void MatchStatusWindow::FillOpponentCard() {
  const int32_t level = AttackLevel();
  opponentEntry = std::dynamic_pointer_cast<ClanWarOpponentParticipant>(shownParticipant);
  if (!opponentEntry) return;
  const ClanWarOpponentParticipant& o = *opponentEntry;
  std::array<int32_t, 4> amounts = {o.opponentValue1, o.opponentValue2, o.opponentValue3, o.opponentValue4};
  // The gap is the player's level minus the opponent's number, so it is positive when the player
  // is higher: 8 against 6 gives 2. If the table has a row for 2 with value 50, an amount of 101
  // becomes 51. Without a row the amounts stay as they are.
  if (const std::optional<int32_t> percentage = LevelGapPercentage(level - o.markerNumber)) {
    for (int32_t& amount : amounts) amount = ScaledAmount(amount, *percentage);
  }
  if (!timing) return;
  if (FirstPhase(*timing)) {
    Shown(opponentFirst.root, true);
    Shown(opponentLater.root, false);
    for (size_t i = 0; i < amounts.size(); ++i) SetText(opponentFirst.amounts[i], std::to_string(amounts[i]));
    return;
  }
  if (!LaterPhase(*timing)) return;
  Shown(opponentFirst.root, false);
  Shown(opponentLater.root, true);
  for (size_t i = 0; i < amounts.size(); ++i) SetText(opponentLater.amounts[i], std::to_string(amounts[i]));
  SetText(opponentLater.resultName, o.defenceTextA);
  SetText(opponentLater.resultValue, o.defenceValueText + std::string(kValueSuffix));
  ShowStars(opponentLater.resultStars, o.starsLost);
  SetButtonActive(opponentLater.replayButton, HasBattle(o.defenceTextB));
}

bool MatchStatusWindow::IsOwnParticipant() const {
  return shownParticipant && shownParticipant->userId == AccountSession::Instance().GetUserId();
}

void MatchStatusWindow::OnPreviousClicked(const UiEvent& /*event*/) {
  const int32_t count = static_cast<int32_t>(sideList.size());
  // Wraps from the first entry to the last: with four entries, index 0 leads to 3. An empty list
  // gives -1 here, which Step turns down.
  Step(sideIndex <= 0 ? count - 1 : sideIndex - 1);
}

void MatchStatusWindow::OnNextClicked(const UiEvent& /*event*/) {
  const int32_t count = static_cast<int32_t>(sideList.size());
  // Wraps from the last entry to the first: with four entries, index 3 leads to 0.
  Step(sideIndex < count - 1 ? sideIndex + 1 : 0);
}

// Moves the card to another entry of the list. Both the current and the new index must lie inside
// the list, otherwise nothing changes. The overview's row is selected as well, so that the two
// windows point at the same participant.
void MatchStatusWindow::Step(int32_t index) {
  if (sideList.empty() || sideIndex < 0 || sideIndex >= static_cast<int32_t>(sideList.size())) return;
  if (index < 0 || index >= static_cast<int32_t>(sideList.size())) return;
  sideIndex = index;
  std::shared_ptr<ClanWarParticipant> entry = sideList[static_cast<size_t>(index)];
  if (auto* overview = WindowManager::Instance().Get<MatchResultWindow>(); overview != nullptr && entry) {
    overview->SelectParticipantRow(*entry);
  }
  SetParticipant(std::move(entry));
}

void MatchStatusWindow::OnVisitClicked(const UiEvent& /*event*/) {
  if (!shownParticipant) return;
  ClanWarModel::Instance().SetNoticePending(true);
  // The record is taken while the card still holds its participant, then stored as the selected
  // player before the wait window begins its refresh.
  PlayerSummary record = ProfileOf(*shownParticipant, false);
  Close();
  if (MatchResultWindow* overview = Overview()) overview->ClearPendingFlag();
  FriendListService::Instance().SetSelectedPlayer(std::move(record));
  if (auto* wait = WindowManager::Instance().GetOrCreate<ServerWaitWindow>()) {
    wait->Open();
    wait->BeginFullRefresh(1, -1);
  }
}

// Asks for confirmation and closes the card; no request is sent here. Missing troops are reported
// first and leave the card open.
void MatchStatusWindow::OnAttackClicked(const UiEvent& /*event*/) {
  if (!GameFlowController::HasTroops()) {
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), Text(kNoTroopsText));
    return;
  }
  if (!shownParticipant || !ownParticipant) return;
  // An opponent who has already lost all 3 stars gets a different question. In both texts the
  // placeholders take the target's name and the player's remaining attacks.
  const bool retake = opponentEntry && opponentEntry->starsLost == 3;
  std::string text = Text(retake ? kAttackRetakeText : kAttackText);
  text = SafeFormat::ReplaceAll(std::move(text), kNamePlaceholder, shownParticipant->name);
  text = SafeFormat::ReplaceAll(std::move(text), kCountPlaceholder,
                                std::to_string(kAttacksPerWar - ownParticipant->attacksUsed));
  PopupManager::Instance().ShowMessageBox(
      MessageBoxStyle::TwoButtons, Text(kAttackTitleText), text,
      [target = shownParticipant](const UiEvent&) { MatchStatusWindow::ConfirmAttack(target); });
  Close();
}

void MatchStatusWindow::ConfirmAttack(const std::shared_ptr<ClanWarParticipant>& target) {
  const ClanWarTiming* current = ClanWarState::Instance().GetTiming();
  if (current == nullptr) return;
  // The question may have been open for a while, so the live time is checked again. Exactly
  // kLastAttackSeconds left still goes through; one second less sends nothing.
  if (current->phase2Seconds < kLastAttackSeconds) {
    if (auto* card = WindowManager::Instance().Get<MatchStatusWindow>()) card->Close();
    return;
  }
  if (!target) return;
  // The notice flag and the selected player are set before the request goes out. OnAttackRefused
  // takes back exactly these two, so a change here needs its counterpart there.
  ClanWarModel::Instance().SetNoticePending(true);
  FriendListService::Instance().SetSelectedPlayer(ProfileOf(*target, true));
  ServerApi::RequestWarAttack(target->userId);
  // The attack started: the overview's status hint has said its part.
  if (MatchResultWindow* overview = Overview()) overview->HideStatusHint();
  PopupManager::Instance().ShowWaitIndicator();
}

void MatchStatusWindow::OnAttackAccepted() { CloseAndLeaveOverview(); }

void MatchStatusWindow::OnAttackRefused() {
  ClanWarModel::Instance().SetNoticePending(false);
  FriendListService::Instance().selectedPlayer.reset();
}

void MatchStatusWindow::OnSquadClicked(const UiEvent& /*event*/) {
  if (!shownParticipant) return;
  if (auto* squads = WindowManager::Instance().GetOrCreate<UnitSelectWindow>()) {
    // Decided by user id and not by clan, because a clan mate's card also has the squad button but
    // opens that member's squad.
    if (IsOwnParticipant()) {
      squads->OpenOwn();
    } else {
      squads->OpenForMember(shownParticipant);
    }
  }
  Close();
  if (MatchResultWindow* overview = Overview(); overview != nullptr && overview->screen) {
    overview->screen->SetVisible(false);
  }
}

void MatchStatusWindow::OnOwnReplayClicked(const UiEvent& /*event*/) {
  if (!memberEntry) return;
  int64_t id = 0;
  // An id that does not parse asks for battle 0, which the server refuses.
  const std::string& text = memberEntry->defenceTextA;
  // from_chars leaves the id untouched when the text has no leading number or is too large, which
  // is why it starts at 0. A text of "123" gives 123.
  std::from_chars(text.data(), text.data() + text.size(), id);
  BattleCommandLog::Instance().RequestedBattleId = id;
  OpenReplay();
}

void MatchStatusWindow::OnOpponentReplayClicked(const UiEvent& /*event*/) {
  // Unlike the own replay, an empty id stops here and asks for no battle.
  if (!opponentEntry || opponentEntry->defenceTextB.empty()) return;
  int64_t id = 0;
  const std::string& text = opponentEntry->defenceTextB;
  std::from_chars(text.data(), text.data() + text.size(), id);
  BattleCommandLog::Instance().RequestedBattleId = id;
  OpenReplay();
}

// Both replay clicks store the requested battle id before coming here. The user id is read before
// the card closes, and a missing participant passes an empty one.
void MatchStatusWindow::OpenReplay() {
  if (auto* wait = WindowManager::Instance().GetOrCreate<ServerWaitWindow>()) {
    wait->Open();
    wait->BeginWarReplay(true, shownParticipant ? shownParticipant->userId : std::string());
  }
  CloseAndLeaveOverview();
}

// Shared by the accepted attack and the replays, which both leave the war view. The overview is
// looked up afresh, as it may not exist.
void MatchStatusWindow::CloseAndLeaveOverview() {
  Close();
  if (MatchResultWindow* overview = Overview()) overview->ClearPendingFlag();
}

void MatchStatusWindow::OnCloseClicked(const UiEvent& /*event*/) { Close(); }

// Caps the main building's level before the gap is taken. With a cap of 10, for example, a level
// of 12 would count as 10.
int32_t MatchStatusWindow::AttackLevel() {
  return std::min(PlayerProfile::Instance().GetValue(MainSceneController::kMainBuildingType), kMaxAttackLevel);
}

int32_t MatchStatusWindow::ScaledAmount(int32_t amount, int32_t percentage) {
  const float scaled = static_cast<float>(percentage) * static_cast<float>(amount) / 100.0f;
  return engine::SaturateToInt32(std::ceil(scaled));
}

// No row for the gap is a normal result and differs from a row with value 0: the first leaves the
// amounts unscaled, the second turns them into 0.
std::optional<int32_t> MatchStatusWindow::LevelGapPercentage(int32_t gap) {
  const auto row = GameDataRegistry::Instance().GetMatchGapRow(gap);
  if (!row) return std::nullopt;
  return row->value;
}

// Two texts mean that there is no battle: the empty one and the kNoBattle marker.
bool MatchStatusWindow::HasBattle(const std::string& battleId) { return !battleId.empty() && battleId != kNoBattle; }

}  // namespace game
