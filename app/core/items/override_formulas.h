#pragma once

// The override-row side of item formulas: the engine with the override rows' names declared,
// the rows' labels, numbered names (OVR2, HIST3), dated references ({SALES}[2024-03]) and the
// evaluation of a set of override formulas in dependency order.

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "app/core/formulas/formula_engine.h"
#include "app/core/items/item_formula_context.h"

namespace vantrel {

class CItem;
class _inivalex;

// The label of override row n (1 from): the single-row label with OverrideMode83, else the
// numbered adjustment (OverrideMode) or override label; replaced by the name of the row type
// registered for the row, or by an empty text for a blank row.
std::string GetOverrideRowLabel(const _inivalex& options, const ItemFormulaContext& context, int row);

// "{label}" of override row n, upper-cased.
std::string GetOverrideRowReference(const _inivalex& options, const ItemFormulaContext& context, int row);

// A formula engine with "OVR1" .. "OVRn" and the rows' braced labels declared as 0, so a
// formula that refers to a row without a value yet still evaluates.
class CFormulaEngineOvr : public CFormulaEngine {
 public:
  CFormulaEngineOvr(const _inivalex& options, const ItemFormulaContext& context, int count);
};

// The number after the prefix (any case) when only decimal digits follow it, up to an
// optional "["; -9999 otherwise (no digits, other characters, or a number beyond int).
int ParseNumberedName(std::string_view prefix, std::string_view text);

// NAME itself for offset 0, else NAME[offset]: the key under which a binder stores the value of
// NAME at period + offset.
std::string MakeOffsetReference(std::string_view name, int offset);

// An optionally signed run of decimal digits (a sign alone is not one).
bool IsSignedWholeNumber(std::string_view text);

using ReplacementMap = std::map<std::string, std::string>;

// Every reference NAME[x] whose x is not a signed whole number and reads as a period label t
// maps to NAME[k], k = t - period (NAME itself for the period), which joins the references,
// and k joins the offsets (when given).
void ResolveDatedReferences(const ItemFormulaContext& context, ReplacementMap& replacements, int period,
                            int periodsPerYear, std::set<std::string>& references, std::set<int>* offsets);

// Replaces every occurrence of each key by its value; the number of replacements.
int ApplyReplacements(const ReplacementMap& replacements, std::string& text);

// Evaluates the override formulas (row number -> text) in dependency order, first turning
// their range aggregates into variables through the item; a row in a circular reference gives
// ERR. Each result is bound to "OVR" + row and to the row's braced label. With OverrideMode83
// only the formula of the single row is evaluated and bound to that row's label.
bool EvaluateOverrideFormulas(const CItem& item, int itemIndex, const std::map<int, std::string>& formulas,
                              CFormulaEngine& engine, int period);

} // namespace vantrel
