#pragma once
// Every text of the tween engine's vocabulary: argument-table keys, kind and
// mode texts. All lower-case, because entry points lower-case a caller's
// keys before the component reads them. Some texts serve in two roles and
// are one text on purpose: the colour kind, mode and key; the scale kind,
// mode and key; the position, rotation and "to" modes and keys.
//
// Kept as std::string objects so that per-frame lookups build no text.

#include <string>

namespace game {

struct TweenKeys {
  // ---- identity and kind ----
  static inline const std::string TweenId = "tweenid";
  static inline const std::string Target = "target";
  static inline const std::string Kind = "kind";
  static inline const std::string Mode = "mode";
  static inline const std::string TweenName = "tweenname";

  // ---- timing and options ----
  static inline const std::string Duration = "duration";
  static inline const std::string Delay = "delay";
  static inline const std::string Easing = "easing";
  static inline const std::string LoopMode = "loopmode";
  static inline const std::string Space = "space";
  static inline const std::string LocalSpace = "localspace";
  static inline const std::string RealTime = "realtime";
  static inline const std::string ColorProperty = "colorproperty";
  static inline const std::string Speed = "speed";

  // ---- messages: a message key, its receiver (key + Target) and its
  // argument (key + Param) ----
  static inline const std::string StartMessage = "startmessage";
  static inline const std::string UpdateMessage = "updatemessage";
  static inline const std::string CompleteMessage = "completemessage";
  static inline const std::string Param = "param";
  static inline const std::string StartMessageTarget = StartMessage + Target;
  static inline const std::string UpdateMessageTarget = UpdateMessage + Target;
  static inline const std::string CompleteMessageTarget = CompleteMessage + Target;
  static inline const std::string StartMessageParam = StartMessage + Param;
  static inline const std::string UpdateMessageParam = UpdateMessage + Param;
  static inline const std::string CompleteMessageParam = CompleteMessage + Param;
  static inline const std::string MuteMessages = "mutemessages";

  // ---- goals and amounts ----
  static inline const std::string From = "from";
  static inline const std::string To = "to";
  static inline const std::string Position = "position";
  static inline const std::string Rotation = "rotation";
  static inline const std::string Scale = "scale";
  static inline const std::string X = "x";
  static inline const std::string Y = "y";
  static inline const std::string Z = "z";
  static inline const std::string Amount = "amount";
  static inline const std::string Color = "color";
  static inline const std::string R = "r";
  static inline const std::string G = "g";
  static inline const std::string B = "b";
  static inline const std::string A = "a";
  static inline const std::string Alpha = "alpha";
  static inline const std::string AudioSource = "audiosource";
  static inline const std::string Volume = "volume";
  static inline const std::string Pitch = "pitch";
  static inline const std::string AudioClip = "audioclip";

  // ---- paths and facing ----
  static inline const std::string Path = "path";
  static inline const std::string JoinPath = "joinpath";
  static inline const std::string FacePath = "facepath";
  static inline const std::string FaceAhead = "faceahead";
  static inline const std::string FaceTarget = "facetarget";
  static inline const std::string UpAxis = "upaxis";
  static inline const std::string FaceAxis = "faceaxis";
  static inline const std::string FaceTime = "facetime";
  static inline const std::string WithChildren = "withchildren";
};

// What a tween animates.
struct TweenKind {
  static inline const std::string Value = "value";
  static inline const std::string Color = TweenKeys::Color;
  static inline const std::string Audio = "audio";
  static inline const std::string Move = "move";
  static inline const std::string Scale = TweenKeys::Scale;
  static inline const std::string Rotate = "rotate";
  static inline const std::string Shake = "shake";
  static inline const std::string Punch = "punch";
  static inline const std::string Look = "look";
  static inline const std::string PlayClip = "playclip";
};

// How a tween's goal is given (or, for shake and punch, the channel).
struct TweenMode {
  static inline const std::string Float = "float";
  static inline const std::string Vector2 = "vector2";
  static inline const std::string Vector3 = "vector3";
  static inline const std::string Color = TweenKeys::Color;
  static inline const std::string Rect = "rect";
  static inline const std::string To = TweenKeys::To;
  static inline const std::string By = "by";
  static inline const std::string Add = "add";
  static inline const std::string Position = TweenKeys::Position;
  static inline const std::string Scale = TweenKeys::Scale;
  static inline const std::string Rotation = TweenKeys::Rotation;
};

}  // namespace game
