// The report writers a document can run, by name. The composition root fills a document's
// table with the program's writers before the document is made; a test document gets the
// writers its test puts in, so a report kind whose writer is not there says so by name.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vantrel {

namespace app {
class CSheetTable; // app/data/sheet/sheet_table.h
}

class CScriptDoc;

// Everything a writer gets: its kind (writers serve several), the resolved item scope, the
// table, the export flag and the slot's row maps.
struct ReportWriterCall {
  int kind = 0;
  int scope = 0;
  app::CSheetTable& table;
  bool exportFlag = false;
  std::map<int, int>& rowItems;
  std::map<int, int>& rowPeriods;
  const std::vector<int>* items = nullptr; // the item report's qualifying items, else null
  // A writer that cannot write its report puts the reason here and leaves the table alone.
  std::string* refusal = nullptr;
};

using ReportWriter = std::function<void(CScriptDoc& doc, const ReportWriterCall& call)>;

class ReportWriterTable {
 public:
  // Registers the writer under its name (a later registration replaces an earlier one); an
  // empty function removes it.
  void Register(const std::string& name, ReportWriter writer);
  // The writer of the name; an empty function when there is none.
  ReportWriter Find(const std::string& name) const;
  bool Has(const std::string& name) const { return writers_.contains(name); }

 private:
  std::map<std::string, ReportWriter> writers_;
};

} // namespace vantrel
