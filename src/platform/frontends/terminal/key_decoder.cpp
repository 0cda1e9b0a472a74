#include "platform/frontends/terminal/key_decoder.h"

#include <charconv>
#include <optional>

#include "platform/frontends/terminal/pc_keyboard.h"
#include "platform/keys.h"

namespace kalviro::platform {

namespace {

constexpr char kEsc = '\x1b';
// A control sequence longer than this is garbage (a stuck or hostile stream),
// dropped rather than kept waiting for a final byte that never comes.
constexpr std::size_t kLongestSequence = 32;


enum class Parse { Complete, Incomplete, NotASequence };

struct SequenceResult {
  Parse parse = Parse::NotASequence;
  std::size_t length = 0;  // bytes used, when complete
  std::string key;         // "" for a recognised-but-unused or unknown sequence
};

// xterm's modifier parameter: 1 + (1 shift, 2 alt, 4 ctrl).
KeyModifiers ModifiersOf(int parameter) {
  const int bits = parameter > 1 ? parameter - 1 : 0;
  return {(bits & 1) != 0, (bits & 4) != 0, (bits & 2) != 0};
}

std::string CursorKey(char final) {
  switch (final) {
    case 'A': return keys::kUp;
    case 'B': return keys::kDown;
    case 'C': return keys::kRight;
    case 'D': return keys::kLeft;
    case 'H': return keys::kHome;
    case 'F': return keys::kEnd;
    default: return "";
  }
}

// "ESC [ n ; m ~" keys: the editing block and the function keys.
std::string TildeKey(int n, KeyModifiers modifiers) {
  switch (n) {
    case 1: case 7: return keys::kHome;  // 7: rxvt
    case 4: case 8: return keys::kEnd;   // 8: rxvt
    case 2: return keys::Extended(kScanInsert);
    case 3: return keys::Extended(kScanDelete);
    case 5: return keys::kPgUp;
    case 6: return keys::kPgDn;
    case 11: case 12: case 13: case 14: case 15: return FunctionKeyWith(n - 10, modifiers);
    case 17: case 18: case 19: case 20: case 21: return FunctionKeyWith(n - 11, modifiers);
    case 23: case 24: return FunctionKeyWith(n - 12, modifiers);
    // rxvt and the Linux console send Shift+F10 as F20.
    case 34: return keys::kShiftF10;
    default: return "";
  }
}

std::vector<int> NumbersOf(std::string_view parameters) {
  std::vector<int> numbers;
  std::size_t start = 0;
  while (start <= parameters.size()) {
    std::size_t end = parameters.find(';', start);
    if (end == std::string_view::npos) end = parameters.size();
    int value = 0;
    std::from_chars(parameters.data() + start, parameters.data() + end, value);
    numbers.push_back(value);
    start = end + 1;
  }
  return numbers;
}

// A control sequence "ESC [ parameters final" starting at text[0].
SequenceResult ParseCsi(std::string_view text) {
  // The Linux console's F1..F5: "ESC [ [ A".."ESC [ [ E".
  if (text.size() >= 3 && text[2] == '[') {
    if (text.size() < 4) return {Parse::Incomplete, 0, ""};
    const char final = text[3];
    std::string key = (final >= 'A' && final <= 'E') ? FunctionKeyWith(final - 'A' + 1, {}) : "";
    return {Parse::Complete, 4, key};
  }
  std::size_t i = 2;
  while (i < text.size() && static_cast<unsigned char>(text[i]) >= 0x20 &&
         static_cast<unsigned char>(text[i]) <= 0x3F) {
    ++i;
  }
  if (i >= text.size()) {
    if (i >= kLongestSequence) return {Parse::Complete, i, ""};
    return {Parse::Incomplete, 0, ""};
  }
  const char final = text[i];
  if (static_cast<unsigned char>(final) < 0x40 || static_cast<unsigned char>(final) > 0x7E) {
    // Broken off by a control byte: drop what came so far, keep the byte.
    return {Parse::Complete, i, ""};
  }
  const std::string_view parameters = text.substr(2, i - 2);
  const std::vector<int> numbers = NumbersOf(parameters);
  const KeyModifiers modifiers = ModifiersOf(numbers.size() > 1 ? numbers[1] : 1);
  std::string key;
  if (final == '~') {
    key = TildeKey(numbers[0], modifiers);
  } else if (final >= 'P' && final <= 'S') {
    key = FunctionKeyWith(final - 'P' + 1, modifiers);  // "ESC [ 1 ; 2 P" = Shift+F1
  } else if (final == 'Z') {
    key = keys::Extended(kScanShiftTab);
  } else {
    key = CursorKey(final);
  }
  return {Parse::Complete, i + 1, key};
}

// "ESC O x": the application-mode keys of xterm and VT100 terminals; some
// terminals put a modifier between ("ESC O 2 P" for Shift+F1).
SequenceResult ParseSs3(std::string_view text) {
  std::size_t i = 2;
  while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == ';')) ++i;
  if (i >= text.size()) {
    if (i >= kLongestSequence) return {Parse::Complete, i, ""};
    return {Parse::Incomplete, 0, ""};
  }
  const char final = text[i];
  const std::vector<int> numbers = NumbersOf(text.substr(2, i - 2));
  const KeyModifiers modifiers = ModifiersOf(numbers.back());
  std::string key;
  if (final >= 'P' && final <= 'S') {
    key = FunctionKeyWith(final - 'P' + 1, modifiers);
  } else if (final == 'M') {
    key = keys::kEnter;  // keypad ENTER
  } else {
    key = CursorKey(final);
  }
  return {Parse::Complete, i + 1, key};
}

