/*
 * Turns the text of a cast plan into lists of casts and touches, and answers questions about them.
 * Load reads the file within its size bound and hands the text to Parse, which goes through it
 * line by line, splits a record into cells and checks them in turn. The first bad cell ends the
 * parse with a message, so a caller gets a whole plan or none. Order matters in the text: a touch
 * or tilt takes its mode and type from the latest cast above it.
 */
#include "app/AbilityCastPlan.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "app/BoundedFile.h"

namespace app {
namespace {

// Splits at commas and trims spaces and tabs around a cell. There is one cell more than there are
// commas, so c[0] exists even for an empty line, and a closing comma gives an empty last cell: "a,
// b," becomes "a", "b" and "".
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    const size_t comma = line.find(',', start);
    std::string cell = line.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    while (!cell.empty() && (cell.back() == ' ' || cell.back() == '\t')) cell.pop_back();
    const size_t lead = cell.find_first_not_of(" \t");
    out.push_back(lead == std::string::npos ? std::string() : cell.substr(lead));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

// from_chars stops at the first character it cannot use, so "12x" would pass as 12 without the ptr
// check. out may already be written when the result is false.
template <class T>
bool Number(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  if (ec != std::errc() || ptr != end || text.empty()) return false;
  // from_chars accepts "nan" and "inf" for floats; they are refused here.
  if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
  return true;
}

bool Prefixed(const std::string& cell, const std::string& prefix, std::string& rest) {
  if (!cell.starts_with(prefix)) return false;
  rest = cell.substr(prefix.size());
  return true;
}

std::optional<TouchAction> ActionOf(const std::string& text) {
  if (text == "aim") return TouchAction::Aim;
  if (text == "steer") return TouchAction::Steer;
  if (text == "hold") return TouchAction::Hold;
  if (text == "fire") return TouchAction::Fire;
  if (text == "stop") return TouchAction::Stop;
  return std::nullopt;
}

}  // namespace

std::optional<AbilityCastPlan> AbilityCastPlan::Parse(const std::string& text, std::string& error) {
  AbilityCastPlan plan;
  std::istringstream in(text);
  std::string line;
  int32_t number = 0;
  size_t used = 0;
  while (std::getline(in, line)) {
    ++number;
    // A CRLF file leaves the carriage return on the line. Cells does not trim it, so an empty last
    // cell would look filled.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos || line[line.find_first_not_of(" \t")] == '#') continue;
    auto refuse = [&](const std::string& what) {
      error = "cast plan line " + std::to_string(number) + ": " + what;
      return std::nullopt;
    };
    // Blank and comment lines count towards the line number but not towards this limit.
    if (++used > kMaxLines) return refuse("more than " + std::to_string(kMaxLines) + " records");
    const std::vector<std::string> c = Cells(line);
    const std::string& kind = c[0];
    // Zero marks an unknown kind. The count includes the kind's own cell and empty cells, so a
    // cast without a target still needs its closing comma.
    const size_t want = kind == "cast" ? 9 : kind == "touch" ? 5 : kind == "tilt" ? 5 : 0;
    if (want == 0) return refuse("a record is cast, touch or tilt, not \"" + kind + "\"");
    // A cast may add a note after its target.
    const bool noted = kind == "cast" && c.size() == want + 1;
    if (c.size() != want && !noted) {
      return refuse(kind + " needs " + std::to_string(want) + " cells, found " + std::to_string(c.size()));
    }
    int32_t frame = 0;
    if (!Number(c[1], frame) || frame < 0 || frame > kMaxFrame) {
      return refuse("a frame from 0 to " + std::to_string(kMaxFrame) + ", not \"" + c[1] + "\"");
    }
    auto cell = [&](const std::string& t, float& v) { return Number(t, v) && v >= 0.0f && v <= kMaxCell; };
    if (kind == "cast") {
      AbilityCast cast;
      cast.frame = frame;
      cast.line = number;
      if (!Number(c[2], cast.type) || cast.type <= 0) return refuse("an ability type, not \"" + c[2] + "\"");
      if (!Number(c[3], cast.level) || cast.level < 1 || cast.level > 100) {
        return refuse("a level from 1 to 100, not \"" + c[3] + "\"");
      }
      if (!Number(c[4], cast.mode) || (cast.mode != kCampaignMode && cast.mode != kWaveDefenceMode)) {
        return refuse("a game mode 1 or 7, not \"" + c[4] + "\"");
      }
      // A branch needs both its prefix and a valid rest. For "troop:" the rest is empty, Number
      // fails and the chain runs on to the refusal; "shot:../x" ends there too, because of its
      // slash.
      std::string rest;
      if (c[5] == "none") {
        cast.caster = CasterKind::None;
      } else if (Prefixed(c[5], "troop:", rest) && Number(rest, cast.casterId) && cast.casterId > 0) {
        cast.caster = CasterKind::Troop;
      } else if (Prefixed(c[5], "commander:", rest) && Number(rest, cast.casterId) && cast.casterId > 0) {
        cast.caster = CasterKind::Commander;
      } else if (Prefixed(c[5], "shot:", rest) && !rest.empty() &&
                 rest.find_first_of("/\\") == std::string::npos && rest != "..") {
        cast.caster = CasterKind::Shot;
        cast.casterShot = rest;
      } else {
        return refuse("a caster none, troop:TYPE, commander:ID or shot:NAME, not \"" + c[5] + "\"");
      }
      if (!cell(c[6], cast.x) || !cell(c[7], cast.z)) {
        return refuse("a map cell X Z from 0 to " + std::to_string(static_cast<int>(kMaxCell)) + ", not \"" + c[6] +
                      " " + c[7] + "\"");
      }
      // An empty cell leaves targetDefence at -1, since "defence:0" is already a real target.
      if (!c[8].empty() && !(Prefixed(c[8], "defence:", rest) && Number(rest, cast.targetDefence) &&
                             cast.targetDefence >= 0)) {
        return refuse("a target defence:N or nothing, not \"" + c[8] + "\"");
      }
      if (noted) cast.note = c[9];
      plan.casts.push_back(cast);
      continue;
    }
    // back() below needs at least one cast.
    if (plan.casts.empty()) return refuse(kind + " before the first cast");
    AbilityTouch touch;
    touch.frame = frame;
    touch.line = number;
    touch.mode = plan.casts.back().mode;
    touch.type = plan.casts.back().type;
    if (kind == "tilt") {
      touch.action = TouchAction::Tilt;
      if (!Number(c[2], touch.x) || !Number(c[3], touch.y) || !Number(c[4], touch.z) || std::fabs(touch.x) > 8.0f ||
          std::fabs(touch.y) > 8.0f || std::fabs(touch.z) > 8.0f) {
        return refuse("a tilt X Y Z from -8 to 8, not \"" + c[2] + " " + c[3] + " " + c[4] + "\"");
      }
    } else {
      const std::optional<TouchAction> action = ActionOf(c[2]);
      if (!action) return refuse("a touch aim, steer, hold, fire or stop, not \"" + c[2] + "\"");
      touch.action = *action;
      if (!cell(c[3], touch.x) || !cell(c[4], touch.z)) {
        return refuse("a map cell X Z from 0 to " + std::to_string(static_cast<int>(kMaxCell)) + ", not \"" + c[3] +
                      " " + c[4] + "\"");
      }
    }
    plan.touches.push_back(touch);
  }
  if (plan.casts.empty()) {
    error = "the cast plan holds no cast";
    return std::nullopt;
  }
  return plan;
}

std::optional<AbilityCastPlan> AbilityCastPlan::Load(const std::string& path, std::string& error) {
  // The text flag drops a byte-order mark, which would otherwise stick to the first cell and hide
  // its kind or its '#'.
  const std::optional<std::string> text = BoundedFile::Read(path, kMaxFileBytes, "the cast plan", true, error);
  if (!text) return std::nullopt;
  std::optional<AbilityCastPlan> plan = Parse(*text, error);
  // A read failure already names the path, so it is added to parse errors alone.
  if (!plan) error = path + ": " + error;
  return plan;
}

// Touches are picked by the type copied from their cast, not by position. The result may be empty,
// which Parse would refuse.
AbilityCastPlan AbilityCastPlan::Only(const std::set<int32_t>& types) const {
  AbilityCastPlan out;
  for (const AbilityCast& c : casts) {
    if (types.contains(c.type)) out.casts.push_back(c);
  }
  for (const AbilityTouch& t : touches) {
    if (types.contains(t.type)) out.touches.push_back(t);
  }
  return out;
}

std::vector<int32_t> AbilityCastPlan::Modes() const {
  std::set<int32_t> modes;
  for (const AbilityCast& c : casts) modes.insert(c.mode);
  return {modes.begin(), modes.end()};
}

std::vector<int32_t> AbilityCastPlan::Types() const {
  std::vector<int32_t> types;
  for (const AbilityCast& c : casts) {
    if (std::find(types.begin(), types.end(), c.type) == types.end()) types.push_back(c.type);
  }
  return types;
}

// Casts without a note are passed over, so a later cast's note still counts.
std::string AbilityCastPlan::NoteOf(int32_t type, int32_t mode) const {
  for (const AbilityCast& c : casts) {
    if (c.type == type && c.mode == mode && !c.note.empty()) return c.note;
  }
  return {};
}

// matched is the length of the common prefix. {1, 2, 3} against {1, 2} stops at 2 and gives tick
// 3; two empty runs give "replay ok".
std::string ReplayVerdict(const std::vector<uint64_t>& recorded, const std::vector<uint64_t>& replayed) {
  size_t matched = 0;
  while (matched < recorded.size() && matched < replayed.size() && recorded[matched] == replayed[matched]) ++matched;
  if (matched == recorded.size() && matched == replayed.size()) return "replay ok";
  return "first differing tick " + std::to_string(matched + 1);
}

}  // namespace app
