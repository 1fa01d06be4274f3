/*
 * Turns period numbers into label texts and texts back into periods, with the labels held in the
 * document's read state taking precedence over the standard ones. RebuildPeriodLabels brings those
 * labels and the database's stored descriptions into step, then has DeriveMonthNames set the month
 * names of the label style. ExtendDateLabels continues evenly spaced date labels over periods that
 * have none. Both of these read labels as dates through ParseDate, so they accept the same forms.
 * ParsePeriodText goes the other way, from a text to its period.
 */
#include "app/document/document/period_label_service.h"

#include <cmath>
#include <ctime>
#include <string>

#include "app/core/utilities/script_line_helpers.h"
#include "app/data/periods/period_labels.h"
#include "app/data/sheet/sheet_table.h"
#include "app/document/document/database_refusal.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "platform/locale/locale_info.h"
#include "platform/time/ole_date.h"

namespace vantrel {
namespace {

constexpr int kFirstMonthStringId = 33617;

// Empty for a period or a calendar length below 1. In mode 2 of RebuildPeriodLabels a stored text
// for such a period therefore never equals its standard text and is kept as an own label.
std::string StandardText(int period, int periodsPerYear, const app::PeriodLabelStyle& style) {
  return period > 0 && periodsPerYear > 0 ? app::FormatPeriodLabel(period, periodsPerYear, style)
                                          : std::string();
}

std::optional<platform::DateTimeFields> ParseDateFields(const std::string& text, const char* format) {
  std::tm fields{};
  const char* end = strptime(text.c_str(), format, &fields);
  // strptime returns where it stopped reading, so "2024-03-15T10:30" passes the next check and
  // "2024-03-15x" does not.
  if (end == nullptr) return std::nullopt;
  // A time of day may follow the date; anything else is no date.
  if (*end != '\0' && *end != ' ' && *end != 'T') return std::nullopt;
  platform::DateTimeFields date;
  date.year = fields.tm_year + 1900;
  date.month = fields.tm_mon + 1;
  date.day = fields.tm_mday;
  // strptime checks a day only against 31, not against its month, so "2024-02-30" gets as far as
  // this test.
  if (!platform::IsValidDateTimeFields(date)) return std::nullopt;
  return date;
}

std::optional<platform::DateTimeFields> ParseDate(const std::string& text) {
  const std::string trimmed(app::TrimWhiteSpace(text));
  if (trimmed.empty()) return std::nullopt;
  // ISO is tried first, so a text in that form reads the same under every locale.
  if (auto iso = ParseDateFields(trimmed, "%Y-%m-%d")) return iso;
  return ParseDateFields(trimmed, platform::LocaleInfo::Instance().Characters().shortDateFormat.c_str());
}

std::tm TmOf(const platform::DateTimeFields& date) {
  std::tm fields{};
  // std::tm counts years from 1900 and months from 0: March 2024 becomes 124 and 2.
  fields.tm_year = date.year - 1900;
  fields.tm_mon = date.month - 1;
  fields.tm_mday = date.day;
  return fields;
}

} // namespace

std::optional<int> ParseDateDay(const std::string& text) {
  const auto date = ParseDate(text);
  if (!date) return std::nullopt;
  return static_cast<int>(std::floor(platform::OleDate::FromFields(*date).Value()));
}

void RebuildPeriodLabels(CScriptDoc& doc, int mode) {
  // The read state keeps the reverse map with the labels, so that every own label reads back.
  if (mode == 0) {
    // The labels must go before the refresh below, which writes the descriptions anew.
    doc.ReadState().ClearDateLabels();
    ReportIfNotWritten(doc, doc.Database().Maintenance().RefreshDateDescriptions(true), "the period labels");
  } else if (mode == 1) {
    ReportIfNotWritten(doc, doc.Database().Maintenance().RefreshDateDescriptions(true), "the period labels");
  } else if (mode == 2) {
    std::map<int, std::string> rows;
    std::map<int, std::string> own;
    if (doc.Database().Archive().ReadDateDescriptions(rows)) {
      for (const auto& [period, text] : rows) {
        // An empty text is no label: the period keeps its standard one.
        if (app::TrimWhiteSpace(text).empty()) continue;
        // A text equal to the standard one is not kept as an own label, so its period goes on
        // following the calendar and the label style.
        if (text != StandardText(period, doc.Calendar().periodsPerYear, doc.LabelStyle())) own[period] = text;
      }
    }
    doc.ReadState().AddDateLabels(own);
    // Labels of its own the project shows in place of the standard texts.
    if (!doc.ReadState().DateLabels().empty()) doc.ProjectSettings().UseHelperDateLabels = 1;
  }
  // Comes last because it reads the own labels that the branches above may have changed.
  DeriveMonthNames(doc, true);
}

void DeriveMonthNames(CScriptDoc& doc, bool reset) {
  doc.LabelStyle().SetMonthNames(reset ? app::LocaleMonthNames() : std::vector<std::string>());
  // For other calendars, or with UserDateLabels off, the names set above stand.
  if (doc.Calendar().periodsPerYear != 12 || doc.Options().UserDateLabels == 0) return;
  for (const auto& [period, label] : doc.ReadState().DateLabels()) {
    const auto date = ParseDate(label);
    if (!date) continue;
    std::map<int, std::string> names;
    for (int k = 0; k < 12; ++k) {
      platform::DateTimeFields month = *date;
      month.month = (date->month - 1 + k) % 12 + 1;
      month.day = 1;
      // The dated label fixes which month its period falls in, and the other eleven follow from
      // it. With "2024-03-15" on period 5, k = 0 gives key 5 March and k = 11 gives key 4
      // February. The second modulo keeps the key within 1 to 12 for periods below 1 as well.
      names[((period + k - 1) % 12 + 12) % 12 + 1] = platform::FormatLocaleTime("%b", TmOf(month));
    }
    if (names.size() == 12) doc.LabelStyle().SetMonthNamesByPeriod(names);
    return; // only the first label that reads as a date counts
  }
}

int ExtendDateLabels(CScriptDoc& doc) {
  const int ppy = doc.Calendar().periodsPerYear;
  // A spacing needs two labels at least.
  if (doc.GetProjectState() < kStateDataRead || doc.GetMainItemCount() == 0 || ppy == 12 ||
      doc.ReadState().DateLabels().size() < 2)
    return 0;
  std::set<int> spacings;
  std::optional<int> previous;
  long long origin = 0;
  int parsed = 0;
  for (const auto& [period, label] : doc.ReadState().DateLabels()) {
    const auto day = ParseDateDay(label);
    // The walk ends at the first label that is no date; the spacings gathered before it decide
    // alone.
    if (!day) break;
    if (previous) {
      const int spacing = *day - *previous;
      spacings.insert(spacing);
      // The day that period 0 would have. With period 1 on day 45292 (2024-01-01) and period 2 on
      // day 45299, the spacing is 7 and the origin 45299 - 2 * 7 = 45285, so period 3 falls on
      // 45306 (2024-01-15).
      if (++parsed == 1) origin = static_cast<long long>(*day) - static_cast<long long>(period) * spacing;
    }
    previous = day;
  }
  // The size test must come first: with no spacing found, the set has no first element to read.
  // Equal or descending dates are refused too.
  if (spacings.size() != 1 || *spacings.begin() <= 0) return 0;
  const int spacing = *spacings.begin();
  // Reaches at least one year past history: with 52 periods a year and a horizon of 26, 52 periods
  // are covered.
  const int last = doc.Calendar().LastHistoricPeriod() + std::max(ppy, doc.Options().Horizon);
  std::map<int, std::string> added;
  for (int period = doc.Calendar().FirstHistoricPeriod(); period <= last; ++period) {
    if (doc.ReadState().HasDateLabel(period)) continue;
    const auto fields =
        platform::OleDate(static_cast<double>(origin + static_cast<long long>(spacing) * period)).Fields();
    if (!fields) continue;
    added[period] = platform::FormatLocaleTime("%x", TmOf(*fields));
  }
  doc.ReadState().AddDateLabels(added);
  return static_cast<int>(added.size());
}

std::string FormatDateText(const CScriptDoc& doc, double oleDate, int periodsPerYear) {
  const auto fields = platform::OleDate(oleDate).Fields();
  if (!fields) return {};
  // Monthly dates leave out the day, and GenericDates swaps the locale's month abbreviation for a
  // number: "2024-01" instead of "2024-Jan".
  const char* format = periodsPerYear != 12 ? "%x" : doc.Options().GenericDates != 0 ? "%Y-%m" : "%Y-%b";
  return platform::FormatLocaleTime(format, TmOf(*fields));
}

namespace {

// "2024-13" in a project of 12 periods a year names no period, though the label rules would
// roll it over into the next year.
bool PeriodOfYearBeyondCalendar(const std::string& text, int periodsPerYear) {
  const std::size_t dash = text.find('-');
  // Digits are needed on both sides of the dash; with none after it, std::stol would throw.
  if (dash == std::string::npos || dash == 0 || dash + 1 >= text.size() || periodsPerYear <= 0) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A second dash fails here, so a full date such as "2024-01-15" is left to the label rules.
    if (i != dash && (text[i] < '0' || text[i] > '9')) return false;
  }
  // Nine digits at most fit a 32-bit long, so a long run of digits cannot make std::stol throw.
  return std::stol(text.substr(dash + 1, 9)) > periodsPerYear;
}

} // namespace

