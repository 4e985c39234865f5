/*
 * Packs folders of editor level files into encrypted assets with a manifest, and holds the result
 * to what a loader needs. Pack takes its season and level numbers from the file names, compares
 * them with the contents, and writes the assets under season folders; Check then reads the
 * manifest back through the loading rules. EncryptFile and DecryptFile do the same work for one
 * file and return the reason for a failure as text. Two promises matter most: bad input leaves the
 * output folder untouched, and a pack killed halfway leaves each file complete, either old or new.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <map>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "Entities/LevelPack.h"
#include "Entities/SeasonManifest.h"
#include "LevelTestSupport.h"
#include "Platform/TextFile.h"
#include "Utils/EncDec.h"

using namespace LevelTest;
namespace fs = std::filesystem;

TEST(LevelPack, PacksTheSampleIntoSeasonsThatLoadBackEqual)
{
    TempFolder out;
    LevelPack::PackReport report;
    ASSERT_TRUE(LevelPack::Pack(SampleDir, out.path, report)) << (report.Errors.empty() ? "" : report.Errors[0]);
    // Three levels of season 1 and two of season 2 make the five.
    EXPECT_EQ(report.SeasonCount, 2);
    EXPECT_EQ(report.LevelCount, 5);
    // The manifest is reported last, after the assets it names.
    EXPECT_EQ(report.Written.back(), (out.path / "manifest.json").string());

    std::string error;
    const auto manifest = SeasonManifest::Parse(ReadText(out.path / "manifest.json"), error);
    ASSERT_TRUE(manifest) << error;
    ASSERT_EQ(manifest->TextAssetsEntities.size(), 2u);
    EXPECT_EQ(manifest->TextAssetsEntities[0],
              (SeasonManifest::Entry{
                  1, {"Season1/Season1_Level1.txt", "Season1/Season1_Level2.txt", "Season1/Season1_Level3.txt"}}));
    EXPECT_EQ(manifest->SpriteAssetsEntities[1], (SeasonManifest::Entry{2, {"Season2_Jigsaw1", "Season2_Jigsaw2"}}));

    // Every shipped asset decrypts to the level its editor file holds.
    for (const auto& season : manifest->TextAssetsEntities)
        for (const auto& name : season.Names) {
            std::string json;
            ASSERT_TRUE(LevelPack::DecryptFile(out.path / name, json, error)) << error;
            const auto shipped = LevelData::FromJson(json);
            // Season1/Season1_Level1.txt leads back to Season1_Level1.json: the season folder is
            // dropped and the extension swapped. The two are compared as parsed levels, since the
            // shipped text is compact and differs from the editor's layout.
            const auto source =
                LevelData::FromJson(ReadText(SampleDir / fs::path(name).filename().replace_extension(".json")));
            ASSERT_TRUE(shipped && source) << name;
            EXPECT_TRUE(LevelData::IsCompare(*shipped, *source)) << name;
            EXPECT_EQ(json.find('\n'), std::string::npos) << "shipped levels are compact";
        }

    LevelPack::CheckReport checked;
    ASSERT_TRUE(LevelPack::Check(out.path / "manifest.json", checked)) << checked.Reason;
    EXPECT_EQ(checked.HighestSeason, 2);
    EXPECT_EQ(checked.SeasonCount, 2);
    EXPECT_EQ(checked.LevelCount, 5);
}

TEST(LevelPack, RejectsBadEditorFilesAndWritesNothing)
{
    const std::string good = FullLevel(1, 1).ToJsonIndented();
    struct Case {
        const char* file;
        std::string text;
        const char* reason;
    };
    // The name decides what a file should hold, and its content must agree. An empty object reads
    // as season 0 level 0, as missing numbers count as 0. The level number 99999999999 is larger
    // than a 32-bit int can hold and is refused as a name. Level01 parses to the same number as
    // Level1, so the two clash. Season 0 is refused even though its name and content agree.
    const Case cases[] = {
        {"Season1_Level2.json", "{\"SeasonNumber\": 1,", "not valid JSON"},
        {"Season1_Level2.json", "[1, 2]", "not a level"},
        {"Season1_Level2.json", FullLevel(2, 2).ToJson(), "holds season 2 level 2, but the name says season 1 level 2"},
        {"Season1_Level2.json", FullLevel(1, 3).ToJson(), "holds season 1 level 3, but the name says season 1 level 2"},
        {"Season1_Level2.json", "{}", "holds season 0 level 0"},
        {"level2.json", FullLevel(1, 2).ToJson(), "the name is not SeasonN_LevelM.json"},
        {"Season1_Level99999999999.json", FullLevel(1, 2).ToJson(), "the name is not SeasonN_LevelM.json"},
        {"Season1_Level01.json", FullLevel(1, 1).ToJson(), "season 1 level 1 is already given by"},
        {"Season0_Level1.json", FullLevel(0, 1).ToJson(), "season numbers start at 1"},
    };
    for (const auto& c : cases) {
        TempFolder in;
        TempFolder out;
        // A valid file stands beside the bad one in each case. The output folder must still be
        // empty afterwards, so one bad file stops the whole pack and not just its own asset.
        WriteText(in.path / "Season1_Level1.json", good);
        WriteText(in.path / c.file, c.text);
        LevelPack::PackReport report;
        EXPECT_FALSE(LevelPack::Pack(in.path, out.path, report)) << c.file;
        ASSERT_EQ(report.Errors.size(), 1u) << c.file;
        EXPECT_NE(report.Errors[0].find(c.file), std::string::npos) << report.Errors[0];
        EXPECT_NE(report.Errors[0].find(c.reason), std::string::npos) << report.Errors[0];
        EXPECT_TRUE(fs::is_empty(out.path)) << c.file;
    }

    // Every bad file is named, not just the first; files of other kinds are left alone.
    TempFolder in;
    TempFolder out;
    WriteText(in.path / "Season1_Level1.json", "oops");
    WriteText(in.path / "Season1_Level2.json", "{}");
    WriteText(in.path / "notes.txt", "not a level");
    LevelPack::PackReport report;
    EXPECT_FALSE(LevelPack::Pack(in.path, out.path, report));
    // The text file adds no third error, which shows it was passed over rather than tried as a
    // level.
    EXPECT_EQ(report.Errors.size(), 2u);

    TempFolder empty;
    // The same report is used for the calls below without being cleared here. The first error must
    // belong to the latest call, so Pack has to start each run with an empty list.
    EXPECT_FALSE(LevelPack::Pack(empty.path, out.path, report));
    EXPECT_NE(report.Errors.at(0).find("no level files"), std::string::npos);
    EXPECT_FALSE(LevelPack::Pack(empty.path / "missing", out.path, report));
    EXPECT_NE(report.Errors.at(0).find("not a folder"), std::string::npos);
}

TEST(LevelPack, EncryptMatchesTheOpensslCommandLine)
{
    std::string encrypted;
    std::string error;
    ASSERT_TRUE(LevelPack::EncryptFile(SampleDir / "Season1_Level1.json", encrypted, error)) << error;
    // The comparison is byte for byte, so line breaks in the Base64 text count as well. Encryption
    // must also give the same output for the same input, or a stored file could not be matched.
    EXPECT_EQ(encrypted, ReadText(fs::path(PLORRIX_TEST_DATA_DIR) / "levels" / "openssl" / "Season1_Level1.b64"));

    std::string decrypted;
    TempFolder folder;
    WriteText(folder.path / "asset.txt", encrypted);
    ASSERT_TRUE(LevelPack::DecryptFile(folder.path / "asset.txt", decrypted, error)) << error;
    // EncryptFile keeps the editor's text as it is, line breaks included. Pack differs here: it
    // ships the compact form.
    EXPECT_EQ(decrypted, ReadText(SampleDir / "Season1_Level1.json"));
}

TEST(LevelPack, DecryptFailuresSayWhy)
{
    TempFolder folder;
    const std::string good = EncDec::Encrypt(FullLevel().ToJson());
    struct Case {
        const char* what;
        std::string text; // the file's content; nothing written for "missing"
        const char* reason;
    };
    // Base64 comes in groups of four characters. Cutting 3 breaks the last group, so the text is
    // refused before any decryption. Cutting 24 removes six whole groups, so the text is still
    // Base64 and the failure comes at the decryption step. The last case is likewise valid Base64
    // that fails at that step.
    const Case cases[] = {
        {"missing", "", "cannot read the file"},
        {"empty", "", "the file is empty"},
        {"plain", FullLevel().ToJson(), "not Base64 text"},
        {"cut mid-group", good.substr(0, good.size() - 3), "not Base64 text"},
        {"cut a block short", good.substr(0, good.size() - 24), "does not decrypt with the game's key"},
        {"other key", EncDec::ToBase64(std::string(48, '\x5a')), "does not decrypt with the game's key"},
    };
    for (const auto& c : cases) {
        const fs::path file = folder.path / c.what;
        // The first two cases have the same empty text. What separates them is whether the file
        // exists, and each must get its own message.
        if (std::string(c.what) != "missing") WriteText(file, c.text);
        std::string out;
        std::string error;
        EXPECT_FALSE(LevelPack::DecryptFile(file, out, error)) << c.what;
        // The message must carry the path as well as the reason, so that a failure among many
        // files can be placed.
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    std::string out;
    EXPECT_FALSE(LevelPack::EncryptFile(folder.path / "none", out, error));
    EXPECT_NE(error.find("cannot read the file"), std::string::npos);
}

TEST(LevelPack, CheckGivesTheLoadersReason)
{
    LogCapture log;
    TempFolder folder;
    WriteText(folder.path / "a.txt", EncDec::Encrypt(FullLevel(1, 1).ToJson()));
    // Both files decrypt and parse, and each is fine alone. The clash of two files with season 1
    // level 1 shows when the season is put together, so checking files one at a time would miss
    // it.
    WriteText(folder.path / "b.txt", EncDec::Encrypt(FullLevel(1, 1).ToJson()));
    WriteText(folder.path / "manifest.json",
              R"({"TextAssetsEntities": [{"Count": 1, "TextAssets": ["a.txt", "b.txt"]}]})");
    LevelPack::CheckReport report;
    EXPECT_FALSE(LevelPack::Check(folder.path / "manifest.json", report));
    // A failed check gives -1 as the highest season, which cannot be mistaken for a season number.
    EXPECT_EQ(report.HighestSeason, -1);
    EXPECT_EQ(report.Reason, "b.txt: level number 1 of season 1 is already used by a.txt");

    WriteText(folder.path / "manifest.json", R"({"TextAssetsEntities": []})");
    EXPECT_FALSE(LevelPack::Check(folder.path / "manifest.json", report));
    EXPECT_EQ(report.Reason, "no seasons are listed");
}

namespace {
// Every file under `folder` but the temporary ones, by path inside it.
std::map<std::string, std::string> PackedFiles(const fs::path& folder)
{
    // The paths are relative to the folder, so snapshots of different folders share their keys:
    // Season1/Season1_Level1.txt names the same asset in the old pack and in the new one.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && !Platform::IsAtomicWriteLeftover(entry.path()))
            files[fs::relative(entry.path(), folder).string()] = ReadText(entry.path());
    return files;
}
} // namespace

// A pack killed at any moment: each file is as the old pack or the new one
// wrote it, never empty or cut short, and the seasons still load. The next
// pack removes the temporary files the killed one left.
TEST(LevelPack, APackKilledAtAnyMomentLeavesOldOrNewFilesNeverABrokenOne)
{
    // The first two folders hold the editor files of the old and the new version. The killed packs
    // write to out, while fresh receives an undisturbed pack of the new version to compare with.
    TempFolder before, after, out, fresh;
    for (int season = 1; season <= 3; ++season)
        for (int level = 1; level <= 12; ++level) {
            const std::string name = "Season" + std::to_string(season) + "_Level" + std::to_string(level) + ".json";
            LevelData data = FullLevel(season, level);
            WriteText(before.path / name, data.ToJsonIndented());
            // The two versions differ in this one field. Names and numbers stay the same, so a
            // folder holding a mix of old and new assets can still load as complete seasons.
            data.RocketSpawnChance = 71.5f;
            WriteText(after.path / name, data.ToJsonIndented());
        }
    LevelPack::PackReport report;
    ASSERT_TRUE(LevelPack::Pack(after.path, fresh.path, report)) << report.Errors.front();
    const auto newFiles = PackedFiles(fresh.path);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(LevelPack::Pack(before.path, out.path, report)) << report.Errors.front();
    // The length of one undisturbed pack, used below to place the kills.
    const auto packTime = std::chrono::steady_clock::now() - start;
    const auto oldFiles = PackedFiles(out.path);
    ASSERT_EQ(oldFiles.size(), newFiles.size());

    int cutShort = 0;
    // The wait grows by a 36th of a pack for each kill: kill 0 comes at once, kill 18 after half a
    // pack, kill 36 after a whole one, and the last three a little later to allow for a slower
    // run.
    constexpr int Kills = 40;
    for (int kill = 0; kill < Kills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child must leave through _exit. A plain return would carry on with the tests in a
        // second process, and exit would run the handlers and flush the buffers copied from the
        // parent.
        if (child == 0) {
            LevelPack::PackReport mine;
            _exit(LevelPack::Pack(after.path, out.path, mine) ? 0 : 1);
        }
        // Spread over the length of a whole pack, from at once to just after it.
        std::this_thread::sleep_for(packTime * kill / (Kills - 4));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        // The child has been waited for by now, so nothing is writing to the folder while it is
        // read. Temporary files are left out of the snapshot, as a killed pack may leave some
        // behind.
        const auto files = PackedFiles(out.path);
        EXPECT_EQ(files.size(), oldFiles.size()) << "kill " << kill;
        for (const auto& [name, text] : files) {
            // Each file is judged alone, so old and new files may stand side by side after a kill.
            // What fails is a text matching neither version, such as an empty or shortened one.
            const auto old = oldFiles.find(name);
            ASSERT_NE(old, oldFiles.end()) << "kill " << kill << ": " << name;
            if (text != old->second && text != newFiles.at(name)) ++cutShort;
            EXPECT_TRUE(text == old->second || text == newFiles.at(name)) << "kill " << kill << ": " << name;
        }
        // Whole files are not enough: the manifest and the mix of assets must also pass the loader
        // together.
        LevelPack::CheckReport checked;
        EXPECT_TRUE(LevelPack::Check(out.path / "manifest.json", checked)) << "kill " << kill << ": " << checked.Reason;
        // Back to the old files for the next kill; this pack sweeps what the killed one left.
        ASSERT_TRUE(LevelPack::Pack(before.path, out.path, report)) << report.Errors.front();
        // Runs after the old version has been packed again, which has to clear away the temporary
        // files of the killed pack.
        for (const auto& entry : fs::recursive_directory_iterator(out.path))
            EXPECT_FALSE(Platform::IsAtomicWriteLeftover(entry.path())) << entry.path();
    }
    EXPECT_EQ(cutShort, 0);
}

TEST(LevelPack, OnlyTheWritersOwnTemporaryNamesCountAsLeftovers)
{
    struct Case {
        const char* name;
        bool leftover;
    };
    // A leftover is a dot, a file name, a dot, digits and then .part. The refused names each miss
    // one piece: no number, a number with a letter in it, no leading dot, or nothing between the
    // two dots as in ..42.part. The match has to be this narrow because a pack deletes what it
    // matches, and a wider one would take other files with it.
    const Case cases[] = {
        {".Season1_Level1.txt.4242.part", true},
        {".manifest.json.7.part", true},
        {"Season1_Level1.txt", false},
        {".Season1_Level1.txt.part", false},
        {".Season1_Level1.txt.42x.part", false},
        {"manifest.json.42.part", false},
        {"..42.part", false},
        {".hidden", false},
    };
    // Each name is put under a folder, so the answer must depend on the last part of the path and
    // not on the path as a whole.
    for (const Case& c : cases)
        EXPECT_EQ(Platform::IsAtomicWriteLeftover(fs::path("out") / c.name), c.leftover) << c.name;
}
