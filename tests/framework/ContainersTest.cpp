/*
 * Pins down the edge behaviour of a fixed-capacity array, a fixed-capacity stack and a flat
 * three-dimensional int grid. Misuse is reported by std::out_of_range and leaves the contents as
 * they were, and clearing or popping moves the count without wiping the slots.
 */
#include "framework/FixedSizeArray.h"
#include "framework/FixedSizeStack.h"
#include "framework/Flat3DIntArray.h"

#include <gtest/gtest.h>

#include <string>

using namespace Tandor;

namespace {
struct Contact {
    float Depth = 0;
    int Id = 0;
};
} // namespace

TEST(FixedSizeArray, ClearKeepsStorageAndIndexerIsByReference) {
    FixedSizeArray<Contact> a(3);
    EXPECT_FALSE(a.Full());
    a.Add({0.5f, 1});
    a.Add({0.25f, 2});
    a[1].Depth = -1; // in place
    EXPECT_EQ(a[1].Depth, -1.0f);
    a.Clear();
    EXPECT_EQ(a.Count(), 0);
    EXPECT_FALSE(a.Full());
    EXPECT_EQ(a[0].Id, 1); // stale, still there
    EXPECT_EQ(a.Items().size(), 3u);
    EXPECT_EQ(a.Items()[1].Depth, -1.0f);

    // New items overwrite the stale slots from index 0, so the ids are 3, 4 and 5 and their sum is
    // 12.
    a.Add({1, 3});
    a.Add({1, 4});
    a.Add({1, 5});
    EXPECT_TRUE(a.Full());
    int sum = 0;
    for (const Contact& c : a)
        sum += c.Id;
    EXPECT_EQ(sum, 12);
    EXPECT_EQ(a.Used().size(), 3u);
    EXPECT_THROW(a.Add({1, 6}), std::out_of_range);
    EXPECT_EQ(a.Count(), 3);
    EXPECT_EQ(a[2].Id, 5);
    // The indexer is bounded by the capacity, not the count, which is why a[0] could be read after
    // Clear but a[3] throws.
    EXPECT_THROW(a[3], std::out_of_range);
    EXPECT_THROW(a[-1], std::out_of_range);

    // A copy has its own storage, so changing it leaves the source alone.
    FixedSizeArray<Contact> copy = a;
    copy[0].Id = 99;
    EXPECT_EQ(a[0].Id, 3);
    EXPECT_EQ(copy.Count(), 3);
}

TEST(FixedSizeArray, ZeroCapacityIsFullFromTheStart) {
    FixedSizeArray<int> a(0);
    FixedSizeStack<int> s(0);
    EXPECT_TRUE(a.Full());
    EXPECT_TRUE(s.Full());
    EXPECT_THROW(a.Add(1), std::out_of_range);
    EXPECT_THROW(s.Push(1), std::out_of_range);
    EXPECT_THROW(FixedSizeArray<int>(-1), std::out_of_range);
}

TEST(FixedSizeStack, LastInFirstOutAndSafeWhenEmpty) {
    FixedSizeStack<std::string> s(2);
    s.Push("a");
    s.Push("b");
    EXPECT_THROW(s.Push("c"), std::out_of_range);
    EXPECT_EQ(s.Pop(), "b");
    EXPECT_EQ(s.Pop(), "a");
    EXPECT_THROW(s.Pop(), std::out_of_range);
    EXPECT_EQ(s.Count(), 0);
    EXPECT_EQ(s[1], "b"); // stale
    // Lands in slot 0 over the old "a", and is still readable there after Clear.
    s.Push("c");
    s.Clear();
    EXPECT_EQ(s.Count(), 0);
    EXPECT_EQ(s[0], "c");
}

TEST(Flat3DIntArray, FlatIndexOrderAndBounds) {
    Flat3DIntArray g(2, 3, 4);
    g.Set(1, 2, 3, 7);
    EXPECT_EQ(g.Data()[23], 7); // 3 + 4 * (2 + 3 * 1)
    // Flat index 0 + 4 * (1 + 3 * 0) = 4, the same cell that (0, 0, 4) reaches.
    g.Set(0, 1, 0, 5);
    EXPECT_EQ(g.Get(0, 0, 4), 5); // z past its axis lands in the next row
    EXPECT_EQ(g.Data().size(), 24u);
    EXPECT_EQ(g.Get(0, 0, 0), 0);
    // 4 * 3 * 2 = 24, one past the last cell.
    EXPECT_THROW(g.Get(2, 0, 0), std::out_of_range);
    EXPECT_THROW(g.Set(0, 0, -1, 1), std::out_of_range);
    EXPECT_THROW(g.Get(0, 0, std::numeric_limits<int>::max()), std::out_of_range);
    // These values overflow a 32-bit index, which must end in an exception and not wrap round to a
    // valid cell.
    EXPECT_THROW(g.Get(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0),
                 std::out_of_range);
    EXPECT_THROW(Flat3DIntArray(-1, 2, 2), std::out_of_range);
    EXPECT_THROW(Flat3DIntArray(100000, 100000, 100000), std::out_of_range);
    EXPECT_EQ(Flat3DIntArray().Data().size(), 0u);

    // Stored data comes back only whole.
    EXPECT_FALSE(g.Assign(2, 2, 2, std::vector<int>(7)));
    // -2 * -2 * 2 is 8, which matches the data size, so the sign of each length has to be checked
    // too.
    EXPECT_FALSE(g.Assign(-2, -2, 2, std::vector<int>(8)));
    EXPECT_EQ(g.XLength(), 2);
    EXPECT_TRUE(g.Assign(1, 2, 2, {1, 2, 3, 4}));
    EXPECT_EQ(g.Get(0, 1, 1), 4);
}
