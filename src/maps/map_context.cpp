/*
 * Resolves colour roles for the maps, prints text in them and clears the screen together with the
 * menu clock flag.
 */
#include "maps/map_context.h"

namespace kalviro::maps {

int Colour(const MapContext& map, common::ColourRole role) { return map.colours.Of(role); }

void ClearScreen(const MapContext& map) {
  map.screen().ClearScreen();
  map.menuClockShown = false;
}

void PrintRole(const MapContext& map, common::ColourRole role, std::string_view text) {
  common::SetTextColour(map.colours, map.screen(), Colour(map, role));
  // The screen takes CP437 text.
  map.screen().Print(platform::Utf8ToCp437(text));
}

}  // namespace kalviro::maps
