/*
 * Finds main items by name with a linear search over the document's current indexes.
 */
#include "tests/app/document/read_data_fixture.h"

#include "app/core/items/item.h"
#include "platform/text/text_case.h"

namespace vantrel::testing {

int ReadDataTest::FindByName(CScriptDoc& doc, const std::string& name) {
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    // Upper-casing the argument lets "Gamma" match a stored "GAMMA".
    if (doc.GetItem(i)->line.szName == platform::ToUpperText(name)) return i;
  }
  return -1;
}

} // namespace vantrel::testing
