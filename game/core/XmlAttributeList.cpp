/*
 * Keeps names and values in two vectors where equal indexes form one attribute, so whatever adds,
 * removes or copies must change both. Name-based calls go through Find and then rely on the index
 * checks. Returned pointers refer into the vectors and do not survive a change to the list.
 */
#include "game/core/XmlAttributeList.h"

#include <iterator>
#include <utility>

namespace game {

std::size_t XmlAttributeList::Find(std::string_view name) const {
  std::size_t i = 0;
  while (i < names_.size() && names_[i] != name) ++i;
  return i;
}

const std::string* XmlAttributeList::GetName(std::size_t index) const {
  return index < names_.size() ? &names_[index] : nullptr;
}

const std::string* XmlAttributeList::GetValue(std::size_t index) const {
  return index < values_.size() ? &values_[index] : nullptr;
}

// An absent name gives the list's size as index, which the index overload answers with nullptr;
// Remove relies on the same rule through RemoveAt.
const std::string* XmlAttributeList::GetValue(std::string_view name) const { return GetValue(Find(name)); }

bool XmlAttributeList::SetValue(std::string_view name, std::string value) {
  const std::size_t i = Find(name);
  if (i == names_.size()) return false;
  values_[i] = std::move(value);
  return true;
}

void XmlAttributeList::Add(std::string name, std::string value) {
  names_.push_back(std::move(name));
  values_.push_back(std::move(value));
}

bool XmlAttributeList::RemoveAt(std::size_t index) {
  if (index >= names_.size()) return false;
  names_.erase(std::next(names_.begin(), static_cast<std::ptrdiff_t>(index)));
  values_.erase(std::next(values_.begin(), static_cast<std::ptrdiff_t>(index)));
  return true;
}

bool XmlAttributeList::Remove(std::string_view name) { return RemoveAt(Find(name)); }

void XmlAttributeList::Clear() {
  names_.clear();
  values_.clear();
}

void XmlAttributeList::CopyFrom(const XmlAttributeList& other) {
  if (this == &other) return;
  names_ = other.names_;
  values_ = other.values_;
}

}  // namespace game
