// The item's record in the project snapshot: the version-108 layout on writing, every
// layout from version 50 on reading. Counts in the file are never trusted: each is checked
// against the bytes left before anything is allocated, so a damaged file fails with the
// archive error instead of a huge allocation or an overrun.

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

void CItem::DropInvalidGroupModifiers() {
  const std::string trimmed(app::TrimWhiteSpace(line.szText));
  if (platform::ToUpperText(trimmed.substr(0, 6)) != "_GROUP") return;
  const std::string header = FormatGroupLine(line.szName);
  std::string rejected = trimmed.size() > header.size() ? trimmed.substr(header.size()) : std::string();
  rejected = std::string(app::TrimWhiteSpace(rejected));
  std::string text = platform::GetResourceString(platform::kIdsGroupModifiersInvalid);
  text = app::ReplaceFirst(std::move(text), "%s", line.szName);
  text = app::ReplaceFirst(std::move(text), "%s", rejected);
  pDoc->AddMessage(LastItemIndex(*pDoc), platform::kIdsGroupModifiersInvalid, text);
  const bool defined = bDefined;
  const int periodsPerYear = line.nPpy;
  SetLineText(header, false);
  bDefined = defined;
  line.nPpy = periodsPerYear;
  line.Parse();
}

void CItem::LoadSnapshotForecastBlock(ArchiveReader& in, int version) {
  if (nFitLength > 0) {
    LoadForecastBlock(in, *this, version);
    return;
  }
  if (Options().NewProductsForecasting == 0 || Series(kSeriesAdjusted).m_nCount == 0) return;
  // Only the project option says the block is there: check before trusting it.
  if (ForecastBlockReadable(in, version)) {
    LoadForecastBlock(in, *this, version);
    return;
  }
  pDoc->AddMessage(LastItemIndex(*pDoc), platform::kIdsSnapshotForecastBlockMissing,
                   app::ReplaceFirst(platform::GetResourceString(platform::kIdsSnapshotForecastBlockMissing),
                                     "%s", line.szName));
  bForecastPending = true;
}

void CItem::StoreSnapshot(ArchiveWriter& out) const {
  out.WriteString(line.szText);
  out.WriteInt32(line.nKind);
  out.WriteString(strDescription);
  WriteFlag16(out, bDefined);
  for (int value : {nY1, nP1, nPpy, nPpc, nFitLength, nFitOffset}) out.WriteInt32(value);
  WriteFlag16(out, bExpanded);
  out.WriteInt32(nExclusion);
  out.WriteInt32(nSourceCode);
  out.WriteString(strExtra);
  WriteFlag16(out, bForecastPending);
  out.WriteInt32(nLineIndex);
  out.WriteInt32(nEndItemNumber);
  for (const auto& s : series) s->Serialize(out);
  if (HasForecastBlock(*this)) StoreForecastBlock(out, *this);
  for (const ItemGraphScale& scale : graphScales) WriteGraphScale(out, scale);
  out.WriteInt32(static_cast<std::int32_t>(dataPath.size()));
  for (const std::string& key : dataPath) out.WriteString(key);
  out.WriteInt32(nDbItemId);
  WriteConversions(out, conversionRows);
  out.WriteInt32(static_cast<std::int32_t>(definitionValues.size()));
  for (double value : definitionValues) out.WriteDouble(value);
  out.WriteInt32(static_cast<std::int32_t>(attributeValues.size()));
  for (const AttributeValue& attribute : attributeValues) {
    out.WriteInt32(attribute.nValue);
    out.WriteDouble(attribute.dValue);
    out.WriteString(attribute.strValue);
  }
  out.WriteInt32(nTimeFenceStart);
  out.WriteInt32(nParetoClass);
  out.WriteDouble(dParetoPercentage);
  out.WriteInt32(nParetoRank);
  out.WriteDouble(dParetoPercentile);
  out.WriteInt32(nBaselineRowKind);
  out.WriteInt32(nBaselineRowIndex);
  WriteRowMap(out, externalRows);
  WriteRowMap(out, explanatoryRows);
  WritePeriodMap(out, storedPeriodValues);
}

void CItem::LoadSnapshot(ArchiveReader& in, int version) {
  if (version < 50 || version > kSnapshotVersion) {
    throw std::runtime_error("unknown snapshot version " + std::to_string(version));
  }
  const std::string text = in.ReadString();
  try {
    LoadSnapshotFields(in, version, text);
  } catch (const SnapshotValueError& error) {
    throw SnapshotValueError("item " + text + ": " + error.what());
  }
}

