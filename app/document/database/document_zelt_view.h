// The project document as its project database sees it: the answers CZeltDb asks of a
// document (items of the main hierarchy with their series and fit statistics, helper series,
// calendar, units, settings and messages), read from CScriptDoc.
//
// The view reads the document at the moment of each call and keeps nothing of its own, so
// it stays right while the document reads, forecasts and saves. The few calls that give
// something back (archive ids, messages) write into the document.
//
// The view hands out one part per area of the database, each an adapter of its own
// (zelt_view_*.h beside this one) over the document and the lists set below.
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/data/project_db/zelt_db_document.h"

namespace vantrel::data {
class CZeltDb;
}

namespace vantrel {

class CItem;
class CScriptDoc;
class ZeltViewProject;
class ZeltViewItems;
class ZeltViewRun;
class ZeltViewSchema;
class ZeltViewExports;
class ZeltViewStructure;
class ZeltViewModifiers;
class ZeltViewOverrides;
class ZeltViewCommits;
class ZeltViewArchive;
class ZeltViewInputs;
class ZeltViewNumericOutput;

class DocumentZeltView final : public data::ZeltDbDocument {
 public:
  explicit DocumentZeltView(CScriptDoc& doc);
  ~DocumentZeltView() override;
  DocumentZeltView(const DocumentZeltView&) = delete;
  DocumentZeltView& operator=(const DocumentZeltView&) = delete;

  const data::ZeltProjectDocument& Project() const override;
  const data::ZeltItemsDocument& Items() const override;
  const data::ZeltRunDocument& Run() const override;
  const data::ZeltSchemaDocument& Schema() const override;
  const data::ZeltExportDocument& Exports() const override;
  const data::ZeltStructureDocument& Structure() const override;
  const data::ZeltModifierDocument& Modifiers() const override;
  const data::ZeltOverrideDocument& Overrides() const override;
  const data::ZeltCommitDocument& Commits() const override;
  const data::ZeltArchiveDocument& Archive() const override;
  const data::ZeltInputDocument& Inputs() const override;
  const data::ZeltNumericOutputDocument& NumericOutput() const override;

  // ---- in-place override rows brought into the main items ----
  // The database the view answers, whose in-place rows the commit and export of an item read.
  void AttachDatabase(data::CZeltDb& db) { db_ = &db; }
  // Where the parts report while the hierarchy's override database runs a read or a
  // refresh; null afterwards. The lists must outlive the call they are set for.
  void SetEditedCells(std::vector<std::pair<int, int>>* cells) { editedCells_ = cells; }
  void SetArchiveSink(std::vector<ArchivedForecastValue>* sink) { archiveSink_ = sink; }
  // Where MapOutputRow writes while a numeric output runs; null afterwards.
  void SetOutputRowMap(std::map<int, int>* rows) { outputRows_ = rows; }

  // What the parts read: the document, the attached database (null before AttachDatabase),
  // the lists set above, and the main items and helpers by index (null out of range).
  CScriptDoc& Doc() const { return doc_; }
  data::CZeltDb* AttachedDatabase() const { return db_; }
  std::vector<std::pair<int, int>>* EditedCells() const { return editedCells_; }
  std::vector<ArchivedForecastValue>* ArchiveSink() const { return archiveSink_; }
  std::map<int, int>* OutputRows() const { return outputRows_; }
  const CItem* Item(int index) const;
  CItem* MutableItem(int index) const;
  const CItem* Helper(int index) const;
  // The values of a series of the item from its first index, as the item stores them (base
  // units); the items' and the helpers' parts read it.
  static std::vector<double> SeriesValues(const CItem& item, int n);

 private:
  CScriptDoc& doc_;
  data::CZeltDb* db_ = nullptr;
  std::vector<std::pair<int, int>>* editedCells_ = nullptr;
  std::vector<ArchivedForecastValue>* archiveSink_ = nullptr;
  std::map<int, int>* outputRows_ = nullptr;
  std::unique_ptr<ZeltViewProject> project_;
  std::unique_ptr<ZeltViewItems> items_;
  std::unique_ptr<ZeltViewRun> run_;
  std::unique_ptr<ZeltViewSchema> schema_;
  std::unique_ptr<ZeltViewExports> exports_;
  std::unique_ptr<ZeltViewStructure> structure_;
  std::unique_ptr<ZeltViewModifiers> modifiers_;
  std::unique_ptr<ZeltViewOverrides> overrides_;
  std::unique_ptr<ZeltViewCommits> commits_;
  std::unique_ptr<ZeltViewArchive> archive_;
  std::unique_ptr<ZeltViewInputs> inputs_;
  std::unique_ptr<ZeltViewNumericOutput> numericOutput_;
};

} // namespace vantrel
