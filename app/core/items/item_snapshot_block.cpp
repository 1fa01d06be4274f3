// The forecast block of an item's snapshot record, field by field in file order.

#include "app/core/items/item_snapshot_block.h"

#include <cfloat>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/items/item_snapshot_records.h"
#include "app/core/items/model.h"
#include "app/core/items/model_exsm.h"
#include "app/core/series/variable.h"
#include "app/core/settings/inival.h"

namespace vantrel {

namespace {

using platform::ArchiveReader;
using platform::ArchiveWriter;

// Turns an item's model and expert records into bytes and back, and joins them with the
// statistics, smoothing and rolling-evaluation records into one forecast block. The stream has no
// field tags, so a store function and its load partner must handle the same fields in the same
// order and width. Storing writes the newest layout, while loading takes the record's version and
// branches where older layouts lack fields. A model loads in two steps, header then body, so that
// LoadForecastBlock can create a model of the stored type in between.
constexpr std::size_t kNarrowNameLimit = 63;
// key, two shortest strings, int32, float, int32, three floats
constexpr std::size_t kFeatureEntryBytes = 4 + 1 + 1 + 4 * 6;

void WriteFlag16(ArchiveWriter& out, bool value) { out.WriteInt16(value ? 1 : 0); }
// Keeps the low 16 bits, so only values from -32768 to 32767 come back unchanged; 70000 would be
// stored as 4464.
std::int16_t Short(int value) { return static_cast<std::int16_t>(value); }

// The archive's string form without the UTF-16 mark: the length, then one byte per character.
void WriteNarrowString(ArchiveWriter& out, const std::string& text) {
  const std::size_t length = text.size();
  // The prefix grows with the length: 40 takes one byte, 300 takes 0xFF and a 16-bit 300, and
  // 70000 takes 0xFF, a 16-bit 0xFFFF and a 32-bit 70000. Exactly 255 already needs the second
  // form, because the byte 0xFF announces a longer prefix.
  if (length < 0xFF) {
    out.WriteByte(static_cast<std::uint8_t>(length));
  } else {
    out.WriteByte(0xFF);
    if (length < 0xFFFE) {
      out.WriteInt16(static_cast<std::int16_t>(static_cast<std::uint16_t>(length)));
    } else {
      out.WriteInt16(static_cast<std::int16_t>(0xFFFF));
      out.WriteInt32(static_cast<std::int32_t>(length));
    }
  }
  for (char c : text) out.WriteByte(static_cast<std::uint8_t>(c));
}

// The casts are unchecked, so GetType() must match the object's real class. Nothing marks where a
// family's fields end, so a change to a case needs the same change in LoadModelParameters. A type
// without a case, such as kModelMachLearn, writes nothing here; StoreModelRecord adds those fields
// itself.
void StoreModelParameters(ArchiveWriter& out, const CModel& model) {
  switch (model.GetType()) {
    case kModelExSm: {
      const auto& m = static_cast<const CModelExSm&>(model);
      StoreExSmRecord(out, m);
      for (unsigned char flag : {m.bCustomForm, m.bFreeWeights, m.bExtraSeasonal, m.bExtraSeasonalMain})
        WriteFlag16(out, flag != 0);
      break;
    }
    case kModelBoxJ: {
      const auto& m = static_cast<const CModelBoxJ&>(model);
      StoreBoxJRecord(out, m);
      out.WriteInt32(m.nDataLength);
      out.WriteInt16(Short(m.nSeasonLength));
      break;
    }
    case kModelSimple:
      out.WriteInt16(Short(static_cast<const CModelSimple&>(model).nTerms));
      break;
    case kModelDiscrete: {
      const auto& m = static_cast<const CModelDiscrete&>(model);
      out.WriteDouble(m.dVarToMean);
      StoreExSmRecord(out, m.exsmModel);
      out.WriteInt16(Short(m.dist));
      out.WriteDouble(m.dNegBinSize);
      out.WriteDouble(m.dLastValue);
      break;
    }
    case kModelCroston: {
      const auto& m = static_cast<const CModelCroston&>(model);
      for (double value : {m.dAlphaSize, m.dAlphaInterval, m.dMeanX, m.dMeanT, m.dSigmaLogX, m.dSigmaX})
        out.WriteDouble(value);
      out.WriteInt32(m.tLast);
      out.WriteDouble(m.dPHit);
      out.WriteDouble(m.dMeanLogX);
      for (int flag : {m.bNormal, m.bHaveEnoughPoints, m.bWithinHitThresh, m.bWithinNegThresh})
        out.WriteInt16(Short(flag));
      break;
    }
    case kModelCurveFit: {
      const auto& m = static_cast<const CModelCurveFit&>(model);
      // The two arrays are interleaved as dSigma[0], dTheta[0], dSigma[1] and so on. All three
      // pairs are written whatever nParms holds, which keeps this record at a fixed length.
      for (int i = 0; i < 3; ++i) {
        out.WriteDouble(m.dSigma[i]);
        out.WriteDouble(m.dTheta[i]);
      }
      out.WriteInt16(Short(m.iCurve));
      out.WriteInt16(Short(m.nParms));
      out.WriteInt32(m.nDataLength);
      break;
    }
    case kModelVerySimple: {
      const auto& m = static_cast<const CModelVerySimple&>(model);
      for (unsigned char flag : {m.bPercent, m.bIncrement, m.bDelta, m.bFixed}) WriteFlag16(out, flag != 0);
      out.WriteDouble(m.dValue);
      break;
    }
    case kModelByAnalogy: {
      const auto& m = static_cast<const CModelByAnalogy&>(model);
      out.WriteString(m.szAnalog);
      for (int flag : {m.bFitted, static_cast<int>(m.bValueGiven), static_cast<int>(m.bHorizonGiven)})
        WriteFlag16(out, flag != 0);
      out.WriteDouble(m.dTotal);
      out.WriteDouble(m.dScaleTotal);
      for (int value : {m.nPeriods, m.nOffset, m.nAnalogLen}) out.WriteInt32(value);
      break;
    }
    case kModelBass: {
      const auto& m = static_cast<const CModelBassDiffusion&>(model);
      out.WriteInt16(Short(m.bFitted));
      out.WriteInt16(Short(m.bEstimate));
      for (double value : {m.dA, m.dB, m.dC, m.dRoot1, m.dRoot2, m.dP, m.dQ, m.dM, m.dPInput, m.dQInput})
        out.WriteDouble(value);
      break;
    }
    default:
      break;
  }
}

// Every read goes into the model only when there is one of the stored type; the bytes are
// consumed either way so the record stays in step.
template <class Model>
Model* As(CModel* model) {
  return static_cast<Model*>(model);
}

// The stored type, not the model's own, decides how many bytes are read. With a null model the
// values land in a scratch object or local that is dropped at the end of the case. A non-null
// model must have this type, since As casts without a check; LoadModelRecordBody passes null on a
// mismatch.
void LoadModelParameters(ArchiveReader& in, int version, int type, CModel* model) {
  switch (type) {
    case kModelExSm: {
      CModelExSm scratch;
      CModelExSm& m = model != nullptr ? *As<CModelExSm>(model) : scratch;
      LoadExSmRecord(in, m, version);
      for (unsigned char* flag : {&m.bCustomForm, &m.bFreeWeights, &m.bExtraSeasonal, &m.bExtraSeasonalMain})
        *flag = in.ReadInt16() != 0 ? 1 : 0;
      break;
    }
    case kModelBoxJ: {
      CModelBoxJ scratch;
      CModelBoxJ& m = model != nullptr ? *As<CModelBoxJ>(model) : scratch;
      LoadBoxJRecord(in, m);
      m.nDataLength = in.ReadInt32();
      m.nSeasonLength = in.ReadInt16();
      break;
    }
    case kModelSimple: {
      const int terms = in.ReadInt16();
      if (model != nullptr) As<CModelSimple>(model)->nTerms = terms;
      break;
    }
    case kModelDiscrete: {
      CModelDiscrete scratch;
      CModelDiscrete& m = model != nullptr ? *As<CModelDiscrete>(model) : scratch;
      m.dVarToMean = in.ReadDouble();
      // The nested record is four bytes shorter before version 90, so the version is handed down;
      // without it dist and the fields after it would be read from the wrong place.
      LoadExSmRecord(in, m.exsmModel, version);
      m.dist = in.ReadInt16();
      m.dNegBinSize = in.ReadDouble();
      m.dLastValue = in.ReadDouble();
      break;
    }
    case kModelCroston: {
      CModelCroston scratch;
      CModelCroston& m = model != nullptr ? *As<CModelCroston>(model) : scratch;
      for (double* value :
           {&m.dAlphaSize, &m.dAlphaInterval, &m.dMeanX, &m.dMeanT, &m.dSigmaLogX, &m.dSigmaX})
        *value = in.ReadDouble();
      m.tLast = in.ReadInt32();
      m.dPHit = in.ReadDouble();
      m.dMeanLogX = in.ReadDouble();
      for (int* flag : {&m.bNormal, &m.bHaveEnoughPoints, &m.bWithinHitThresh, &m.bWithinNegThresh})
        *flag = in.ReadInt16();
      break;
    }
    case kModelCurveFit: {
      CModelCurveFit scratch;
      CModelCurveFit& m = model != nullptr ? *As<CModelCurveFit>(model) : scratch;
      for (int i = 0; i < 3; ++i) {
        m.dSigma[i] = in.ReadDouble();
        m.dTheta[i] = in.ReadDouble();
      }
      m.iCurve = in.ReadInt16();
      m.nParms = in.ReadInt16();
      m.nDataLength = in.ReadInt32();
      break;
    }
    case kModelVerySimple: {
      CModelVerySimple scratch;
      CModelVerySimple& m = model != nullptr ? *As<CModelVerySimple>(model) : scratch;
      for (unsigned char* flag : {&m.bPercent, &m.bIncrement, &m.bDelta, &m.bFixed})
        *flag = in.ReadInt16() != 0 ? 1 : 0;
      m.dValue = in.ReadDouble();
      break;
    }
    case kModelByAnalogy: {
      CModelByAnalogy scratch;
      CModelByAnalogy& m = model != nullptr ? *As<CModelByAnalogy>(model) : scratch;
      m.szAnalog = in.ReadString();
      m.bFitted = in.ReadInt16() != 0 ? 1 : 0;
      m.bValueGiven = in.ReadInt16() != 0 ? 1 : 0;
      m.bHorizonGiven = in.ReadInt16() != 0 ? 1 : 0;
      m.dTotal = in.ReadDouble();
      m.dScaleTotal = in.ReadDouble();
      m.nPeriods = in.ReadInt32();
      m.nOffset = in.ReadInt32();
      m.nAnalogLen = in.ReadInt32();
      break;
    }
    case kModelBass: {
      CModelBassDiffusion scratch;
      CModelBassDiffusion& m = model != nullptr ? *As<CModelBassDiffusion>(model) : scratch;
      m.bFitted = in.ReadInt16();
      m.bEstimate = in.ReadInt16();
      for (double* value :
           {&m.dA, &m.dB, &m.dC, &m.dRoot1, &m.dRoot2, &m.dP, &m.dQ, &m.dM, &m.dPInput, &m.dQInput})
        *value = in.ReadDouble();
      break;
    }
    default:
      break;
  }
}

} // namespace

// Takes 54 bytes: five doubles (40), iVariance (4), three 16-bit codes (6) and bConstLevel (4).
// The kModelExSm and kModelDiscrete parameters and the expert record all embed this layout, so a
// change here shifts all three.
void StoreExSmRecord(ArchiveWriter& out, const exsm& record) {
  for (double value : {record.a, record.b, record.c, record.cx, record.d}) out.WriteDouble(value);
  out.WriteInt32(record.iVariance);
  for (int code : {record.trend, record.seasonal, record.xseasonal}) out.WriteInt16(Short(code));
  out.WriteInt32(record.bConstLevel);
}

void LoadExSmRecord(ArchiveReader& in, exsm& record, int version) {
  for (double* value : {&record.a, &record.b, &record.c, &record.cx, &record.d}) *value = in.ReadDouble();
  record.iVariance = in.ReadInt32();
  for (int* code : {&record.trend, &record.seasonal, &record.xseasonal}) *code = in.ReadInt16();
  // Below version 90 the record ends after 50 bytes, and a read here would swallow the first four
  // bytes of whatever follows.
  record.bConstLevel = version >= 90 ? in.ReadInt32() : 0;
}

void StoreBoxJRecord(ArchiveWriter& out, const boxj& record) {
  out.WriteDouble(record.constant);
  out.WriteDouble(record.econstant);
  // Stored index by index, not array by array: element 0 of all eight arrays, then element 1, up
  // to element 8. These 72 doubles, the two constants and the seven shorts make 606 bytes,
  // whatever orders the model uses.
  for (int i = 0; i < 9; ++i) {
    for (const double* lags :
         {record.a, record.b, record.ea, record.eb, record.sa, record.sb, record.esa, record.esb})
      out.WriteDouble(lags[i]);
  }
  for (short value : {record.bConst, record.p, record.d, record.q, record.sp, record.sd, record.sq})
    out.WriteInt16(value);
}

void LoadBoxJRecord(ArchiveReader& in, boxj& record) {
  record.constant = in.ReadDouble();
  record.econstant = in.ReadDouble();
  // The array list must match the one in StoreBoxJRecord. Swapping two names would still read 606
  // bytes without an error, but would exchange the contents of those arrays.
  for (int i = 0; i < 9; ++i) {
    for (double* lags :
         {record.a, record.b, record.ea, record.eb, record.sa, record.sb, record.esa, record.esb})
      lags[i] = in.ReadDouble();
  }
  for (short* value : {&record.bConst, &record.p, &record.d, &record.q, &record.sp, &record.sd, &record.sq})
    *value = in.ReadInt16();
}

// The fields form three groups: those up to nMaximumHorizon, the four from bConstLevelTried to
// bZeroDemand, and the ten from nMLOOSTests on. LoadExpert stops after the first or second group
// for older records, so moving a field between groups breaks the reading of those versions.
void StoreExpert(ArchiveWriter& out, const _expert& record) {
  for (double value : {record.dyMin, record.dyMax, record.dyMean, record.dyVar, record.dyVarC, record.dyVarS,
                       record.dyVarI, record.dPow, record.dBestBic})
    out.WriteDouble(value);
  for (int value : {record.iModelFamily, record.bPositive,   record.bNonnegative,    record.bConstant,
                    record.bTrended,     record.bSeasonal,   record.bExogenous,      record.bMultiplicative,
                    record.bVolatile,    record.bStationary, record.bAnticorrelated, record.bDiscrete,
                    record.bCroston,     record.bOftenZero,  record.bAlmostAllZero,  record.bValidDF,
                    record.nLen,         record.nPpc,        record.nPpcOrig,        record.nDif,
                    record.nSDif})
    out.WriteInt32(value);
  StoreExSmRecord(out, record.exsmModel);
  out.WriteDouble(record.dExSmPow);
  out.WriteDouble(record.dExSmCrit);
  StoreBoxJRecord(out, record.boxjModel);
  out.WriteDouble(record.dBjPow);
  out.WriteDouble(record.dBjCrit);
  out.WriteInt32(record.nAttemptedForecasts);
  out.WriteInt32(record.nMaximumHorizon);
  out.WriteInt32(record.bConstLevelTried);
  out.WriteInt32(record.bConstLevelUsed);
  out.WriteDouble(record.dConstLevelCrit);
  out.WriteInt32(record.bZeroDemand);
  out.WriteInt32(record.nMLOOSTests);
  out.WriteDouble(record.dMLCrit);
  for (int value : {record.nExSmOOSTests, record.nBjOOSTests, record.nCrostonOOSTests}) out.WriteInt32(value);
  out.WriteDouble(record.dDiscreteCrit);
  out.WriteInt32(record.nDiscreteOOSTests);
  out.WriteDouble(record.dSeasSimpCrit);
  out.WriteInt32(record.nSeasSimpOOSTests);
  out.WriteDouble(record.dCrostonCrit);
}

void LoadExpert(ArchiveReader& in, _expert& record, int version) {
  for (double* value : {&record.dyMin, &record.dyMax, &record.dyMean, &record.dyVar, &record.dyVarC,
                        &record.dyVarS, &record.dyVarI, &record.dPow, &record.dBestBic})
    *value = in.ReadDouble();
  for (int* value :
       {&record.iModelFamily, &record.bPositive,   &record.bNonnegative,    &record.bConstant,
        &record.bTrended,     &record.bSeasonal,   &record.bExogenous,      &record.bMultiplicative,
        &record.bVolatile,    &record.bStationary, &record.bAnticorrelated, &record.bDiscrete,
        &record.bCroston,     &record.bOftenZero,  &record.bAlmostAllZero,  &record.bValidDF,
        &record.nLen,         &record.nPpc,        &record.nPpcOrig,        &record.nDif,
        &record.nSDif})
    *value = in.ReadInt32();
  LoadExSmRecord(in, record.exsmModel, version);
  record.dExSmPow = in.ReadDouble();
  record.dExSmCrit = in.ReadDouble();
  LoadBoxJRecord(in, record.boxjModel);
  record.dBjPow = in.ReadDouble();
  record.dBjCrit = in.ReadDouble();
  record.nAttemptedForecasts = in.ReadInt32();
  record.nMaximumHorizon = in.ReadInt32();
  // The stored record ends at nMaximumHorizon here, so these four fields are filled in without
  // reading. The ten later fields are not assigned on this path either and keep what the caller's
  // record held.
  if (version < 90) {
    record.bConstLevelTried = 0;
    record.bConstLevelUsed = 0;
    record.dConstLevelCrit = DBL_MAX;
    record.bZeroDemand = 0;
    return;
  }
  record.bConstLevelTried = in.ReadInt32();
  record.bConstLevelUsed = in.ReadInt32();
  record.dConstLevelCrit = in.ReadDouble();
  record.bZeroDemand = in.ReadInt32();
  if (version < 106) return;
  record.nMLOOSTests = in.ReadInt32();
  record.dMLCrit = in.ReadDouble();
  for (int* value : {&record.nExSmOOSTests, &record.nBjOOSTests, &record.nCrostonOOSTests})
    *value = in.ReadInt32();
  record.dDiscreteCrit = in.ReadDouble();
  record.nDiscreteOOSTests = in.ReadInt32();
  record.dSeasSimpCrit = in.ReadDouble();
  record.nSeasSimpOOSTests = in.ReadInt32();
  record.dCrostonCrit = in.ReadDouble();
}

// Without a set the block is the single byte 0, and the features are left out even if the map has
// entries. Otherwise the entries go out in ascending key order, the order in which std::map
// iterates.
void StoreMachLearnBlock(ArchiveWriter& out, const MACHLEARNSET* set,
                         const std::map<int, MlFeatureEntry>& features) {
  out.WriteByte(set != nullptr ? 1 : 0);
  if (set == nullptr) return;
  for (int value : {set->nRounds, set->nMaxDepth, set->nRoundsUsed, set->nDepthUsed, set->bOptimized})
    out.WriteInt32(value);
  out.WriteInt32(static_cast<std::int32_t>(features.size()));
  for (const auto& [key, entry] : features) {
    out.WriteInt32(key);
    // The cut keeps the length below 0xFF, so the one-byte prefix is used here: a 100-byte name
    // becomes the byte 63 and 63 characters. Shorter and empty names pass through substr
    // unchanged.
    WriteNarrowString(out, entry.narrowName.substr(0, kNarrowNameLimit));
    out.WriteString(entry.wideName);
    out.WriteInt32(entry.nA);
    out.WriteFloat(entry.values[0]);
    out.WriteInt32(entry.nB);
    for (std::size_t i = 1; i < entry.values.size(); ++i) out.WriteFloat(entry.values[i]);
  }
}

void LoadMachLearnBlock(ArchiveReader& in, int version, std::unique_ptr<MACHLEARNSET>& set,
                        std::map<int, MlFeatureEntry>& features) {
  // The order of the test matters: below version 107 the left side is true and ReadByte is not
  // called, as those records start directly with nRounds. When the byte is 0, set and features
  // stay as the caller passed them.
  const bool present = version < 107 || in.ReadByte() != 0;
  if (!present) return;
  // An existing set is reused, so its members other than the five read below keep their values and
  // pointers to it stay valid.
  if (!set) set = std::make_unique<MACHLEARNSET>();
  for (int* value : {&set->nRounds, &set->nMaxDepth, &set->nRoundsUsed, &set->nDepthUsed, &set->bOptimized})
    *value = in.ReadInt32();
  features.clear();
  // An entry takes at least 30 bytes: the key, two one-byte string lengths and six 4-byte values.
  // With 299 bytes left a count of 10 is refused, because 299 / 30 gives 9.
  const int count = ReadCheckedCount(in, kFeatureEntryBytes);
  for (int i = 0; i < count; ++i) {
    const int key = in.ReadInt32();
    MlFeatureEntry entry;
    entry.narrowName = in.ReadString();
    // The cut comes after the whole string has been read, so the next field still starts in the
    // right place.
    if (entry.narrowName.size() > kNarrowNameLimit) entry.narrowName.resize(kNarrowNameLimit);
    entry.wideName = in.ReadString();
    entry.nA = in.ReadInt32();
    entry.values[0] = in.ReadFloat();
    entry.nB = in.ReadInt32();
    for (std::size_t v = 1; v < entry.values.size(); ++v) entry.values[v] = in.ReadFloat();
    features[key] = std::move(entry);
  }
}

void StoreModelRecord(ArchiveWriter& out, const CModel* model, const MACHLEARNSET* set,
                      const std::map<int, MlFeatureEntry>& features) {
  WriteFlag16(out, model != nullptr);
  if (model == nullptr) return;
  out.WriteInt16(Short(model->GetType()));
  out.WriteInt16(Short(model->nSubType));
  out.WriteDouble(model->dPow);
  // These two values go out twice, here with the bucket size cut to 16 bits and again after the
  // flags with 32. The loader keeps the second copy, so a bucket size of 70000 survives although
  // this copy holds 4464. It still steps over these four bytes, so they must be written.
  out.WriteInt16(Short(model->eSeasSimp));
  out.WriteInt16(Short(model->nSeasSimpBucketSize));
  WriteFlag16(out, model->bUnset != 0);
  WriteFlag16(out, model->bImpliedByIndexes != 0);
  WriteFlag16(out, model->bPowGiven != 0);
  out.WriteInt16(Short(model->eSeasSimp));
  out.WriteInt32(model->nSeasSimpBucketSize);
  StoreModelParameters(out, *model);
  if (model->GetType() == kModelMachLearn) {
    const auto& m = static_cast<const CModelMachLearn&>(*model);
    out.WriteString(m.szDefinition);
    out.WriteInt32(m.nSpec1);
    out.WriteInt32(m.nSpec2);
    StoreMachLearnBlock(out, set, features);
  }
}

// Stops right after the sub-type, which leaves the reader at the power value where
// LoadModelRecordBody continues. When the flag is 0 no body follows, so the body must not be read.
ModelRecordHeader LoadModelRecordHeader(ArchiveReader& in) {
  ModelRecordHeader header;
  header.present = in.ReadInt16() != 0;
  if (!header.present) return header;
  header.type = in.ReadInt16();
  header.subType = in.ReadInt16();
  return header;
}

// The common fields are read into locals first, so the same bytes are consumed with or without a
// model. The type must be the one from the header. For kModelMachLearn the set and features are
// filled even when the model is null, so a caller that drops the record passes throwaway ones.
void LoadModelRecordBody(ArchiveReader& in, int version, int type, CModel* model,
                         std::unique_ptr<MACHLEARNSET>& set, std::map<int, MlFeatureEntry>& features) {
  const double power = in.ReadDouble();
  in.ReadInt16(); // the seasonal simplification and bucket size: the later copies are kept
  in.ReadInt16();
  const bool unset = in.ReadInt16() != 0;
  const bool implied = in.ReadInt16() != 0;
  const bool powGiven = in.ReadInt16() != 0;
  const int seasSimp = in.ReadInt16();
  const int bucket = in.ReadInt32();
  // The parameters go only into a model of the stored type.
  if (model != nullptr && model->GetType() != type) model = nullptr;
  if (model != nullptr) {
    model->dPow = power;
    model->bUnset = unset ? 1 : 0;
    model->bImpliedByIndexes = implied ? 1 : 0;
    model->bPowGiven = powGiven ? 1 : 0;
    model->eSeasSimp = seasSimp;
    model->nSeasSimpBucketSize = bucket;
  }
  LoadModelParameters(in, version, type, model);
  if (type == kModelMachLearn) {
    std::string definition = in.ReadString();
    const int spec1 = in.ReadInt32();
    const int spec2 = in.ReadInt32();
    if (model != nullptr) {
      auto* m = As<CModelMachLearn>(model);
      m->szDefinition = std::move(definition);
      m->nSpec1 = spec1;
      m->nSpec2 = spec2;
    }
    LoadMachLearnBlock(in, version, set, features);
  }
}

// The fit length is tested first, so a fitted item needs neither its options nor its series. With
// nFitLength 0, the option set and 12 adjusted points, the second half makes the result true.
bool HasForecastBlock(const CItem& item) {
  return item.nFitLength > 0 ||
         (item.pOptions->NewProductsForecasting != 0 && item.series[kSeriesAdjusted]->m_nCount > 0);
}

void StoreForecastBlock(ArchiveWriter& out, const CItem& item) {
  StoreModelRecord(out, item.line.pModel.get(), item.mlSet.get(), item.mlFeatures.Read());
  StoreStdStat(out, item.stat);
  StoreSmState(out, item.smState);
  StoreExpert(out, item.expert.Read());
  StoreRollStats(out, item.rollStats);
}

// Runs the same loaders into local objects, so the reader ends just past the block and a bad count
// throws as it would in LoadForecastBlock, with no item changed.
void SkipForecastBlock(ArchiveReader& in, int version) {
  const ModelRecordHeader header = LoadModelRecordHeader(in);
  std::unique_ptr<MACHLEARNSET> set;
  std::map<int, MlFeatureEntry> features;
  if (header.present) LoadModelRecordBody(in, version, header.type, nullptr, set, features);
  stdstat stat;
  LoadStdStat(in, stat, version);
  smstate state;
  LoadSmState(in, state);
  _expert expert;
  LoadExpert(in, expert, version);
  std::vector<rollstat> rolling;
  LoadRollStats(in, rolling, version);
}

// A line without a model gets one from the header, a model of the same type is reused, and one of
// another type is replaced with a warning. If the present flag is 0, the item keeps its model and
// machine-learning data, and only the other four records are loaded.
void LoadForecastBlock(ArchiveReader& in, CItem& item, int version) {
  const ModelRecordHeader header = LoadModelRecordHeader(in);
  if (header.present) {
    bool differed = false;
    if (!item.line.pModel) {
      item.line.SetModel(CreateModel(header.type, header.subType));
    } else if (item.line.pModel->GetType() != header.type) {
      const ItemHierarchyQueries* hierarchy = item.pDoc->GetHierarchy();
      item.pDoc->AddMessage(hierarchy != nullptr ? hierarchy->GetItemCount() - 1 : -1, 0,
                            "Warning - Item '" + item.line.szName +
                                "' must be reforecast because it had an invalid modifier (" +
                                item.line.szText + ")\n");
      item.line.ClearModel();
      item.line.SetModel(CreateModel(header.type, header.subType));
      differed = true;
    }
    // A type no factory knows leaves the line without a model; its record has no parameters.
    if (item.line.pModel) item.line.pModel->nSubType = header.subType;
    // The map is changed as a copy and put back after the body has loaded, so an exception from a
    // damaged record leaves item.mlFeatures as it was.
    std::map<int, MlFeatureEntry> features = item.mlFeatures.Read();
    LoadModelRecordBody(in, version, header.type, item.line.pModel.get(), item.mlSet, features);
    item.mlFeatures.Set(std::move(features));
    // LoadMachLearnBlock may have just created the set, so the raw pointer is taken again from its
    // owner. It is null when the item has no set.
    item.mlSpace.pSet = item.mlSet.get();
    // Only a replaced model gets here; a line that had no model receives one without these marks.
    // The remaining records are still read after the clear, which keeps the reader in step.
    if (differed) {
      item.bForecastPending = true;
      item.ClearForecast();
      item.bNeedsReconcile = true;
    }
  }
  LoadStdStat(in, item.stat, version);
  if (item.IsDefinedEndItem()) item.CollectOutliers();
  LoadSmState(in, item.smState);
  // Starting from the item's current record matters below version 106, where LoadExpert leaves the
  // last ten fields alone and they keep the item's values. Writing back after the load means that
  // an exception leaves item.expert unchanged.
  _expert expert = item.expert.Read();
  LoadExpert(in, expert, version);
  item.expert.Write(expert);
  LoadRollStats(in, item.rollStats, version);
}

} // namespace vantrel
