/*
 * Decides whether views are tiled, looking for a main window only when both other tests pass.
 */
#include "app/document/document/view_tiling.h"

#include "app/document/document/script_doc.h"

namespace vantrel {

bool TilesViewsWithoutSavedPlaces(const CScriptDoc& doc) {
  return doc.Views().SavedViews().empty() && doc.Options().AutoArrange != 0 && HasMainWindow(doc.Services());
}

} // namespace vantrel
