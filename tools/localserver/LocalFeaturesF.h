#pragma once
// The local server's gift codes and store purchase reports.
//
// Gift codes (290006) come from content/localserver/features_f.json: each
// code grants amounts of the wallet's four holdings once per run, and the
// reply carries the wallet after, the run's points and the amounts granted
// (slots 0 to 3: resource 1, 2, 3, premium). An unknown code answers -6, a
// code already taken -7, and neither changes anything.
//
// A purchase report (250001) carries the store's receipt payload: the
// device's store signs nothing, so the payload is read as the headless
// store writes it (Base64 of "receipt:<product id>:<transaction id>"). A
// product the package table sells grants its premium once per transaction
// (status 1 with the premium after); a transaction reported again is
// refused quietly (-5, nothing granted) and an unreadable receipt or an
// unknown product is refused (2).
//
//   ServeFeaturesF(server, dataDir, changeWallet, changePoints, premiumOf);  // throws when the file does not read

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/json/JsonData.h"

namespace game {
class FakeGameServer;
}  // namespace game

namespace localserver {

class LocalFeaturesF {
 public:
  static constexpr const char* kFile = "features_f.json";
  static constexpr int32_t kGiftCodeCommand = 290006;
  static constexpr int32_t kPurchaseReportCommand = 250001;
  // Gift code answers.
  static constexpr int32_t kCodeAccepted = 0, kCodeUnknown = -6, kCodeTaken = -7;
  // Purchase report answers.
  static constexpr int32_t kPurchaseVerified = 1, kPurchaseRefused = 2, kPurchaseReported = -5;

  using Amounts = std::array<int64_t, 4>;
  using WalletChange = std::function<Amounts(const Amounts& delta)>;
  // Capped and counter points changed by a delta; the points after.
  using PointsChange = std::function<std::array<int64_t, 2>(const std::array<int64_t, 2>& delta)>;
  // The premium a store product grants; 0 for a product the store does not sell.
  using ProductPremium = std::function<int64_t(const std::string& productId)>;

  // Reads `dataDir`/features_f.json; throws std::runtime_error naming the
  // file and the fault.
  LocalFeaturesF(const std::string& dataDir, WalletChange changeWallet, PointsChange changePoints,
                 ProductPremium premiumOf);
  ~LocalFeaturesF();

  game::JsonData RedeemCode(const game::JsonData& params);
  game::JsonData ReportPurchase(const game::JsonData& params);

  struct State;

 private:
  std::unique_ptr<State> state_;
};

// Answers both commands on `server` from now on; the handlers keep the state.
std::shared_ptr<LocalFeaturesF> ServeFeaturesF(game::FakeGameServer& server, const std::string& dataDir,
                                               LocalFeaturesF::WalletChange changeWallet,
                                               LocalFeaturesF::PointsChange changePoints,
                                               LocalFeaturesF::ProductPremium premiumOf);

}  // namespace localserver
