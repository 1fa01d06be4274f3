// The item's record in the project snapshot: the version-108 layout on writing, every
// layout from version 50 on reading. Counts in the file are never trusted: each is checked
// against the bytes left before anything is allocated, so a damaged file fails with the
// archive error instead of a huge allocation or an overrun.

#include "app/core/items/item_snapshot.h"

#include <stdexcept>
#include <string>

#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/items/item_snapshot_block.h"
#include "app/core/items/item_snapshot_records.h"
#include "app/core/items/model.h"
#include "app/core/items/modifier_recognisers.h"
#include "app/core/series/variable.h"
#include "app/core/settings/inival.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/core/utilities/string_helpers.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {

namespace {

using platform::ArchiveReader;
using platform::ArchiveWriter;

constexpr int kSnapshotVersion = 108;
// Auxiliary (definition) values that do not match the project's definitions.
constexpr int kMsgInvalidAuxiliaryData = 2501;

// Smallest encoded sizes, for checking counts against the bytes left.
constexpr std::size_t kInt32Bytes = 4;
constexpr std::size_t kDoubleBytes = 8;
constexpr std::size_t kPeriodEntryBytes = kInt32Bytes + kDoubleBytes;
constexpr std::size_t kShortestString = 1;
// A time fence start is an absolute period, or 0 or a negative marker for none.
constexpr app::ValueRange kSignedAbsolutePeriodRange{-app::kAbsolutePeriodRange.high,
                                                     app::kAbsolutePeriodRange.high};

void WriteFlag16(ArchiveWriter& out, bool value) { out.WriteInt16(value ? 1 : 0); }
bool ReadFlag16(ArchiveReader& in) { return in.ReadInt16() != 0; }

void WritePeriodMap(ArchiveWriter& out, const PeriodMap& values) {
  out.WriteInt32(static_cast<std::int32_t>(values.size()));
  for (const auto& [period, value] : values) {
    out.WriteInt32(period);
    out.WriteDouble(value);
  }
}

PeriodMap ReadPeriodMap(ArchiveReader& in) {
  PeriodMap values;
  const int count = ReadCheckedCount(in, kPeriodEntryBytes);
  for (int i = 0; i < count; ++i) {
    const int period = ReadValueInRange(in, "stored period", app::kAbsolutePeriodRange);
    values[period] = in.ReadDouble();
  }
  return values;
}

void WriteRowMap(ArchiveWriter& out, const RowValueMap& rows) {
  out.WriteInt32(static_cast<std::int32_t>(rows.size()));
  for (const auto& [row, values] : rows) {
    out.WriteInt32(row);
    WritePeriodMap(out, values);
  }
}

RowValueMap ReadRowMap(ArchiveReader& in) {
  RowValueMap rows;
  const int count = ReadCheckedCount(in, 2 * kInt32Bytes);
  for (int i = 0; i < count; ++i) {
    const int row = in.ReadInt32();
    rows[row] = ReadPeriodMap(in);
  }
  return rows;
}

void WriteGraphScale(ArchiveWriter& out, const ItemGraphScale& scale) {
  WriteFlag16(out, scale.bFlag);
  out.WriteDouble(scale.dMin);
  out.WriteDouble(scale.dMax);
  out.WriteInt16(static_cast<std::int16_t>(scale.nMode));
}

void ReadGraphScale(ArchiveReader& in, ItemGraphScale& scale) {
  scale.bFlag = ReadFlag16(in);
  scale.dMin = in.ReadDouble();
  scale.dMax = in.ReadDouble();
  scale.nMode = in.ReadInt16();
}

void WriteConversions(ArchiveWriter& out, const std::map<int, UnitConversion>& rows) {
  out.WriteInt32(static_cast<std::int32_t>(rows.size()));
  for (const auto& [units, conversion] : rows) {
    out.WriteInt32(units);
    out.WriteDouble(conversion.dFactor);
    WritePeriodMap(out, conversion.factors);
  }
}

std::map<int, UnitConversion> ReadConversions(ArchiveReader& in, int version) {
  std::map<int, UnitConversion> rows;
  if (version < 104) {
    // The older form: constant factors of units 0 .. N-1.
    const int count = ReadCheckedCount(in, kDoubleBytes);
    for (int i = 0; i < count; ++i) rows[i].dFactor = in.ReadDouble();
    return rows;
  }
  const int count = ReadCheckedCount(in, kInt32Bytes + kDoubleBytes + kInt32Bytes);
  for (int i = 0; i < count; ++i) {
    const int units = in.ReadInt32();
    UnitConversion& conversion = rows[units];
    conversion.dFactor = in.ReadDouble();
    conversion.factors = ReadPeriodMap(in);
  }
  return rows;
}

// A series whose counts cannot be right fails like a short one: the record is damaged.
void ReadSeries(ArchiveReader& in, CVariable& series) {
  try {
    series.Serialize(in);
  } catch (const platform::ArchiveEndOfFile&) {
    throw;
  } catch (const std::runtime_error&) {
    throw platform::ArchiveEndOfFile();
  }
}

// The index messages of a record being loaded go to: the last item of the collection.
int LastItemIndex(const ItemDocumentContext& doc) {
  const ItemHierarchyQueries* hierarchy = doc.GetHierarchy();
  return hierarchy != nullptr ? hierarchy->GetItemCount() - 1 : -1;
}

// Whether the forecast block that the project option says is there reads as one: a
// record saved under the other setting of the option has none, and its bytes must not be
// taken for a model.
bool ForecastBlockReadable(const ArchiveReader& in, int version) {
  ArchiveReader probe = in;
  try {
    ArchiveReader header = in;
    const ModelRecordHeader model = LoadModelRecordHeader(header);
    if (model.present && (model.type < 0 || model.type > kModelMachLearn)) return false;
    SkipForecastBlock(probe, version);
  } catch (const platform::ArchiveEndOfFile&) {
    return false;
  }
  return true;
}

} // namespace

