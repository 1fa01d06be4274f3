/*
 * Gives a project's settings record its starting values and answers questions about its rows,
 * authors, versions and ERP mapping. Rows live in two stores keyed by category: one fixed row for
 * some categories, a list of named rows for others; the constructor prepares both and the row
 * lookups rely on that split. Lookups mostly answer a miss with a null pointer, -1, an empty text
 * or a default. GetAuthorColour is the exception, because asking for an unknown author adds one to
 * the record.
 */
#include "app/document/document/state/project_settings_record.h"

#include <algorithm>
#include <charconv>

#include "app/core/utilities/colour_text.h"
#include "app/core/utilities/file_format_texts.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/state/program_stamp.h"
#include "platform/locale/locale_info.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

constexpr Colour kFirstUserColour = 0xBA520F;

// Separators are kept as a single UTF-16 unit, so a longer locale text is cut to its first unit
// and an empty one gives the fallback.
char16_t FirstUnit(const std::string& text, char16_t fallback) {
  const std::u16string wide = app::Utf8ToWide(text);
  return wide.empty() ? fallback : wide.front();
}

std::string TrimBlanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// The set must hold names already passed through ToUpperText; only the name asked about is folded
// here.
bool IsShownOverrideRow(const std::set<std::string>& shownUpper, const std::string& name) {
  return shownUpper.contains(platform::ToUpperText(name));
}

template <typename Names>
Names KeepShown(const Names& names, const std::set<std::string>& shownUpper) {
  Names kept;
  for (const std::string& name : names) {
    if (IsShownOverrideRow(shownUpper, name)) {
      // Inserting at the end serves both kinds of container: a vector keeps its order, and a
      // sorted set gets a fitting hint because the names arrive sorted.
      kept.insert(kept.end(), name);
    }
  }
  return kept;
}

} // namespace

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return platform::ToUpperText(a) == platform::ToUpperText(b);
}

// A record starts with the running program's stamp; a project file read into it puts the
// stamp of the program that wrote it in its place.
ProjectSettingsRecord::ProjectSettingsRecord() : information(CurrentProgramStamp()) {
  const platform::LocaleCharacters locale = platform::LocaleInfo::Instance().Characters();
  LastDecimalSep = currentDecimalSep = FirstUnit(locale.decimal, u'.');
  LastListSep = currentListSep = FirstUnit(locale.listSeparator, u',');
  LastThousandsSep = FirstUnit(locale.thousands, u',');

  using platform::GetResourceString;
  fixedRows_[kRowStatForecast] =
      MakeFixedRow(kRowStatForecast, GetResourceString(platform::kIdsRowStatisticalForecast));
  fixedRows_[kRowIntegerForecast] =
      MakeFixedRow(kRowIntegerForecast, GetResourceString(platform::kIdsRowIntegerForecast));
  ExtType integerStat =
      MakeFixedRow(kRowIntegerStatForecast, GetResourceString(platform::kIdsRowIntegerStatForecast));
  integerStat.integerFormat = true;
  // The row is copied into the map, so its flags have to be set before this line; later changes to
  // the local would be lost.
  fixedRows_[kRowIntegerStatForecast] = integerStat;
  ExtType forecastHistory =
      MakeFixedRow(kRowForecastHistory, GetResourceString(platform::kIdsRowForecastHistory));
  forecastHistory.ShowRowTotal = 0;
  fixedRows_[kRowForecastHistory] = forecastHistory;
  ExtType mappedHistory = MakeFixedRow(kRowMappedHistory, GetResourceString(platform::kIdsRowMappedHistory));
  mappedHistory.ShowRowTotal = 0;
  fixedRows_[kRowMappedHistory] = mappedHistory;
  // These categories must stay out of fixedRows_: GetRowSettings asks the fixed rows first, so a
  // category in both would never reach its list.
  for (int category : {kRowUnits, kRowExternal, kRowCalculated, kRowBlank, kRowPreviousForecast, kRowOverride,
                       kRowLeadTimeForecast, kRowExplanatory, kRowCategory15}) {
    rowLists_[category] = RowList{};
  }
}

// An empty map counts as identity, matching GetAttributeMapText, which shows it as the plain
// column order. {0, 1, 2} is identity, {1, 0} is not.
bool ProjectSettingsRecord::IsIdentityAttributeMap() const {
  for (std::size_t i = 0; i < AttributeMaps.size(); ++i) {
    if (AttributeMaps[i] != static_cast<int>(i)) {
      return false;
    }
  }
  return true;
}

