// The save writer thread: order, the latest record winning, flushing and failures.
#include "data/save/SaveWriter.h"

#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <vector>

namespace {

using Pellam::SaveWriter;

/// Writes that note their name; the first one waits until `Release`.
struct Writes {
    // Guards done, which Note fills from the write callbacks. The tests read done without the
    // lock, but only once Flush or the writer's destructor has returned.
    std::mutex mutex;
    std::vector<int> done;
    // A promise can be set once, so a Held write may run once per Writes object.
    std::promise<void> started, release;

    SaveWriter::Write Held(int name) {
        return [this, name] {
            started.set_value();
            release.get_future().wait();
            return Note(name, "");
        };
    }
    // An empty failure text means the write succeeded.
    SaveWriter::Write Plain(int name, std::string failure = "") {
        return [this, name, failure] { return Note(name, failure); };
    }
    std::string Note(int name, std::string failure) {
        std::lock_guard lock(mutex);
        done.push_back(name);
        return failure;
    }
};

TEST(SaveWriterTest, WritesInOrderAndTheLatestWaitingRecordWins) {
    // Declared before the writer and so destroyed after it; the submitted writes keep a pointer to
    // this object.
    Writes writes;
    SaveWriter writer;
    writer.Submit(writes.Held(1));
    // Without this wait, 2 could replace 1 before it began. With 1 held, 3 replaces 2 and 4
    // replaces 3, which leaves 1 and 4.
    writes.started.get_future().wait(); // 1 is under way
    writer.Submit(writes.Plain(2));
    writer.Submit(writes.Plain(3));
    writer.Submit(writes.Plain(4));
    writes.release.set_value();
    writer.Flush();
    EXPECT_EQ(writes.done, (std::vector<int>{1, 4}))
        << "the one under way finishes, the newest waiting one follows";
    writer.Submit(writes.Plain(5));
    writer.Flush();
    EXPECT_EQ(writes.done.back(), 5);
}

TEST(SaveWriterTest, AFailureIsKeptUntilALaterWriteSucceedsOrItIsTaken) {
    Writes writes;
    SaveWriter writer;
    EXPECT_EQ(writer.TakeFailure(), std::nullopt);
    writer.Submit(writes.Plain(1, "disk full"));
    writer.Flush();
    EXPECT_EQ(writer.TakeFailure(), "disk full");
    EXPECT_EQ(writer.TakeFailure(), std::nullopt) << "told once";
    writer.Submit(writes.Plain(2, "disk full"));
    writer.Flush();
    // The failure of 2 has not been taken, so the success of 3 is what clears it.
    writer.Submit(writes.Plain(3));
    writer.Flush();
    EXPECT_EQ(writer.TakeFailure(), std::nullopt) << "the retry wrote everything the failed write had";
}

TEST(SaveWriterTest, TheEndWaitsForEveryWriteHandedIn) {
    Writes writes;
    {
        SaveWriter writer;
        writer.Submit(writes.Held(1));
        writes.started.get_future().wait();
        writer.Submit(writes.Plain(2));
        // The release must come before the scope ends: the destructor waits for write 1, which
        // itself waits for this.
        writes.release.set_value();
    }
    EXPECT_EQ(writes.done, (std::vector<int>{1, 2}));
    SaveWriter unused; // never started, ends at once
    unused.Flush();
}

} // namespace
