#include "game/net/ReplyReader.h"

#include <cmath>
#include <limits>

#include "engine/text/NumberText.h"
#include "game/json/JsonCodec.h"

namespace game {
namespace {

// The 32-bit value of a JSON integer or of a decimal text; false otherwise.
bool ToInt32(const JsonData& value, int32_t& out) {
  if (const int64_t* number = value.If<int64_t>()) {
    if (*number < std::numeric_limits<int32_t>::min() || *number > std::numeric_limits<int32_t>::max()) {
      return false;
    }
    out = static_cast<int32_t>(*number);
    return true;
  }
  if (const std::string* text = value.If<std::string>()) {
    int32_t parsed = 0;
    if (!engine::TryParseInt32(*text, parsed)) return false;
    out = parsed;
    return true;
  }
  return false;
}

}  // namespace

const JsonObject* ReplyReader::AsObject(const JsonData* payload) {
  return payload == nullptr ? nullptr : payload->If<JsonObject>();
}

const JsonList* ReplyReader::AsList(const JsonData* payload) {
  return payload == nullptr ? nullptr : payload->If<JsonList>();
}

const JsonObject* ReplyReader::RequireObject(const JsonData* payload) {
  if (payload == nullptr) return nullptr;
  const JsonObject* object = payload->If<JsonObject>();
  if (object == nullptr) Fail("payload", "not an object");
  return object;
}

const JsonData* ReplyReader::Find(const JsonObject& from, std::string_view key, KeyUse use, bool* proceed) {
  *proceed = false;
  if (stopped_) return nullptr;
  const JsonData* value = from.find(key);
  if (value != nullptr) return value;
  switch (use) {
    case KeyUse::Optional:
      *proceed = true;
      break;
    case KeyUse::Required:
      stopped_ = true;
      failure_ = "required key '" + std::string(key) + "' missing";
      break;
    case KeyUse::Untested:
      Decode(key, "missing");
      break;
  }
  return nullptr;
}

bool ReplyReader::Decode(std::string_view key, const char* reason) {
  Fail(key, reason);
  return false;
}

void ReplyReader::Fail(std::string_view what, std::string_view reason) {
  if (stopped_) return;
  stopped_ = true;
  failed_ = true;
  failure_ = "'" + std::string(what) + "': " + std::string(reason);
}

bool ReplyReader::Text(const JsonObject& from, std::string_view key, std::string& out, KeyUse use) {
  bool proceed = false;
  const JsonData* value = Find(from, key, use, &proceed);
  if (value == nullptr) return proceed;
  return TextValue(*value, out, key);
}

bool ReplyReader::Text(const JsonObject& from, std::string_view key, std::optional<std::string>& out, KeyUse use) {
  bool proceed = false;
  const JsonData* value = Find(from, key, use, &proceed);
  if (value == nullptr) return proceed;
  if (value->IsNull()) {
    out.reset();
    return true;
  }
  const std::string* text = value->If<std::string>();
  if (text == nullptr) return Decode(key, "not a text");
  out = *text;
  return true;
}

bool ReplyReader::IntText(const JsonObject& from, std::string_view key, int32_t& out, KeyUse use) {
  bool proceed = false;
  const JsonData* value = Find(from, key, use, &proceed);
  if (value == nullptr) return proceed;
  const std::string* text = value->If<std::string>();
  if (text == nullptr) return Decode(key, "not a decimal text");
  int32_t parsed = 0;
  if (!engine::TryParseInt32(*text, parsed)) return Decode(key, "not a 32-bit decimal integer");
  out = parsed;
  return true;
}

bool ReplyReader::LongText(const JsonObject& from, std::string_view key, int64_t& out, KeyUse use) {
  bool proceed = false;
  const JsonData* value = Find(from, key, use, &proceed);
  if (value == nullptr) return proceed;
  const std::string* text = value->If<std::string>();
  if (text == nullptr) return Decode(key, "not a decimal text");
  int64_t parsed = 0;
  if (!engine::TryParseInt64(*text, parsed)) return Decode(key, "not a 64-bit decimal integer");
  out = parsed;
  return true;
}

bool ReplyReader::Int(const JsonObject& from, std::string_view key, int32_t& out, KeyUse use) {
  bool proceed = false;
  const JsonData* value = Find(from, key, use, &proceed);
  if (value == nullptr) return proceed;
  return IntValue(*value, out, key);
}

bool ReplyReader::Long(const JsonObject& from, std::string_view key, int64_t& out, KeyUse use) {
  bool proceed = false;
  const JsonData* value = Find(from, key, use, &proceed);
  if (value == nullptr) return proceed;
  if (const int64_t* number = value->If<int64_t>()) {
    out = *number;
    return true;
  }
  const std::string* text = value->If<std::string>();
  int64_t parsed = 0;
  if (text == nullptr || !engine::TryParseInt64(*text, parsed)) return Decode(key, "not a 64-bit integer");
  out = parsed;
  return true;
}

bool ReplyReader::FloatText(const JsonObject& from, std::string_view key, float& out, KeyUse use) {
  bool proceed = false;
  const JsonData* value = Find(from, key, use, &proceed);
  if (value == nullptr) return proceed;
  const std::string* text = value->If<std::string>();
  if (text == nullptr) return Decode(key, "not a decimal text");
  float parsed = 0.0f;
  if (!engine::TryParseFloat(*text, parsed)) return Decode(key, "not a decimal number");
  out = parsed;
  return true;
}

bool ReplyReader::Flag(const JsonObject& from, std::string_view key, bool& out, KeyUse use) {
  int32_t number = 0;
  bool proceed = false;
  const JsonData* value = Find(from, key, use, &proceed);
  if (value == nullptr) return proceed;
  if (!IntValue(*value, number, key)) return false;
  out = number == 1;
  return true;
}

bool ReplyReader::List(const JsonObject& from, std::string_view key, const JsonList*& out, KeyUse use) {
  bool proceed = false;
  const JsonData* value = Find(from, key, use, &proceed);
  if (value == nullptr) {
    if (proceed) out = nullptr;
    return proceed;
  }
  out = value->If<JsonList>();
  return true;
}

bool ReplyReader::ListIfPresent(const JsonObject& from, std::string_view key, const JsonList*& out) {
  out = nullptr;
  if (stopped_) return false;
  const JsonData* value = from.find(key);
  if (value == nullptr) return true;
  out = value->If<JsonList>();
  return out != nullptr || Decode(key, "not a list");
}

bool ReplyReader::Object(const JsonObject& from, std::string_view key, const JsonObject*& out, KeyUse use) {
  bool proceed = false;
  const JsonData* value = Find(from, key, use, &proceed);
  if (value == nullptr) {
    if (proceed) out = nullptr;
    return proceed;
  }
  const JsonObject* object = value->If<JsonObject>();
  if (object == nullptr) return Decode(key, "not an object");
  out = object;
  return true;
}

bool ReplyReader::IntValue(const JsonData& value, int32_t& out, std::string_view what) {
  if (stopped_) return false;
  if (!ToInt32(value, out)) return Decode(what, "not a 32-bit integer or decimal text");
  return true;
}

bool ReplyReader::TextValue(const JsonData& value, std::string& out, std::string_view what) {
  if (stopped_) return false;
  if (value.IsNull()) {
    out.clear();
    return true;
  }
  const std::string* text = value.If<std::string>();
  if (text == nullptr) return Decode(what, "not a text");
  out = *text;
  return true;
}

bool ReplyReader::TextForm(const JsonObject& from, std::string_view key, std::string& out, KeyUse use) {
  bool proceed = false;
  const JsonData* value = Find(from, key, use, &proceed);
  if (value == nullptr) return proceed;
  return TextFormValue(*value, out, key);
}

bool ReplyReader::TextFormValue(const JsonData& value, std::string& out, std::string_view what) {
  if (stopped_) return false;
  if (const std::string* text = value.If<std::string>()) {
    out = *text;
  } else if (const int64_t* number = value.If<int64_t>()) {
    out = std::to_string(*number);
  } else if (const uint64_t* big = value.If<uint64_t>()) {
    out = std::to_string(*big);
  } else if (const double* real = value.If<double>()) {
    out = engine::FormatRoundTrip(*real);
  } else if (const float* single = value.If<float>()) {
    out = engine::FormatRoundTrip(*single);
  } else {
    return Decode(what, "no text form");
  }
  return true;
}

bool ReplyReader::FloatForm(const JsonObject& from, std::string_view key, float& out, KeyUse use) {
  bool proceed = false;
  const JsonData* value = Find(from, key, use, &proceed);
  if (value == nullptr) return proceed;
  if (const double* real = value->If<double>()) {
    // Converting a double past the float range is undefined: refuse it.
    if (std::fabs(*real) > static_cast<double>(std::numeric_limits<float>::max())) {
      return Decode(key, "beyond the float range");
    }
    out = static_cast<float>(*real);
    return true;
  }
  if (const float* single = value->If<float>()) {
    out = *single;
    return true;
  }
  if (const int64_t* number = value->If<int64_t>()) {
    out = static_cast<float>(*number);
    return true;
  }
  const std::string* text = value->If<std::string>();
  float parsed = 0.0f;
  if (text == nullptr || !engine::TryParseFloat(*text, parsed)) return Decode(key, "not a decimal number");
  out = parsed;
  return true;
}

std::string ReplyReader::TextForm(const JsonData& value) {
  if (const std::string* text = value.If<std::string>()) return *text;
  if (value.IsNull()) return std::string();
  return JsonCodec::Serialize(value);
}

}  // namespace game
