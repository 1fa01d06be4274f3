// The product family of the desktop program: the product codes its two editions are known by
// in project files and lock files, to the update check and to the update utilities, which
// install and relaunch these two only.
#pragma once

namespace vantrel::platform {

// This program.
inline constexpr int kProgramProductCode = 3;
// Its collaborator edition.
inline constexpr int kCollaboratorProductCode = 4;

constexpr bool IsFamilyProductType(int productType) {
  return productType == kProgramProductCode || productType == kCollaboratorProductCode;
}

} // namespace vantrel::platform
