/*
 * Pairs ordinal numbers with exported function names in a table built at compile time and hands it
 * out as a read-only view. Two constexpr functions walk the table inside static_asserts, so a
 * misplaced number or a repeated name stops the build and nothing is left to check at run time. A
 * new row must go where its number keeps the order. Gaps are allowed: 12 is followed by 15, and 56
 * by 131.
 */
#include "engine/api/export_table.h"

#include <algorithm>
#include <array>

namespace vantrel {
namespace {

// Sorted by ordinal. A row is added when its entry point is built.
constexpr std::array kExportOrdinals = {
    ExportOrdinal{1, "DlkForecast"},
    ExportOrdinal{2, "DlkRegression"},
    ExportOrdinal{3, "DlkCurveFit"},
    ExportOrdinal{4, "DlkForecastExtension"},
    ExportOrdinal{5, "ResetDlkExtension"},
    ExportOrdinal{6, "DlkForecastEx"},
    ExportOrdinal{7, "DlkRegressionEx"},
    ExportOrdinal{8, "AddressOfFloat"},
    ExportOrdinal{9, "AddressOfDouble"},
    ExportOrdinal{10, "InitRollingEval"},
    ExportOrdinal{11, "GetMajor"},
    ExportOrdinal{12, "GetMinor"},
    ExportOrdinal{15, "DlkForecastXMLFile"},
    ExportOrdinal{16, "DlkForecastXMLMem"},
    ExportOrdinal{17, "DlkRegressionXMLFile"},
    ExportOrdinal{18, "DlkRegressionXMLMem"},
    ExportOrdinal{19, "DlkForecastNewProduct"},
    ExportOrdinal{20, "DlkGetTStatBeta"},
    ExportOrdinal{21, "DlkGetTProbBeta"},
    ExportOrdinal{22, "DlkGetPStatBeta"},
    ExportOrdinal{23, "DlkGetNormErrorBeta"},
    ExportOrdinal{24, "DlkGetElastBeta"},
    ExportOrdinal{25, "DlkGetElastMeanBeta"},
    ExportOrdinal{26, "DlkGetTStatRho"},
    ExportOrdinal{27, "DlkGetTProbRho"},
    ExportOrdinal{28, "DlkGetPStatRho"},
    ExportOrdinal{29, "DlkGetNormErrorRho"},
    ExportOrdinal{30, "DlkGetElastRho"},
    ExportOrdinal{31, "DlkAutoRegressionEx"},
    ExportOrdinal{32, "ComputeACF"},
    ExportOrdinal{33, "ComputePACF"},
    ExportOrdinal{34, "GetModelSpecExSm"},
    ExportOrdinal{35, "GetModelSpecBoxJ"},
    ExportOrdinal{36, "GetModelSpecSMAv"},
    ExportOrdinal{37, "GetModelSpecDisc"},
    ExportOrdinal{38, "GetModelSpecCrost"},
    ExportOrdinal{39, "GetModelSpecVSim"},
    ExportOrdinal{40, "GetModelSpecBass"},
    ExportOrdinal{41, "GetModelSpecByAnalogy"},
    ExportOrdinal{42, "DlkForecastXMLFileByRef"},
    ExportOrdinal{43, "DlkForecastXMLMemByRef"},
    ExportOrdinal{44, "GetModelSpecCFit"},
    ExportOrdinal{45, "GetTProbA"},
    ExportOrdinal{46, "GetTProbB"},
    ExportOrdinal{47, "GetTProbSA"},
    ExportOrdinal{48, "GetTProbSB"},
    ExportOrdinal{49, "GetTProbC"},
    ExportOrdinal{50, "GetTStat"},
    ExportOrdinal{51, "GetTProb"},
    ExportOrdinal{52, "DlkForecastVB"},
    ExportOrdinal{53, "DlkForecastStats"},
    ExportOrdinal{54, "DlkForecastVBEZ"},
    ExportOrdinal{55, "DlkForecast7"},
    ExportOrdinal{56, "DlkForecastEZ"},
    ExportOrdinal{131, "DlkForecast7CS"},
    ExportOrdinal{132, "DlkGetUpperLowerSafety"},
    ExportOrdinal{133, "DlkReadVTXML"},
    ExportOrdinal{134, "DlkSaveVTXML"},
    ExportOrdinal{135, "DlkSaveVTXMLDReg"},
    ExportOrdinal{136, "CalcStat"},
    ExportOrdinal{137, "CanUseSeasSimp"},
    ExportOrdinal{138, "ClearStatError"},
    ExportOrdinal{139, "GetVntLibMajor"},
    ExportOrdinal{140, "GetVntLibMinor"},
    ExportOrdinal{141, "GetModelSpecML"},
    ExportOrdinal{142, "GetStatError"},
    ExportOrdinal{146, "SetStatError"},
    ExportOrdinal{147, "UpdateRollingEval"},
    ExportOrdinal{148, "bcxf"},
    ExportOrdinal{149, "boxcox_in_place"},
    ExportOrdinal{150, "center"},
    ExportOrdinal{151, "cov"},
    ExportOrdinal{152, "cumchisq"},
    ExportOrdinal{153, "cumf"},
    ExportOrdinal{154, "cumnor"},
    ExportOrdinal{155, "dickey_fuller_diff"},
    ExportOrdinal{156, "difference_in_place"},
    ExportOrdinal{157, "geometric_range_ratio"},
    ExportOrdinal{158, "get_acf"},
    ExportOrdinal{159, "get_corr"},
    ExportOrdinal{160, "get_pacf"},
    ExportOrdinal{161, "invcumnor"},
    ExportOrdinal{162, "mean"},
    ExportOrdinal{163, "ols"},
    ExportOrdinal{164, "positive_series"},
    ExportOrdinal{165, "range_mean"},
    ExportOrdinal{166, "stdev"},
};

// Compares each row with the one before it. Starting at index 1 keeps i - 1 in range and lets a
// table of one row pass. Equal numbers fail as well as falling ones, so this single pass proves
// uniqueness too: 142 then 146 passes, 146 then 146 does not.
constexpr bool OrdinalsAscendAndAreUnique() {
  for (std::size_t i = 1; i < kExportOrdinals.size(); ++i) {
    if (kExportOrdinals[i - 1].ordinal >= kExportOrdinals[i].ordinal) return false;
  }
  return true;
}

// The rows are sorted by number, not by name, so equal names need not be neighbours and every pair
// has to be compared.
constexpr bool NamesAreUnique() {
  for (std::size_t i = 0; i < kExportOrdinals.size(); ++i) {
    // Starting at i + 1 visits each pair once and keeps a row from being compared with itself,
    // which would always match.
    for (std::size_t j = i + 1; j < kExportOrdinals.size(); ++j) {
      if (kExportOrdinals[i].name == kExportOrdinals[j].name) return false;
    }
  }
  return true;
}

static_assert(OrdinalsAscendAndAreUnique(), "export ordinals must ascend without repeats");
// The comparison is exact, including case, so DlkForecastEx and DlkForecastEZ are different names.
static_assert(NamesAreUnique(), "an entry point has one ordinal");

} // namespace

// The view refers to the constexpr array itself, which has static storage, so it stays valid for
// the whole run and callers have nothing to release. The rows arrive in ascending ordinal order,
// which allows a binary search by number.
std::span<const ExportOrdinal> ExportOrdinals() { return kExportOrdinals; }

} // namespace vantrel