void DropInvalidGroupModifiers(CItem& item) {
  const std::string trimmed(app::TrimWhiteSpace(item.line.szText));
  if (platform::ToUpperText(trimmed.substr(0, 6)) != "_GROUP") return;
  const std::string header = FormatGroupLine(item.line.szName);
  std::string rejected = trimmed.size() > header.size() ? trimmed.substr(header.size()) : std::string();
  rejected = std::string(app::TrimWhiteSpace(rejected));
  std::string text = platform::GetResourceString(platform::kIdsGroupModifiersInvalid);
  text = app::ReplaceFirst(std::move(text), "%s", item.line.szName);
  text = app::ReplaceFirst(std::move(text), "%s", rejected);
  item.pDoc->AddMessage(LastItemIndex(*item.pDoc), platform::kIdsGroupModifiersInvalid, text);
  const bool defined = item.bDefined;
  const int periodsPerYear = item.line.nPpy;
  item.SetLineText(header, false);
  item.bDefined = defined;
  item.line.nPpy = periodsPerYear;
  item.line.Parse();
}

void LoadSnapshotForecastBlock(CItem& item, ArchiveReader& in, int version) {
  if (item.nFitLength > 0) {
    LoadForecastBlock(in, item, version);
    return;
  }
  if (item.pOptions->NewProductsForecasting == 0 || item.series[kSeriesAdjusted]->m_nCount == 0) return;
  // Only the project option says the block is there: check before trusting it.
  if (ForecastBlockReadable(in, version)) {
    LoadForecastBlock(in, item, version);
    return;
  }
  item.pDoc->AddMessage(
      LastItemIndex(*item.pDoc), platform::kIdsSnapshotForecastBlockMissing,
      app::ReplaceFirst(platform::GetResourceString(platform::kIdsSnapshotForecastBlockMissing), "%s",
                        item.line.szName));
  item.bForecastPending = true;
}

