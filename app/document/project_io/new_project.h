// A new, empty project: the names of a new document, the batch input source of a run that
// makes its project from the command line, the rows of previous origins and the old batch
// log of the same job.
#pragma once

namespace vantrel {

class CScriptDoc;

// Makes the document a new, empty project (see the .cpp for the steps). False when a
// batch run names an input data source that is not available.
bool OnNewDocument(CScriptDoc& doc);

} // namespace vantrel
