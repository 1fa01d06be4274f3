// Building blocks of the System attribute table (internal to the project file code): one row
// maker per place a value lives, over the value conversions of system_attribute_conversions.h.
#pragma once

#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/core/settings/app_settings.h"
#include "app/document/document/script_doc.h"
#include "app/document/project_file/attribute_values.h"
#include "app/document/project_file/system_attribute_conversions.h"
#include "app/document/project_file/system_attributes.h"

namespace vantrel::project_file::rows {

template <typename F>
constexpr Kind KindOf() {
  using T = std::remove_cvref_t<decltype(std::declval<F>()(std::declval<_inivalex&>()))>;
  if constexpr (std::is_same_v<T, std::string>) return Kind::Text;
  if constexpr (std::is_floating_point_v<T>) return Kind::Real;
  return Kind::Int;
}

// A field of the options record; `field` maps a record to the field.
template <auto field>
inline SystemAttribute Option(const char* name, Kind kind = KindOf<decltype(field)>(),
                              Reader reader = Reader::ProjectElement) {
  SystemAttribute row;
  row.name = name;
  row.kind = kind;
  row.reader = reader;
  row.get = [](const SystemContext& c) { return ToValue(field(c.options)); };
  row.set = [](SystemContext& c, const AttrValue& v) { FromValue(v, field(c.options)); };
  row.applicationValue = [](const _inivalex& o) { return ToValue(field(o)); };
  return row;
}

// An options-record field whose missing attribute gives a constant (or, with Current, the
// value already in the record).
template <auto field>
inline SystemAttribute OptionWith(const char* name, Default rule, AttrValue constant = std::int64_t{0},
                                  Reader reader = Reader::ProjectElement) {
  SystemAttribute row = Option<field>(name, KindOf<decltype(field)>(), reader);
  row.defaultRule = rule;
  row.constant = std::move(constant);
  return row;
}

// A field of the project settings record with a constant default.
template <auto field>
inline SystemAttribute Setting(const char* name, std::int64_t constant = 0,
                               Reader reader = Reader::ProjectElement) {
  SystemAttribute row;
  row.name = name;
  row.reader = reader;
  row.defaultRule = Default::Constant;
  row.constant = constant;
  row.get = [](const SystemContext& c) { return ToValue(field(c.settings)); };
  row.set = [](SystemContext& c, const AttrValue& v) { FromValue(v, field(c.settings)); };
  return row;
}

// A member of the document, read back by the load procedure.
template <auto field>
inline SystemAttribute Document(const char* name, std::int64_t constant) {
  SystemAttribute row;
  row.name = name;
  row.reader = Reader::LoadProcedure;
  row.defaultRule = Default::Constant;
  row.constant = constant;
  row.get = [](const SystemContext& c) {
    return c.document ? ToValue(field(*c.document)) : AttrValue{std::int64_t{0}};
  };
  row.set = [](SystemContext& c, const AttrValue& v) {
    if (c.document) FromValue(v, field(*c.document));
  };
  return row;
}

// The open flag of a view kind in the view registry.
template <int kind>
SystemAttribute ViewOpen(const char* name) {
  SystemAttribute row;
  row.name = name;
  row.reader = Reader::LoadProcedure;
  row.defaultRule = Default::Constant;
  row.get = [](const SystemContext& c) {
    const auto found = c.settings.views.find(kind);
    return AttrValue{std::int64_t{found != c.settings.views.end() && found->second.open ? 1 : 0}};
  };
  row.set = [](SystemContext& c, const AttrValue& v) {
    CViewSlot& slot = c.settings.views[kind];
    slot.kind = kind;
    slot.open = AsInt(v) != 0;
  };
  return row;
}

// A pending-export flag of the project database.
template <PendingExport kind>
SystemAttribute Pending(const char* name) {
  SystemAttribute row;
  row.name = name;
  row.reader = Reader::LoadProcedure;
  row.defaultRule = Default::Constant;
  row.get = [](const SystemContext& c) {
    return AttrValue{std::int64_t{c.document && c.document->Database().Exports().IsPending(kind) ? 1 : 0}};
  };
  row.set = [](SystemContext& c, const AttrValue& v) {
    if (!c.document) return;
    if (AsInt(v) != 0) {
      c.document->Database().Exports().SetPending(kind);
    } else {
      c.document->Database().Exports().ClearPending(kind);
    }
  };
  return row;
}

// A figure computed while writing; never read back.
inline SystemAttribute Statistic(const char* name, AttrValue (*get)(const SystemContext&)) {
  SystemAttribute row;
  row.name = name;
  row.reader = Reader::NotRead;
  row.defaultRule = Default::Constant;
  row.get = get;
  return row;
}

inline SystemAttribute Ranged(SystemAttribute row, app::ValueRange range) {
  row.range = range;
  return row;
}

inline SystemAttribute& With(SystemAttribute& row, Children children) {
  row.childrenAfter = children;
  return row;
}

inline ItemCounts Counts(const SystemContext& c) {
  return c.document ? c.document->MainItems().CountItems() : ItemCounts{};
}

// The window figures: the MDI client area less a 4-pixel frame, -1 without a main window.
inline int MdiClientDimension(const SystemContext& c, bool width) {
  if (!c.document) return -1;
  const auto& frame = c.document->Services().frame;
  const auto size = frame ? frame->GetMdiClientSize() : std::nullopt;
  if (!size) return -1;
  return (width ? size->first : size->second) - 4;
}

} // namespace vantrel::project_file::rows
