// The Forecasting category's model commands on the active item: each writes a model keyword of
// the script-line language into the model part of the item's line (the option part stays),
// then marks the item and the relatives that depend on it for a new forecast; with automatic
// re-forecast and forecasts made, the Forecast command follows. The named definitions
// (component, dynamic-regression and machine-learning models) toggle: choosing the one in use
// returns the item to expert selection.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

class CItem;
class CScriptDoc;

// The keyword commands' ribbon names.
inline constexpr int IDM_MODEL_EXPERT = 2272;
inline constexpr int IDM_MODEL_EXSM_AUTO = 2274;
inline constexpr int IDM_MODEL_EXSM_AUTO_CMD = 3218;
inline constexpr int IDM_MODEL_EXSM_SIMPLE = 2278;
inline constexpr int IDM_MODEL_EXSM_HOLT = 2277;
inline constexpr int IDM_MODEL_EXSM_WINTERS = 2279;
inline constexpr int IDM_MODEL_EXSM_CONST_LEVEL = 2275;
inline constexpr int IDM_MODEL_BOXJ = 2265;
inline constexpr int IDM_MODEL_BOXJ_AUTO = 3029;
inline constexpr int IDM_MODEL_CROSTON = 2270;
inline constexpr int IDM_MODEL_DISCRETE = 2271;
inline constexpr int IDM_MODEL_CFIT = 2268;
inline constexpr int IDM_MODEL_CFIT_CMD = 3275;
inline constexpr int IDM_MODEL_LINEAR = 2282;
inline constexpr int IDM_MODEL_LINEAR_CMD = 3298;
inline constexpr int IDM_MODEL_QUADRATIC = 2283;
inline constexpr int IDM_MODEL_EXPONENTIAL = 2273;
inline constexpr int IDM_MODEL_GROWTH = 2281;
inline constexpr int IDM_MODEL_SALY = 2284;
inline constexpr int IDM_MODEL_SALYDP = 2286;
inline constexpr int IDM_MODEL_SALYDI = 2285;
inline constexpr int IDM_MODEL_MACH_LEARN = 3150;
inline constexpr int IDM_MODEL_MACH_LEARN_AUTO = 3151;
inline constexpr int IDM_MODEL_EXPERT_WITH_ML = 3205;

// One keyword command: the keyword written (empty: expert selection) and whether the item's
// event schedule goes with it.
struct ModelKeywordCommand {
  int id;
  std::string_view keyword;
  bool dropEvents;
};

// Every keyword command of the ribbon and its menus, in the ribbon's order.
std::span<const ModelKeywordCommand> ModelKeywordCommands();

// The kinds of named model definition and their commands.
enum class DefinitionKind { Component, Regression, MachineLearning };

struct DefinitionCommands {
  DefinitionKind kind;
  std::string_view keyword; // "COMP", "DR", "ML"
  int firstListId;          // the first of the ten numbered list entries
  int selectId;             // the entry that opens the chooser
};
std::span<const DefinitionCommands> DefinitionCommandSets();
inline constexpr int kDefinitionListSize = 10;

// The active item while it is a main item; null otherwise.
CItem* ActiveModelItem(CScriptDoc& doc);
const CItem* ActiveModelItem(const CScriptDoc& doc);
// The active item's index while it is a main item; -1 otherwise.
int ActiveModelIndex(const CScriptDoc& doc);
// The item carries TOPDOWN, INDEXES or CALL or inherits one from an ancestor.
bool CarriesOrInheritsGroupFlag(CScriptDoc& doc, int index);
// Cuts every stand-alone modifier "\<keyword>" from the text (not a longer keyword that
// begins so, such as DISCONTAFT for DISCONT).
void RemoveStandaloneModifier(std::string& text, std::string_view keyword);

// The keyword as the model part writes it: a backslash in front unless it has one; empty
// stays empty.
std::string ModelTextOfKeyword(std::string_view keyword);

// Whether the document index lies in the helper-series range (main items first, then the
// helper series).
bool IsHelperSeriesIndex(const CScriptDoc& doc, int index);

// The shared rule of the model commands: empty when the active item may take a new model,
// else why not (no data, no items, a child project or locked forecasts, a helper series,
// an item the project may not change, an item that is not a defined end item or group).
std::string WhyNoModelCommand(const CScriptDoc& doc);

// The item-changed step: the document modified and its modifiers pending for the database,
// the helper references of the item rebuilt, the item (with `refitSubtree` its active
// subtree) forecast-pending, the reconcile scope its group flags tie it to (with
// `includeSubtree` its own subtree) marked for reconciliation and relabelled; with forecasts
// made the views learn of it and, with automatic re-forecast, the Forecast command is posted.
// The number of items marked forecast-pending.
int MarkItemChanged(CScriptDoc& doc, int index, bool refitSubtree, bool includeSubtree);
// MarkItemChanged for the active item.
int MarkActiveItemChanged(CScriptDoc& doc, bool refitSubtree, bool includeSubtree);

// Gives the active item the model of the keyword (empty: expert selection). With
// `dropEvents`, or for expert selection, the event schedule and the expert-with-ML flag go.
// A discontinued item loses its DISCONT first; a child project refuses that with a message.
// False when refused or without a modifiable active item.
bool ApplyModelKeyword(CScriptDoc& doc, std::string_view keyword, bool dropEvents);

// The project's definitions of the kind, in name order (the order of the ribbon's lists).
std::vector<std::string> DefinitionNames(const CScriptDoc& doc, DefinitionKind kind);
// The definition of the kind the item uses; empty when none.
std::string CurrentDefinitionName(const CItem& item, DefinitionKind kind);
// The definition on the active item; the one already in use (any letter case) returns the
// item to expert selection.
bool ApplyDefinitionModel(CScriptDoc& doc, DefinitionKind kind, const std::string& name);
// The numbered list entry `id` of the kind: its definition, or nothing past the list.
bool ApplyListedDefinition(CScriptDoc& doc, DefinitionKind kind, int id);
// The select entry: the planner chooses one of the definitions in the list window, then
// ApplyDefinitionModel. False when cancelled or without a window.
bool ChooseDefinitionModel(CScriptDoc& doc, DefinitionKind kind);
// The select entry's rule: the model rule and at least one definition of the kind.
std::string WhyNoDefinitionChoice(const CScriptDoc& doc, DefinitionKind kind);
// The numbered entries' rule: the model rule and no WGT weight on the active item.
std::string WhyNoListedDefinition(const CScriptDoc& doc);

} // namespace vantrel
