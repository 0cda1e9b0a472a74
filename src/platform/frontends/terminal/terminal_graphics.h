#pragma once
// How a graphics screen reaches the terminal: real pixels through the sixel
// or the kitty graphics protocol where the terminal has one, else braille
// cells. "auto" asks the terminal which it has.

#include <optional>
#include <string>
#include <string_view>

namespace kalviro::platform {

enum class GraphicsChoice { Auto, Sixel, Kitty, Braille };
enum class TerminalGraphics { Braille, Sixel, Kitty };

// "auto", "sixel", "kitty" or "braille" in any case; nothing for anything else.
std::optional<GraphicsChoice> ParseGraphicsChoice(std::string_view text);

// The bytes that ask the terminal: the kitty protocol's query, the text area's
// size in pixels and the primary device attributes. Every terminal answers the
// last, so its answer ends the wait.
inline constexpr std::string_view kGraphicsQueries = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[14t\x1b[c";

struct TerminalAnswers {
  bool complete = false;  // the device attributes came
  bool sixel = false;
  bool kitty = false;
  int widthPx = 0;  // of the text area, 0 when not told
  int heightPx = 0;
};

// What the terminal's answers so far say; other bytes (keys typed meanwhile)
// are skipped and returned in *rest.
TerminalAnswers ParseTerminalAnswers(std::string_view bytes, std::string* rest = nullptr);

// The protocol to use for a choice and the terminal's answers: kitty before
// sixel when both are there.
TerminalGraphics ResolveGraphics(GraphicsChoice choice, const TerminalAnswers& answers);

}  // namespace kalviro::platform
