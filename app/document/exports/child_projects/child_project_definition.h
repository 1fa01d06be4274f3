// A new child project starts as a copy of its parent's definition: the settings, calendar,
// row types, views and type lists, without the parent's data, data sources or database.
#pragma once

namespace vantrel {

class CScriptDoc;

// Takes over the source's project definition on a freshly made document. The document is
// new (never saved); its override rows lose the parent's collaboration rows and are numbered
// again; its converted and external rows are the parent's, so they are marked reserved; the
// type lists the parent had are remembered as the parent's. Items and helpers are not
// copied: a child reads the history of its own items.
void CopyProjectDefinition(CScriptDoc& doc, const CScriptDoc& source);

} // namespace vantrel
