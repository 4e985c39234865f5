// Crash reports: a process that dies on a fatal signal, or on an uncaught
// error, leaves a report in the data folder's crash folder, and the next
// start finds it (once).
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "../persistence/PersistenceTestUtil.h"
#include "Platform/Log.h"
#include "Services/CrashReporter.h"

using DrennGames::FrameWork::CrashReporter;

namespace {

std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A how of 0 or 1 picks a signal; any other value goes on to the throw. Install comes first, since
// the report is to hold both the version given there and the logged line.
void CrashWith(const std::filesystem::path& folder, int how)
{
    CrashReporter::Install(folder, "105");
    Platform::Log::Info("the line just before the end");
    if (how == 0) std::raise(SIGSEGV);
    if (how == 1) std::raise(SIGFPE);
    try {
        throw std::runtime_error("the board fell over");
    } catch (...) {
        // Called inside the handler, where the runtime_error is still the current exception, so a
        // terminate handler can read its message for the report.
        std::terminate();
    }
}

TEST(CrashReporterDeathTest, EachWayOfDyingLeavesAReportTheNextStartFinds)
{
    struct Case {
        int how;
        const char* what;
    } cases[] = {{0, "fatal signal: SIGSEGV"}, {1, "fatal signal: SIGFPE"}, {2, "uncaught error: the board fell over"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestUtil::TempFolder folder;
        // The death test runs CrashWith in a child process, so the handlers it installs do not
        // stay in the test's own process. The empty pattern accepts whatever the child prints; the
        // file it leaves is what counts.
        EXPECT_DEATH(CrashWith(folder.path, c.how), "");

        // Started after the child has died, so the single captured line is the one ReportPrevious
        // writes.
        TestUtil::LogCapture log;
        const auto reports = CrashReporter::ReportPrevious(folder.path);
        ASSERT_EQ(reports.size(), 1u);
        const std::string text = ReadAll(reports[0]);
        EXPECT_NE(text.find("version: 105"), std::string::npos);
        EXPECT_NE(text.find(c.what), std::string::npos) << text;
        EXPECT_NE(text.find("backtrace:"), std::string::npos);
        EXPECT_NE(text.find("the line just before the end"), std::string::npos);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("crash report"), std::string::npos);
        EXPECT_TRUE(CrashReporter::ReportPrevious(folder.path).empty()) << "a report is told once";
    }
}

} // namespace
