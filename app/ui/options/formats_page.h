// The Formats page of the Options sheet (dialog 186): how input files are read (separators,
// group totals, sorting, zero conversion factors, leading and trailing zeros, missing values,
// blanks after the last history), the zero-demand rule, and the encoding and code page of
// text files. The page keeps its own copy of the values; they reach the document through
// ApplyToDocument after OK.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "app/ui/options/option_combos.h"
#include "app/ui/options/options_page.h"

namespace vantrel::ui {

inline constexpr int kFormatsPageId = 186;
inline constexpr int kIdDecimalLabel = 1969;
inline constexpr int kIdDecimalChar = 1372;
inline constexpr int kIdThousandsLabel = 2022;
inline constexpr int kIdThousandsChar = 2046;
inline constexpr int kIdDelimiterLabel = 1961;
inline constexpr int kIdDelimiterChar = 1323;
inline constexpr int kIdGroupTotals = 1164;
inline constexpr int kIdSortInput = 1043;
inline constexpr int kIdSparseConversion = 2682;
inline constexpr int kIdZeroDemand = 1306;
inline constexpr int kIdZeroDemandPeriods = 1672;
inline constexpr int kIdZeroDemandSpin = 1953;
inline constexpr int kIdZeroDemandLabel = 1990;
inline constexpr int kIdZeroDemandDiscontinue = 2680;
inline constexpr int kIdLeadingZeroMissing = 1492;
inline constexpr int kIdTrailingZeroMissing = 2051;
inline constexpr int kIdMissingLabel = 2002;
inline constexpr int kIdMissing = 1526;
inline constexpr int kIdPadOutDeadItems = 1217;
inline constexpr int kIdEncodingLabel = 4011;
inline constexpr int kIdTextEncoding = 1438;
inline constexpr int kIdCodePageLabel = 4012;
inline constexpr int kIdCodePage = 1312;
inline constexpr int kEncodingMultibyte = 2;

// The fourteen options of the page in their stored form.
struct FormatsOptions {
  std::int32_t DecimalChar = 0;
  std::int32_t DelimiterChar = 0;
  std::int32_t ThousandsChar = 0;
  std::int32_t InclFileGrp = 0;
  std::int32_t AutoSortInput = 0;
  std::int32_t AllowSparseConv = 0;
  std::int32_t ZeroDemandThreshold = 0;
  std::int32_t ZeroDemandDiscontinue = 0;
  std::int32_t LeadingZeroMissing = 0;
  std::int32_t TrailingZeroMissing = 0;
  std::int32_t Missing = 0;
  std::int32_t PadOutDeadSKUs = 0;
  std::int32_t TextEncoding = 0;
  std::int32_t CodePage = 0;
  bool operator==(const FormatsOptions&) const = default;
};

FormatsOptions StoredFormatsOptions(const _inivalex& options);
void StoreFormatsOptions(_inivalex& options, const FormatsOptions& stored);

// The code pages the page offers: the string of the name and the code page.
const std::vector<std::pair<int, int>>& TextCodePages();

class CTabFormats final : public OptionsPage {
 public:
  CTabFormats(PropertyPageBase& base, OptionCombos& combos);

  // The values as the options store them (the zero-demand periods with their sign).
  const FormatsOptions& Values() const { return values_; }
  void OnChange() override;
  // A number of zero-demand periods that is no whole number.
  std::optional<PageRefusal> RefusedInput() const override;
  std::optional<PageRefusal> RefusedOnLeave() const override { return RefusedInput(); }
  void ApplyToDocument() override;
  void SetAsDefault() override;
  bool SetAsDefaultEnabled() const override;
  std::vector<PageTooltip> Tooltips() const override;

 protected:
  void Load() override;
  void Save() override;
  void UpdateControls() override;

 private:
  // Discontinuing items at the threshold would delete overrides: the planner confirms or the
  // discontinue box is cleared again.
  void ConfirmDiscontinue();

  OptionCombos& combos_;
  FormatsOptions values_;
};

} // namespace vantrel::ui
