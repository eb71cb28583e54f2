// The HUD's player card (level, name, rank, experience, score and the
// card's action buttons) and the name entry: the paid rename through the
// game server and the first, free naming through the account service.

#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/text/Utf16.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiAccount.h"
#include "game/api/ServerApiCalls.h"
#include "game/models/ClanModel.h"
#include "game/base/PlayerProfile.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/PlayerSummary.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/PlayerLevelRow.h"
#include "game/models/BattleStatsModel.h"
#include "game/flow/TutorialManager.h"
#include "game/models/FriendListService.h"
#include "game/models/RankModel.h"
#include "game/models/SceneRefs.h"
#include "game/platform/ProfilePictureCache.h"
#include "game/platform/AccountSession.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/settings/AccountLinkWindow.h"
#include "game/screens/profile/BattleStatsWindow.h"
#include "game/screens/profile/PlayerProfileWindow.h"
#include "game/screens/profile/AvatarPickerWindow.h"
#include "game/screens/profile/ListPickerWindow.h"
#include "game/screens/profile/ProfilePictureWindow.h"
#include "game/ui/kit/BlankImage.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/InteractiveElement2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/kit/TouchKeyboardService.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// PlayerProfile's tracked level of the main building (building type 1).
constexpr int32_t kMainBuildingType = 1;
// The own card's rename button stays disabled below this building level, so at level 1 it can be
// seen but not used.
constexpr int32_t kRenameMainLevel = 2;

// The card's button captions.
constexpr int32_t kAvatarCaption = 5074;
constexpr int32_t kListsCaption = 5075;
constexpr int32_t kAccountCaption = 5076;
constexpr int32_t kStatisticsCaption = 5077;
constexpr int32_t kProfileCaption = 5078;
constexpr int32_t kCloseCaption = 5079;
constexpr int32_t kConfirmCaption = 2;
constexpr int32_t kCancelCaption = 4294;

// An empty reference is skipped, so callers can pass elements that were never bound.
template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

template <class T>
void SetCaption(const engine::Ref<T>& label, int32_t textId) {
  if (label) label->SetTextById(textId);
}

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// The title is left empty; the box carries only the text found under textId.
void Notice(int32_t textId) { PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), Text(textId)); }

// The length limit is handed to the keyboard too, but NameCheckText still tests it when the name
// is submitted. An empty field reference opens nothing.
void OpenNameKeyboard(const engine::Ref<TextField2D>& field) {
  if (TextField2D* f = field.Get()) {
    TouchKeyboardService::Instance().Open(f, std::string(), TextField2D::kDefaultInput,
                                          static_cast<int32_t>(MainHudWindow::kNameMaxLength), false);
  }
}

// The six groups of the HUD that make room for the name entry, in the
// order they go and come back.
void ShowMainGroups(MainHudWindow& w, bool shown) {
  for (const auto* group : {&w.mainGroupA, &w.mainGroupB, &w.mainGroupE, &w.mainGroupD, &w.mainGroupC, &w.mainGroupF}) {
    SetShown(*group, shown);
  }
}

// GetOrCreate may give no window; the call then does nothing.
template <class W>
void OpenWindow() {
  if (W* window = WindowManager::Instance().GetOrCreate<W>()) window->Open();
}

}  // namespace

