#include "game/api/ServerApi.h"

#include <string>

#include "engine/runtime/Debug.h"
#include "engine/text/NumberText.h"
#include "game/battle/control/GridEntity.h"
#include "game/core/DebugLog.h"
#include "game/data/ResourceBundle.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "game/scene/PlayerData.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

constexpr const char* kAmountNames[4] = {"resource 1", "resource 2", "resource 3", "premium"};

std::string AmountsText(const ServerApi::WalletAmounts& amounts) {
  return std::to_string(amounts[0]) + "/" + std::to_string(amounts[1]) + "/" + std::to_string(amounts[2]) + "/" +
         std::to_string(amounts[3]);
}

// One callback slot per builder, in one table so a test can start afresh.
struct Slots {};

Slots& slots() {
  static Slots s;
  return s;
}

bool IsCheck(WalletRule rule) {
  return rule == WalletRule::Check || rule == WalletRule::CheckKeepThird || rule == WalletRule::CheckSilent;
}

}  // namespace

// ---- the call pattern -------------------------------------------------------

void ServerApi::AddFailurePart(ServerRequest& message, ServerRequestCallback::Function part) {
  auto chain = message.failureCallback ? std::make_shared<ServerRequestCallback>(*message.failureCallback)
                                       : std::make_shared<ServerRequestCallback>();
  chain->Add(std::move(part));
  message.failureCallback = std::move(chain);
}

void ServerApi::MarkPendingUntilSettled(ServerRequest& message, GridEntity& entity) {
  entity.MarkPending();
  AddFailurePart(message, [entity = engine::Ref<GridEntity>(&entity)](ServerRequest&) {
    if (entity) entity->ClearPending();
  });
}

void ServerApi::ShowWaitIndicator(ServerRequest& message) {
  PopupManager::Instance().ShowWaitIndicator();
  AddFailurePart(message, [](ServerRequest&) { HideWaitIndicator(); });
}

void ServerApi::HideWaitIndicator() { PopupManager::Instance().HideWaitIndicator(); }

// ---- the wallet -------------------------------------------------------------

ResourceBundle& ServerApi::Wallet() {
  if (SceneRefs::sceneController) return MainSceneController::GetWallet();
  return PlayerData::GetWallet();
}

ServerApi::WalletAmounts ServerApi::CurrentWallet() {
  const ResourceBundle& wallet = Wallet();
  return {wallet.GetResource1(), wallet.GetResource2(), wallet.GetResource3(), wallet.GetPremium()};
}

void ServerApi::RecordWallet(WalletCheckRequest& message, WalletRecord record) {
  if (record == WalletRecord::None) return;
  const WalletAmounts wallet = CurrentWallet();
  message.sentWallet1 = wallet[0];
  message.sentWallet2 = wallet[1];
  message.sentWallet3 = record == WalletRecord::All ? wallet[2] : 0;
  message.sentWallet4 = wallet[3];
}

std::optional<ServerApi::ReturnedAmounts> ServerApi::ParseReturned(const std::optional<std::string>* texts,
                                                                     int32_t command) {
  ReturnedAmounts returned;
  for (size_t i = 0; i < returned.size(); ++i) {
    if (!texts[i]) continue;
    int32_t value = 0;
    if (!engine::TryParseInt32(*texts[i], value)) {
      engine::Debug::LogWarning("ServerApi: the " + std::string(kAmountNames[i]) + " amount of the reply to command " +
                                std::to_string(command) + " is not a number; the wallet stays as it is");
      return std::nullopt;
    }
    returned[i] = value;
  }
  return returned;
}

std::optional<ServerApi::ReturnedAmounts> ServerApi::ParseReturned(const WalletCheckRequest& message) {
  const std::optional<std::string> texts[4] = {message.replyWallet1, message.replyWallet2, message.replyWallet3,
                                               message.replyWallet4};
  return ParseReturned(texts, message.command);
}

ServerApi::WalletAmounts ServerApi::Expected(const WalletCheckRequest& message) {
  return {message.sentWallet1, message.sentWallet2, message.sentWallet3, message.sentWallet4};
}

bool ServerApi::ApplyWallet(WalletRule rule, const WalletAmounts& expected, const ReturnedAmounts& returned) {
  const WalletAmounts current = CurrentWallet();
  WalletAmounts server;
  bool differs = false;
  for (size_t i = 0; i < server.size(); ++i) {
    server[i] = returned[i].value_or(current[i]);
    if (returned[i] && *returned[i] != expected[i]) differs = true;
  }
  if (IsCheck(rule)) {
    if (!differs) return false;
    DebugLog::Info("ServerApi: wallet corrected to the server's " + AmountsText(server) + " (expected " +
                   AmountsText(expected) + ")");
  }
  switch (rule) {
    case WalletRule::Check:
    case WalletRule::Set:
      MainSceneController::SetResources(server[0], server[1], server[2], server[3]);
      break;
    case WalletRule::CheckKeepThird:
    case WalletRule::SetKeepThird:
      MainSceneController::SetResourcesKeepThird(server[0], server[1], server[3]);
      break;
    case WalletRule::CheckSilent:
      PlayerData::GetWallet().SetAll(server[0], server[1], server[2], server[3]);
      break;
  }
  return true;
}

bool ServerApi::ApplyWallet(WalletRule rule, const WalletCheckRequest& message) {
  const std::optional<ReturnedAmounts> returned = ParseReturned(message);
  return returned && ApplyWallet(rule, Expected(message), *returned);
}

bool ServerApi::CheckPremium(int32_t expected, const std::optional<std::string>& returned, int32_t command) {
  const std::optional<std::string> texts[4] = {std::nullopt, std::nullopt, std::nullopt, returned};
  const std::optional<ReturnedAmounts> parsed = ParseReturned(texts, command);
  if (!parsed || !(*parsed)[3] || *(*parsed)[3] == expected) return false;
  DebugLog::Info("ServerApi: premium corrected to the server's " + std::to_string(*(*parsed)[3]) + " (expected " +
                 std::to_string(expected) + ")");
  MainSceneController::SetPremiumResource(*(*parsed)[3]);
  return true;
}

void ServerApi::ReconcileWallet(WalletCheckRequest& message) { ApplyWallet(WalletRule::Check, message); }

void ServerApi::ResetForTesting() { slots() = Slots{}; }

}  // namespace game