SequenceResult ParseEscape(std::string_view text) {
  if (text.size() < 2) return {Parse::Incomplete, 0, ""};
  if (text[1] == '[') return ParseCsi(text);
  if (text[1] == 'O') return ParseSs3(text);
  return {Parse::NotASequence, 0, ""};
}

// Bytes a UTF-8 sequence still needs, 0 when the text from here is complete or
// not UTF-8 at all.
bool IncompleteUtf8(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (length == 1 || text.size() >= length) return false;
  for (std::size_t k = 1; k < text.size(); ++k) {
    if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) return false;
  }
  return true;
}

std::size_t Utf8Length(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  std::size_t k = 1;
  while (k < length && k < text.size() && (static_cast<unsigned char>(text[k]) & 0xC0) == 0x80) ++k;
  return k;
}

}  // namespace

std::vector<std::string> KeyDecoder::Feed(std::string_view bytes) {
  std::string text = pending + std::string(bytes);
  pending.clear();
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::string_view rest = std::string_view(text).substr(i);
    const auto byte = static_cast<unsigned char>(rest[0]);
    if (byte == kEsc) {
      const SequenceResult result = ParseEscape(rest);
      if (result.parse == Parse::Incomplete) {
        pending = std::string(rest);
        break;
      }
      if (result.parse == Parse::NotASequence) {
        const char next = rest[1];
        if (static_cast<unsigned char>(next) >= 0x20 && static_cast<unsigned char>(next) < 0x7F) {
          // ESC and a character in one burst is how terminals send Alt with
          // that character; taking it for ESC would leave the menu by accident.
          std::string alt = AltKeyOf(next);
          if (!alt.empty()) out.push_back(std::move(alt));
          i += 2;
        } else {
          out.push_back(keys::kEscape);
          ++i;
        }
      } else {
        if (!result.key.empty()) out.push_back(result.key);
        i += result.length;
      }
      continue;
    }
    if (byte >= 0x80) {
      if (IncompleteUtf8(rest)) {
        pending = std::string(rest);
        break;
      }
      const std::size_t length = Utf8Length(rest);
      for (auto& key : KeysOfTypedText(rest.substr(0, length))) out.push_back(std::move(key));
      i += length;
      continue;
    }
    ++i;
    if (byte == '\r' || byte == '\n') {
      out.push_back(keys::kEnter);
    } else if (byte == 0x7F || byte == 0x08) {
      out.push_back(keys::kBackspace);
    } else if (byte != 0) {
      // NUL would read as the start of an extended key; every other byte,
      // CTRL-C and TAB included, is a key of its own.
      out.emplace_back(1, static_cast<char>(byte));
    }
  }
  return out;
}

std::vector<std::string> KeyDecoder::Flush() {
  std::vector<std::string> out;
  while (!pending.empty()) {
    if (pending[0] != kEsc) {
      pending.clear();  // the start of a character that never finished
      break;
    }
    out.push_back(keys::kEscape);
    const std::string rest = pending.substr(1);
    pending.clear();
    for (auto& key : Feed(rest)) out.push_back(std::move(key));
  }
  return out;
}

}  // namespace kalviro::platform
