// A game that cannot open its save data tells the player in a message box
// (through the platform's MessageBox, so this test sees it) and on stderr,
// with the reason a player can act on: a full disk is "the disk is full".
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "PersistenceTestUtil.h"
#include "Platform/DataFolder.h"
#include "Platform/Preferences/SqlitePreferenceStore.h"
#include "Platform/StartupFailure.h"

using namespace TestUtil;

namespace {

// Opens no window: each error is kept as a title and message pair, so a test can count the boxes
// and read their text.
class RecordingBox : public Platform::MessageBox {
public:
    bool ShowError(const std::string& title, const std::string& message) override
    {
        shown.emplace_back(title, message);
        return true;
    }
    std::vector<std::pair<std::string, std::string>> shown;
};

std::string ReadAll(std::FILE* file)
{
    // The code under test wrote through this same handle, which leaves the position at the end;
    // without the rewind nothing would be read.
    std::rewind(file);
    std::string text;
    // c is an int so that EOF stays distinct from each byte value.
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    return text;
}

// prepare spoils a fresh folder before the open; wording is a part of the message the player must
// see.
struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> prepare;
    const char* wording;
};

} // namespace

TEST(StartupFailure, TheMessageBoxSaysWhyAndWhatToDo)
{
    const Case cases[] = {
        // Every write to /dev/full fails with ENOSPC, as on a full disk.
        {"a full disk",
         [](const std::filesystem::path& dir) {
             std::filesystem::create_symlink("/dev/full", dir / Platform::SqlitePreferenceStore::FileName);
         },
         "the disk is full"},
        {"a file that is not a database",
         [](const std::filesystem::path& dir) {
             std::ofstream(dir / Platform::SqlitePreferenceStore::FileName) << std::string(4096, 'x');
         },
         "is not a database"},
        {"a data folder that is a file", [](const std::filesystem::path& dir) { std::ofstream(dir / "data") << "x"; },
         "Cannot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        c.prepare(dir.path);
        // Only this case uses the file inside the folder as the data folder. It is picked by its
        // text, so a change of wording there must be made here too.
        const std::filesystem::path data =
            std::string(c.what) == "a data folder that is a file" ? dir.path / "data" : dir.path;
        Platform::SetDataFolderOverride(data.string());
        RecordingBox box;
        std::FILE* err = std::tmpfile();
        ASSERT_NE(err, nullptr);
        EXPECT_EQ(Platform::StartupFailure::OpenSaveData(&box, err), nullptr);
        Platform::SetDataFolderOverride("");
        // Stops the test before shown[0] is read from an empty list.
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].first, Platform::StartupFailure::Title);
        EXPECT_NE(box.shown[0].second.find(c.wording), std::string::npos) << box.shown[0].second;
        const std::string printed = ReadAll(err);
        std::fclose(err);
        ASSERT_FALSE(printed.empty());
        // "plorrix: " is 9 characters, so substr(10) also skips the first letter, which is small
        // on stderr and a capital in the box: "plorrix: cannot" and "Cannot" both leave "annot".
        EXPECT_EQ(printed.substr(10), box.shown[0].second.substr(1) + "\n") << "the same one line on stderr";
        // rfind from position 0 can match only at the start, so this is a starts-with check.
        EXPECT_EQ(printed.rfind("plorrix: c", 0), 0u) << printed;
    }
}

TEST(StartupFailure, AFolderHeldByAnotherGameSaysCloseIt)
{
    TempFolder dir;
    // Holds the folder's lock until the test ends, so the open below is refused even within one
    // process.
    Platform::SqlitePreferenceStore running(dir.path);
    Platform::SetDataFolderOverride(dir.path.string());
    RecordingBox box;
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(Platform::StartupFailure::OpenSaveData(&box, err), nullptr);
    std::fclose(err);
    Platform::SetDataFolderOverride("");
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_NE(box.shown[0].second.find("Close it first"), std::string::npos) << box.shown[0].second;
}
