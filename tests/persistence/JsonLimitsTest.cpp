// Every JSON text is read through JsonParser::Parse with a size and a depth
// limit, so hostile or broken input is refused cheaply and clearly; integers
// that do not fit their field are errors in level files, never wrapped.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <unistd.h>

#include "Entities/LevelData.h"
#include "PersistenceTestUtil.h"
#include "Platform/TextFile.h"
#include "Utils/JsonParser.h"
#include "Utils/RecordCodec.h"

using namespace DrennGames;

namespace {
// Kilobytes from /proc/self/status, or -1.
long StatusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    return -1;
}

// Restarts the peak resident size at the current one; false where the system does not allow it.
bool ResetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}
} // namespace

TEST(JsonLimits, NestedAndHugeInputIsRefusedWithin100MB)
{
    const std::string deep(20u << 20, '[');
    if (!ResetPeak()) GTEST_SKIP() << "the peak memory size cannot be reset here";
    const long before = StatusKb("VmRSS:");
    struct Case {
        const char* what;
        JsonParser::Limits limits;
        const char* reason;
    };
    const Case cases[] = {
        {"20 MB of [ with room for its size", {64u << 20}, "nested more than 64 levels"},
        {"20 MB of [ as a level", JsonParser::LevelFile, "more than the"},
        {"20 MB of [ as a stored record", JsonParser::StoredRecord, "more than the"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(JsonParser::Parse(deep, c.limits, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    const long peak = StatusKb("VmHWM:");
    EXPECT_LT(peak - before, 100 * 1024) << "kB above the start";

    // 64 levels are fine, 65 are not; brackets inside strings do not count.
    std::string error;
    EXPECT_TRUE(JsonParser::Parse(std::string(64, '[') + std::string(64, ']'), JsonParser::LevelFile, error)) << error;
    EXPECT_FALSE(JsonParser::Parse(std::string(65, '[') + std::string(65, ']'), JsonParser::LevelFile, error));
    EXPECT_TRUE(JsonParser::Parse("[\"" + std::string(100, '[') + "\\\"\"]", JsonParser::LevelFile, error)) << error;
}

TEST(JsonLimits, AFileOverItsLimitIsNotReadAtAll)
{
    TestUtil::TempFolder dir;
    const auto big = dir.path / "huge.json";
    {
        std::ofstream(big) << "";
    }
    // 50 MB of nothing, without writing it: the size alone refuses it.
    ASSERT_EQ(::truncate(big.c_str(), 50 << 20), 0);
    if (!ResetPeak()) GTEST_SKIP() << "the peak memory size cannot be reset here";
    const long before = StatusKb("VmRSS:");
    std::string error;
    EXPECT_FALSE(Platform::ReadTextFile(big, JsonParser::LevelFile.MaxBytes, error));
    EXPECT_NE(error.find("more than the"), std::string::npos) << error;
    EXPECT_LT(StatusKb("VmHWM:") - before, 10 * 1024);

    EXPECT_FALSE(Platform::ReadTextFile(dir.path, 100, error));
    EXPECT_NE(error.find("not a file"), std::string::npos) << error;
    EXPECT_FALSE(Platform::ReadTextFile(dir.path / "missing.json", 100, error));
    EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
}

TEST(JsonLimits, LevelFieldsThatDoNotFitOrHaveTheWrongTypeAreErrors)
{
    struct Case {
        const char* text;
        const char* member;
    };
    const Case cases[] = {
        {R"({"RowCount": 1099511627776})", "\"RowCount\" does not fit"},
        {R"({"RowCount": -1099511627776})", "\"RowCount\" does not fit"},
        {R"({"LevelNumber": 1e20})", "\"LevelNumber\" does not fit"},
        {R"({"RowCount": 8.5})", "\"RowCount\" has the wrong type"},
        {R"({"RowCount": "8"})", "\"RowCount\" has the wrong type"},
        {R"({"ExistBlockDataList": [{"RowId": 1, "ColumnId": true}]})",
         "\"ExistBlockDataList[0].ColumnId\" has the wrong type"},
        {R"({"Achievement": {"CollectDatas": [{"Count": 4294967296}]}})",
         "\"Achievement.CollectDatas[0].Count\" does not fit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(LevelData::Read(c.text, error));
        EXPECT_NE(error.find(c.member), std::string::npos) << error;
        // The lenient reader keeps the default rather than a wrapped value.
        const auto lenient = LevelData::FromJson(c.text);
        ASSERT_TRUE(lenient);
        EXPECT_EQ(lenient->RowCount, 8);
    }
    std::string error;
    EXPECT_TRUE(LevelData::Read(R"({"RowCount": 10, "ColumnCount": 10.0})", error)) << error;
}

TEST(JsonLimits, ADeeplyNestedStoredRecordIsUnreadable)
{
    std::string error;
    const std::string stored = EncDec::Encrypt("{\"Score\":" + std::string(100, '[') + std::string(100, ']') + "}");
    EXPECT_FALSE(RecordCodec::Decode<ClassicModeData>(stored, error));
    EXPECT_NE(error.find("nested more than 64"), std::string::npos) << error;
}