void StoreSnapshot(const CItem& item, ArchiveWriter& out) {
  out.WriteString(item.line.szText);
  out.WriteInt32(item.line.nKind);
  out.WriteString(item.strDescription);
  WriteFlag16(out, item.bDefined);
  for (int value : {item.nY1, item.nP1, item.nPpy, item.nPpc, item.nFitLength, item.nFitOffset})
    out.WriteInt32(value);
  WriteFlag16(out, item.bExpanded);
  out.WriteInt32(item.nExclusion);
  out.WriteInt32(item.nSourceCode);
  out.WriteString(item.strExtra);
  WriteFlag16(out, item.bForecastPending);
  out.WriteInt32(item.nLineIndex);
  out.WriteInt32(item.nEndItemNumber);
  for (const CVariable& s : item.series) s.Serialize(out);
  if (HasForecastBlock(item)) StoreForecastBlock(out, item);
  for (const ItemGraphScale& scale : item.graphScales.Read()) WriteGraphScale(out, scale);
  out.WriteInt32(static_cast<std::int32_t>(item.dataPath.size()));
  for (const std::string& key : item.dataPath) out.WriteString(key);
  out.WriteInt32(item.nDbItemId);
  WriteConversions(out, item.conversionRows.Read());
  out.WriteInt32(static_cast<std::int32_t>(item.definitionValues.size()));
  for (double value : item.definitionValues) out.WriteDouble(value);
  out.WriteInt32(static_cast<std::int32_t>(item.attributeValues.size()));
  for (const AttributeValue& attribute : item.attributeValues) {
    out.WriteInt32(attribute.nValue);
    out.WriteDouble(attribute.dValue);
    out.WriteString(attribute.strValue);
  }
  out.WriteInt32(item.nTimeFenceStart);
  out.WriteInt32(item.nParetoClass);
  out.WriteDouble(item.dParetoPercentage);
  out.WriteInt32(item.nParetoRank);
  out.WriteDouble(item.dParetoPercentile);
  out.WriteInt32(item.nBaselineRowKind);
  out.WriteInt32(item.nBaselineRowIndex);
  WriteRowMap(out, item.externalRows.Read());
  WriteRowMap(out, item.explanatoryRows.Read());
  WritePeriodMap(out, item.storedPeriodValues.Read());
}

void LoadSnapshot(CItem& item, ArchiveReader& in, int version) {
  if (version < 50 || version > kSnapshotVersion) {
    throw std::runtime_error("unknown snapshot version " + std::to_string(version));
  }
  const std::string text = in.ReadString();
  try {
    LoadSnapshotFields(item, in, version, text);
  } catch (const SnapshotValueError& error) {
    throw SnapshotValueError("item " + text + ": " + error.what());
  }
}

