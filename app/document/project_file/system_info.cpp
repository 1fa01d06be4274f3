/*
 * Saves the program information as attributes of a new System element and reads it back into the
 * same record. Both functions return the System node, so the caller can go on to write or read its
 * child elements there. Reading changes the record in place, so what it held before the call
 * matters.
 */
#include "app/document/project_file/system_info.h"

#include "app/core/utilities/date_helpers.h"
#include "app/document/project_file/attribute_values.h"
#include "platform/xml/xml_document.h"

namespace vantrel::project_file {

pugi::xml_node WriteSystemInfo(pugi::xml_node project, const ProjectInformation& information) {
  // Has to be appended before System, since append_child adds at the end and the comment is meant
  // to stand above the element.
  project.append_child(pugi::node_comment).set_value(kSystemComment);
  pugi::xml_node system = project.append_child("System");
  AddAttrInt(system, "ProductCode", information.ProductCode);
  AddAttr(system, "Product", information.Product);
  AddAttr(system, "Version", information.Version);
  AddAttrInt(system, "VsnVersion", information.VsnVersion);
  // An invalid date or the zero date is written as empty text instead of a formatted date.
  AddAttr(system, "BuildDateTime",
          information.BuildDateTime.IsValid() && information.BuildDateTime.Value() != 0.0
              ? app::FormatIsoDateTime(information.BuildDateTime, true)
              : std::string());
  AddAttrInt(system, "ProjectLocaleID", information.ProjectLocaleID);
  AddAttr(system, "ProjectLocaleDesc", information.ProjectLocaleDesc);
  AddAttrInt(system, "ProjectResourceLanguage", information.ProjectResourceLanguage);
  AddAttr(system, "ProjectTermDefault", information.ProjectTermDefault);
  AddAttr(system, "ClientCPU", information.ClientCPU);
  AddAttr(system, "ClientWinVer", information.ClientWinVer);
  return system;
}

pugi::xml_node ReadSystemInfo(pugi::xml_node project, ProjectInformation& information) {
  const pugi::xml_node system = platform::xml::FindChild(project, "System");
  if (!system) return {};
  // Passing the field as its own default keeps its number when the attribute is absent. Product is
  // handled the same way, while the other texts pass an empty default.
  GetAttrInt(system, "ProductCode", information.ProductCode, information.ProductCode);
  GetAttrString(system, "Product", information.Product, information.Product);
  GetAttrString(system, "Version", {}, information.Version);
  GetAttrInt(system, "VsnVersion", information.VsnVersion, information.VsnVersion);
  std::string built;
  // The date is parsed only when a text was found; otherwise the record keeps its build date.
  if (GetAttrString(system, "BuildDateTime", {}, built))
    information.BuildDateTime = app::ParseIsoDateTime(built);
  GetAttrInt(system, "ProjectLocaleID", information.ProjectLocaleID, information.ProjectLocaleID);
  GetAttrString(system, "ProjectLocaleDesc", {}, information.ProjectLocaleDesc);
  // GetAttrShort fills a signed 16-bit number, so the language passes through one and back. The
  // casts keep the bits: 40000 becomes -25536 and returns as 40000.
  std::int16_t language = static_cast<std::int16_t>(information.ProjectResourceLanguage);
  GetAttrShort(system, "ProjectResourceLanguage", language, language);
  information.ProjectResourceLanguage = static_cast<std::uint16_t>(language);
  GetAttrString(system, "ProjectTermDefault", {}, information.ProjectTermDefault);
  GetAttrString(system, "ClientCPU", {}, information.ClientCPU);
  GetAttrString(system, "ClientWinVer", {}, information.ClientWinVer);
  return system;
}

} // namespace vantrel::project_file
