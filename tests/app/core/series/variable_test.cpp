// The value series: growth, sizing, trimming and repair of missing values, and the array made
// on the first write.

#include "app/core/series/variable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/archive/binary_archive.h"

namespace vantrel {
namespace {

constexpr double M = -9999.0;

void Load(CVariable& s, const std::vector<double>& values) {
  s.EnsureSize(0);
  s.m_nCount = static_cast<int>(values.size());
  s.EnsureSize(s.m_nCount);
  for (std::size_t i = 0; i < values.size(); ++i) s.GetData()[i] = values[i];
}

std::vector<double> Values(const CVariable& s) { return {s.GetData(), s.GetData() + s.m_nCount}; }

TEST(Variable, ElementAtGrowsInStepsOfHundred) {
  CVariable s;
  *s.ElementAt(0) = 1.0;
  EXPECT_EQ(s.m_nCapacity, 100);
  EXPECT_EQ(s.m_nCount, 100);
  EXPECT_EQ(s.GetData()[0], 1.0);
  EXPECT_EQ(s.GetData()[99], M);
  s.m_nCount = 10;
  s.ElementAt(50);
  EXPECT_EQ(s.m_nCount, 10) << "below the capacity the count stays";
  CVariable t;
  t.ElementAt(250);
  EXPECT_EQ(t.m_nCapacity, 300);
  t.ElementAt(300);
  EXPECT_EQ(t.m_nCapacity, 400);
  EXPECT_EQ(t.GetData()[299], M);
}

TEST(Variable, EnsureSizeKeepsFreesAndSerials) {
  CVariable s;
  const int serial = s.m_nSerial;
  CVariable next;
  EXPECT_EQ(next.m_nSerial, serial + 1);
  Load(s, {1, 2, 3});
  s.EnsureSize(2);
  EXPECT_EQ(s.m_nCapacity, 3);
  s.EnsureSize(5);
  EXPECT_EQ(s.m_nCapacity, 5);
  EXPECT_EQ(s.GetData()[2], 3.0);
  EXPECT_EQ(s.GetData()[4], 0.0);
  s.EnsureSize(0);
  EXPECT_EQ(s.GetData(), nullptr);
  EXPECT_EQ(s.m_nCapacity, 0);
  EXPECT_EQ(s.m_nCount, 3) << "the count is the owner's business";
}

TEST(Variable, TrimMissingMovesTheStart) {
  CVariable s;
  Load(s, {M, M, 5, 0, 7, M});
  int year = 2020;
  int period = 11;
  EXPECT_EQ(s.TrimMissing(0, &year, &period, 12, 0, 0), 0);
  EXPECT_EQ(Values(s), (std::vector<double>{5, 0, 7}));
  EXPECT_EQ(year, 2021);
  EXPECT_EQ(period, 1);

  Load(s, {M, 5, 3, 0, 0});
  year = 2020, period = 11;
  EXPECT_EQ(s.TrimMissing(0, &year, &period, 12, 0, 1), 0);
  EXPECT_EQ(Values(s), (std::vector<double>{5, 3}));
  EXPECT_EQ(period, 12);

  Load(s, {0, 0, 0});
  EXPECT_EQ(s.TrimMissing(0, &year, &period, 12, 1, 0), 0);
  EXPECT_EQ(s.m_nCount, 0);

  Load(s, {M, M});
  EXPECT_EQ(s.TrimMissing(0, &year, &period, 12, 0, 0), 1);
  EXPECT_EQ(Values(s), (std::vector<double>{M, M}));
  EXPECT_EQ(s.TrimMissing(1, &year, &period, 12, 0, 0), 0);
  EXPECT_EQ(s.m_nCount, 0);
}

TEST(Variable, FillMissingMethods) {
  CVariable s;
  int year = 2020;
  int period = 1;
  Load(s, {2, M, M, 8});
  EXPECT_EQ(s.FillMissing(&year, &period, 12, 1), 1);
  EXPECT_EQ(Values(s), (std::vector<double>{2, 4, 6, 8}));

  Load(s, {M, 1, M});
  EXPECT_EQ(s.FillMissing(&year, &period, 12, 1), 1);
  EXPECT_EQ(Values(s), (std::vector<double>{M, 1, M})) << "runs at the ends stay";

  Load(s, {1, M, 3});
  EXPECT_EQ(s.FillMissing(&year, &period, 12, 2), 1);
  EXPECT_EQ(Values(s), (std::vector<double>{1, 0, 3}));
  EXPECT_EQ(s.FillMissing(&year, &period, 12, 2), 0);

  Load(s, {1, M, 3, 4});
  EXPECT_EQ(s.FillMissing(&year, &period, 12, 0), 1);
  EXPECT_EQ(Values(s), (std::vector<double>{3, 4}));
  EXPECT_EQ(period, 3);
  EXPECT_EQ(s.FillMissing(&year, &period, 12, 0), 0);

  CVariable empty;
  EXPECT_EQ(empty.FillMissing(&year, &period, 12, 1), 0);
}

// Snapshot form: int capacity, int count, count doubles, little-endian.
TEST(Variable, SerializeLayoutAndRoundTrip) {
  // Capacity 5, count 2, values 1.5 and -9999 (0xC0C3878000000000), written out by hand.
  const std::vector<std::uint8_t> bytes = {5, 0, 0,    0,    2, 0, 0, 0, 0,    0,    0,    0,
                                           0, 0, 0xF8, 0x3F, 0, 0, 0, 0, 0x80, 0x87, 0xC3, 0xC0};
  platform::ArchiveReader reader(bytes);
  CVariable read;
  read.Serialize(reader);
  EXPECT_EQ(read.m_nCapacity, 5);
  EXPECT_EQ(read.m_nCount, 2);
  EXPECT_EQ(read.GetData()[0], 1.5);
  EXPECT_EQ(read.GetData()[1], -9999.0);
  EXPECT_EQ(reader.BytesLeft(), 0u);

  platform::ArchiveWriter writer;
  read.Serialize(writer);
  EXPECT_EQ(writer.Bytes(), bytes);
}

TEST(Variable, SerializeRefusesDamagedCountsBeforeAllocating) {
  struct Case {
    std::int32_t capacity, count;
    bool endOfArchive; // else a damaged record
  };
  const Case cases[] = {{10, 3, true},              // two doubles stored, three claimed
                        {0, -1, false},             // negative count
                        {-5, 0, false},             // negative capacity
                        {2'000'000'000, 1, false}}; // spare room no series ever has
  for (const Case& c : cases) {
    platform::ArchiveWriter writer;
    writer.WriteInt32(c.capacity);
    writer.WriteInt32(c.count);
    writer.WriteDouble(1.0);
    writer.WriteDouble(2.0);
    platform::ArchiveReader reader(writer.Bytes());
    CVariable series;
    if (c.endOfArchive) {
      EXPECT_THROW(series.Serialize(reader), platform::ArchiveEndOfFile) << c.count;
    } else {
      EXPECT_THROW(series.Serialize(reader), std::runtime_error) << c.count;
    }
    EXPECT_EQ(series.m_nCount, 0);
    EXPECT_EQ(series.GetData(), nullptr);
  }
}

// Every value the series holds, up to its capacity, read without writing.
std::vector<double> Held(const CVariable& s) {
  const double* values = s.GetData();
  if (values == nullptr) return {};
  return {values, values + s.m_nCapacity};
}

std::vector<std::uint8_t> Stored(const CVariable& s) {
  platform::ArchiveWriter writer;
  s.Serialize(writer);
  return writer.Bytes();
}

// A series without an array must behave as one that has it: the same operations on a series
// made to hold its array after every step give the same capacity, count, values (spare ones
// included) and stored bytes at every step.
TEST(Variable, WithoutAnArrayASeriesBehavesAsWithOne) {
  using Step = std::function<void(CVariable&)>;
  struct Case {
    std::string name;
    std::vector<Step> steps;
    std::vector<bool> hasArray; // of the lazy series, after each step
  };
  const auto size = [](int n) {
    return Step([n](CVariable& s) {
      s.EnsureSize(n);
      s.m_nCount = n;
    });
  };
  const auto grow = [](int n) { return Step([n](CVariable& s) { s.EnsureSize(n); }); };
  const auto set = [](int i, double v) { return Step([i, v](CVariable& s) { s.SetAt(i, v); }); };
  const auto fill = [](int c, double v) { return Step([c, v](CVariable& s) { s.Fill(c, v); }); };
  const auto count = [](int c) { return Step([c](CVariable& s) { s.m_nCount = c; }); };
  const auto at = [](int i, double v) { return Step([i, v](CVariable& s) { *s.ElementAt(i) = v; }); };
  const auto store = [](int from, std::vector<double> values) {
    return Step(
        [from, values](CVariable& s) { s.StoreRange(from, values.data(), static_cast<int>(values.size())); });
  };
  const Case cases[] = {
      {"sized, then grown", {size(24), grow(30), count(30)}, {false, false, false}},
      {"zeros written", {size(24), set(3, 0.0), fill(24, 0.0), fill(10, 0.0)}, {false, false, false, false}},
      {"-0.0 is a value of its own", {size(24), set(3, -0.0)}, {false, true}},
      {"a value written", {size(24), set(23, 7.5), grow(40)}, {false, true, true}},
      {"the whole capacity missing",
       {size(24), fill(24, M), count(20), set(2, M)},
       {false, false, false, false}},
      {"missing, then grown", {size(24), fill(24, M), grow(30)}, {false, false, true}},
      {"missing in part", {size(24), fill(12, M)}, {false, true}},
      {"another value throughout", {size(24), fill(24, 3.0)}, {false, true}},
      {"missing, then zeros again", {size(24), fill(24, M), fill(24, 0.0)}, {false, false, false}},
      {"written, then zeros throughout", {size(24), set(1, 2.0), fill(24, 0.0)}, {false, true, false}},
      {"grown past the capacity", {size(24), at(130, 1.0)}, {false, true}},
      {"read for writing", {size(24), at(5, 0.0)}, {false, true}},
      {"a range of the values held", {size(24), store(3, {0, 0, 0})}, {false, false}},
      {"a range with new values, past the capacity", {size(24), store(22, {0, 1.1, 0.9})}, {false, true}},
      {"freed and sized again", {size(24), fill(24, M), size(0), size(12)}, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    CVariable lazy;
    CVariable eager;
    for (std::size_t k = 0; k < c.steps.size(); ++k) {
      c.steps[k](lazy);
      c.steps[k](eager);
      eager.GetData();
      const std::string where = c.name + ", step " + std::to_string(k + 1);
      EXPECT_EQ(lazy.HasStorage(), c.hasArray[k]) << where;
      EXPECT_EQ(lazy.m_nCapacity, eager.m_nCapacity) << where;
      EXPECT_EQ(lazy.m_nCount, eager.m_nCount) << where;
      EXPECT_EQ(Held(lazy), Held(eager)) << where;
      EXPECT_EQ(Stored(lazy), Stored(eager)) << where;
    }
  }
}

TEST(Variable, ReadingNeverMakesTheArrayAndAWriteDoes) {
  CVariable s;
  s.EnsureSize(36);
  s.m_nCount = 36;
  const CVariable& read = s;
  ASSERT_NE(read.GetData(), nullptr);
  EXPECT_EQ(Held(s), std::vector<double>(36, 0.0)) << "as EnsureSize fills";
  EXPECT_EQ(read.Values()[35], 0.0);
  EXPECT_FALSE(s.HasStorage());

  double* values = s.GetData();
  EXPECT_TRUE(s.HasStorage()) << "the writing accessor makes the array";
  values[4] = 2.5;
  EXPECT_EQ(read.Values()[4], 2.5);
  EXPECT_EQ(read.Values()[5], 0.0);

  CVariable other;
  other.EnsureSize(36);
  EXPECT_EQ(other.Values()[4], 0.0) << "series without an array share no written value";

  const double range[] = {5.0, 6.0, 7.0};
  s.StoreRange(34, range, 3);
  EXPECT_EQ(read.Values()[34], 5.0);
  EXPECT_EQ(read.Values()[35], 6.0) << "the range stops at the capacity";

  // Beyond the shared block the array is made at once.
  CVariable large;
  large.EnsureSize(CVariable::UnwrittenCapacityLimit() + 1);
  EXPECT_TRUE(large.HasStorage());
}

TEST(Variable, CopiesAreDeepAndMakeNoArrayOfTheirOwnForUnwrittenValues) {
  CVariable written;
  Load(written, {1, 2, 3});
  CVariable copy;
  copy.CopyFrom(written);
  written.SetAt(0, 9.0);
  EXPECT_EQ(Values(copy), (std::vector<double>{1, 2, 3})) << "the copy has values of its own";
  EXPECT_NE(copy.Values(), written.Values());

  CVariable unwritten;
  unwritten.EnsureSize(24);
  unwritten.m_nCount = 24;
  CVariable target;
  target.CopyFrom(unwritten);
  EXPECT_FALSE(target.HasStorage());
  EXPECT_EQ(target.m_nCount, 24);
  EXPECT_EQ(target.m_nCapacity, 24);

  // A written target takes the zeros into its own array.
  CVariable before;
  Load(before, {5, 6});
  before.CopyFrom(unwritten);
  EXPECT_EQ(Values(before), std::vector<double>(24, 0.0));

  // Missing values throughout copy as such; over a larger target only the counted part is.
  unwritten.Fill(24, M);
  CVariable same;
  same.CopyFrom(unwritten);
  EXPECT_FALSE(same.HasStorage());
  EXPECT_EQ(Values(same), std::vector<double>(24, M));
  CVariable wider;
  wider.EnsureSize(30);
  wider.CopyFrom(unwritten);
  EXPECT_TRUE(wider.HasStorage());
  EXPECT_EQ(Held(wider)[23], M);
  EXPECT_EQ(Held(wider)[24], 0.0);
}

// Series of one owner copied into each other share an array until one writes a new value;
// spare values that differ past the count keep the copy apart.
TEST(Variable, SharedCopiesPartOnTheFirstWriteThatChangesAValue) {
  CVariable point;
  Load(point, {1, 2, 3});
  CVariable baseline;
  CVariable adjusted;
  baseline.ShareFrom(point);
  adjusted.ShareFrom(baseline);
  EXPECT_TRUE(point.SharesStorage());
  EXPECT_EQ(adjusted.Values(), point.Values());
  EXPECT_EQ(adjusted.m_nCapacity, 3);

  adjusted.SetAt(1, 2.0); // the value it holds
  EXPECT_EQ(adjusted.Values(), point.Values());
  adjusted.SetAt(1, 7.0);
  EXPECT_EQ(Values(adjusted), (std::vector<double>{1, 7, 3}));
  EXPECT_EQ(Values(point), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(Values(baseline), (std::vector<double>{1, 2, 3}));
  EXPECT_FALSE(adjusted.SharesStorage());
  EXPECT_TRUE(baseline.SharesStorage());
  point.GetData()[0] = 4.0; // the writing accessor parts the array as well
  EXPECT_EQ(Values(baseline), (std::vector<double>{1, 2, 3}));
  EXPECT_FALSE(baseline.SharesStorage());

  // A target whose spare values differ gets values of its own, as a copy would leave them.
  CVariable spare;
  Load(spare, {9, 9, 9});
  CVariable two;
  Load(two, {1, 2, 3});
  two.m_nCount = 2;
  spare.ShareFrom(two);
  EXPECT_FALSE(spare.SharesStorage());
  EXPECT_EQ(Held(spare), (std::vector<double>{1, 2, 9}));
  // Series that came to hold the same values keep one array; the counts stay their own.
  CVariable same;
  Load(same, {4, 2, 3});
  same.m_nCount = 1;
  EXPECT_TRUE(same.ShareIfEqual(point));
  EXPECT_EQ(same.Values(), point.Values());
  EXPECT_EQ(same.m_nCount, 1);
  CVariable negative;
  Load(negative, {4, 2, 3});
  negative.SetAt(1, 2.0);
  negative.GetData()[2] = 3.0;
  EXPECT_TRUE(negative.ShareIfEqual(point));
  CVariable signed_zero;
  Load(signed_zero, {0, 0});
  CVariable plain_zero;
  Load(plain_zero, {0, 0});
  signed_zero.GetData()[1] = -0.0;
  EXPECT_FALSE(signed_zero.ShareIfEqual(plain_zero)) << "bit for bit";
  CVariable longer;
  Load(longer, {4, 2, 3, 0});
  EXPECT_FALSE(longer.ShareIfEqual(point)) << "capacities differ";

  CVariable wider;
  wider.EnsureSize(5);
  wider.ShareFrom(point);
  EXPECT_FALSE(wider.SharesStorage()) << "a larger target keeps its capacity";
  EXPECT_EQ(Held(wider), (std::vector<double>{4, 2, 3, 0, 0}));
}

// A series whose values are the front of a longer series of the same owner reads them from
// that series' array: capacity, count, values and stored bytes stay, and a write on either
// side parts the two without touching the other's values.
TEST(Variable, ASeriesReadsItsValuesFromTheFrontOfALongerOne) {
  CVariable history;
  Load(history, {5, 0, 7, -0.0});
  history.m_nCount = 3;
  const std::vector<std::uint8_t> bytes = Stored(history);
  CVariable corrected;
  Load(corrected, {5, 0, 7, -0.0, 0, 0});
  corrected.m_nCount = 4;

  EXPECT_TRUE(history.ShareFromLonger(corrected));
  EXPECT_TRUE(history.SharesStorage());
  EXPECT_EQ(history.Values(), corrected.Values());
  EXPECT_EQ(history.m_nCapacity, 4);
  EXPECT_EQ(history.m_nCount, 3);
  EXPECT_EQ(history.HeldCount(), 4);
  EXPECT_EQ(Held(history), (std::vector<double>{5, 0, 7, -0.0}));
  EXPECT_TRUE(std::signbit(history.At(3)));
  EXPECT_EQ(Stored(history), bytes);
  EXPECT_TRUE(history.ShareFromLonger(corrected)) << "already shared";

  // A write into the corrected series leaves the history's values as they were.
  corrected.SetAt(2, 9.0);
  EXPECT_FALSE(history.SharesStorage());
  EXPECT_EQ(Held(history), (std::vector<double>{5, 0, 7, -0.0}));
  EXPECT_EQ(Held(corrected), (std::vector<double>{5, 0, 9, -0.0, 0, 0}));
  // And one into the history leaves the corrected series' values.
  EXPECT_FALSE(history.ShareFromLonger(corrected)) << "a value differs";
  corrected.SetAt(2, 7.0);
  EXPECT_TRUE(history.ShareFromLonger(corrected));
  history.SetAt(0, 1.0);
  EXPECT_EQ(Held(history), (std::vector<double>{1, 0, 7, -0.0}));
  EXPECT_EQ(Held(corrected), (std::vector<double>{5, 0, 7, -0.0, 0, 0}));
  EXPECT_EQ(history.m_nCapacity, 4);
  // Growing a shared series keeps its own values only, then zeros.
  EXPECT_FALSE(history.ShareFromLonger(corrected));
  history.SetAt(0, 5.0);
  EXPECT_TRUE(history.ShareFromLonger(corrected));
  history.EnsureSize(8);
  EXPECT_FALSE(history.SharesStorage());
  EXPECT_EQ(Held(history), (std::vector<double>{5, 0, 7, -0.0, 0, 0, 0, 0}));

  // Bit for bit, and only from an array that holds every value of the capacity.
  CVariable signedZero;
  Load(signedZero, {5, -0.0});
  EXPECT_FALSE(signedZero.ShareFromLonger(corrected));
  CVariable wider;
  Load(wider, {5, 0, 7, -0.0, 0, 0, 0});
  EXPECT_FALSE(wider.ShareFromLonger(corrected));
  CVariable released;
  Load(released, {5, 0, 7, -0.0, 0, 0});
  EXPECT_EQ(released.ReleaseZeroTail(), 2);
  CVariable front;
  Load(front, {5, 0, 7, -0.0, 0});
  EXPECT_FALSE(front.ShareFromLonger(released)) << "the released tail is no value of the array";
  CVariable unwritten;
  unwritten.EnsureSize(2);
  EXPECT_FALSE(unwritten.ShareFromLonger(corrected)) << "a series without an array stays so";
  EXPECT_FALSE(unwritten.HasStorage());
}

// The stored form of a series that was never written is the one of a written series of
// zeros, and such a record reads back without an array.
TEST(Variable, TheStoredFormOfAnUnwrittenSeriesIsUnchanged) {
  CVariable s;
  s.EnsureSize(3);
  s.m_nCount = 2;
  const std::vector<std::uint8_t> bytes = {3, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,
                                           0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(Stored(s), bytes);
  EXPECT_FALSE(s.HasStorage());

  platform::ArchiveReader reader(bytes);
  CVariable read;
  read.Serialize(reader);
  EXPECT_FALSE(read.HasStorage());
  EXPECT_EQ(read.m_nCapacity, 3);
  EXPECT_EQ(Stored(read), bytes);

  // Missing values in every place read back without an array too; a -0.0 does not.
  CVariable missing;
  missing.EnsureSize(2);
  missing.m_nCount = 2;
  missing.Fill(2, M);
  const std::vector<std::uint8_t> missingBytes = Stored(missing);
  platform::ArchiveReader again(missingBytes);
  CVariable back;
  back.Serialize(again);
  EXPECT_FALSE(back.HasStorage());
  EXPECT_EQ(Values(back), (std::vector<double>{M, M}));
  CVariable negative;
  negative.EnsureSize(2);
  negative.m_nCount = 2;
  negative.SetAt(1, -0.0);
  const std::vector<std::uint8_t> negativeBytes = Stored(negative);
  platform::ArchiveReader third(negativeBytes);
  CVariable sign;
  sign.Serialize(third);
  EXPECT_TRUE(sign.HasStorage());
  EXPECT_EQ(Stored(sign), Stored(negative));
}

// What a series reads as, value by value through At, up to its capacity.
std::vector<double> Read(const CVariable& s) {
  std::vector<double> values;
  for (int i = 0; i < s.m_nCapacity; ++i) values.push_back(s.At(i));
  return values;
}

// Four values then zeros to a capacity of 10, as the safety stock holds its horizon in a
// series as long as the forecast.
void LoadHeadAndZeros(CVariable& s) {
  Load(s, {1.5, -0.0, 2.5, 3.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
  s.SetAt(3, 3.5);
}

// Giving up a zero tail changes no value a reader, the stored form or a copy sees: only the
// array holds fewer values.
TEST(Variable, AReleasedZeroTailReadsAsBeforeEverywhere) {
  CVariable s;
  LoadHeadAndZeros(s);
  const std::vector<double> before = Read(s);
  const std::vector<std::uint8_t> stored = Stored(s);

  EXPECT_EQ(s.ReleaseZeroTail(), 6);
  EXPECT_EQ(s.HeldCount(), 4) << "the -0.0 at 1 and the values up to 3 stay";
  EXPECT_EQ(s.m_nCapacity, 10);
  EXPECT_EQ(s.m_nCount, 10);
  EXPECT_EQ(Read(s), before);
  EXPECT_TRUE(std::signbit(s.At(1)));
  EXPECT_EQ(s.At(10), 0.0) << "beyond the capacity too";
  EXPECT_EQ(Stored(s), stored);
  EXPECT_EQ(s.ReleaseZeroTail(), 0) << "nothing more to give up";

  // Copies: their own array, released too; a shared copy shares the held values.
  CVariable copy;
  copy.CopyFrom(s);
  EXPECT_EQ(copy.HeldCount(), 4);
  EXPECT_EQ(Read(copy), before);
  EXPECT_EQ(Stored(copy), stored);
  CVariable shared;
  shared.ShareFrom(s);
  EXPECT_TRUE(shared.SharesStorage());
  EXPECT_EQ(Read(shared), before);
  EXPECT_TRUE(copy.ShareIfEqual(s));

  // The stored form reads back whole; released again, it is the same series.
  platform::ArchiveReader reader(stored);
  CVariable back;
  back.Serialize(reader);
  EXPECT_EQ(back.HeldCount(), 10);
  EXPECT_EQ(back.ReleaseZeroTail(), 6);
  EXPECT_EQ(Read(back), before);

  // A series of zeros only keeps no array; one never written has nothing to give up.
  CVariable zeros;
  Load(zeros, {0.0, 0.0, 0.0});
  EXPECT_EQ(zeros.ReleaseZeroTail(), 3);
  EXPECT_FALSE(zeros.HasStorage());
  EXPECT_EQ(Read(zeros), (std::vector<double>{0.0, 0.0, 0.0}));
  CVariable unwritten;
  unwritten.EnsureSize(5);
  unwritten.m_nCount = 5;
  EXPECT_EQ(unwritten.ReleaseZeroTail(), 0);
  EXPECT_EQ(unwritten.HeldCount(), 5);
  EXPECT_EQ(Read(unwritten), (std::vector<double>(5, 0.0)));
}

// Writes into a released tail keep what it held: a value written past the held ones holds
// up to it, the writable array and a growth hold everything again.
TEST(Variable, WritesIntoAReleasedTailKeepEveryValue) {
  CVariable s;
  LoadHeadAndZeros(s);
  ASSERT_EQ(s.ReleaseZeroTail(), 6);
  std::vector<double> expected = Read(s);

  s.SetAt(2, 7.0); // inside the held values
  s.SetAt(8, 0.0); // the value it reads as: nothing changes
  EXPECT_EQ(s.HeldCount(), 4);
  s.SetAt(6, 9.0);
  expected[2] = 7.0;
  expected[6] = 9.0;
  EXPECT_EQ(s.HeldCount(), 7) << "held up to the written value";
  EXPECT_EQ(Read(s), expected);

  CVariable shared;
  shared.ShareFrom(s);
  shared.SetAt(9, 4.0); // a shared array is copied whole before the write
  EXPECT_EQ(shared.HeldCount(), 10);
  EXPECT_EQ(Read(s), expected) << "the other series keeps its values";
  std::vector<double> sharedExpected = expected;
  sharedExpected[9] = 4.0;
  EXPECT_EQ(Read(shared), sharedExpected);

  CVariable range;
  range.CopyFrom(s);
  const double two[] = {5.0, 6.0};
  range.StoreRange(7, two, 2);
  std::vector<double> rangeExpected = expected;
  rangeExpected[7] = 5.0;
  rangeExpected[8] = 6.0;
  EXPECT_EQ(Read(range), rangeExpected);

  CVariable writable;
  writable.CopyFrom(s);
  const double* whole = writable.GetData();
  EXPECT_EQ(writable.HeldCount(), 10);
  EXPECT_EQ(std::vector<double>(whole, whole + 10), expected);

  CVariable grown;
  grown.CopyFrom(s);
  grown.EnsureSize(12);
  EXPECT_EQ(grown.HeldCount(), 12);
  std::vector<double> grownExpected = expected;
  grownExpected.resize(12, 0.0);
  EXPECT_EQ(Read(grown), grownExpected);
  CVariable element;
  element.CopyFrom(s);
  *element.ElementAt(10) = 1.0;
  EXPECT_EQ(element.m_nCapacity, 110);
  EXPECT_EQ(std::vector<double>(element.GetData(), element.GetData() + 10), expected);
  EXPECT_EQ(element.At(10), 1.0);
  EXPECT_EQ(element.At(11), M);
}

} // namespace
} // namespace vantrel
