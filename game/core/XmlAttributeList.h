#pragma once
// The attributes of one start tag as XmlPushParser hands them out: names and
// values in two parallel lists, in the order they were added. Lookups by
// index or name give nullptr when out of range or absent; a repeated name is
// kept (lookup by name finds the first).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class XmlAttributeList {
 public:
  std::size_t Count() const { return names_.size(); }
  bool HasAttributes() const { return !names_.empty(); }

  const std::string* GetName(std::size_t index) const;
  const std::string* GetValue(std::size_t index) const;
  const std::string* GetValue(std::string_view name) const;
  // Changes the value of the first attribute of that name; false when absent.
  bool SetValue(std::string_view name, std::string value);

  const std::vector<std::string>& Names() const { return names_; }
  const std::vector<std::string>& Values() const { return values_; }

  void Add(std::string name, std::string value);
  // False when out of range (absent).
  bool RemoveAt(std::size_t index);
  bool Remove(std::string_view name);
  void Clear();
  void CopyFrom(const XmlAttributeList& other);

 private:
  std::size_t Find(std::string_view name) const;  // Count() when absent

  std::vector<std::string> names_;
  std::vector<std::string> values_;
};

}  // namespace game
