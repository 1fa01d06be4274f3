// The real document on its real SQLite project database, with what the item editing tests
// read back: everything the document said, and the stored roadmap steps of a type.
#pragma once

#include <string>

#include "app/data/project_db/zelt_tables.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {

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
