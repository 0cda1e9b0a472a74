#pragma once
// Screens name a colour by its role, never by a hardware colour: the role table
// (ColourRoles) decides what each role shows in colour or monochrome operation.
// The sixteen roles are the sixteen standard adapter colours.

namespace kalviro::common {

enum class ColourRole : int {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGrey = 7,
  kDarkGrey = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
};

inline constexpr int kColourRoleCount = 16;

constexpr int RoleIndex(ColourRole role) { return static_cast<int>(role); }
// A role number read from a file (the features label file's colour codes):
// its low four bits.
constexpr ColourRole RoleFromNumber(int number) { return static_cast<ColourRole>(number & 15); }

}  // namespace kalviro::common