std::optional<int> ParsePeriodText(const CScriptDoc& doc, const std::string& text) {
  // Own labels come before the calendar check, so a project that labels a period "2024-13" itself
  // still gets that period.
  if (const auto own = doc.ReadState().FindLabelPeriod(text)) return own;
  if (PeriodOfYearBeyondCalendar(text, doc.Calendar().periodsPerYear)) return std::nullopt;
  const int period =
      app::ParsePeriodLabel(text, doc.Calendar().periodsPerYear, kFirstMonthStringId, doc.LabelStyle());
  if (period != -1 && period != -9999 && period > 0) return period;
  return std::nullopt;
}

std::set<int> CollectRowPeriods(const CScriptDoc& doc, const app::CSheetTable& table, int row,
                                int firstColumn) {
  // A set, so cells naming the same period count once and the order of the columns does not
  // matter.
  std::set<int> periods;
  const int last = table.LastColumnInRow(row);
  for (int column = firstColumn; column <= last; ++column) {
    const int period = GetCellPeriod(doc, table.FindCell(row, column));
    if (period > 0) periods.insert(period);
  }
  return periods;
}

std::set<int> GetForecastPeriods(const CScriptDoc& doc) {
  std::set<int> periods;
  const int origin = GetForecastOriginPeriod(doc);
  // With origin 24 and horizon 3 this gives 25, 26 and 27.
  for (int k = 1; k <= doc.Options().Horizon; ++k) periods.insert(origin + k);
  return periods;
}

} // namespace vantrel
