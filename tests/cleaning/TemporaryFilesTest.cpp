#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Errors.h"
#include "OutputFile.h"
#include "TemporaryFiles.h"
#include "TestSupport.h"

namespace lotmend {
namespace {

using Lines = std::vector<std::string>;

// What a signal handler does before the process ends: every output being written loses its
// temporary file, and only those.
TEST(TemporaryFiles, RemovesTheTemporaryFilesOfOutputsBeingWritten) {
    test::TempDir dir;
    {
        OutputFile done(dir / "done.sim");
        done.Write("A\r\n", 3);
        done.Commit();
    }
    {
        OutputFile failed(dir / "failed.sim");  // discarded: its record goes with it
    }
    OutputFile first(dir / "first.sim");
    OutputFile second(dir / "second.sim");
    first.Write("B\r\n", 3);
    ASSERT_EQ(dir.Names().size(), 3u);
    RemoveTemporaryFilesNow();
#ifndef _WIN32  // Windows removes a file still open once it is closed
    EXPECT_EQ(dir.Names(), Lines{"done.sim"});
#endif
    EXPECT_THROW(first.Commit(), EInOutError);
    EXPECT_EQ(test::ReadBytes(dir / "done.sim"), "A\r\n");
}

}  // namespace
}  // namespace lotmend
