// The layers of the source tree, as the include table of src/ draws them:
// the rules never reach the managers, scenes or interface, Platform never
// reaches the game, SDL stays in its backend and ImGui in the editor window.
#include <gtest/gtest.h>

#include "IncludeRules.h"

namespace {

const std::filesystem::path SourceRoot = std::filesystem::path(PLORRIX_SOURCE_DIR) / "src";
const std::filesystem::path FixtureRoot = std::filesystem::path(PLORRIX_TEST_DATA_DIR) / "architecture";

std::string Report(const std::vector<IncludeRules::Finding>& findings)
{
    std::string text;
    for (const auto& f : findings) text += IncludeRules::Describe(f) + "\n";
    return text;
}

TEST(Architecture, SourceTreeKeepsItsLayers)
{
    const auto table = IncludeRules::ReadTable(SourceRoot / "include-rules.txt");
    ASSERT_TRUE(table.errors.empty()) << table.errors.front();
    ASSERT_FALSE(table.rows.empty());
    const auto findings = IncludeRules::Check(SourceRoot, table);
    EXPECT_TRUE(findings.empty()) << Report(findings);
}

TEST(Architecture, CheckFindsForbiddenIncludesInAFixtureTree)
{
    // A small tree that breaks each kind of row once, next to files that keep them.
    const auto table = IncludeRules::ReadTable(FixtureRoot / "include-rules.txt");
    ASSERT_TRUE(table.errors.empty());
    const auto findings = IncludeRules::Check(FixtureRoot, table);

    struct Expected {
        const char* file;
        int line;
        const char* rule;
    };
    const std::vector<Expected> expected = {
        {"Extra/Orphan.cpp", 0, ""},          // a folder without a row
        {"Rules/Board.cpp", 3, "UI"},         // the rules reach the interface
        {"Rules/Scriptable/List.h", 2, "UI"}, // a subfolder follows its parent's row
        {"UI/Panel.cpp", 2, "<SDL"},          // SDL outside its backend
        {"UI/Panel.cpp", 3, "<imgui"},        // ImGui outside the editor window
    };
    ASSERT_EQ(findings.size(), expected.size()) << Report(findings);
    for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(findings[k].file, expected[k].file) << Report(findings);
        EXPECT_EQ(findings[k].line, expected[k].line) << Report(findings);
        EXPECT_EQ(findings[k].rule, expected[k].rule) << Report(findings);
    }
}

TEST(Architecture, UnreadableTableLinesAreReported)
{
    const auto table = IncludeRules::ReadTable(FixtureRoot / "broken-rules.txt");
    ASSERT_EQ(table.errors.size(), 1u);
    EXPECT_NE(table.errors.front().find(":3:"), std::string::npos) << table.errors.front();
    EXPECT_FALSE(IncludeRules::ReadTable(FixtureRoot / "missing.txt").errors.empty());
}

} // namespace
