/*
 * Checks a text resource against a list of accepted hashes. Verify loads the list first, then the
 * resource, hashes its bytes and searches the list for the decimal text. Each failure goes through
 * FailCheck, which logs and, with the build switch on, asks the application to quit; Verify still
 * returns false to its caller.
 */
#include "game/data/ResourceFileCheck.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/io/Application.h"
#include "engine/log/Debug.h"
#include "game/data/DataFileKeys.h"
#include "game/core/BuildConfig.h"
#include "game/data/ResourceNames.h"

namespace game {
namespace {

void FailCheck(std::string_view message) {
  engine::Debug::LogError(message);
  if (BuildConfig::QuitOnIntegrityFailure) engine::Application::Quit();
}

bool IsValueChar(char c) { return (c >= '0' && c <= '9') || c == '-'; }

// Compares whole runs of digits and '-': wanted "12" in "123, 12" passes over the run 123 and
// matches the second one, where a plain text search would stop inside 123.
bool ListsValue(std::string_view values, std::string_view wanted) {
  size_t i = 0;
  while (i < values.size()) {
    while (i < values.size() && !IsValueChar(values[i])) ++i;
    size_t end = i;
    while (end < values.size() && IsValueChar(values[end])) ++end;
    if (end > i && values.substr(i, end - i) == wanted) return true;
    i = end;
  }
  return false;
}

}  // namespace

uint64_t ResourceFileCheck::ComputeHash(std::string_view bytes) {
  if (bytes.size() <= 3 && BuildConfig::QuitOnIntegrityFailure) engine::Application::Quit();
  uint64_t h = DataFileKeys::kResourceCheckStart;
  // The arithmetic wraps at 64 bits. The cast keeps a byte such as 0x80 at 128; a signed char
  // would widen to a negative number and flip the upper bits.
  for (char c : bytes) h = (h * DataFileKeys::kResourceCheckMultiplier) ^ static_cast<uint8_t>(c);
  return h;
}

std::string ResourceFileCheck::HashText(std::string_view bytes) {
  // With the top bit set the text is negative: all 64 bits set gives "-1".
  return std::to_string(static_cast<int64_t>(ComputeHash(bytes)));
}

bool ResourceFileCheck::Verify(std::string_view resourceName) {
  auto values = engine::Resources::Load<engine::TextAsset>(ResourceNames::kResourceCheckValues);
  if (!values) {
    FailCheck("Resource check: the expected-values resource is missing");
    return false;
  }
  auto resource = engine::Resources::Load<engine::TextAsset>(resourceName);
  if (!resource) {
    FailCheck(std::string("Resource check: resource missing: ").append(engine::Resources::PrintablePath(resourceName)));
    return false;
  }
  if (ListsValue(values->text(), HashText(resource->bytes()))) return true;
  FailCheck(std::string("Resource check failed: ").append(engine::Resources::PrintablePath(resourceName)));
  return false;
}

}  // namespace game