// Each Bind fills a reference on w that the other card methods use, so this has to run before
// WireCardListeners, which skips empty references, and before the card is first shown. The
// playerCard and renamePanel references must already be set, because the elements are built into
// them.
void MainHudWindow::BuildCardElements(PrefabBuilder& b, MainHudWindow* w) {
  // The tap area over the player panel opens the card.
  BlankImage::Apply(b.Button("PlayerPanelTap", {-400, 210}, {200, 60}).Bind(w->playerPanelButton));
  // A tap on the card outside its buttons closes it: its own collider lies
  // behind theirs.
  if (auto* card = dynamic_cast<InteractiveElement2D*>(w->playerCard.Get())) {
    card->colliderDepth = 1.0f;
    card->UpdateCollider();
  }
  // Everything up to the matching Out goes inside the card, so it is shown and hidden together
  // with it.
  b.Into(w->playerCard.Get());
  b.Label("CardLevel", {-140, 120}, {120, 30}).Bind(w->cardLevelLabel);
  b.Label("CardName", {60, 120}, {260, 30}).Bind(w->cardNameLabel);
  b.Label("CardLevelTitle", {-140, 90}, {160, 24}).Bind(w->cardLevelTitleLabel);
  b.Label("CardRank", {60, 90}, {200, 24}).Bind(w->cardRankLabel);
  b.Label("CardExperience", {0, 60}, {200, 24}).Bind(w->cardExperienceLabel);
  b.Label("CardScore", {-80, 30}, {120, 24}).Bind(w->cardScoreLabel);
  b.Label("CardScoreChange", {80, 30}, {120, 24}).Bind(w->cardScoreChangeLabel);
  // The buttons bound to cardOwnButtonA, B and C are the ones ShowPlayerCard hides during a visit;
  // statistics and profile stay available there.
  b.Button("CardAvatar", {-150, -40}, {90, 40}).Bind(w->cardOwnButtonA);
  b.Label("CardPicture", {-200, 20}, {50, 50}).Bind(w->cardPicture);
  // Same place and size as the picture label: the label draws the picture, this button takes the
  // tap.
  b.Button("CardPictureTap", {-200, 20}, {50, 50}).Bind(w->cardPictureButton);
  b.Button("CardLists", {-50, -40}, {90, 40}).Bind(w->cardOwnButtonB);
  b.Button("CardAccount", {50, -40}, {90, 40}).Bind(w->cardOwnButtonC);
  b.Button("CardStatistics", {150, -40}, {90, 40}).Bind(w->cardStatisticsButton);
  b.Button("CardProfile", {-50, -90}, {90, 40}).Bind(w->cardProfileButton);
  // Rename shows only with the card: at the HUD's root it would stay behind
  // and take touches meant for the map. It stands clear of the HUD's own
  // buttons under the card, which take a touch as readily as the card's.
  b.Button("Rename", {-80, 0}, {80, 30}).Bind(w->renameButton);
  b.Label("RenamePrice", {0, 0}, {60, 24}).Bind(w->renamePriceLabel);
  b.Button("CardClose", {180, 120}, {40, 40}).Bind(w->cardCloseButton);
  b.Out();
  b.Into(w->renamePanel.Get());
  // OpenRenamePanel shows this mark only for the paid rename; the free naming uses the same panel
  // without it.
  b.Button("RenamePriceMark", {120, -40}, {40, 30}).Bind(w->renamePriceElement);
  b.Button("RenameConfirm", {-80, -40}, {120, 40}).Bind(w->renameConfirmButton);
  b.Button("RenameCancel", {40, -40}, {120, 40}).Bind(w->renameCancelButton);
  b.Out();
}

