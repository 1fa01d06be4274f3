// The Outliers page of the Options sheet (dialog 187): whether outliers are detected and
// corrected, how many and how sensitive, the data points at the start and end left
// uncorrected, and the rule that sets a sparse history to zero. The two pairs keep their
// check box in the sign of their options (v >= 0 on with v, v < 0 off with ~v). The page
// keeps its own copy of the values; they reach the document through ApplyToDocument after OK.
#pragma once

#include <optional>
#include <vector>

#include "app/core/settings/option_blocks.h"
#include "app/ui/options/options_page.h"

namespace vantrel::ui {

inline constexpr int kOutliersPageId = 187;
inline constexpr int kIdOutliersNone = 1181;
inline constexpr int kIdOutliersDetect = 1180;
inline constexpr int kIdOutliersCorrect = 1179;
inline constexpr int kIdMaxOutliersLabel = 2018;
inline constexpr int kIdMaxOutliers = 1622;
inline constexpr int kIdMaxOutliersSpin = 1866;
inline constexpr int kIdSigmaLabel = 2001;
inline constexpr int kIdSigma = 1650;
inline constexpr int kIdKeepEnds = 2670;
inline constexpr int kIdKeepFirstLabel = 2673;
inline constexpr int kIdKeepFirst = 2683;
inline constexpr int kIdKeepFirstSpin = 2684;
inline constexpr int kIdKeepLastLabel = 2685;
inline constexpr int kIdKeepLast = 2671;
inline constexpr int kIdKeepLastSpin = 2672;
inline constexpr int kIdZeroHistory = 2674;
inline constexpr int kIdZeroFiniteLabel = 2677;
inline constexpr int kIdZeroFinite = 2675;
inline constexpr int kIdZeroFiniteSpin = 2676;
inline constexpr int kIdZeroTotalLabel = 4011;
inline constexpr int kIdZeroTotal = 2678;
inline constexpr int kIdZeroTotalSpin = 2679;

struct OutlierValues {
  int logic = 0; // 0 none, 1 detect only, 2 detect and correct
  int maxIterations = 0;
  double sigma = 0;
  bool keepEnds = false;
  int keepFirst = 0;
  int keepLast = 0;
  bool zeroHistory = false;
  int zeroFinite = 0;
  int zeroTotal = 0;
};

class CTabOutliers final : public OptionsPage {
 public:
  explicit CTabOutliers(PropertyPageBase& base);

  const OutlierValues& Values() const { return values_; }
  // The values as the outlier block stores them.
  OutlierOptions Stored() const;
  // A number that cannot be read, naming its field.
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
  // Not editable in a project that may not be changed, or whose data has an INDEXES group.
  bool Editable() const;
  // The values read from the controls; a field that cannot be read refuses.
  std::optional<PageRefusal> Read(OutlierValues& into) const;

  OutlierValues values_;
};

} // namespace vantrel::ui
