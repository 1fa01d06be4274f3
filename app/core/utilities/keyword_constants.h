// The program-wide keyword texts that name special values and row kinds, and the fixed
// sets built from them. All are constant and may be read from any thread.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace vantrel::app {

// Special values.
inline constexpr std::string_view kNA = "NA";     // a number that is not available
inline constexpr std::string_view kERR = "ERR";   // a value that is an error
inline constexpr std::string_view kNULL = "NULL"; // a null value (input data, database rows)
inline constexpr std::string_view kEmptyText{};

// Keywords of the item formula variables.
inline constexpr std::string_view kKeywordOvr = "OVR";
inline constexpr std::string_view kKeywordHist = "HIST";
inline constexpr std::string_view kKeywordHistFc = "HISTFC";
inline constexpr std::string_view kKeywordHistSt = "HISTST";
inline constexpr std::string_view kKeywordHistBl = "HISTBL";
inline constexpr std::string_view kKeywordFcHist = "FCHIST";
inline constexpr std::string_view kKeywordYtd = "YTD";
inline constexpr std::string_view kKeywordYoy = "YOY";
inline constexpr std::string_view kKeywordQtd = "QTD";
inline constexpr std::string_view kKeywordYtg = "YTG";
inline constexpr std::string_view kKeywordConv = "CONV";

// The modifier keywords of limits and lead time: "LOWER", "UPPER", "LEADTIME".
const std::set<std::string, std::less<>>& LimitAndLeadTimeModifierKeywords();
// True when any of the names is one of those keywords.
bool TouchesLimitOrLeadTimeModifier(const std::set<std::string, std::less<>>& modifierNames);

// Project database tables created with a different primary-key form: 22, 116 and 128.
const std::set<int>& TablesWithOtherKeyForm();

} // namespace vantrel::app