// Attaches the handlers to the elements BuildCardElements has bound. The panel button gets a Press
// and a Click listener, the others only Click.
void MainHudWindow::WireCardListeners() {
  const auto press = UiEventHandler::Bind(this, &MainHudWindow::OnButtonPressed);
  if (Button2D* panel = playerPanelButton.Get()) {
    panel->AddListener(UiEventKind::Press, press);
    panel->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &MainHudWindow::ShowPlayerCard));
    // The panel may be in buttonList already, so it is added only when the search finds no entry
    // for it.
    bool listed = false;
    for (const auto& button : buttonList) listed = listed || button.Get() == panel;
    if (!listed) buttonList.emplace_back(panel);
  }
  // The entries refer to the window's own members instead of copying them, which is enough because
  // the table is used only inside this method.
  const struct {
    const engine::Ref<Button2D>& button;
    void (MainHudWindow::*handler)(const UiEvent&);
    int32_t caption;
  } buttons[] = {
      {cardOwnButtonA, &MainHudWindow::OnCardAvatarButton, kAvatarCaption},
      {cardOwnButtonB, &MainHudWindow::OnCardListPickerButton, kListsCaption},
      {cardOwnButtonC, &MainHudWindow::OnCardAccountButton, kAccountCaption},
      {cardStatisticsButton, &MainHudWindow::OnCardStatisticsButton, kStatisticsCaption},
      {cardProfileButton, &MainHudWindow::OpenShownPlayerProfile, kProfileCaption},
      {cardCloseButton, &MainHudWindow::OnCardCloseButton, kCloseCaption},
      {renameButton, &MainHudWindow::OnRenameButton, kRenameButtonText},
      {renameConfirmButton, &MainHudWindow::SubmitName, kConfirmCaption},
      {renameCancelButton, &MainHudWindow::OnRenameCancel, kCancelCaption},
  };
  // One row per button keeps handler and caption together; a button that is not bound is passed
  // over.
  for (const auto& entry : buttons) {
    if (Button2D* button = entry.button.Get()) {
      button->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, entry.handler));
      button->SetTextById(entry.caption);
    }
  }
  // The picture speaks for itself: no caption.
  if (Button2D* picture = cardPictureButton.Get()) {
    picture->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &MainHudWindow::OnCardPictureButton));
  }
}

// ---- the card ----

