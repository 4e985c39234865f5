/*
 * Builds a small resource folder in the temp directory and checks which names the store resolves,
 * by file or by registration, and which it refuses.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Platform/Resources.h"

using namespace Platform;
namespace fs = std::filesystem;

TEST(FileResourceStore, ReadsTextAndSpritesInsideItsRootOnly)
{
    const fs::path root = fs::temp_directory_path() / "plorrix_resources_test";
    // Clears leftovers of a run that stopped before its own cleanup.
    fs::remove_all(root);
    fs::create_directories(root / "sprites");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // store reads it.
    std::ofstream(root / "strings.json") << "{\"a\":1}";
    std::ofstream(root / "sprites" / "9.svg") << "<svg/>";
    // Lies beside the root, as the target for the relative and absolute paths tried below.
    std::ofstream(root.parent_path() / "plorrix_outside.txt") << "secret";

    FileResourceStore store(root.string());
    EXPECT_EQ(store.LoadText("strings"), std::optional<std::string>("{\"a\":1}"));
    EXPECT_EQ(store.LoadText("strings.json"), std::optional<std::string>("{\"a\":1}"));
    EXPECT_FALSE(store.LoadText("missing").has_value());
    EXPECT_FALSE(store.LoadText("../plorrix_outside").has_value());
    EXPECT_FALSE(store.LoadText((root.parent_path() / "plorrix_outside.txt").string()).has_value());

    const Sprite* s = store.GetSprite("9");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Key, "9");
    EXPECT_EQ(store.GetSprite("9"), s); // stable pointer
    EXPECT_EQ(store.GetSprite("nope"), nullptr);
    // A registered key needs no file behind it.
    EXPECT_NE(store.RegisterSprite("made_in_code"), nullptr);
    EXPECT_NE(store.GetSprite("made_in_code"), nullptr);
    fs::remove_all(root);
    fs::remove(root.parent_path() / "plorrix_outside.txt");
}
