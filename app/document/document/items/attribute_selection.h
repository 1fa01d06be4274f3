// Choosing items by the values of their attributes, for the collaboration workbooks and the
// child projects: the values each attribute takes, and the items (and groups) of one level
// whose value of an attribute is among chosen ones.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace vantrel {

class CScriptDoc;
struct AttributeValue;
struct AttributeFilterValue;

// The text form of an attribute value: its text when it has one, else its number; empty
// for a value the item does not have.
std::string AttributeValueText(const AttributeValue& value);
std::string AttributeValueText(const AttributeFilterValue& value);

// For every named attribute of the project not in the map yet: the texts it takes over the
// active items of every depth (discontinued ones too) and the groups' attribute records.
void GetAttributeValues(CScriptDoc& doc, std::map<std::string, std::set<std::string>>& valuesByAttribute);

// Replaces the list by the active items and groups at the level (1 = top) whose value of the
// attribute is one of the values, ascending. An attribute the project does not have leaves
// the list as it was. Without `includeDiscontinued`, items discontinued at or before the
// forecast origin are left out.
void CollectFilteredItems(CScriptDoc& doc, int level, const std::string& attributeName,
                          const std::set<std::string>& values, std::vector<int>& itemIndexes,
                          bool includeDiscontinued);

// Drops the items discontinued at or before the forecast origin (the last history period less
// the holdout): the collaboration exports and their counts cut there alike.
void DropDiscontinuedAtOrigin(CScriptDoc& doc, std::vector<int>& items);

} // namespace vantrel
