// The on-disk event queue: batches that come back until acknowledged, across a restart; a cap that
// drops the oldest events first and counts them; a torn last line left by a killed run.
#include "services/EventQueue.h"

#include "TempDir.h"
#include "engine/Log.h"

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>

namespace tf::test {
namespace {

std::string Event(int i) {
    return fmt::format(R"({{"id":"run-{}","name":"Level_all_start"}})", i);
}

/// Takes and acknowledges every batch; the lines in the order they came.
std::vector<std::string> Drain(EventQueue& queue) {
    std::vector<std::string> lines;
    while (std::optional<EventBatch> batch = queue.Take()) {
        lines.insert(lines.end(), batch->lines.begin(), batch->lines.end());
        queue.Acknowledge(*batch);
    }
    return lines;
}

TEST(EventQueueTest, ABatchComesBackUntilAcknowledgedEvenAfterARestart) {
    TempDir dir;
    const EventQueueOptions options{dir.File("queue"), 1 << 20, 5};
    std::optional<EventBatch> first;
    {
        EventQueue queue(options);
        for (int i = 1; i <= 7; ++i)
            ASSERT_TRUE(queue.Append(Event(i)));
        EXPECT_TRUE(queue.HasFullBatch());
        first = queue.Take();
        ASSERT_TRUE(first);
        EXPECT_EQ(first->lines.size(), 5u);
        EXPECT_EQ(queue.Take()->lines, first->lines); // not acknowledged: the same batch again
    } // the game ends here, between upload and acknowledgement

    EventQueue queue(options);
    EXPECT_EQ(queue.PendingEvents(), 7u);
    const std::vector<std::string> lines = Drain(queue);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5), first->lines);
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(lines[static_cast<std::size_t>(i - 1)], Event(i));
    EXPECT_EQ(queue.PendingEvents(), 0u);
    EXPECT_TRUE(std::filesystem::is_empty(options.dir));
}

TEST(EventQueueTest, TheCapDropsTheOldestFirstAndCountsThem) {
    Log::SetEcho(false);
    TempDir dir;
    const EventQueueOptions options{dir.File("queue"), 2048, 4};
    std::uint64_t dropped = 0;
    {
        LogCapture log;
        EventQueue queue(options);
        for (int i = 1; i <= 100; ++i)
            queue.Append(Event(i));
        dropped = queue.Dropped();
        EXPECT_GT(dropped, 0u);
        EXPECT_EQ(dropped + queue.PendingEvents(), 100u); // every event is either queued or counted
        EXPECT_TRUE(
            log.Contains("[Analytics] the event queue is full (2 KB): the oldest 4 events were dropped"));
    }
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(options.dir))
        bytes += entry.path().extension() == ".jsonl" ? entry.file_size() : 0;
    EXPECT_LE(bytes, 2048u);

    EventQueue queue(options); // the count survives a restart
    EXPECT_EQ(queue.Dropped(), dropped);
    std::optional<EventBatch> batch = queue.Take();
    ASSERT_TRUE(batch);
    EXPECT_EQ(batch->dropped, dropped);
    EXPECT_EQ(batch->lines.front(), Event(static_cast<int>(dropped) + 1)); // the newest are kept
    queue.Acknowledge(*batch);
    EXPECT_EQ(queue.Dropped(), 0u); // reported with an acknowledged batch
    const std::vector<std::string> rest = Drain(queue);
    EXPECT_EQ(rest.back(), Event(100));
    EXPECT_FALSE(std::filesystem::exists(options.dir + "/dropped"));
}

TEST(EventQueueTest, ATornLastLineOfAKilledRunIsLeftOutAndCounted) {
    Log::SetEcho(false);
    TempDir dir;
    std::filesystem::create_directories(dir.File("queue"));
    std::ofstream(dir.File("queue/000000000003.jsonl")) << Event(1) << '\n' << Event(2) << "\n{\"id\":\"ru";
    std::ofstream(dir.File("queue/notes.txt")) << "not a segment\n";
    LogCapture log;
    EventQueue queue({dir.File("queue"), 1 << 20, 5});
    EXPECT_EQ(queue.Dropped(), 1u);
    EXPECT_TRUE(log.Contains("cut short"));
    queue.Append(Event(3)); // goes to a new segment after the old one
    EXPECT_EQ(Drain(queue), (std::vector<std::string>{Event(1), Event(2), Event(3)}));
}

} // namespace
} // namespace tf::test
