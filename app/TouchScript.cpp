/*
 * Turns the text of a touch script into a list of touches ordered by time. Load reads a file under
 * the size bound and hands its text to Parse, which cuts each line into fields, picks the kind of
 * touch from the second field, checks the numbers against the header's limits and sorts the
 * result. One bad line refuses the whole script: the caller gets nullopt and a message in error,
 * not a partial list.
 */
#include "app/TouchScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "app/BoundedFile.h"

namespace app {
namespace {

// Splits on spaces and tabs.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    // Trailing blanks leave start at the line's end, where there is nothing to add, so no field is
    // ever empty.
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// Accepts the text only when from_chars consumes all of it: "3z" stops at the z and is refused, as
// is a value out of T's range. from_chars also reads "nan" and "inf", hence the isfinite test: a
// NaN would slip through the callers' range checks, since its comparisons are false.
template <class T>
bool Number(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  if (ec != std::errc() || ptr != end) return false;
  if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
  return true;
}

}  // namespace

const char* TouchScript::BuiltInText() {
  return "# The main job's touches: seconds after the field opens, unit slot, map cell. One rifleman\n"
         "# goes first and meets the garrison's defenders alone, where it falls and leaves its grave;\n"
         "# the grave raiser (slot 7) comes next and raises it before the others follow, so that its\n"
         "# grave is the only one and the risen fights beside them: the outpost then falls whole well\n"
         "# inside the time limit whatever seed the battle's start frame gave.\n"
         "0.5  0  20.5  21.5\n"
         "11.0  7  21.5  19.5\n"
         "13.5  0  22.5  21.5\n"
         "14.0  0  24.5  21.5\n"
         "14.5  0  21.5  20.5\n"
         "15.0  0  23.5  20.5\n";
}

std::optional<TouchScript> TouchScript::Parse(const std::string& text, std::string& error) {
  TouchScript script;
  std::istringstream in(text);
  std::string line;
  int32_t number = 0;
  while (std::getline(in, line)) {
    // Counted before blank and comment lines are skipped, so messages and ScriptedTouch::line
    // match the text's own line numbers.
    ++number;
    // getline leaves the \r of a CRLF ending, which Fields does not split on; it would stick to
    // the last field and make Number refuse it.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    const std::vector<std::string> f = Fields(line);
    if (f.empty()) continue;
    auto refuse = [&](const std::string& what) {
      error = "touch script line " + std::to_string(number) + ": " + what;
      return std::nullopt;
    };
    ScriptedTouch t;
    t.line = number;
    size_t cell = 2;  // the first field of the map cell
    // The second field is a keyword or a unit slot. Commander and skill lines carry one more
    // field, which moves the cell from index 2 to 3. The field count is checked first in each
    // branch, so the later reads of f stay in range.
    if (f.size() > 1 && f[1] == "commander") {
      if (f.size() != 5) return refuse("needs SECONDS commander ID X Z, found " + std::to_string(f.size()) + " fields");
      t.kind = ScriptedTouchKind::Commander;
      if (!Number(f[2], t.commander) || t.commander < 1 || t.commander > kMaxCommanderId) {
        return refuse("a commander id from 1 to " + std::to_string(kMaxCommanderId) + ", not \"" + f[2] + "\"");
      }
      cell = 3;
    } else if (f.size() > 1 && f[1] == "skill") {
      if (f.size() != 5) return refuse("needs SECONDS skill SLOT X Z, found " + std::to_string(f.size()) + " fields");
      t.kind = ScriptedTouchKind::Skill;
      if (!Number(f[2], t.slot) || t.slot < 0 || t.slot > kMaxSkillSlot) {
        return refuse("a skill slot from 0 to " + std::to_string(kMaxSkillSlot) + ", not \"" + f[2] + "\"");
      }
      cell = 3;
    } else if (f.size() > 1 && f[1] == "order") {
      if (f.size() != 4) return refuse("needs SECONDS order X Z, found " + std::to_string(f.size()) + " fields");
      t.kind = ScriptedTouchKind::Order;
    } else if (f.size() != 4) {
      return refuse("needs SECONDS SLOT X Z, found " + std::to_string(f.size()) + " fields");
    } else if (!Number(f[1], t.slot) || t.slot < 0 || t.slot > kMaxSlot) {
      return refuse("a unit slot from 0 to " + std::to_string(kMaxSlot) + ", not \"" + f[1] + "\"");
    }
    if (!Number(f[0], t.seconds) || t.seconds < 0.0 || t.seconds > kMaxSeconds) {
      return refuse("seconds from 0 to " + std::to_string(static_cast<int>(kMaxSeconds)) + ", not \"" + f[0] + "\"");
    }
    if (!Number(f[cell], t.x) || !Number(f[cell + 1], t.z) || t.x < 0.0f || t.z < 0.0f || t.x > kMaxCell ||
        t.z > kMaxCell) {
      return refuse("a map cell X Z from 0 to " + std::to_string(static_cast<int>(kMaxCell)) + ", not \"" + f[cell] +
                    " " + f[cell + 1] + "\"");
    }
    // Tested before the push: touch 1000 is kept, the next one refused.
    if (script.touches.size() == kMaxTouches) return refuse("more than " + std::to_string(kMaxTouches) + " touches");
    script.touches.push_back(t);
  }
  if (script.touches.empty()) {
    error = "the touch script holds no touch";
    return std::nullopt;
  }
  // Stable: touches of one moment keep their line order.
  std::stable_sort(script.touches.begin(), script.touches.end(),
                   [](const ScriptedTouch& a, const ScriptedTouch& b) { return a.seconds < b.seconds; });
  return script;
}

std::optional<TouchScript> TouchScript::Load(const std::string& path, std::string& error) {
  const std::optional<std::string> text = BoundedFile::Read(path, kMaxFileBytes, "the touch script", true, error);
  if (!text) return std::nullopt;
  std::optional<TouchScript> script = Parse(*text, error);
  // Parse knows only line numbers, so the path is put in front here; a failed read has already
  // returned with its own message.
  if (!script) error = path + ": " + error;
  return script;
}

}  // namespace app
