// The real document on its real SQLite project database, with what the item editing tests
// read back: everything the document said, and the stored roadmap steps of a type.
#pragma once

#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/data/project_db/zelt_tables.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {

// Two regions, three products: North holds P1 and P3, South P2.
inline std::string TwoRegionSales() {
  return std::string(kTwoLevelHeader) +
         ",M1,M2,M3\nNorth,P1,a,2020,1,12,12,1,2,3\nNorth,P3,b,2020,1,12,12,4,5,6\n"
         "South,P2,c,2020,1,12,12,7,8,9\n";
}

// The main item of the kind with the name (any letter case); -1 when none.
inline int Find(const CScriptDoc& doc, const std::string& name, int kind) {
  for (int i = 0; i < doc.GetMainItemCount(); ++i)
    if (doc.GetItem(i)->line.nKind == kind && EqualsNoCase(doc.GetItem(i)->line.szName, name)) return i;
  return -1;
}

inline std::vector<std::string> ChildNames(const CScriptDoc& doc, int group) {
  std::vector<std::string> names;
  for (const int child : doc.GetItem(group)->childIndexes) names.push_back(doc.GetItem(child)->line.szName);
  return names;
}

// Over either project fixture: the SQLite one, or the one run on both engines.
template <typename ProjectTest>
class EditingTest : public ProjectTest {
 protected:
  // Its message list and the boxes it showed.
  std::string Told(const CScriptDoc& doc) const {
    std::string text;
    for (const std::string& message : this->MessageTexts(doc)) text += message + "\n";
    for (const auto& box : this->prompt_->Messages()) text += box.text + "\n";
    return text;
  }
  static int RoadmapSteps(CScriptDoc& doc, int type) {
    return static_cast<int>(ProjectTest::Number(
        doc, "SELECT COUNT(*) FROM " + ProjectTest::Db(doc).SqlTableName(data::zelt::kRoadmap) +
                 " WHERE Step_Type = " + std::to_string(type)));
  }
};

using EditingProjectTest = EditingTest<SqliteProjectTest>;

} // namespace vantrel::testing
