#include "locations/city_file.h"

#include <cctype>

#include "common/number_text.h"
#include "common/record_reader.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace kalviro::locations {

namespace {

// The file is read whole to be rewritten with the new line; a file beyond this
// is not a city file the program made, and the append is refused by the read.
constexpr std::size_t kMaxCityFileBytes = 64u << 20;

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

}  // namespace

std::optional<common::ObserverLocation> ParseCityLine(std::string_view line) {
  common::RecordReader reader(line);
  if (reader.AtEnd()) return std::nullopt;
  common::ObserverLocation city;
  reader.ReadText(city.name);
  if (city.name.size() > kMaxCityNameLength) city.name.resize(kMaxCityNameLength);
  reader.ReadNumber(city.longitude);
  reader.ReadNumber(city.latitude);
  reader.ReadNumber(city.elevation);
  return city;
}

bool CityNameMatches(std::string_view name, std::string_view upperSearchText) {
  if (upperSearchText.size() > name.size()) return false;
  for (std::size_t at = 0; at + upperSearchText.size() <= name.size(); ++at) {
    std::size_t i = 0;
    while (i < upperSearchText.size() && Upper(name[at + i]) == upperSearchText[i]) ++i;
    if (i == upperSearchText.size()) return true;
  }
  return false;
}

std::optional<common::ObserverLocation> BuiltInLocation(std::string_view upperCode) {
  if (upperCode == "HOM") return common::DefaultHomeLocation();
  common::ObserverLocation place;
  if (upperCode == "CAL") {
    place.name = "Calaveras, CA";
    place.longitude = -120.555278;
    place.latitude = 38.14725;
    place.elevation = 485.0;
    return place;
  }
  if (upperCode == "JSC") {
    place.name = "Johnson Space Center, TX";
    place.longitude = -95.35;
    place.latitude = 29.767;
    place.elevation = 0.0;
    return place;
  }
  return std::nullopt;
}

std::string CityFileLine(const common::ObserverLocation& city) {
  return common::QuotedText(city.name) + "," + common::GeneralNumberText(city.longitude) + "," +
         common::GeneralNumberText(city.latitude) + "," + common::GeneralNumberText(city.elevation) + "\r\n";
}

void AppendCity(platform::Files& files, std::string_view fileName, const common::ObserverLocation& city) {
  std::optional<std::string> existing = files.ReadFile(fileName, kMaxCityFileBytes);
  if (!existing && files.Exists(fileName)) {
    // Too large to rewrite: one write of the whole line at the end.
    auto out = files.OpenForAppending(fileName);
    out->Write(CityFileLine(city));
    out->Close();
    return;
  }
  std::string text = existing.value_or("");
  // A last line without its ending keeps its own line.
  if (!text.empty() && text.back() != '\n') text += "\r\n";
  text += CityFileLine(city);
  const auto outcome = files.WriteFileAtomic(fileName, text);
  if (!outcome.written) {
    throw platform::FatalError(platform::kErrorFileAccess, outcome.refusal, std::string(fileName));
  }
}

}  // namespace kalviro::locations