// Any index outside the units list, including the -1 of FindUnits, falls back to the project's own
// default term and then to the general word from the string table.
std::string ProjectSettingsRecord::GetUnitsName(int index) const {
  const std::vector<ExtType>& units = Rows(kRowUnits).rows;
  if (index >= 0 && static_cast<std::size_t>(index) < units.size()) {
    return units[static_cast<std::size_t>(index)].name;
  }
  if (!information.ProjectTermDefault.empty()) {
    return information.ProjectTermDefault;
  }
  return platform::GetResourceString(platform::kIdsWordDefault);
}

// Units are matched by exact spelling, unlike the row lookups, which ignore case. With duplicates
// the first one wins.
int ProjectSettingsRecord::FindUnits(const std::string& name) const {
  const std::vector<ExtType>& units = Rows(kRowUnits).rows;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (units[i].name == name) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Columns are stored from 0 but shown from 1: the map {2, 0, 1} gives "3-1-2". Without a map the
// raw columns are counted, so three attributes give "1-2-3".
std::string ProjectSettingsRecord::GetAttributeMapText() const {
  std::string text;
  const auto append = [&text](int number) {
    if (!text.empty()) text += '-';
    text += std::to_string(number);
  };
  if (AttributeMaps.empty()) {
    for (int column = 1; column <= RawAttributes; ++column) append(column);
  } else {
    for (int entry : AttributeMaps) append(entry + 1);
  }
  return text;
}

// The row is recognised only by its resource text, so the answer depends on what the string table
// returns at the time of the call.
bool ProjectSettingsRecord::HasChildProjectRow() const {
  return Rows(kRowOverride).FindByNameNoCase(platform::GetResourceString(platform::kIdsRowChildProject)) !=
         nullptr;
}

const ExtType* ProjectSettingsRecord::FixedRow(int category) const {
  const auto found = fixedRows_.find(category);
  return found == fixedRows_.end() ? nullptr : &found->second;
}

// For a fixed category the kind alone decides and the name is ignored; in a list the name is
// compared without case. The pointer leads into this record's own storage, so adding or removing
// list rows can invalidate it.
const ExtType* ProjectSettingsRecord::GetRowSettings(const ExtType& row) const {
  if (const ExtType* fixed = FixedRow(row.kind)) {
    return fixed;
  }
  const auto list = rowLists_.find(row.kind);
  return list == rowLists_.end() ? nullptr : list->second.FindByNameNoCase(row.name);
}

// The same search, but the caller can change the stored row through the result. The row passed in
// serves only as a key.
ExtType* ProjectSettingsRecord::GetRowSettings(const ExtType& row) {
  if (const auto fixed = fixedRows_.find(row.kind); fixed != fixedRows_.end()) return &fixed->second;
  const auto list = rowLists_.find(row.kind);
  if (list == rowLists_.end()) return nullptr;
  for (ExtType& stored : list->second.rows)
    if (EqualsNoCase(stored.name, row.name)) return &stored;
  return nullptr;
}

// Validation filters the returned copy and leaves the stored settings alone, so a name comes back
// once its override row is shown again. With "Sales" at Display 1 and "Manager" at Display 0, the
// names "SALES" and "Manager" are reduced to "SALES", in their own spelling.
FVAReportSettings ProjectSettingsRecord::GetFvaSettings(bool validate) const {
  FVAReportSettings copy = FVASettings;
  if (!validate) {
    return copy;
  }
  std::set<std::string> shownUpper;
  for (const ExtType& row : Rows(kRowOverride).rows) {
    if (row.Display > 0) shownUpper.insert(platform::ToUpperText(row.name));
  }
  copy.rowNames = KeepShown(copy.rowNames, shownUpper);
  copy.rowNameSet = KeepShown(copy.rowNameSet, shownUpper);
  copy.FVAIncl = KeepShown(copy.FVAIncl, shownUpper);
  return copy;
}

// Returns the author's colour and registers an unknown author on the way. The first one gets the
// fixed starting colour; each later one gets the last added author's colour with its hue turned,
// so colours depend on the order of `users`. Names are compared trimmed and without case.
Colour ProjectSettingsRecord::GetAuthorColour(const std::string& name) {
  const std::string trimmed = TrimBlanks(name);
  if (users.empty()) {
    users.emplace_back(trimmed, kFirstUserColour);
  }
  for (const auto& [user, colour] : users) {
    if (EqualsNoCase(user, trimmed)) {
      return colour;
    }
  }
  // The list cannot be empty here, and the colour is computed before emplace_back, which may move
  // the entries.
  const Colour colour = RotateHueGolden(users.back().second, 1.0);
  users.emplace_back(trimmed, colour);
  return colour;
}

std::vector<std::string> GetFvaRowNames(const FVAReportSettings& settings) { return settings.rowNames; }

void AddFvaRowName(FVAReportSettings& settings, int stringId) {
  // An id without a text in the string table adds nothing.
  if (const auto text = platform::LoadResourceString(stringId)) {
    settings.rowNameSet.insert(*text);
  }
}

// Splits at dots, commas, blanks and tabs, and skips empty parts, so "8.0, 2" gives 8, 0, 2. A
// part that does not start with a digit, or is too large for unsigned, still takes its place as 0,
// which keeps later numbers in position: "8.beta.2" gives 8, 0, 2, while "12b" gives 12.
std::vector<unsigned> ParseVersionNumbers(std::string_view text) {
  constexpr std::size_t kMaxVersionChars = 1023;
  text = text.substr(0, std::min(text.size(), kMaxVersionChars));
  std::vector<unsigned> numbers;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find_first_of(".,  \t", at), text.size());
    if (end > at) {
      unsigned value = 0;
      std::from_chars(text.data() + at, text.data() + end, value);
      numbers.push_back(value);
    }
    at = end + 1;
  }
  return numbers;
}