void MainHudWindow::ShowPlayerCard(const UiEvent&) {
  // The check comes before any change, so a tap during the blocked tutorial step leaves the HUD as
  // it is. OnCardCloseButton applies the same test.
  const TutorialManager& tutorial = TutorialManager::Instance();
  if (!tutorial.IsFinished() && tutorial.GetStep() == kBlockedTutorialStep) return;
  SetShown(rankCountdownLabel, false);
  SetShown(rankCountdownIdleElement, false);
  SetShown(rankIntroLabel, false);
  LockButtons(0.0f);
  // This flag picks the source of the values below: the visited player's summary, or the own
  // session, scene and models.
  const bool visiting = MainSceneController::visitView;
  // A visit without a summary record shows an empty one.
  static const PlayerSummary kNoSummary;
  // On the own card this is null and shown refers to the empty record, but every read of shown
  // below sits behind a visiting test, so the empty values appear only on a visit.
  const PlayerSummary* found = visiting ? FriendListService::Instance().GetShownProfile() : nullptr;
  const PlayerSummary& shown = found != nullptr ? *found : kNoSummary;
  if (!visiting) ServerApi::RequestBoardValue(1);
  CloseSideMenu();
  SetShown(playerCard, true);

  // Only enabling is decided here. Whether the button can be seen is set further down, where a
  // visit hides it whatever its enabled state.
  if (PlayerProfile::Instance().GetValue(kMainBuildingType) >= kRenameMainLevel) {
    renameButton->Enable();
  } else {
    renameButton->Disable();
  }

  const int32_t level = visiting ? shown.level : MainSceneController::GetPlayerLevel();
  if (cardLevelLabel) cardLevelLabel->SetText(SafeFormat::Format(Text(kLevelText), level));
  if (cardNameLabel) {
    const AccountSession& session = AccountSession::Instance();
    cardNameLabel->SetText(visiting ? SafeFormat::Format2(Text(kCardNameText), shown.nickname, shown.userId)
                                    : SafeFormat::Format2(Text(kCardNameText), session.GetNickname(), session.GetUserId()));
  }
  // A visited player's level comes from the server and may lie past the
  // table: the title then stays as it was and the card is drawn whole.
  const std::shared_ptr<const PlayerLevelRow> row = GameDataRegistry::Instance().GetPlayerLevelRow(level);
  if (row && cardLevelTitleLabel) cardLevelTitleLabel->SetText(row->GetTitle());

  // All badges go off first, so the one lit for an earlier rank or another player does not stay on
  // beside the new one.
  for (const auto& badge : cardRankBadges) {
    if (badge) badge->gameObject()->SetActive(false);
  }
  const RankModel& ranks = RankModel::Instance();
  // A visited player's rank is worked out from the points in the summary; the own rank is read
  // from the model as it stands.
  const int32_t rank = visiting ? RankModel::RankForPoints(shown.rankPoints) : ranks.Rank;
  // Ranks count from 1 and the badges from 0: rank 3 lights cardRankBadges[2]. Rank 0, or a rank
  // beyond the list, lights none. The test for rank >= 1 must come first, since a negative rank
  // cast to size_t would turn into a huge number.
  if (rank >= 1 && static_cast<size_t>(rank) <= cardRankBadges.size() && cardRankBadges[rank - 1]) {
    cardRankBadges[rank - 1]->gameObject()->SetActive(true);
  }
  if (cardRankLabel) {
    cardRankLabel->SetVisible(rank >= 1);
    // The text is set even when the label has just been hidden for lack of a rank, so no old rank
    // name is left in it.
    cardRankLabel->SetText(rank < 1 ? Text(RankModel::kNoRankText)
                           : visiting ? RankModel::GetRankName(rank)
                                      : LocalizedStringTable::Instance().GetTextByKey(ranks.RankNameKey));
  }

  if (cardExperienceLabel) {
    const int32_t experience = visiting ? shown.experience : MainSceneController::GetExperience();
    // The label shows progress within the current level, not the total. If the previous level's
    // threshold is 1000, this level's is 1500 and the player has 1200, it shows 200 and 500 around
    // the separator. When the upper threshold is not above the lower one there is no span to show,
    // and the top level text is used instead.
    const int32_t lower = PlayerData::GetNextLevelExperience(level - 1);
    const int32_t upper = PlayerData::GetNextLevelExperience(level);
    cardExperienceLabel->SetText(lower < upper ? std::to_string(experience - lower) + std::string(kExperienceSeparator) +
                                                     std::to_string(upper - lower)
                                               : Text(kTopLevelText));
  }
  // The bar is given the total experience and the level; the differences made for the label are
  // not used here.
  experienceBar->SetValue(ExperienceFraction(visiting ? shown.experience : MainSceneController::GetExperience(), level));

  SetShown(cardOwnButtonA, !visiting);
  // Only the own picture is changed from the card.
  SetShown(cardPictureButton, !visiting);
  if (Label2D* picture = cardPicture.Get()) {
    const PlayerSummary* other = visiting ? FriendListService::Instance().GetShownProfile() : nullptr;
    ProfilePictureCache::Instance().ShowPictureEx(
        picture, other != nullptr ? other->avatar : AccountSession::Instance().GetAvatarId(), other != nullptr);
  }
  SetShown(cardOwnButtonB, !visiting);
  renamePriceLabel->SetVisible(!visiting);
  renameButton->SetVisible(!visiting);
  cardOwnButtonC->SetVisible(!visiting);

  if (cardScoreLabel) cardScoreLabel->SetText(std::to_string(visiting ? shown.score : PlayerData::GetScore()));
  if (cardScoreChangeLabel) {
    cardScoreChangeLabel->SetText(std::to_string(visiting ? shown.scoreChange : PlayerData::GetScoreChange()));
  }
  // Sent for each opening that got past the tutorial check, for own and visited cards alike.
  AnalyticsBridge::TrackEventName(kCardEventName);
}

void MainHudWindow::OpenShownPlayerProfile(const UiEvent&) {
  CloseSideMenu();
  // With no shown profile there is nobody to open, and only the side menu has been closed.
  const PlayerSummary* shown = FriendListService::Instance().GetShownProfile();
  if (shown == nullptr) return;
  ClanModel& clans = ClanModel::Instance();
  // The viewed player is stored in ClanModel, and the window switched to its other player mode,
  // before Open, so both are in place when the window comes up.
  clans.viewedUserId = shown->userId;
  clans.viewedPlayerNumber = shown->listNumber;
  if (PlayerProfileWindow* profile = WindowManager::Instance().GetOrCreate<PlayerProfileWindow>()) {
    profile->SetOtherPlayerMode();
    profile->Open();
  }
}

