#include "app/document/document/state/program_stamp.h"

#include "app/core/version/product_version.h"
#include "app/document/document/state/document_save_state.h"
#include "platform/locale/locale_info.h"
#include "platform/system/system_info.h"

namespace vantrel {

ProjectInformation CurrentProgramStamp() {
  static const platform::SystemFacts facts = platform::GetSystemFacts();
  ProjectInformation information;
  information.ProductCode = kProductCode;
  information.Product = kProductName;
  information.Version = GetProductVersionString();
  information.VsnVersion = kSnapshotVersion;
  information.ClientCPU = facts.processorTexts[1].empty() ? facts.processorTexts[0] : facts.processorTexts[1];
  information.ClientWinVer = facts.osDescription;
  // The locale the project is saved under, which the question on opening it elsewhere names.
  information.ProjectLocaleDesc = platform::LocaleInfo::UserNumberLocaleName();
  return information;
}

} // namespace vantrel
