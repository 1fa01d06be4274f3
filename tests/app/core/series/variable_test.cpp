// The value series: growth, sizing, trimming and repair of missing values.

#include "app/core/series/variable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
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
  int year = 2020, period = 11;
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
  int year = 2020, period = 1;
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

} // namespace
} // namespace vantrel
