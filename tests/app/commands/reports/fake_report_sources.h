// Report and graph sources for the report workbook tests: each item's table is a heading row
// ("Item", "Forecast") and one row with the item's name and the document's forecast figure
// the test hands in; pictures are small valid PNGs. Either source can be told to refuse one
// item or the whole run, and records what it saw.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/commands/reports/report_workbook_sources.h"
#include "app/core/items/item.h"
#include "app/document/document/script_doc.h"
#include "tests/platform/workbook/workbook_fixtures.h"

namespace vantrel::testing {

class FakeReportTables final : public ReportTableSource {
 public:
  SourceResult ShowReport(CScriptDoc&, int kind) override {
    shownKinds.push_back(kind);
    return refuseShow ? SourceResult::Refused("no report grid") : SourceResult::Ready();
  }
  SourceResult CopyReport(CScriptDoc& doc, int kind, int item, app::CSheetTable& table,
                          std::vector<std::uint16_t>& widths) override {
    copied.push_back({kind, item, doc.GetActiveIndex()});
    if (refusedItems.contains(item)) return SourceResult::Refused("the report fill failed");
    table.SetText(1, 1, "Item");
    table.SetText(1, 2, "Forecast");
    table.SetText(2, 1, doc.GetItem(item)->line.szName);
    table.SetNumber(2, 2, figures.contains(item) ? figures.at(item) : 0.0, 0, 1);
    widths = {2560, 3072};
    return SourceResult::Ready();
  }
  std::string WhyNoReport(int) const override { return {}; }
  void RestoreWindows(CScriptDoc& doc) override {
    ++restored;
    activeAtRestore = doc.GetActiveIndex();
  }

  struct Copy {
    int kind, item, active;
  };
  bool refuseShow = false;
  std::set<int> refusedItems;
  std::map<int, double> figures; // item -> the forecast figure of its table
  std::vector<int> shownKinds;
  std::vector<Copy> copied;
  int restored = 0;
  int activeAtRestore = -2;
};

class FakeGraphPictures final : public ReportPictureSource {
 public:
  SourceResult ShowGraph(CScriptDoc&, int graphKind) override {
    shownKinds.push_back(graphKind);
    return refuseShow ? SourceResult::Refused("no graph window") : SourceResult::Ready();
  }
  SourceResult SavePicture(CScriptDoc&, int graphKind, int item, const std::filesystem::path& png) override {
    saved.push_back({graphKind, item, png});
    if (refusedItems.contains(item)) return SourceResult::Refused("the graph could not be drawn");
    std::ofstream(png, std::ios::binary) << platform::workbook::testing::MakePng(40, 14);
    return SourceResult::Ready();
  }

  struct Save {
    int graphKind, item;
    std::filesystem::path png;
  };
  bool refuseShow = false;
  std::set<int> refusedItems;
  std::vector<int> shownKinds;
  std::vector<Save> saved;
};

} // namespace vantrel::testing
