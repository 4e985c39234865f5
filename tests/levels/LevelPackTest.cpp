/*
 * Packs a folder of editor levels into encrypted assets plus a manifest, then reads the result
 * back by two routes: file by file through DecryptFile, and as a whole through Check. The sample
 * folder serves as the known good input, while broken inputs are written into temporary folders.
 * Failures are checked by their text as well as by the false return, so a change to the wording of
 * a reported reason has to be made here too. Output and input folders are removed when their
 * TempFolder objects leave scope.
 */
#include <gtest/gtest.h>

#include "Entities/LevelPack.h"
#include "Entities/SeasonManifest.h"
#include "LevelTestSupport.h"
#include "Utils/EncDec.h"

using namespace LevelTest;
namespace fs = std::filesystem;

TEST(LevelPack, PacksTheSampleIntoSeasonsThatLoadBackEqual)
{
    // Declared ahead of the checks so that the folder outlives every read; a failed ASSERT returns
    // early and still removes it.
    TempFolder out;
    LevelPack::PackReport report;
    ASSERT_TRUE(LevelPack::Pack(SampleDir, out.path, report)) << (report.Errors.empty() ? "" : report.Errors[0]);
    EXPECT_EQ(report.SeasonCount, 2);
    EXPECT_EQ(report.LevelCount, 5);
    // The manifest has to be the last path in Written, after the level assets it lists.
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
            // An asset name is relative to the manifest's folder, so it is joined to out.path as
            // it stands.
            std::string json;
            ASSERT_TRUE(LevelPack::DecryptFile(out.path / name, json, error)) << error;
            const auto shipped = LevelData::FromJson(json);
            // The source is found from the asset name alone: "Season1/Season1_Level2.txt" loses
            // its folder, swaps its extension and becomes "Season1_Level2.json" in SampleDir. The
            // packer must keep the file stem for this to work.
            const auto source =
                LevelData::FromJson(ReadText(SampleDir / fs::path(name).filename().replace_extension(".json")));
            // Both parses must have succeeded before the dereferences that follow.
            ASSERT_TRUE(shipped && source) << name;
            EXPECT_TRUE(LevelData::IsCompare(*shipped, *source)) << name;
            EXPECT_EQ(json.find('\n'), std::string::npos) << "shipped levels are compact";
        }

    // Season 1 brings three levels and season 2 the other two, which gives the five expected from
    // Check as well as from Pack.
    LevelPack::CheckReport checked;
    ASSERT_TRUE(LevelPack::Check(out.path / "manifest.json", checked)) << checked.Reason;
    EXPECT_EQ(checked.HighestSeason, 2);
    EXPECT_EQ(checked.SeasonCount, 2);
    EXPECT_EQ(checked.LevelCount, 5);
}

TEST(LevelPack, RejectsBadEditorFilesAndWritesNothing)
{
    // Placed beside each bad file, so a case shows that one bad level stops the whole pack even
    // when another level is fine.
    const std::string good = FullLevel(1, 1).ToJsonIndented();
    struct Case {
        const char* file;
        std::string text;
        const char* reason;
    };
    // Each row breaks one rule. The name and the content must agree, so the season 0 row holds a
    // matching FullLevel(0, 1) and only the season number is at fault. The number 99999999999 is
    // too large for a 32-bit int and is refused as a bad name. "Level01" reads as level 1 and so
    // collides with the good Season1_Level1.json.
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
        WriteText(in.path / "Season1_Level1.json", good);
        WriteText(in.path / c.file, c.text);
        LevelPack::PackReport report;
        EXPECT_FALSE(LevelPack::Pack(in.path, out.path, report)) << c.file;
        // Exactly one error: the good neighbour must not be reported along with the bad file.
        ASSERT_EQ(report.Errors.size(), 1u) << c.file;
        EXPECT_NE(report.Errors[0].find(c.file), std::string::npos) << report.Errors[0];
        // Both searches accept a match anywhere in the message, so the duplicate row does not fix
        // which of the two files is called the later one.
        EXPECT_NE(report.Errors[0].find(c.reason), std::string::npos) << report.Errors[0];
        // All or nothing: the output folder must stay empty, without even the asset of the good
        // level.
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
    EXPECT_EQ(report.Errors.size(), 2u);

    TempFolder empty;
    // The report still holds two errors from the call before. Finding the new reason at index 0
    // requires Pack to start each run with a cleared error list.
    EXPECT_FALSE(LevelPack::Pack(empty.path, out.path, report));
    EXPECT_NE(report.Errors.at(0).find("no level files"), std::string::npos);
    // "missing" is never created, which separates a folder that does not exist from one that
    // exists without levels.
    EXPECT_FALSE(LevelPack::Pack(empty.path / "missing", out.path, report));
    EXPECT_NE(report.Errors.at(0).find("not a folder"), std::string::npos);
}

