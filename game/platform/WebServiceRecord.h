#pragma once
// A record the account web service keeps by key.

#include <string>

namespace game {

struct WebServiceRecord {
  WebServiceRecord(std::string key, std::string value, std::string text, bool flag)
      : key(std::move(key)), value(std::move(value)), text(std::move(text)), flag(flag) {}

  std::string key;
  std::string value;
  std::string text;
  bool flag = false;
};

}  // namespace game
