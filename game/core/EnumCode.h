#pragma once
// The wire and the tables carry kinds, types, modes and states as plain
// numbers; the code names them with enum classes of the original values.
// These two helpers cross between the two without a cast at every site.

#include <type_traits>

namespace game {

// The number an enumerator stands for.
template <class E>
  requires std::is_enum_v<E>
constexpr std::underlying_type_t<E> Code(E value) {
  return static_cast<std::underlying_type_t<E>>(value);
}

// Whether a number read from the wire or a table is that enumerator.
template <class E>
  requires std::is_enum_v<E>
constexpr bool Is(std::underlying_type_t<E> code, E value) {
  return code == Code(value);
}

}  // namespace game
