/*
 * Moves the outlier options between their stored block, the page's own values and the controls.
 * The constructor unpacks the block, Load shows it, and Save reads the controls back through Read,
 * which RefusedInput also uses to find the first bad number. Stored packs the values again, both
 * for the comparison behind Set as Default and for writing to the settings or the document. Those
 * two writes call Save first, so they store what the controls show.
 */
#include "app/ui/options/outliers_page.h"

#include <string>
#include <utility>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/settings/app_settings.h"
#include "app/document/document/script_doc.h"
#include "app/ui/dialogs/data_exchange.h"

namespace vantrel::ui {
namespace {

constexpr SpinRange kCountRange{0, 100};
constexpr double kLowestSigma = 0.1;
constexpr double kHighestSigma = 10.0;

// The magnitude of a signed pair value: v >= 0 is v, v < 0 is ~v.
int Magnitude(std::int32_t stored) { return stored >= 0 ? stored : ~stored; }
// The complement is used rather than a minus sign so that 0 can also be off: 3 off is stored as
// -4, and 0 off as -1, which stays distinct from 0 on. Magnitude undoes both.
std::int32_t Signed(bool on, int magnitude) { return on ? magnitude : ~magnitude; }

// The counts of the page: the edit, its label and the value it sets.
struct CountField {
  int editId;
  int labelId;
  int OutlierValues::*value;
};
// Load and Read both walk this table, and its order decides which of several unreadable counts is
// refused first.
constexpr CountField kCounts[] = {{kIdMaxOutliers, kIdMaxOutliersLabel, &OutlierValues::maxIterations},
                                  {kIdKeepFirst, kIdKeepFirstLabel, &OutlierValues::keepFirst},
                                  {kIdKeepLast, kIdKeepLastLabel, &OutlierValues::keepLast},
                                  {kIdZeroFinite, kIdZeroFiniteLabel, &OutlierValues::zeroFinite},
                                  {kIdZeroTotal, kIdZeroTotalLabel, &OutlierValues::zeroTotal}};

} // namespace

CTabOutliers::CTabOutliers(PropertyPageBase& base) : OptionsPage(base, kOutliersPageId) {
  const OutlierOptions& o = base.Options().Outliers;
  values_.logic = o.Logic;
  values_.maxIterations = o.MaxIterations;
  values_.sigma = o.SigmaThreshold;
  // One check box stands for both ends, so it is on when either option is on. Stored then gives
  // both the same sign: 3 and -3 open as on with 3 and 2, and are written back as 3 and 2.
  values_.keepEnds = o.DisableCorrForInitial >= 0 || o.DisableCorrForFinal >= 0;
  values_.keepFirst = Magnitude(o.DisableCorrForInitial);
  values_.keepLast = Magnitude(o.DisableCorrForFinal);
  values_.zeroHistory = o.SetHistZeroFiniteThresh > 0;
  values_.zeroFinite = Magnitude(o.SetHistZeroFiniteThresh);
  values_.zeroTotal = Magnitude(o.SetHistZeroTotalThresh);
}

std::vector<PageTooltip> CTabOutliers::Tooltips() const {
  return {{kIdOutliersNone, 33998},
          {kIdOutliersDetect, 33997},
          {kIdOutliersCorrect, 33996},
          {kIdMaxOutliers, 33999},
          {kIdSigma, 34001}};
}

bool CTabOutliers::Editable() const {
  // The index check needs read data and a hierarchy; when either is absent, only canModify
  // decides.
  if (!Conditions().canModify) return false;
  const CItemHierarchy* hierarchy = Base().Document().MainItems().GetHierarchy();
  return !(Conditions().hasData && hierarchy != nullptr && hierarchy->HasIndexesGroup());
}

void CTabOutliers::Load() {
  for (const int spin :
       {kIdMaxOutliersSpin, kIdKeepFirstSpin, kIdKeepLastSpin, kIdZeroFiniteSpin, kIdZeroTotalSpin})
    Controls().SetSpinRange(spin, kCountRange);
  Controls().SetChecked(kIdOutliersNone, values_.logic == 0);
  Controls().SetChecked(kIdOutliersDetect, values_.logic == 1);
  // A stored value other than 0 and 1 shows as Correct, and Read turns it into 2.
  Controls().SetChecked(kIdOutliersCorrect, values_.logic != 0 && values_.logic != 1);
  for (const CountField& count : kCounts)
    Controls().SetText(count.editId, FormatDdxSpinInt(values_.*count.value));
  // The sensitivity in the platform's form, without a bare decimal character at its end.
  std::string sigma = FormatDdxDouble(values_.sigma, LocaleDecimal());
  // With a comma as the decimal character, "3," is shown as "3".
  if (sigma.ends_with(LocaleDecimal())) sigma.resize(sigma.size() - LocaleDecimal().size());
  Controls().SetText(kIdSigma, sigma);
  Controls().SetChecked(kIdKeepEnds, values_.keepEnds);
  Controls().SetChecked(kIdZeroHistory, values_.zeroHistory);
}

std::optional<PageRefusal> CTabOutliers::Read(OutlierValues& into) const {
  // The buttons and check boxes are read before the numbers, because Save takes them from this
  // result even when a number is refused.
  into.logic = Checked(kIdOutliersNone) ? 0 : (Checked(kIdOutliersDetect) ? 1 : 2);
  into.keepEnds = Checked(kIdKeepEnds);
  into.zeroHistory = Checked(kIdZeroHistory);
  for (const CountField& count : kCounts) {
    const DdxOutcome read = ReadDdxSpinInt(Controls().Text(count.editId), kCountRange,
                                           OptionFieldName(kOutliersPageId, count.labelId));
    if (!read.ok) return PageRefusal{count.editId, read.message};
    into.*count.value = read.integer;
  }
  // With the debug keys the sensitivity is kept within its working range.
  const bool debug = Base().Document().RunSession().DebugKeys();
  // Without the debug keys no bound is passed; with them the accepted range is 0.1 to 10.
  const DdxOutcome sigma = ReadDdxDouble(Controls().Text(kIdSigma), debug ? kLowestSigma : kNoDdxBound,
                                         debug ? kHighestSigma : kNoDdxBound, LocaleDecimal(),
                                         OptionFieldName(kOutliersPageId, kIdSigmaLabel));
  if (!sigma.ok) return PageRefusal{kIdSigma, sigma.message};
  into.sigma = sigma.value;
  return std::nullopt;
}

void CTabOutliers::Save() {
  // While the planner types, a field that cannot be read keeps the value it had.
  OutlierValues read = values_;
  // The numbers are taken over together or not at all: one unreadable field leaves all six as they
  // were. The three choices below are copied in either case.
  if (!Read(read)) values_ = read;
  values_.logic = read.logic;
  values_.keepEnds = read.keepEnds;
  values_.zeroHistory = read.zeroHistory;
}

std::optional<PageRefusal> CTabOutliers::RefusedInput() const {
  OutlierValues read = values_;
  return Read(read);
}

void CTabOutliers::UpdateControls() {
  const bool editable = Editable();
  for (const int id :
       {kIdOutliersNone, kIdOutliersDetect, kIdOutliersCorrect, kIdMaxOutliersLabel, kIdMaxOutliers,
        kIdMaxOutliersSpin, kIdSigmaLabel, kIdSigma, kIdKeepEnds, kIdZeroHistory, kIdZeroFiniteLabel})
    Controls().Enable(id, editable);
  // The dependent fields follow the check boxes as they stand in the controls, and stay disabled
  // when the page is not editable, even with the box checked.
  const bool ends = editable && Checked(kIdKeepEnds);
  for (const int id :
       {kIdKeepFirstLabel, kIdKeepFirst, kIdKeepFirstSpin, kIdKeepLastLabel, kIdKeepLast, kIdKeepLastSpin})
    Controls().Enable(id, ends);
  const bool zero = editable && Checked(kIdZeroHistory);
  for (const int id : {kIdZeroFinite, kIdZeroFiniteSpin, kIdZeroTotalLabel, kIdZeroTotal, kIdZeroTotalSpin})
    Controls().Enable(id, zero);
}

OutlierOptions CTabOutliers::Stored() const {
  // The block is built from its defaults and not from the document's block, so an option added to
  // OutlierOptions must be set here too or applying the page would reset it.
  OutlierOptions stored;
  stored.Logic = values_.logic;
  stored.MaxIterations = values_.maxIterations;
  stored.SigmaThreshold = values_.sigma;
  stored.DisableCorrForInitial = Signed(values_.keepEnds, values_.keepFirst);
  stored.DisableCorrForFinal = Signed(values_.keepEnds, values_.keepLast);
  stored.SetHistZeroFiniteThresh = Signed(values_.zeroHistory, values_.zeroFinite);
  stored.SetHistZeroTotalThresh = Signed(values_.zeroHistory, values_.zeroTotal);
  return stored;
}

bool CTabOutliers::SetAsDefaultEnabled() const { return !(Base().Settings().Options.Outliers == Stored()); }

void CTabOutliers::SetAsDefault() {
  // The button's state is worked out again after the write; the blocks are then equal and it goes
  // disabled.
  Save();
  Base().Settings().Options.Outliers = Stored();
  UpdateSetAsDefault();
}

void CTabOutliers::ApplyToDocument() {
  Save();
  Base().Document().Options().Outliers = Stored();
}

} // namespace vantrel::ui
