/*
 * Turns nested script text into sequence, step and step-data records, and back again. Reading goes
 * from the outside in: the sequence unpacks a string that holds a list, each string in that list
 * becomes a step, and the step hands its inner string to its data. The owner travels down the same
 * path, because the data looks up its markers under it. Writing runs the other way, from the step
 * data out to the sequence.
 */
#include "game/scene/GuidedSequence.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/text/NumberText.h"
#include "game/core/DebugLog.h"
#include "game/json/JsonCodec.h"

namespace game {

namespace {

using Keys = GuidedScriptKeys;

// The script comes with the prefab; a text that does not read is logged and
// reads as an empty record, so the fields keep their values.
JsonData Read(std::string_view text) {
  try {
    return JsonCodec::Deserialize(text);
  } catch (const JsonReadError& error) {
    DebugLog::Warning(std::string("guided script: ") + error.what());
    return JsonData();
  }
}

// Gives null when the record is no JSON object, the key is missing or the value is no string, so a
// bare 3 is ignored while "3" is read. The pointer looks into the given record and must not
// outlive it.
const std::string* TextAt(const JsonData& object, std::string_view key) {
  const JsonObject* members = object.If<JsonObject>();
  const JsonData* value = members != nullptr ? members->find(key) : nullptr;
  return value != nullptr ? value->If<std::string>() : nullptr;
}

void ReadInt(const JsonData& object, std::string_view key, int32_t& field) {
  if (const std::string* text = TextAt(object, key)) engine::TryParseInt32(*text, field);
}

void ReadFloat(const JsonData& object, std::string_view key, float& field) {
  if (const std::string* text = TextAt(object, key)) engine::TryParseFloat(*text, field);
}

engine::Ref<engine::GameObject> FindUnder(engine::GameObject* owner, const std::string& path) {
  if (owner == nullptr) return {};
  engine::Transform* found = owner->transform()->Find(path);
  return found != nullptr ? engine::Ref<engine::GameObject>(found->gameObject()) : engine::Ref<engine::GameObject>();
}

std::string IntText(int32_t value) { return std::to_string(value); }
std::string FloatText(float value) { return engine::FormatRoundTrip(value); }

}  // namespace

// ---- step data ----
void GuidedStepData::FromJson(std::string_view text, engine::GameObject* stepOwner) {
  owner = stepOwner;
  const JsonData json = Read(text);
  // A path that is present but finds nothing empties the marker, unlike a missing key.
  if (const std::string* path = TextAt(json, Keys::kFromObject)) fromObject = FindUnder(stepOwner, *path);
  if (const std::string* path = TextAt(json, Keys::kToObject)) toObject = FindUnder(stepOwner, *path);
  if (const std::string* name = TextAt(json, Keys::kPrefab)) prefabName = *name;
  ReadInt(json, Keys::kCameraFollow, cameraFollow);
  ReadInt(json, Keys::kTargetHeight, targetHeight);
  ReadInt(json, Keys::kCurve, curve);
  ReadInt(json, Keys::kBuildingType, buildingType);
  ReadInt(json, Keys::kTroopType, troopType);
  ReadFloat(json, Keys::kDuration, duration);
}

std::string GuidedStepData::ToJson() const {
  JsonObject json;
  // An empty marker is left out of the text, so reading that text into a record leaves the
  // record's own marker alone.
  if (fromObject) json.insert_or_assign(std::string(Keys::kFromObject), fromObject->name());
  if (toObject) json.insert_or_assign(std::string(Keys::kToObject), toObject->name());
  // A step read from a script knows its prefab by name only; the name is
  // written back so the script survives a second round.
  if (prefab) {
    json.insert_or_assign(std::string(Keys::kPrefab), prefab->name());
  } else if (!prefabName.empty()) {
    json.insert_or_assign(std::string(Keys::kPrefab), prefabName);
  }
  json.insert_or_assign(std::string(Keys::kCameraFollow), IntText(cameraFollow));
  json.insert_or_assign(std::string(Keys::kTargetHeight), IntText(targetHeight));
  json.insert_or_assign(std::string(Keys::kCurve), IntText(curve));
  json.insert_or_assign(std::string(Keys::kBuildingType), IntText(buildingType));
  json.insert_or_assign(std::string(Keys::kTroopType), IntText(troopType));
  json.insert_or_assign(std::string(Keys::kDuration), FloatText(duration));
  return JsonCodec::Serialize(JsonData(std::move(json)));
}

// ---- step ----
void GuidedStep::FromJson(std::string_view text, engine::GameObject* stepOwner) {
  owner = stepOwner;
  const JsonData json = Read(text);
  ReadInt(json, Keys::kKind, kind);
  if (const std::string* data_text = TextAt(json, Keys::kData)) data.FromJson(*data_text, stepOwner);
}

std::string GuidedStep::ToJson() const {
  JsonObject json;
  json.insert_or_assign(std::string(Keys::kKind), IntText(kind));
  json.insert_or_assign(std::string(Keys::kData), data.ToJson());
  return JsonCodec::Serialize(JsonData(std::move(json)));
}

// ---- sequence ----
void GuidedSequence::FromJson(std::string_view text, engine::GameObject* sequenceOwner) {
  owner = sequenceOwner;
  // Cleared before the text is read: a text that fails leaves no steps, while the delays and the
  // wait keep their values.
  steps.clear();
  const JsonData json = Read(text);
  if (const std::string* stepsText = TextAt(json, Keys::kSteps)) {
    const JsonData list = Read(*stepsText);
    if (const JsonList* items = list.If<JsonList>()) {
      for (const JsonData& item : *items) {
        const std::string* stepText = item.If<std::string>();
        // An entry that is no string is skipped and the later ones move up, so three entries with
        // a bad second one give two steps.
        if (stepText == nullptr) continue;
        // A new step for each entry, so no fired flag or spawned instance carries over from an
        // earlier reading.
        GuidedStep step;
        step.FromJson(*stepText, sequenceOwner);
        steps.push_back(std::move(step));
      }
    }
  }
  ReadFloat(json, Keys::kStartDelay, startDelay);
  ReadFloat(json, Keys::kEndDelay, endDelay);
  ReadInt(json, Keys::kWaitForContinue, waitForContinue);
}

std::string GuidedSequence::ToJson() {
  // This copy is why the method is not const; later changes to the steps reach it only at the next
  // call.
  stepArray = steps;
  JsonList stepTexts;
  stepTexts.reserve(steps.size());
  for (const GuidedStep& step : steps) stepTexts.emplace_back(step.ToJson());
  JsonObject json;
  // The list becomes text first and then goes in as a string, since FromJson reads this value a
  // second time.
  json.insert_or_assign(std::string(Keys::kSteps), JsonCodec::Serialize(JsonData(std::move(stepTexts))));
  json.insert_or_assign(std::string(Keys::kStartDelay), FloatText(startDelay));
  json.insert_or_assign(std::string(Keys::kEndDelay), FloatText(endDelay));
  json.insert_or_assign(std::string(Keys::kWaitForContinue), IntText(waitForContinue));
  return JsonCodec::Serialize(JsonData(std::move(json)));
}

// The steps run side by side, so the longest counts and not the sum: durations of 0.5 and 2 with
// delays of 1 and 1 give 4. Without steps only the delays remain.
float GuidedSequence::GetRunDuration() const {
  float longest = 0.0f;
  for (const GuidedStep& step : steps) longest = std::max(longest, step.data.duration);
  return longest + startDelay + endDelay;
}

}  // namespace game
