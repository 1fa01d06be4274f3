// The product family of the desktop program: the product types its two editions are known by
// to the update check and to the update utilities, which install and relaunch these two only.
// Project files and lock files record the program's own product code (kProductCode) instead.
#pragma once

namespace vantrel::platform {

// The program's name: the main window's title and the stem of its work folders' names.
inline constexpr const char* kProgramName = "VantrelZelt";

// This program: the product type it passes to the update check and to the relaunch utility.
inline constexpr int kProgramProductCode = 5;
// Its collaborator edition.
inline constexpr int kCollaboratorProductCode = 6;

constexpr bool IsFamilyProductType(int productType) {
  return productType == kProgramProductCode || productType == kCollaboratorProductCode;
}

} // namespace vantrel::platform
