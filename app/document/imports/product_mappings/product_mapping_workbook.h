// Product mappings read from a workbook: per row a target item, a source item, the source's
// period range, an allocation factor and two flags.
#pragma once

#include "app/document/document/script_doc.h"

namespace vantrel {

// Reads a product-mapping workbook (target path, source path, BEGIN, END, ALLOC,
// SET_FH_TO_ZERO, TOPDOWN); false when it could not be read.
bool ReadProductMappingWorkbook(CScriptDoc& doc, const std::string& path,
                                std::vector<ProductMapping>& mappings);

} // namespace vantrel