// Expects the statistics to be loaded; OnCardStatisticsButton tests that before calling. A card
// that is still up is put away together with its countdown.
void MainHudWindow::OpenBattleStatsWindow() {
  if (playerCard) {
    playerCard->SetVisible(false);
    StopRankCountdown();
  }
  OpenWindow<BattleStatsWindow>();
}

// ---- the card's buttons ----

void MainHudWindow::OnCardAvatarButton(const UiEvent&) {
  SetShown(playerCard, false);
  StopRankCountdown();
  OpenWindow<AvatarPickerWindow>();
}

void MainHudWindow::OnCardPictureButton(const UiEvent&) {
  SetShown(playerCard, false);
  StopRankCountdown();
  OpenWindow<ProfilePictureWindow>();
}

void MainHudWindow::OnCardListPickerButton(const UiEvent&) {
  // The rank countdown keeps running behind the picker.
  SetShown(playerCard, false);
  OpenWindow<ListPickerWindow>();
}

void MainHudWindow::OnCardAccountButton(const UiEvent&) {
  SetShown(playerCard, false);
  StopRankCountdown();
  OpenWindow<AccountLinkWindow>();
}

void MainHudWindow::OnCardCloseButton(const UiEvent&) {
  // During the blocked tutorial step the card can be neither opened nor closed by its button.
  const TutorialManager& tutorial = TutorialManager::Instance();
  if (!tutorial.IsFinished() && tutorial.GetStep() == kBlockedTutorialStep) return;
  SetShown(playerCard, false);
  StopRankCountdown();
}

void MainHudWindow::OnCardStatisticsButton(const UiEvent&) {
  // Own and visited statistics have separate loaded flags. The window opens at once only when the
  // matching set is there; otherwise a request goes out and the card stays up.
  const BattleStatsModel& stats = BattleStatsModel::Instance();
  if (MainSceneController::visitView) {
    if (stats.otherLoaded) {
      OpenBattleStatsWindow();
    } else {
      ServerApi::RequestProfileBattleStats();
    }
    return;
  }
  if (stats.loaded) {
    OpenBattleStatsWindow();
  } else {
    // Its reply opens the window.
    ServerApi::RequestBattleStats();
  }
}

// ---- the name entry ----

int32_t MainHudWindow::RenamePrice() {
  // Both the affordability check and the confirmation text take the price from here, so they
  // agree. Without the constants it is 0.
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  return constants != nullptr ? constants->PremiumPriceA : 0;
}

void MainHudWindow::OnRenameButton(const UiEvent&) {
  const int32_t price = RenamePrice();
  // Without the scene's controller there is no shop to offer, only the check.
  MainSceneController* scene = SceneRefs::sceneController.Get();
  // Both branches come out true when the premium amount does not cover the price. The card is then
  // hidden and the method ends before renamePaid or the HUD groups are touched.
  if (scene != nullptr ? !scene->CheckPremiumAmount(price, this) : !MainSceneController::GetWallet().HasPremium(price)) {
    SetShown(playerCard, false);
    return;
  }
  // Must be set before OpenRenamePanel, which reads it for the price mark. SubmitName later uses
  // it to choose between the paid rename and the free naming.
  renamePaid = true;
  SetShown(playerCard, false);
  // The countdown runs only while the card shows.
  StopRankCountdown();
  if (renameField) renameField->SetText("");
  ShowMainGroups(*this, false);
  OpenRenamePanel();
  SetShown(linkOfferButton, false);
}

// Opens the entry for either kind of naming, depending on renamePaid, which the caller has to
// settle first.
void MainHudWindow::OpenRenamePanel() {
  SetShown(renamePanel, true);
  SetShown(renamePriceElement, renamePaid);
  if (!renameField) return;
  // A name left from an earlier entry would make SubmitName believe a confirmation box is still
  // waiting, and the paid rename would be ignored.
  pendingNameText.clear();
  OpenNameKeyboard(renameField);
  // Finishing the keyboard entry submits the name just as the confirm button does. The callback
  // keeps a Ref to the HUD and tests it before the call, so an empty one drops the entry.
  renameField->SetEndEditCallback([hud = engine::Ref<MainHudWindow>(this)](TextField2D* field) {
    if (hud) hud->OnRenameFieldDone(field);
  });
}

