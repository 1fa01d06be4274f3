// The fixture project (North: A, B; South: C) with the event schedule "_EV", monthly from
// 2020-01, that A names, over a recording project database.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/document/document/items/helper_index.h"
#include "tests/app/document/imports/side_data/input_data_fixture.h"

namespace vantrel::testing {

inline constexpr int P2020_01 = 2020 * 12 + 1;

// A helper series of kind 2 with `values` from 2020-01 on, indexed by name.
inline void AddMonthlyHelper(CScriptDoc& doc, const std::string& name, const std::vector<double>& values) {
  InputItemRecord record;
  record.nYear = 2020;
  record.nPeriod = 1;
  record.nPpy = 12;
  record.nPpc = 12;
  record.nKind = 2;
  for (std::size_t i = 0; i < values.size(); ++i) record.values[P2020_01 + static_cast<int>(i)] = values[i];
  doc.HelperHierarchy().AddHelperItem(record, name, true);
  RebuildHelperIndex(doc);
}

class EventScheduleTest : public InputDataTest {
 protected:
  // `values` from 2020-01 on; every item up to date.
  std::unique_ptr<CScriptDoc> MakeScheduled(const std::vector<double>& values) {
    auto database = std::make_unique<FakeDatabase>();
    database->connected = true;
    db_ = database.get();
    ownItemsDatabase_ = std::move(database);
    auto doc = MakeProject();
    a_ = doc->MainItems().FindItemByPath({"North", "A"});
    b_ = doc->MainItems().FindItemByPath({"North", "B"});
    c_ = doc->MainItems().FindItemByPath({"South", "C"});
    north_ = doc->MainItems().FindItemByPath({"North", "NULL"});
    AddHelper(*doc, "_EV", values);
    doc->GetItem(a_)->line.ReplaceModifiers("\\EVENT=_EV", true);
    RebuildHelperReferenceMaps(*doc, -1);
    for (int i = 0; i < doc->GetMainItemCount(); ++i) doc->GetItem(i)->bForecastPending = false;
    return doc;
  }
  static void AddHelper(CScriptDoc& doc, const std::string& name, const std::vector<double>& values) {
    AddMonthlyHelper(doc, name, values);
  }

  FakeDatabase* db_ = nullptr;
  int a_ = -1, b_ = -1, c_ = -1, north_ = -1;
};

} // namespace vantrel::testing
