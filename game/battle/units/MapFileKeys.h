#pragma once
// The fixed texts of the battle map document, shared by both readers of
// MapLoader, the demo map in content/maps and the tests:
//
//   <map>
//     <title text="..."/>
//     <timelimit>180</timelimit>
//     <valuea kind="1"/>
//     <valueb kind="2"/>
//     <objects>
//       <object id="1" kind="0" subtype="3" level="2" extraa="0" extrab="0"
//               position="(4,0,6)" rotation="(0,0,0,1)"
//               sharea="10" shareb="10" sharec="0" params="1,2"/>
//     </objects>
//   </map>
//
// The value elements' attribute is named like the objects' kind attribute.
// Integers are decimal; vector texts are the components joined by
// kVectorSeparator between kVectorOpen and kVectorClose.

#include <array>
#include <string_view>

namespace game {

struct MapFileKeys {
  static constexpr std::string_view kRootElement = "map";
  static constexpr std::string_view kTitleElement = "title";
  static constexpr std::string_view kTitleAttribute = "text";
  static constexpr std::string_view kTimeLimitElement = "timelimit";
  static constexpr std::string_view kFirstValueElement = "valuea";
  static constexpr std::string_view kSecondValueElement = "valueb";
  static constexpr std::string_view kObjectListElement = "objects";
  static constexpr std::string_view kObjectElement = "object";

  static constexpr std::string_view kIdAttribute = "id";
  static constexpr std::string_view kKindAttribute = "kind";
  static constexpr std::string_view kSubtypeAttribute = "subtype";
  static constexpr std::string_view kLevelAttribute = "level";
  static constexpr std::string_view kExtraAAttribute = "extraa";
  static constexpr std::string_view kExtraBAttribute = "extrab";
  static constexpr std::string_view kPositionAttribute = "position";
  static constexpr std::string_view kRotationAttribute = "rotation";
  static constexpr std::string_view kShareAAttribute = "sharea";
  static constexpr std::string_view kShareBAttribute = "shareb";
  static constexpr std::string_view kShareCAttribute = "sharec";
  static constexpr std::string_view kParamsAttribute = "params";
  // The value elements carry one integer under the kind attribute's name.
  static constexpr std::string_view kValueAttribute = kKindAttribute;

  // Also the separator of unit ids in the parameter text.
  static constexpr std::string_view kVectorSeparator = ",";
  static constexpr char kVectorOpen = '(';
  static constexpr char kVectorClose = ')';
};

}  // namespace game
