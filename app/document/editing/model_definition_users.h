// The project's named model definitions (component, dynamic-regression and machine-learning
// models) and the main items that use them: found, stored, deleted with their users reset,
// and their users marked for a new forecast. Names compare without regard to case.
#pragma once

#include <string>
#include <vector>

#include "app/core/items/model_definitions.h"

namespace vantrel {

class CItem;
class CScriptDoc;

// The helper series a term names; null when there is none.
CItem* FindRegressionTermHelper(const DynRegrTermSpec& term, const CScriptDoc& doc);
// Whether the latest period any of the definition's variables has data for lies before the
// end of the forecast horizon; false when no variable has a dated value.
bool DataEndsBeforeHorizon(const DynRegrModelDef& definition, const CScriptDoc& doc);

void RebuildCompModelIndex(CScriptDoc& doc);
// Stores under the spelling of an existing name that equals it without case (`name` takes
// that spelling).
void StoreCompModelDef(CScriptDoc& doc, std::string& name, const CompModelDef& definition);
// Deletes the definition and gives its users the empty model; the number of users reset.
int DeleteCompModelDef(CScriptDoc& doc, const std::string& name);

std::vector<int> FindItemsUsingDynRegrModel(const CScriptDoc& doc, const std::string& name);
// The dynamic-regression definitions that no forecastable main item uses, in name order.
std::vector<std::string> FindUnusedDynRegrModelDefs(const CScriptDoc& doc);
std::vector<int> DeleteDynRegrModelDef(CScriptDoc& doc, const std::string& name);
std::vector<int> InvalidateDynRegrModelItems(CScriptDoc& doc, const std::string& name);

MachLearnModelDef* FindMachLearnModelDef(CScriptDoc& doc, const std::string& name);
std::vector<int> FindItemsUsingMachLearnModel(const CScriptDoc& doc, const std::string& name);
std::vector<int> DeleteMachLearnModelDef(CScriptDoc& doc, const std::string& name);
std::vector<int> InvalidateMachLearnModelItems(CScriptDoc& doc, const std::string& name);

} // namespace vantrel
