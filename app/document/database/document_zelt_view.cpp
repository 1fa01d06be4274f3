/*
 * Joins the document to the adapters that answer its database, one for each area. The constructor
 * builds every adapter and hands it this view; the accessors then give them out through their
 * interfaces. The adapters come back to the view for the document, the attached database and the
 * lists of the running call.
 */
#include "app/document/database/document_zelt_view.h"

#include <cstddef>
#include <memory>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/series/variable.h"
#include "app/document/database/zelt_view_archive.h"
#include "app/document/database/zelt_view_commits.h"
#include "app/document/database/zelt_view_exports.h"
#include "app/document/database/zelt_view_inputs.h"
#include "app/document/database/zelt_view_items.h"
#include "app/document/database/zelt_view_modifiers.h"
#include "app/document/database/zelt_view_numeric_output.h"
#include "app/document/database/zelt_view_overrides.h"
#include "app/document/database/zelt_view_project.h"
#include "app/document/database/zelt_view_run.h"
#include "app/document/database/zelt_view_schema.h"
#include "app/document/database/zelt_view_structure.h"
#include "app/document/document/script_doc.h"

namespace vantrel {

// The parts receive a view still under construction. The document reference and the null database
// and list pointers are declared before them and so are already set, but a part's constructor must
// not ask the view for a part built after it.
DocumentZeltView::DocumentZeltView(CScriptDoc& doc)
    : doc_(doc),
      project_(std::make_unique<ZeltViewProject>(*this)),
      items_(std::make_unique<ZeltViewItems>(*this)),
      run_(std::make_unique<ZeltViewRun>(*this)),
      schema_(std::make_unique<ZeltViewSchema>(*this)),
      exports_(std::make_unique<ZeltViewExports>(*this)),
      structure_(std::make_unique<ZeltViewStructure>(*this)),
      modifiers_(std::make_unique<ZeltViewModifiers>(*this)),
      overrides_(std::make_unique<ZeltViewOverrides>(*this)),
      commits_(std::make_unique<ZeltViewCommits>(*this)),
      archive_(std::make_unique<ZeltViewArchive>(*this)),
      inputs_(std::make_unique<ZeltViewInputs>(*this)),
      numericOutput_(std::make_unique<ZeltViewNumericOutput>(*this)) {}

// Defaulted here because the header only forward-declares the parts, and unique_ptr needs the
// complete types to delete them.
DocumentZeltView::~DocumentZeltView() = default;

// The parts are made once and never replaced, so these references need no null check and hold as
// long as the view lives.
const data::ZeltProjectDocument& DocumentZeltView::Project() const { return *project_; }
const data::ZeltItemsDocument& DocumentZeltView::Items() const { return *items_; }
const data::ZeltRunDocument& DocumentZeltView::Run() const { return *run_; }
const data::ZeltSchemaDocument& DocumentZeltView::Schema() const { return *schema_; }
const data::ZeltExportDocument& DocumentZeltView::Exports() const { return *exports_; }
const data::ZeltStructureDocument& DocumentZeltView::Structure() const { return *structure_; }
const data::ZeltModifierDocument& DocumentZeltView::Modifiers() const { return *modifiers_; }
const data::ZeltOverrideDocument& DocumentZeltView::Overrides() const { return *overrides_; }
const data::ZeltCommitDocument& DocumentZeltView::Commits() const { return *commits_; }
const data::ZeltArchiveDocument& DocumentZeltView::Archive() const { return *archive_; }
const data::ZeltInputDocument& DocumentZeltView::Inputs() const { return *inputs_; }
const data::ZeltNumericOutputDocument& DocumentZeltView::NumericOutput() const { return *numericOutput_; }

const CItem* DocumentZeltView::Item(int index) const { return doc_.MainItems().GetItemAt(index); }
CItem* DocumentZeltView::MutableItem(int index) const { return doc_.MainItems().GetItemAt(index); }
// Helpers are numbered in a list of their own: the same index names another item here than in
// Item().
const CItem* DocumentZeltView::Helper(int index) const { return doc_.HelperItems().GetItemAt(index); }

// The caller must pass an n that is valid for the item's series; it is not checked here.
std::vector<double> DocumentZeltView::SeriesValues(const CItem& item, int n) {
  const CVariable* series = item.series[static_cast<std::size_t>(n)];
  // A missing series, one without values and a count of zero or less all give an empty vector.
  // Without the count test a negative count would turn into a huge size in the cast below.
  if (series == nullptr || series->m_nCount <= 0 || series->Values() == nullptr) return {};
  std::vector<double> values(static_cast<std::size_t>(series->m_nCount));
  for (int i = 0; i < series->m_nCount; ++i) values[static_cast<std::size_t>(i)] = series->At(i);
  return values;
}

} // namespace vantrel