void CItem::LoadSnapshotFields(ArchiveReader& in, int version, const std::string& text) {
  const int kind = version >= 101 ? in.ReadInt32() : kLineUnclassified;
  strDescription = in.ReadString();
  bDefined = ReadFlag16(in);
  // The calendar and the fit span go into absolute-period arithmetic everywhere: they are
  // checked here, where they enter, and a record outside the ranges is refused whole.
  nY1 = ReadValueInRange(in, "first year", app::kYearRange);
  nP1 = ReadValueInRange(in, "first period", app::kPeriodsPerYearRange);
  nPpy = ReadValueInRange(in, "periods per year", app::kPeriodsPerYearRange);
  nPpc = ReadValueInRange(in, "periods per cycle", app::kPeriodsPerYearRange);
  const bool defined = bDefined;
  SetLineText(text, false);
  bDefined = defined; // the stored flag, not the one setting a text implies
  // Setting the text gave the line the item's periods per year; without them the project's.
  line.nPpy = nPpy != 0 ? nPpy : pDoc->GetPeriodsPerYear();
  const int parsed = line.Parse();
  if (version >= 101) line.nKind = kind;
  // The exclusion code is the new item's until it is read below.
  if (bDefined && (line.nKind == kLineItem || line.nKind == kLineGroup) && nExclusion == 0) line.nPpc = nPpc;
  if (parsed != 0) DropInvalidGroupModifiers();
  nFitLength = ReadValueInRange(in, "fit length", app::kPeriodCountRange);
  nFitOffset = ReadValueInRange(in, "fit offset", app::kSignedPeriodCountRange);
  bExpanded = ReadFlag16(in);
  nExclusion = in.ReadInt32();
  nSourceCode = in.ReadInt32();
  strExtra = in.ReadString();
  bForecastPending = ReadFlag16(in);
  nLineIndex = version >= 51 ? in.ReadInt32() : -1;
  nEndItemNumber = version >= 51 ? in.ReadInt32() : -1;

  const int stored = version >= 80 ? kSeriesCount : (version >= 51 ? 11 : 10);
  for (int n = 0; n < stored; ++n) ReadSeries(in, Series(n));
  for (int n = stored; n < kSeriesCount; ++n) {
    if (n == kSeriesBaseline) {
      CopySeriesFrom(Series(kSeriesStatistical), Series(n));
    } else {
      Series(n).EnsureSize(0);
      Series(n).m_nCount = 0;
    }
  }
  LoadSnapshotForecastBlock(in, version);

  ReadGraphScale(in, graphScales[0]);
  if (version >= 105) {
    for (std::size_t i = 1; i < graphScales.size(); ++i) ReadGraphScale(in, graphScales[i]);
  }
  dataPath.clear();
  nDbItemId = 0;
  conversionRows.clear();
  definitionValues.clear();
  if (version >= 51) {
    const int keys = ReadCheckedCount(in, kShortestString);
    for (int i = 0; i < keys; ++i) dataPath.push_back(in.ReadString());
    nDbItemId = in.ReadInt32();
    conversionRows = ReadConversions(in, version);
    const int values = ReadCheckedCount(in, kDoubleBytes);
    for (int i = 0; i < values; ++i) definitionValues.push_back(in.ReadDouble());
    if (!definitionValues.empty() && definitionValues.size() != pDoc->GetDefinitionNames().size()) {
      // Only this item's values are dropped; the project's definitions stay.
      definitionValues.clear();
      pDoc->AddMessage(-1, kMsgInvalidAuxiliaryData, platform::GetResourceString(kMsgInvalidAuxiliaryData));
    }
  }
  if (version >= 71) {
    const int count = ReadCheckedCount(in, kInt32Bytes + kDoubleBytes + kShortestString);
    for (int i = 0; i < count; ++i) {
      AttributeValue attribute;
      attribute.nValue = in.ReadInt32();
      attribute.dValue = in.ReadDouble();
      attribute.strValue = in.ReadString();
      attributeValues.push_back(std::move(attribute));
    }
  }
  if (version >= 70) {
    nTimeFenceStart = ReadValueInRange(in, "time fence start", kSignedAbsolutePeriodRange);
    nParetoClass = in.ReadInt32();
    dParetoPercentage = in.ReadDouble();
    nParetoRank = in.ReadInt32();
    dParetoPercentile = in.ReadDouble();
  }
  if (version >= 80) {
    externalRows.clear();
    nBaselineRowKind = in.ReadInt32();
    if (version < 90 && nBaselineRowKind == 1) nBaselineRowKind = 0;
    nBaselineRowIndex = in.ReadInt32();
    externalRows = ReadRowMap(in);
  }
  if (version >= 91 && version <= 107) ReadRowMap(in); // a retired block, discarded
  if (version >= 102) explanatoryRows = ReadRowMap(in);
  if (version >= 106) storedPeriodValues = ReadPeriodMap(in);
}

} // namespace vantrel
