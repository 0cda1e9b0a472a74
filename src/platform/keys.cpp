#include "platform/keys.h"

#include <array>
#include <cctype>

namespace kalviro::platform::keys {

namespace {

struct NamedKey {
  std::string_view name;
  const std::string* key;
};

// One table serves both directions; where two names could give one key the
// first listed is the name reported.
const std::array<NamedKey, 25>& NamedKeys() {
  static const std::array<NamedKey, 25> table{{
      {"F1", &kF1},          {"F2", &kF2},         {"F3", &kF3},      {"F4", &kF4},
      {"F5", &kF5},          {"F6", &kF6},         {"F7", &kF7},      {"F8", &kF8},
      {"F9", &kF9},          {"F10", &kF10},       {"SHIFT+F10", &kShiftF10},
      {"ALT+F2", &kAltF2},   {"ENTER", &kEnter},   {"ESC", &kEscape}, {"TAB", &kTab},
      {"BACKSPACE", &kBackspace}, {"HOME", &kHome}, {"END", &kEnd},   {"PGUP", &kPgUp},
      {"PGDN", &kPgDn},      {"UP", &kUp},         {"DOWN", &kDown},  {"LEFT", &kLeft},
      {"RIGHT", &kRight},    {"CTRL+C", &kCtrlC},
  }};
  return table;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string KeyFromName(std::string_view name) {
  // A single character is the key itself, its case kept ("a" and "A" differ).
  if (name.size() == 1) return std::string(name);
  if (EqualsIgnoringCase(name, "SPACE")) return " ";
  for (const auto& entry : NamedKeys()) {
    if (EqualsIgnoringCase(name, entry.name)) return *entry.key;
  }
  return "";
}

std::string NameOfKey(std::string_view key) {
  if (key == " ") return "SPACE";
  for (const auto& entry : NamedKeys()) {
    if (key == *entry.key) return std::string(entry.name);
  }
  if (key.size() == 1 && std::isprint(static_cast<unsigned char>(key[0]))) return std::string(key);
  return "";
}

}  // namespace kalviro::platform::keys