TEST(LevelPack, EncryptMatchesTheOpensslCommandLine)
{
    std::string encrypted;
    std::string error;
    ASSERT_TRUE(LevelPack::EncryptFile(SampleDir / "Season1_Level1.json", encrypted, error)) << error;
    // A byte for byte match, so encryption must give the same output for the same input on each
    // run. ReadText trims nothing, so a line break added to the end of the .b64 file would fail
    // the test.
    EXPECT_EQ(encrypted, ReadText(fs::path(PLORRIX_TEST_DATA_DIR) / "levels" / "openssl" / "Season1_Level1.b64"));

    std::string decrypted;
    TempFolder folder;
    WriteText(folder.path / "asset.txt", encrypted);
    ASSERT_TRUE(LevelPack::DecryptFile(folder.path / "asset.txt", decrypted, error)) << error;
    // EncryptFile takes the editor file's bytes as they are, so the original layout comes back
    // exactly; Pack, in contrast, ships compact JSON.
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
    // The rows stop at successive stages: reading, Base64, decryption. Removing 3 characters
    // leaves a length that is not a multiple of 4, so Base64 decoding fails. Removing 24 keeps the
    // multiple of 4, so the text decodes and the failure moves on to decryption. The last row is
    // well-formed Base64 of 48 bytes that were not made with the game's key.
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
        // Writing even an empty text would create the file and turn this row into a different
        // failure.
        if (std::string(c.what) != "missing") WriteText(file, c.text);
        std::string out;
        std::string error;
        EXPECT_FALSE(LevelPack::DecryptFile(file, out, error)) << c.what;
        // The message has to carry the full path as well as the reason.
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
    // Both files hold season 1 level 1, so each is fine alone and the clash shows only when the
    // second is loaded.
    WriteText(folder.path / "a.txt", EncDec::Encrypt(FullLevel(1, 1).ToJson()));
    WriteText(folder.path / "b.txt", EncDec::Encrypt(FullLevel(1, 1).ToJson()));
    WriteText(folder.path / "manifest.json",
              R"({"TextAssetsEntities": [{"Count": 1, "TextAssets": ["a.txt", "b.txt"]}]})");
    LevelPack::CheckReport report;
    EXPECT_FALSE(LevelPack::Check(folder.path / "manifest.json", report));
    EXPECT_EQ(report.HighestSeason, -1);
    // The reason uses the names listed in the manifest, and blames the later entry while naming
    // the earlier one.
    EXPECT_EQ(report.Reason, "b.txt: level number 1 of season 1 is already used by a.txt");

    // Overwrites the first manifest and reuses the same report, so Check must replace the old
    // Reason. An empty list is a failure for Check, although SeasonDataLoader itself counts it as
    // loaded.
    WriteText(folder.path / "manifest.json", R"({"TextAssetsEntities": []})");
    EXPECT_FALSE(LevelPack::Check(folder.path / "manifest.json", report));
    EXPECT_EQ(report.Reason, "no seasons are listed");
}
