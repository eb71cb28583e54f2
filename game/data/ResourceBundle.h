#pragma once
// An amount of the game's currencies: three resources (type codes 1, 2, 3)
// and the premium currency (code 5). The player's wallet is one, and so is
// every cost, reward and production result.
//
// The wallet of the signed-in account mirrors every change of an amount to
// analytics as an integer user attribute, in the order the setters run; a
// clamped add or subtract therefore reports the raw result, then 0. Bundles
// without an owner (the amounts constructor) and cost bundles (owner
// ResourceNames::kCostOwner) never report. Sums wrap as 32-bit integers;
// only the adders and subtracters clamp at 0, premium's adder excepted.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class ResourceBundle {
 public:
  // All four amounts set to 0 through their setters.
  explicit ResourceBundle(std::string ownerId);
  ResourceBundle(int32_t resource1, int32_t resource2, int32_t resource3, int32_t premium);

  const std::optional<std::string>& ownerId() const { return ownerId_; }
  // The player's wallet follows the signed-in account; no amount is reported.
  void SetOwnerId(std::string ownerId) { ownerId_ = std::move(ownerId); }

  int32_t GetResource1() const { return resource1_; }
  int32_t GetResource2() const { return resource2_; }
  int32_t GetResource3() const { return resource3_; }
  int32_t GetPremium() const { return premium_; }

  void SetResource1(int32_t value);
  void SetResource2(int32_t value);
  void SetResource3(int32_t value);
  void SetPremium(int32_t value);
  // Codes 1, 2, 3 and 5; any other code changes nothing.
  void SetByType(int32_t typeCode, int32_t value);
  // Sets resource 1, resource 2, premium, then resource 3.
  void SetAll(int32_t resource1, int32_t resource2, int32_t resource3, int32_t premium);
  void Clear() { SetAll(0, 0, 0, 0); }

  void AddPremium(int32_t amount);  // not clamped
  void SubtractPremium(int32_t amount);
  void AddResource1(int32_t amount);
  void AddResource2(int32_t amount);
  void AddResource3(int32_t amount);
  void SubtractResource1(int32_t amount);
  void SubtractResource2(int32_t amount);
  void SubtractResource3(int32_t amount);
  // The three resources with the clamping adders (subtracters), in order;
  // premium is not touched.
  void AddBundle(const ResourceBundle& other);
  void SubtractBundle(const ResourceBundle& other);

  bool HasPremium(int32_t amount) const { return premium_ >= amount; }
  bool HasResource1(int32_t amount) const { return resource1_ >= amount; }
  bool HasResource2(int32_t amount) const { return resource2_ >= amount; }
  bool HasResource3(int32_t amount) const { return resource3_ >= amount; }
  // At least the other's three resources; premium is not compared.
  bool Covers(const ResourceBundle& other) const;
  bool IsEmpty() const { return resource1_ == 0 && resource2_ == 0 && resource3_ == 0 && premium_ == 0; }

 private:
  void Report(std::string_view attribute, int32_t value) const;

  std::optional<std::string> ownerId_;
  int32_t resource1_ = 0;
  int32_t resource2_ = 0;
  int32_t resource3_ = 0;
  int32_t premium_ = 0;
};

}  // namespace game
