/*
 * Turns the dotted version text into one number and puts build settings back to their starting
 * values. GetVersionNumber parses versionText on demand and keeps the result in versionNumber_,
 * where 0 means not computed yet. The Part at the end hands ResetToStart to ClientSession, whose
 * Restart then runs it.
 */
#include "game/core/BuildConfig.h"

#include <stdexcept>
#include <vector>

#include "engine/text/NumberText.h"
#include "game/core/ClientSession.h"

namespace game {

int32_t BuildConfig::GetVersionNumber() {
  if (versionNumber_ == 0) ParseVersion(versionText);
  return versionNumber_;
}

int32_t BuildConfig::ParseVersion(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t from = 0;
  while (true) {
    size_t dot = text.find('.', from);
    // An empty part, as in "1..2", is kept and makes the parse below throw.
    parts.push_back(text.substr(from, dot == std::string_view::npos ? std::string_view::npos : dot - from));
    if (dot == std::string_view::npos) break;
    from = dot + 1;
  }
  // Unsigned arithmetic: an absurdly long version wraps instead of overflowing.
  uint32_t total = 0;
  uint32_t multiplier = 1;
  for (size_t i = parts.size(); i-- > 0;) {
    int32_t value = 0;
    if (!engine::TryParseInt32(parts[i], value)) {
      throw std::invalid_argument("version part is not a decimal number: " + std::string(parts[i]));
    }
    // Parts run from last to first: "1.100" gives 100 * 1, then adds 1 * 100, so 200, the same
    // number as "2.0".
    total += static_cast<uint32_t>(value) * multiplier;
    multiplier *= 100u;
  }
  // Reached only when every part parsed, so a throw leaves the earlier cached number in place.
  versionNumber_ = static_cast<int32_t>(total);
  return versionNumber_;
}

void BuildConfig::ResetToStart() {
  serverEnvironment = 4;
  platformText = "ios";
  versionText = "1.0.0";
  testSocialUserId = "offline-social-user";
  SocialOffline = false;
  DevelopmentAids = false;
  ClientCode = "1";
  AnalyticsAppKey.clear();
  AttributionDevKey.clear();
  AttributionAppId.clear();
  KeyedListsSwitch = true;
  BonusListSwitch = true;
  TestBonusSwitch = false;
  EmptyKeyedListSwitch = false;
  ResourceGrantSwitch = false;
  SocialBadgeSwitch = false;
  LanguageListSwitch = false;
  OptionsRowSwitch = false;
  AllowBuiltInBundles = true;
  // Copies the values into the same array, so the named references stay bound to it.
  switches = kBuildSwitchDefaults;
  versionNumber_ = 0;
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::BuildConfig, &BuildConfig::ResetToStart);
}  // namespace

}  // namespace game
