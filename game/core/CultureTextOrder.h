#pragma once
// The platform's culture-aware order of texts, which signed requests post
// their keys in and lists sort their names by. For ASCII it is a three-step
// comparison:
//   1. Character by character by their place in this list (a shorter text
//      that is a prefix of the other comes first):
//        control characters other than the five below, in code order;
//        tab, line feed, vertical tab, form feed, carriage return, space;
//        _ - , ; : ! ? . ' " ( ) [ ] { } @ * / \ & # % ` ^ + < = > | ~ $
//        0 1 2 3 4 5 6 7 8 9
//        a A b B c C ... z Z (one place per letter: case is ignored here)
//      so symbols come before digits and digits before letters
//      ("a_b" < "a1b" < "aab", "a" < "B").
//   2. On a tie, the case of the first letter that differs: lower case first
//      ("a" < "A", "ab" < "Ab").
//   3. On a tie, code-unit order (only texts outside ASCII get here).
// A character outside ASCII takes a place after every ASCII one, by its code
// point.

#include <cstdint>
#include <string_view>

namespace game {

struct CultureTextOrder {
  // Below 0 when a comes first, 0 for equal texts, above 0 when b does.
  static int32_t Compare(std::string_view a, std::string_view b);
};

}  // namespace game