void MainHudWindow::OnRenameCancel(const UiEvent&) {
  if (TextField2D* field = renameField.Get()) {
    // A keyboard still up would end its entry later and submit the name.
    field->SetEndEditCallback(nullptr);
    TouchKeyboardService& keyboard = TouchKeyboardService::Instance();
    // Only a keyboard serving this field is closed; one opened for another field is left alone.
    // The callback was removed before this, so closing cannot submit the name. The next
    // OpenRenamePanel sets it again.
    if (keyboard.GetCurrentField() == field) keyboard.Close();
    field->SetText("");
  }
  ShowMainGroups(*this, true);
  renamePaid = false;
  SetShown(renamePanel, false);
}

// Wraps the end of the entry in a Click event so that keyboard and confirm button share one path;
// SubmitName does not look at the event.
void MainHudWindow::OnRenameFieldDone(TextField2D* field) { SubmitName(UiEvent(UiEventKind::Click, field)); }

// Replaces each kStrippedNameSequence in one pass from left to right, and inserted text is not
// searched again. If the sequence were "xy" and the replacement empty, "axybxyc" would become
// "abc". The sequence must not be empty, or the search would never move forward.
std::string MainHudWindow::StripName(const std::string& text, const std::string& replacement) {
  if (text.empty()) return text;
  std::string out;
  size_t from = 0;
  for (size_t at = text.find(kStrippedNameSequence); at != std::string::npos;
       at = text.find(kStrippedNameSequence, from)) {
    out.append(text, from, at - from);
    out += replacement;
    from = at + kStrippedNameSequence.size();
  }
  // Copies what follows the last match, or the whole text if there was none. When the text ends
  // with a match, from equals its size, which append accepts and adds nothing.
  out.append(text, from, std::string::npos);
  return out;
}

// Returns the text id of the first rule the name breaks, or 0 when it passes. A null
// currentNickname leaves out the comparison with the present name, as the first naming does.
int32_t MainHudWindow::NameCheckText(const std::string& name, const std::string* currentNickname) {
  if (name.empty()) return kEmptyNameText;
  // Length is counted in UTF-16 units, not bytes, so an accented letter that takes two bytes in
  // UTF-8 counts once, while most emoji count twice. A name of exactly kNameMaxLength units
  // passes.
  if (engine::Utf16Length(name) > kNameMaxLength) return kLongNameText;
  if (name.find(kForbiddenNameSequence) != std::string::npos) return kForbiddenNameText;
  if (currentNickname != nullptr && name == *currentNickname) return kSameNameText;
  return 0;
}

