// Memory kinds against their budgets: figures per sample, the peak, one warning per kind.
#include "engine/MemoryBudget.h"

#include "engine/Log.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace tf {
namespace {

TEST(MemoryBudgetTest, SamplesEachKindKeepsItsPeakAndWarnsOnceWhenOver) {
    Log::SetEcho(false);
    // The callbacks below capture these by reference, so assigning a new value changes what the
    // next Sample reads. They must live as long as the budget is sampled.
    std::size_t textures = MiB(2), audio = 100;
    MemoryBudget budget;
    budget.Add("textures", MiB(4), [&] { return textures; });
    budget.Add("audio", MiB(1), [&] { return audio; });
    LogCapture log;
    budget.Sample();
    ASSERT_EQ(budget.kinds().size(), 2u);
    EXPECT_EQ(budget.kinds()[0].bytes, MiB(2));
    EXPECT_FALSE(budget.kinds()[0].over());
    EXPECT_TRUE(log.Lines().empty());

    // Goes over at 5 MB, rises to 6 MB for the peak, then drops to 3 MB. Only the first of these
    // samples may log.
    textures = MiB(5);
    budget.Sample();
    textures = MiB(6);
    budget.Sample();
    textures = MiB(3);
    budget.Sample();
    const MemoryKind& kind = budget.kinds()[0];
    EXPECT_EQ(kind.bytes, MiB(3));
    EXPECT_EQ(kind.peakBytes, MiB(6));
    EXPECT_FALSE(kind.over()) << "back under";
    const auto warnings = std::count_if(log.Lines().begin(), log.Lines().end(), [](const std::string& line) {
        return line.find("[Memory] textures over budget: 5.0 MB of 4.0 MB") != std::string::npos;
    });
    EXPECT_EQ(warnings, 1) << "one line for the first time over, none for staying or going over again";
    // Over once more after a spell below the limit. The total of one line also rules out a warning
    // with other figures, which the text match above would not count.
    textures = MiB(7);
    budget.Sample();
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_FALSE(log.Contains("audio")) << "a kind under its budget says nothing";
}

} // namespace
} // namespace tf
