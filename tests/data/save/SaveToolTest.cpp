/*
 * Runs the dump and write commands as plain function calls, with string streams taking their
 * output. The tests check the return code, 0 for success and 1 for refusal, together with the text
 * on the streams or the file written. Files the write command creates go to a ScratchDir.
 */
#include "data/save/SaveTool.h"

#include "SaveTestSupport.h"
#include "engine/Log.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace {

using namespace Pellam;
using savetest::ScratchDir;
using savetest::VectorBytes;
using savetest::VectorPath;

TEST(SaveTool, DumpPrintsTheRecordAsJson) {
    std::ostringstream out, err;
    EXPECT_EQ(SaveDumpCommand(VectorPath("edge.gd"), out, err), 0);
    EXPECT_TRUE(
        savetest::SameSaveJson(nlohmann::ordered_json::parse(out.str()), savetest::VectorJson("edge.json")));
    EXPECT_EQ(err.str(), "");
}

TEST(SaveTool, DumpRefusesWhatIsNoSaveFile) {
    ScratchDir dir;
    // Opening a pipe for reading normally blocks until a writer appears, and none does here, so
    // the command must refuse it without waiting or the test hangs.
    ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0644), 0);
    for (const std::string& file : {VectorPath("foreign_root.gd"), VectorPath("missing.gd"),
                                    VectorPath("README.md"), dir.Str(), dir.File("pipe")}) {
        SCOPED_TRACE(file);
        std::ostringstream out, err;
        EXPECT_EQ(SaveDumpCommand(file, out, err), 1);
        EXPECT_EQ(out.str(), "");
        EXPECT_NE(err.str().find(file), std::string::npos) << err.str();
        const std::string said = err.str();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "one line";
    }
}

TEST(SaveTool, WriteTakesAJsonFileOrJsonText) {
    ScratchDir dir;
    const std::string inline_json = tf::files::ReadText(VectorPath("new.json")).value_or("");
    const struct {
        std::string json;
        // The leading spaces check that JSON text is recognised after blanks and not taken for a
        // path. Both cases write out.gd, so the second also replaces an existing file.
        const char* expected;
    } cases[] = {{VectorPath("progress.json"), "progress.gd"}, {"  " + inline_json, "new.gd"}};
    for (const auto& c : cases) {
        std::ostringstream err;
        EXPECT_EQ(SaveWriteCommand(c.json, dir.File("out.gd"), err), 0) << err.str();
        EXPECT_EQ(tf::files::ReadBytes(dir.File("out.gd")), VectorBytes(c.expected));
    }
}

TEST(SaveTool, WriteRefusesBadJsonWithKeyAndReason) {
    ScratchDir dir;
    std::ostringstream err;
    EXPECT_EQ(SaveWriteCommand(R"({"name": 5})", dir.File("out.gd"), err), 1);
    EXPECT_NE(err.str().find("name: expected a string"), std::string::npos) << err.str();
    // A refused write leaves no file behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.gd")));

    std::ostringstream missing;
    EXPECT_EQ(SaveWriteCommand(dir.File("nothing.json"), dir.File("out.gd"), missing), 1);
    EXPECT_NE(missing.str().find("nothing.json"), std::string::npos);
}

} // namespace