// Reached from the confirm button and from the end of the keyboard entry. The paid rename first
// asks for confirmation and sends nothing yet; the free naming goes straight to the account
// service.
void MainHudWindow::SubmitName(const UiEvent&) {
  TouchKeyboardService& keyboard = TouchKeyboardService::Instance();
  int32_t failed = 0;
  if (TextField2D* field = renameField.Get()) {
    if (renamePaid) {
      // A confirmation box waits already.
      if (!pendingNameText.empty()) return;
      // Stripping comes before the checks, so a name made up only of the stripped sequence is
      // reported as empty.
      const std::string name = StripName(keyboard.GetText(field), std::string());
      failed = NameCheckText(name, &AccountSession::Instance().GetNickname());
      if (failed == 0) {
        PopupManager::Instance().ShowMessageBox(
            MessageBoxStyle::TwoButtons, Text(kRenameConfirmTitle),
            SafeFormat::FormatArgs(Text(kRenameConfirmText), {std::to_string(RenamePrice()), name}),
            UiEventHandler::Bind(this, &MainHudWindow::ConfirmRename),
            UiEventHandler::Bind(this, &MainHudWindow::CancelRenameConfirm));
        // Holds the checked name until the box is answered: ConfirmRename sends it,
        // CancelRenameConfirm puts it back into the field. If closing the keyboard below ends the
        // entry and calls this method again, the test for a pending name stops it, so no second
        // box appears.
        pendingNameText = name;
      }
    } else {
      // The first naming keeps the name as typed.
      const std::string name = keyboard.GetText(field);
      failed = NameCheckText(name, nullptr);
      if (failed == 0) {
        // The answer arrives later as a code, which OnNameReply sorts out.
        AccountSession::Instance().ChangeNickname(name, [hud = engine::Ref<MainHudWindow>(this)](const std::string& code) {
          if (hud) hud->OnNameReply(code);
        });
      }
    }
  }
  // The reopening only starts a timer, so the keyboard is first closed below and comes back after
  // the delay, for another try.
  if (failed != 0) {
    Notice(failed);
    ReopenNameKeyboard();
  }
  // The second test matters when there is neither a current field nor a rename field: the two
  // empty values would compare equal and Close would be called for nothing.
  if (keyboard.GetCurrentField() == renameField.Get() && renameField) keyboard.Close();
}

void MainHudWindow::ConfirmRename(const UiEvent&) {
  // The pending name is not cleared here, so further paid submissions are held back until
  // RestartNameEntry, a cancelled box or a newly opened panel clears it.
  if (renameField) ServerApi::ChangeNickname(pendingNameText);
}

void MainHudWindow::CancelRenameConfirm(const UiEvent&) {
  // The field gets the stripped name, not the text as typed. Clearing the pending name afterwards
  // lets the player submit again from the panel, which is still open.
  if (renameField) renameField->SetText(pendingNameText);
  pendingNameText.clear();
}

// Handles the answer to the free naming. Acceptance closes the panel and reports the tutorial
// action, a refusal gives a notice and brings the keyboard back, an unchanged name passes
// silently, and any other code gives a notice without reopening the keyboard.
void MainHudWindow::OnNameReply(const std::string& code) {
  if (code == kNameAcceptedCode || code == AccountSession::AcceptedTextA) {
    const std::string& nickname = AccountSession::Instance().GetNickname();
    // The name shown is the one the session holds, not the one typed. While the session has none,
    // the panel stays open and the tutorial action is not reported.
    if (nickname.empty()) return;
    SetShown(renamePanel, false);
    if (playerNameLabel) playerNameLabel->SetText(nickname);
    TutorialManager::Instance().ReportAction(kNamedAction);
    return;
  }
  if (code == kNameRefusedCode) {
    Notice(kNameRefusedText);
    ReopenNameKeyboard();
    return;
  }
  if (code == kNameUnchangedCode) return;
  Notice(kNameFailedText);
}

void MainHudWindow::RestartNameEntry() {
  // Cleared first, since a paid submission is ignored while a name is pending. The end-of-entry
  // callback set by OpenRenamePanel is not touched.
  pendingNameText.clear();
  OpenNameKeyboard(renameField);
}

// Brings the HUD groups back and returns renamePaid to false, so a later entry counts as free
// unless OnRenameButton sets it again. Unlike OnRenameCancel it leaves the field's text, its
// callback and the keyboard alone.
void MainHudWindow::CloseNameEntry() {
  SetShown(renamePanel, false);
  ShowMainGroups(*this, true);
  renamePaid = false;
}

void MainHudWindow::ReopenNameKeyboard() {
  // An entry cancelled in the meantime keeps its keyboard down.
  StartTimer(kNameKeyboardDelay, [this] {
    // Visibility is read when the timer fires, not when it is started. That is how a cancel in
    // between is noticed, because OnRenameCancel hides the panel.
    if (renamePanel && renamePanel->IsVisible()) OpenNameKeyboard(renameField);
  });
}

}  // namespace game
