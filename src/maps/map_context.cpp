#include "maps/map_context.h"

namespace kalviro::maps {

int Colour(const MapContext& map, ColourRole role) { return map.colours.Of(role); }

void ClearScreen(const MapContext& map) {
  map.screen().ClearScreen();
  map.menuClockShown = false;
}

void PrintRole(const MapContext& map, ColourRole role, std::string_view text) {
  SetTextColour(map.colours, map.screen(), Colour(map, role));
  map.screen().Print(platform::Utf8ToCp437(text));
}

}  // namespace kalviro::maps
