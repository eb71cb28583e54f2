/*
 * Keeps four currency amounts and mirrors the signed-in player's changes to analytics. Every
 * change of an amount goes through one of the four setters, which store the value and then call
 * Report. Report compares the owner with the signed-in user at each write, so signing in or
 * changing the owner affects later writes only. The adders and subtracters build on the setters,
 * and a clamp is a second, separately reported write.
 */
#include "game/data/ResourceBundle.h"

#include "game/core/AnalyticsBridge.h"
#include "game/data/ResourceNames.h"
#include "game/core/SessionCredentials.h"

namespace game {
namespace {

// Keeps the low 32 bits, so an overflowing sum wraps instead of being undefined: 2147483647 + 1
// becomes -2147483648. Plus and Minus therefore compute in 64 bits first.
int32_t Wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }
int32_t Plus(int32_t a, int32_t b) { return Wrap(static_cast<int64_t>(a) + b); }
int32_t Minus(int32_t a, int32_t b) { return Wrap(static_cast<int64_t>(a) - b); }

}  // namespace

// The owner is in place before the setters run, so a wallet built for the signed-in user reports
// four zeros.
ResourceBundle::ResourceBundle(std::string ownerId) : ownerId_(std::move(ownerId)) {
  SetResource1(0);
  SetResource2(0);
  SetResource3(0);
  SetPremium(0);
}

// No owner is set, so these writes stop at the first test in Report.
ResourceBundle::ResourceBundle(int32_t resource1, int32_t resource2, int32_t resource3, int32_t premium) {
  SetResource1(resource1);
  SetResource2(resource2);
  SetResource3(resource3);
  SetPremium(premium);
}

void ResourceBundle::Report(std::string_view attribute, int32_t value) const {
  // Only the signed-in account's own wallet reports; a bundle without an
  // owner is never anybody's wallet, signed in or not.
  if (!ownerId_) return;
  const std::string& userId = SessionCredentials::UserId();
  if (userId.empty() || userId != *ownerId_) return;  // empty: nobody is signed in
  AnalyticsBridge::SetUserAttribute(attribute, value);
}

void ResourceBundle::SetResource1(int32_t value) {
  resource1_ = value;
  Report(ResourceNames::kResource1Attribute, value);
}
void ResourceBundle::SetResource2(int32_t value) {
  resource2_ = value;
  Report(ResourceNames::kResource2Attribute, value);
}
void ResourceBundle::SetResource3(int32_t value) {
  resource3_ = value;
  Report(ResourceNames::kResource3Attribute, value);
}
void ResourceBundle::SetPremium(int32_t value) {
  premium_ = value;
  Report(ResourceNames::kPremiumAttribute, value);
}

void ResourceBundle::SetByType(int32_t typeCode, int32_t value) {
  switch (typeCode) {
    case 1: SetResource1(value); break;
    case 2: SetResource2(value); break;
    case 3: SetResource3(value); break;
    case 5: SetPremium(value); break;
    default: break;
  }
}

// Premium goes before resource 3; the order shows in the reports and a test pins it.
void ResourceBundle::SetAll(int32_t resource1, int32_t resource2, int32_t resource3, int32_t premium) {
  SetResource1(resource1);
  SetResource2(resource2);
  SetPremium(premium);
  SetResource3(resource3);
}

void ResourceBundle::AddPremium(int32_t amount) { SetPremium(Plus(premium_, amount)); }

// From 100, subtracting 500 stores and reports -400, then 0.
void ResourceBundle::SubtractPremium(int32_t amount) {
  SetPremium(Minus(premium_, amount));
  if (premium_ < 0) SetPremium(0);
}

// The clamp also catches overflow: a sum past the 32-bit maximum wraps to a negative number and
// ends as 0, not at the maximum.
void ResourceBundle::AddResource1(int32_t amount) {
  SetResource1(Plus(resource1_, amount));
  if (resource1_ < 0) SetResource1(0);
}
void ResourceBundle::AddResource2(int32_t amount) {
  SetResource2(Plus(resource2_, amount));
  if (resource2_ < 0) SetResource2(0);
}
void ResourceBundle::AddResource3(int32_t amount) {
  SetResource3(Plus(resource3_, amount));
  if (resource3_ < 0) SetResource3(0);
}
void ResourceBundle::SubtractResource1(int32_t amount) {
  SetResource1(Minus(resource1_, amount));
  if (resource1_ < 0) SetResource1(0);
}
void ResourceBundle::SubtractResource2(int32_t amount) {
  SetResource2(Minus(resource2_, amount));
  if (resource2_ < 0) SetResource2(0);
}
void ResourceBundle::SubtractResource3(int32_t amount) {
  SetResource3(Minus(resource3_, amount));
  if (resource3_ < 0) SetResource3(0);
}

void ResourceBundle::AddBundle(const ResourceBundle& other) {
  AddResource1(other.resource1_);
  AddResource2(other.resource2_);
  AddResource3(other.resource3_);
}

// Does not ask Covers first: a shortfall in one resource becomes 0 and the others are still
// subtracted, so a caller that must not underpay has to test beforehand.
void ResourceBundle::SubtractBundle(const ResourceBundle& other) {
  SubtractResource1(other.resource1_);
  SubtractResource2(other.resource2_);
  SubtractResource3(other.resource3_);
}

// Each resource must suffice by itself; a surplus in one does not make up for another, and equal
// amounts are enough.
bool ResourceBundle::Covers(const ResourceBundle& other) const {
  if (resource1_ < other.resource1_) return false;
  if (resource2_ < other.resource2_) return false;
  return resource3_ >= other.resource3_;
}

}  // namespace game
