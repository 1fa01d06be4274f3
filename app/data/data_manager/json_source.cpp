// JSON source: one object per item ("HDNG", "ATTR", "DESC", "Y1", "P1", "PPY", "PPC",
// "HIST"), read straight into the record map like the sorted-mode records of a sheet.
#include <cmath>
#include <filesystem>
#include <system_error>

#include "app/core/settings/inival.h"
#include "app/core/utilities/generic_text_file.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/data/data_manager/cvt_data_mgr.h"
#include "app/data/data_manager/sheet_values.h"
#include "app/data/json/json_objects.h"
#include "app/data/periods/period_labels.h"
#include "app/data/read_messages/read_messages.h"

namespace vantrel::app {

namespace {

using nlohmann::json;

// "Y1", "P1", "PPY", "PPC": integers; fractions truncated, out of range 0, numeric strings
// read, booleans 1 and 0, anything else (a missing member too) 0.
int JsonInt(const json& object, const char* member, const ProgramNumberCharacters& characters) {
  // find is used instead of operator[], which on a const json object must not be given a member
  // that is absent.
  const auto found = object.find(member);
  if (found == object.end()) return 0;
  double value = 0.0;
  if (found->is_boolean()) return found->get<bool>() ? 1 : 0;
  if (found->is_number_integer() || found->is_number_unsigned() || found->is_number_float())
    value = found->get<double>();
  else if (found->is_string())
    value = TextToNumber(found->get<std::string>(), characters);
  // The bounds are wider than int by just under one because the cast drops the fraction:
  // 2147483647.9 passes and becomes 2147483647, while 2147483648.0 gives 0. Casting a double
  // beyond int's range, or NaN, is undefined behaviour, so this test has to stay ahead of the
  // cast.
  if (!std::isfinite(value) || value >= 2147483648.0 || value <= -2147483649.0) return 0;
  return static_cast<int>(value);
}

// A "HIST" element: numbers, numeric strings, booleans; null is a missing value. Anything
// else - a string that is no number, a number beyond single precision, an object - gives
// nullopt: it is read as a missing value after a warning.
std::optional<double> JsonValue(const json& element, const ProgramNumberCharacters& characters) {
  if (element.is_null()) return kMissingValue;
  if (element.is_boolean()) return element.get<bool>() ? 1.0 : 0.0;
  std::optional<double> value;
  if (element.is_number()) {
    value = element.get<double>();
  } else if (element.is_string()) {
    value = ParseFiniteNumber(TrimWhiteSpace(element.get<std::string>()), characters.decimal,
                              characters.grouping);
  }
  // Null has already returned above, so the missing-value marker never has to pass this range
  // test.
  if (value && !IsHistoryValue(*value)) value.reset();
  return value;
}

std::string JsonText(const json& object, const char* member) {
  const auto found = object.find(member);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// An element that is no string keeps its place as an empty text, so later levels don't move up. In
// "ATTR" such a blank makes ReadJsonSource refuse the whole source.
std::vector<std::string> JsonTexts(const json& object, const char* member) {
  std::vector<std::string> texts;
  const auto found = object.find(member);
  if (found == object.end() || !found->is_array()) return texts;
  for (const auto& element : *found) texts.push_back(element.is_string() ? element.get<std::string>() : "");
  return texts;
}

} // namespace

// Returns 0 on success and 1 on failure. Records go into the map object by object, so after a 1
// the map still holds those read before the failing object.
int CVTDataMgr::ReadJsonSource(InputRecordMap& records) {
  DataManagerHost& host = Host();
  const _inivalex& options = Options();
  const std::string fileName = std::filesystem::path(sourcePath).filename().string();
  std::error_code error;
  const auto size = std::filesystem::file_size(sourcePath, error);
  if (error) return 1;
  if (size > kJsonMaxDocumentBytes) {
    host.AddMessage(datamsg::Format(datamsg::kCannotOpenForReading, {sourcePath}), -1);
    return 1;
  }
  CGenericTextFile file(TextEncoding::CodePage, 65001U);
  if (file.ReadLines(sourcePath, host.Prompt()) == 0) return 1;
  std::string text;
  // Nothing needs to go between the joined lines: in valid JSON a line break stands only between
  // tokens, never inside a string.
  for (const auto& line : file.Lines()) text += line;
  if (text.find('{') == std::string::npos) return 1;

  KeyRenamer renamer(host, options.MaxAttrLen);
  bool firstObject = true;
  for (const std::string_view objectText : SplitJsonObjects(text)) {
    const std::optional<json> object = ParseJsonObject(objectText);
    if (!object) continue; // not JSON, or nested too deeply: skipped
    // The first non-empty "HDNG" wins, and names already present on entry are kept; later objects
    // can't change them.
    if (columnNames.empty()) columnNames = JsonTexts(*object, "HDNG");
    ItemKey key;
    const std::vector<std::string> texts = JsonTexts(*object, "ATTR");
    for (size_t j = 0; j < texts.size(); ++j) key.push_back(renamer.Apply(texts[j], j + 1 == texts.size()));
    // An absent "ATTR", or one that is no array, leaves the key empty and ends the read just like
    // a blank level does.
    if (key.empty() || std::any_of(key.begin(), key.end(), [](const std::string& t) { return t.empty(); })) {
      host.AddMessage(
          datamsg::Text(datamsg::kBlankAttributeCell) + " - " + JoinKey(key) + " (" + fileName + ")", -1);
      return 1;
    }
    InputItemRecord record;
    record.strDescription = JsonText(*object, "DESC");
    record.nYear = JsonInt(*object, "Y1", numberCharacters);
    record.nPeriod = JsonInt(*object, "P1", numberCharacters);
    record.nPpy = JsonInt(*object, "PPY", numberCharacters);
    record.nPpc = JsonInt(*object, "PPC", numberCharacters);
    // The order matters: the index returned by the check picks the offending value out of this
    // array for the message.
    const CalendarValues calendar{record.nYear, record.nPeriod, record.nPpy, record.nPpc};
    // This has to come before the period arithmetic below, which multiplies two of these values.
    if (const int field = FindUnsupportedCalendarValue(calendar); field >= 0) {
      ReportFailure(CalendarFailureText(fileName, JoinKey(key), field,
                                        std::to_string(calendar[static_cast<size_t>(field)])));
      return 1;
    }
    // The host takes its calendar from the first object that parsed and passed the key and
    // calendar checks, not simply from the first in the file.
    if (firstObject) {
      host.SetPeriodsPerYear(record.nPpy);
      host.SetDefaultPeriodsPerCycle(record.nPpc);
      firstObject = false;
    }
    // Without a "HIST" array the item is still recorded, with its calendar and no values.
    if (const auto hist = object->find("HIST"); hist != object->end() && hist->is_array()) {
      // Periods are numbered consecutively across years: PPY 12, Y1 2020 and P1 3 give 12 * 2020 +
      // 3 = 24243, and the next element is 24244.
      int period = record.nPpy * record.nYear + record.nPeriod;
      for (const auto& element : *hist) {
        const std::optional<double> value = JsonValue(element, numberCharacters);
        if (!value) {
          const std::string place = JoinKey(key) + " (" + fileName + ", " +
                                    FormatPeriodLabel(period, record.nPpy, host.LabelStyle()) + ")";
          AddDataWarning(host, datamsg::Format(datamsg::kValueNotNumber, {element.dump(), place}));
        }
        // A missing or unreadable element also uses up its period, so the values after it stay in
        // place. The increment comes after the warning, which labels the current period.
        record.values[period++] = value.value_or(kMissingValue);
      }
    }
    // try_emplace leaves an existing record untouched, so for a repeated key the first object's
    // description stays and only the later object's values are merged below.
    auto [entry, isNew] = records.try_emplace(key, record);
    if (isNew) continue;
    // A key given twice merges like two rows of a sheet: summed, or refused.
    InputItemRecord& existing = entry->second;
    for (const auto& [period, value] : record.values) {
      auto [slot, added] = existing.values.try_emplace(period, value);
      // A period new to the record is taken as it is, and a missing value in the later object
      // never alters or refuses one already there.
      if (added || value == kMissingValue) continue;
      // Refusal depends on the period being present, not on its value: a null in the first object
      // followed by 5 in the second is a duplicate too.
      if (options.HistDupeSum == 0) {
        const std::string item =
            JoinKey(key) + " (" + FormatPeriodLabel(period, existing.nPpy, host.LabelStyle()) + ")";
        ReportFailure(datamsg::Format(datamsg::kDuplicateEntries, {item, fileName}));
        return 1;
      }
      // The marker must not enter the sum: null then 5 gives 5, as 10 then 5 gives 15.
      if (slot->second == kMissingValue) slot->second = 0.0;
      slot->second += value;
    }
    // The later object may have added periods before the record's former first one.
    RecomputeRecordStart(existing);
  }
  if (renamer.AnyReplaced()) host.AddMessage(datamsg::Text(datamsg::kNamesReplaced), -1);
  if (!columnNames.empty()) columnNamesCopy = columnNames;
  return 0;
}

} // namespace vantrel::app
