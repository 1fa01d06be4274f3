// Product mappings read from a workbook: per row a target item, a source item, the source's
// period range, an allocation factor and two flags.
#pragma once

#include <string>
#include <vector>

#include "app/core/items/product_mapping.h"

namespace vantrel {

class CScriptDoc;

// Reads a product-mapping workbook (target path, source path, BEGIN, END, ALLOC,
// SET_FH_TO_ZERO, TOPDOWN); false when it could not be read.
bool ReadProductMappingWorkbook(CScriptDoc& doc, const std::string& path,
                                std::vector<ProductMapping>& mappings);

} // namespace vantrel
