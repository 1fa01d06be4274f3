// What the project database needs to know of its project document, part by part.
//
// The document lives in a layer above the database code, so the database sees it only
// through narrow interfaces, one per area of the database (document/), which the document
// implements. ZeltDbDocument hands out those parts; each gateway of CZeltDb keeps the parts
// it reads and nothing else. Every method of the parts reads; the few that give something
// back say so.
#pragma once

#include "app/data/project_db/document/zelt_export_document.h"
#include "app/data/project_db/document/zelt_input_document.h"
#include "app/data/project_db/document/zelt_override_document.h"
#include "app/data/project_db/document/zelt_project_document.h"
#include "app/data/project_db/document/zelt_schema_document.h"

namespace vantrel::data {

class ZeltDbDocument {
 public:
  virtual ~ZeltDbDocument() = default;

  // Every area reads the project, its items and the run.
  virtual const ZeltProjectDocument& Project() const = 0;
  virtual const ZeltItemsDocument& Items() const = 0;
  virtual const ZeltRunDocument& Run() const = 0;
  // The parts of single areas.
  virtual const ZeltSchemaDocument& Schema() const = 0;
  virtual const ZeltExportDocument& Exports() const = 0;
  virtual const ZeltStructureDocument& Structure() const = 0;
  virtual const ZeltModifierDocument& Modifiers() const = 0;
  virtual const ZeltOverrideDocument& Overrides() const = 0;
  virtual const ZeltCommitDocument& Commits() const = 0;
  virtual const ZeltArchiveDocument& Archive() const = 0;
  virtual const ZeltInputDocument& Inputs() const = 0;
  virtual const ZeltNumericOutputDocument& NumericOutput() const = 0;
};

// The part of a document, or null without a document: DocumentPart(document,
// &ZeltDbDocument::Items).
template <class Part>
const Part* DocumentPart(const ZeltDbDocument* document, const Part& (ZeltDbDocument::*part)() const) {
  return document != nullptr ? &(document->*part)() : nullptr;
}

} // namespace vantrel::data