std::vector<unsigned> GetProjectVersionNumbers(const ProjectSettingsRecord& record) {
  std::vector<unsigned> numbers = ParseVersionNumbers(record.information.Version);
  const int code = record.information.ProductCode;
  // For other product codes only the first number is shifted: 7.2 becomes 12.2, while 8 and 9 both
  // become 14. An empty version stays empty.
  if (code != 3 && code != 4 && code != 11 && !numbers.empty()) {
    numbers.front() = numbers.front() == 8 ? 14 : numbers.front() + 5;
  }
  return numbers;
}

bool IsProjectVersionGreater(const std::vector<unsigned>& a, const std::vector<unsigned>& b) {
  // The ranges are swapped, so this asks whether b sorts before a. Every number counts, and a
  // longer version beats its own prefix: {8, 0} is greater than {8}.
  return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end());
}

// Compares only the first two numbers, joined as major + minor / 10, so {8, 2, 5} is not newer
// than {8, 2, 1}. A missing number counts as -1: {8} gives 7.9 and ranks below {8, 0}, and an
// empty version gives -1.1.
bool IsProjectVersionNewer(const std::vector<unsigned>& a, const std::vector<unsigned>& b) {
  const auto value = [](const std::vector<unsigned>& v) {
    const double major = v.empty() ? -1.0 : static_cast<double>(v[0]);
    const double minor = v.size() < 2 ? -1.0 : static_cast<double>(v[1]);
    return major + minor / 10.0;
  };
  return value(a) > value(b);
}

namespace {

std::string MappedLevel(const std::map<std::string, std::string>& roles, const std::string& role) {
  const auto found = roles.find(role);
  return found != roles.end() ? found->second : std::string();
}

} // namespace

std::string EpicorOutputSettings::GetPartLevel() const { return MappedLevel(roles, app::kErpRolePart); }
std::string EpicorOutputSettings::GetCustomerLevel() const {
  return MappedLevel(roles, app::kErpRoleCustomer);
}
std::string EpicorOutputSettings::GetSiteLevel() const { return MappedLevel(roles, app::kErpRoleSite); }

// The order matters: GetMappedLevels and GetKeyColumnNames both follow it, so their entries line
// up, with the key columns one place further because of the leading "ItemId0".
std::vector<std::string> EpicorOutputSettings::GetRoles(int templateNumber) {
  switch (templateNumber) {
    case 1:
      return {app::kErpRolePart};
    case 2:
      return {app::kErpRoleCustomer, app::kErpRolePart};
    case 3:
      return {app::kErpRoleSite, app::kErpRolePart};
    case 4:
      return {app::kErpRoleSite, app::kErpRoleCustomer, app::kErpRolePart};
    default:
      return {};
  }
}

// A role without a level keeps its place as an empty string, which is how IsMappingComplete
// notices the gap.
std::vector<std::string> EpicorOutputSettings::GetMappedLevels() const {
  std::vector<std::string> levels;
  for (const std::string& role : GetRoles(templateNumber)) levels.push_back(MappedLevel(roles, role));
  return levels;
}

std::vector<std::string> EpicorOutputSettings::GetKeyColumnNames(int templateNumber) {
  std::vector<std::string> names = {"ItemId0"};
  for (std::string& role : GetRoles(templateNumber)) names.push_back(std::move(role));
  return names;
}

bool EpicorOutputSettings::IsMappingComplete() const {
  // A code outside 1..4 (a damaged or newer project file) needs no role, yet writes nothing
  // an ERP system could read: it is never complete.
  if (GetRoles(templateNumber).empty() || roles.empty() || outputFolder.empty()) return false;
  // The test above has ruled out an empty role list, for which none_of would report a complete
  // mapping.
  const std::vector<std::string> levels = GetMappedLevels();
  return std::none_of(levels.begin(), levels.end(), [](const std::string& level) { return level.empty(); });
}

} // namespace vantrel