void LoadSnapshotFields(CItem& item, ArchiveReader& in, int version, const std::string& text) {
  const int kind = version >= 101 ? in.ReadInt32() : kLineUnclassified;
  item.strDescription = in.ReadString();
  item.bDefined = ReadFlag16(in);
  // The calendar and the fit span go into absolute-period arithmetic everywhere: they are
  // checked here, where they enter, and a record outside the ranges is refused whole.
  item.nY1 = ReadValueInRange(in, "first year", app::kYearRange);
  item.nP1 = ReadValueInRange(in, "first period", app::kPeriodsPerYearRange);
  item.nPpy = ReadValueInRange(in, "periods per year", app::kPeriodsPerYearRange);
  item.nPpc = ReadValueInRange(in, "periods per cycle", app::kPeriodsPerYearRange);
  const bool defined = item.bDefined;
  item.SetLineText(text, false);
  item.bDefined = defined; // the stored flag, not the one setting a text implies
  // Setting the text gave the line the item's periods per year; without them the project's.
  item.line.nPpy = item.nPpy != 0 ? item.nPpy : item.pDoc->GetPeriodsPerYear();
  const int parsed = item.line.Parse();
  if (version >= 101) item.line.nKind = kind;
  // The exclusion code is the new item's until it is read below.
  if (item.bDefined && (item.line.nKind == kLineItem || item.line.nKind == kLineGroup) &&
      item.nExclusion == 0)
    item.line.nPpc = item.nPpc;
  if (parsed != 0) DropInvalidGroupModifiers(item);
  item.nFitLength = ReadValueInRange(in, "fit length", app::kPeriodCountRange);
  item.nFitOffset = ReadValueInRange(in, "fit offset", app::kSignedPeriodCountRange);
  item.bExpanded = ReadFlag16(in);
  item.nExclusion = in.ReadInt32();
  item.nSourceCode = in.ReadInt32();
  item.strExtra = in.ReadString();
  item.bForecastPending = ReadFlag16(in);
  item.nLineIndex = version >= 51 ? in.ReadInt32() : -1;
  item.nEndItemNumber = version >= 51 ? in.ReadInt32() : -1;

  const int stored = version >= 80 ? kSeriesCount : (version >= 51 ? 11 : 10);
  for (int n = 0; n < stored; ++n) ReadSeries(in, *item.series[static_cast<std::size_t>(n)]);
  for (int n = stored; n < kSeriesCount; ++n) {
    if (n == kSeriesBaseline) {
      item.CopySeries(kSeriesStatistical, n);
    } else {
      CVariable& dropped = *item.series[static_cast<std::size_t>(n)];
      dropped.EnsureSize(0);
      dropped.m_nCount = 0;
    }
  }
  // As after a forecast, the safety stock keeps no zeros after its values.
  item.series[kSeriesSafetyStock]->ReleaseZeroTail();
  LoadSnapshotForecastBlock(item, in, version);

  // Most items keep the default scales, and then hold none.
  std::array<ItemGraphScale, 5> scales = item.graphScales.Read();
  ReadGraphScale(in, scales[0]);
  if (version >= 105) {
    for (std::size_t i = 1; i < scales.size(); ++i) ReadGraphScale(in, scales[i]);
  }
  if (scales == std::array<ItemGraphScale, 5>{}) {
    item.graphScales.Reset();
  } else {
    item.graphScales.Write() = scales;
  }
  item.dataPath.clear();
  item.nDbItemId = 0;
  item.conversionRows.Reset();
  item.definitionValues.clear();
  if (version >= 51) {
    const int keys = ReadCheckedCount(in, kShortestString);
    SharedKeyPath::Keys path;
    for (int i = 0; i < keys; ++i) path.push_back(in.ReadString());
    AssignSharingWith(item.dataPath, std::move(path), {&item.levelKeys, &item.rawLevelKeys});
    item.nDbItemId = in.ReadInt32();
    item.conversionRows.Set(ReadConversions(in, version));
    const int values = ReadCheckedCount(in, kDoubleBytes);
    for (int i = 0; i < values; ++i) item.definitionValues.push_back(in.ReadDouble());
    if (!item.definitionValues.empty() &&
        item.definitionValues.size() != item.pDoc->GetDefinitionNames().size()) {
      // Only this item's values are dropped; the project's definitions stay.
      item.definitionValues.clear();
      item.pDoc->AddMessage(-1, kMsgInvalidAuxiliaryData,
                            platform::GetResourceString(kMsgInvalidAuxiliaryData));
    }
  }
  if (version >= 71) {
    const int count = ReadCheckedCount(in, kInt32Bytes + kDoubleBytes + kShortestString);
    for (int i = 0; i < count; ++i) {
      AttributeValue attribute;
      attribute.nValue = in.ReadInt32();
      attribute.dValue = in.ReadDouble();
      attribute.strValue = in.ReadString();
      item.attributeValues.push_back(std::move(attribute));
    }
  }
  if (version >= 70) {
    item.nTimeFenceStart = ReadValueInRange(in, "time fence start", kSignedAbsolutePeriodRange);
    item.nParetoClass = in.ReadInt32();
    item.dParetoPercentage = in.ReadDouble();
    item.nParetoRank = in.ReadInt32();
    item.dParetoPercentile = in.ReadDouble();
  }
  if (version >= 80) {
    item.externalRows.Reset();
    item.nBaselineRowKind = in.ReadInt32();
    if (version < 90 && item.nBaselineRowKind == 1) item.nBaselineRowKind = 0;
    item.nBaselineRowIndex = in.ReadInt32();
    item.externalRows.Set(ReadRowMap(in));
  }
  if (version >= 91 && version <= 107) ReadRowMap(in); // a retired block, discarded
  if (version >= 102) item.explanatoryRows.Set(ReadRowMap(in));
  if (version >= 106) item.storedPeriodValues.Set(ReadPeriodMap(in));
}

} // namespace vantrel
