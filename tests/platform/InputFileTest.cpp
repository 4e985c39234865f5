/*
 * Checks that an input file within its size limit is read back byte for byte, and that a missing
 * path, a special file or one too large is refused with a one-line reason and an exit code. Each
 * test works in a folder made afresh before it and removed after it. The full read and the
 * problem-only check must give the same answer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "../../apps/common/InputFile.h"

namespace {

namespace fs = std::filesystem;

class InputFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side apart; clearing first drops
        // leftovers of an earlier process with the same id.
        folder_ = fs::temp_directory_path() / ("plorrix-input-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string Write(const std::string& name, const std::string& text)
    {
        const fs::path path = folder_ / name;
        // The temporary stream closes at the end of this statement, so the bytes are written
        // before the path is handed out.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    fs::path folder_;
};

TEST_F(InputFileTest, ReadsARegularFileUpToItsLimitExactly)
{
    // 8 + 3 + 4 = 15 bytes: a limit of 15 reads them all, 14 refuses. The zero bytes show that the
    // text is not cut at the first one.
    const std::string text = std::string("{\"a\":1}\n") + std::string(3, '\0') + "tail";
    const std::string path = Write("board.json", text);
    const PlorrixCli::InputFile read = PlorrixCli::ReadInputFile(path, text.size());
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.text, text);
    EXPECT_EQ(read.exitCode, 0);
    EXPECT_EQ(PlorrixCli::InputFileProblem(path, text.size()), "");

    const PlorrixCli::InputFile over = PlorrixCli::ReadInputFile(path, text.size() - 1);
    EXPECT_FALSE(over.ok);
    EXPECT_EQ(over.exitCode, PlorrixCli::InputFileUnusable);
    EXPECT_TRUE(over.text.empty());
}

// Each of these is refused without reading: none blocks, none fills memory.
TEST_F(InputFileTest, RefusesWhatIsNotARegularFileOfBoundedSize)
{
    const std::string fifo = (folder_ / "pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = (folder_ / "big.json").string();
    std::ofstream(big).close();
    // Sets the length to 20 * 1048576 = 20971520 bytes without writing them, past the default
    // limit.
    fs::resize_file(big, 20u << 20);

    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {(folder_ / "missing.json").string(), "does not exist"},
        {(folder_ / "missing" / "under.json").string(), "does not exist"},
        {folder_.string(), "not a regular file (a folder)"},
        {fifo, "not a regular file (a FIFO)"},
        {"/dev/zero", "not a regular file (a device)"},
        {"/dev/null", "not a regular file (a device)"},
        {big, "20971520 bytes, more than the 16777216"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const PlorrixCli::InputFile read = PlorrixCli::ReadInputFile(c.path);
        EXPECT_FALSE(read.ok);
        EXPECT_EQ(read.exitCode, PlorrixCli::InputFileUnusable);
        EXPECT_EQ(read.error.rfind(c.path + ": ", 0), 0u) << read.error;
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
        EXPECT_EQ(read.error.find('\n'), std::string::npos);
        EXPECT_EQ(PlorrixCli::InputFileProblem(c.path), read.error);
    }
}

} // namespace
