/*
 * Checks the manifest from its text up to the loaded game data: which asset names are allowed, how
 * malformed JSON is refused, and how LoadManifest turns names into level texts and sprites. Parse
 * works on text alone, while LoadManifest also reads the listed files, relative to the folder of
 * the manifest. Loading takes two steps: LoadManifest fills the loader's lists, and only
 * LoadAllSeasonData decrypts and stores the levels. The last test runs the same path over the
 * game's own assets.
 */
#include <gtest/gtest.h>

#include "Entities/LevelPack.h"
#include "Entities/SeasonDataLoader.h"
#include "Entities/SeasonManifest.h"
#include "LevelTestSupport.h"
#include "Platform/Resources.h"
#include "Utils/EncDec.h"

using namespace LevelTest;

TEST(SeasonManifest, NamesMustStayInTheManifestFolder)
{
    struct Case {
        const char* name;
        bool contained;
        const char* why;
    };
    // Only whole parts equal to ".." are refused, so "..hidden" passes. Backslashes count as
    // separators too, whatever the platform. "Season1/.." is refused although it leads back to the
    // manifest folder itself: the rule looks at the parts and does not resolve the path.
    // "C:level.txt" has no separator, so the drive needs a check of its own.
    const Case cases[] = {
        {"Season1/Season1_Level1.txt", true, ""},
        {"Season1_Level1.txt", true, ""},
        {"Season1/./Season1_Level1.txt", true, ""},
        {"..hidden/level.txt", true, ""},
        {"", false, "is empty"},
        {"/etc/passwd", false, "absolute path"},
        {"\\\\server\\share\\level.txt", false, "absolute path"},
        {"../secrets.txt", false, "\"..\" part"},
        {"Season1/../../secrets.txt", false, "\"..\" part"},
        {"Season1\\..\\..\\secrets.txt", false, "\"..\" part"},
        {"Season1/..", false, "\"..\" part"},
        {"C:level.txt", false, "drive"},
    };
    for (const auto& c : cases) {
        // Fresh for each name, so a reason cannot be left over from an earlier case.
        std::string why;
        EXPECT_EQ(SeasonManifest::IsContainedName(c.name, why), c.contained) << c.name;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
    }
}

TEST(SeasonManifest, MalformedManifestsAreRefusedWithTheReason)
{
    struct Case {
        const char* text;
        const char* reason;
    };
    // The rows go from broken syntax through wrong shapes to forbidden names. Types are not
    // converted: a Count of "1" is no integer, and one number among the names makes the entire
    // list count as absent. Positions in messages start at 0, so the fault in the second season is
    // reported at TextAssetsEntities[1]. Sprite names follow the same path rules as level names.
    const Case cases[] = {
        {"", "not valid JSON"},
        {"{\"TextAssetsEntities\": [", "not valid JSON"},
        {"[]", "not a JSON object"},
        {"{}", "no \"TextAssetsEntities\" list"},
        {R"({"TextAssetsEntities": {}})", "\"TextAssetsEntities\" is not a list"},
        {R"({"TextAssetsEntities": [3]})", "TextAssetsEntities[0] is not an object"},
        {R"({"TextAssetsEntities": [{"TextAssets": []}]})", "TextAssetsEntities[0] has no integer \"Count\""},
        {R"({"TextAssetsEntities": [{"Count": "1", "TextAssets": []}]})", "has no integer \"Count\""},
        {R"({"TextAssetsEntities": [{"Count": 1}]})", "has no \"TextAssets\" list"},
        {R"({"TextAssetsEntities": [{"Count": 1, "TextAssets": ["a.txt", 2]}]})", "has no \"TextAssets\" list"},
        {R"({"TextAssetsEntities": [{"Count": 1, "TextAssets": ["a.txt"]}, {"Count": 2, "TextAssets": ["../b.txt"]}]})",
         "TextAssetsEntities[1]: \"../b.txt\" has a \"..\" part"},
        {R"({"TextAssetsEntities": [], "SpriteAssetsEntities": [{"Count": 1, "SpriteAssets": ["/abs"]}]})",
         "SpriteAssetsEntities[0]: \"/abs\" is an absolute path"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(SeasonManifest::Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
    }
}

TEST(SeasonManifest, WritesAndReadsBackInOrder)
{
    SeasonManifest manifest;
    // Season 2 comes before season 1 and b.txt before a.txt, so any sorting while writing or
    // reading would break the equality below. Season 1 has an empty list, which the manifest
    // accepts; it is the loader that refuses a season without levels.
    manifest.TextAssetsEntities = {{2, {"Season2/b.txt", "Season2/a.txt"}}, {1, {}}};
    manifest.SpriteAssetsEntities = {{1, {"piece"}}};
    std::string error;
    const auto back = SeasonManifest::Parse(manifest.ToJsonIndented(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, manifest);
    // Pictures may be left out; unknown members are ignored.
    const auto bare =
        SeasonManifest::Parse(R"({"Note": "x", "TextAssetsEntities": [{"Count": 1, "TextAssets": []}]})", error);
    // ASSERT, because the next check reads through the optional.
    ASSERT_TRUE(bare) << error;
    EXPECT_TRUE(bare->SpriteAssetsEntities.empty());
}

TEST(SeasonManifest, LoadFileReadsTheListedLevelsAndSprites)
{
    TempFolder folder;
    // The level lies in a subfolder of the manifest's folder, so "S1/one.txt" is found only if
    // names are resolved from there and not from the store's root.
    WriteText(folder.path / "levels" / "S1" / "one.txt", EncDec::Encrypt(FullLevel(1, 1).ToJson()));
    WriteText(folder.path / "levels" / "manifest.json",
              R"({"TextAssetsEntities": [{"Count": 1, "TextAssets": ["S1/one.txt"]}],
                  "SpriteAssetsEntities": [{"Count": 1, "SpriteAssets": ["known", "unknown"]}]})");
    Platform::FileResourceStore store(folder.path.string());
    // Only "known" is registered; "unknown" is listed in the manifest but has no sprite behind it.
    const Platform::Sprite* known = store.RegisterSprite("known");

    SeasonDataLoader loader;
    ASSERT_TRUE(loader.LoadManifest(folder.path / "levels" / "manifest.json", &store)) << loader.LastError();
    ASSERT_EQ(loader.levelDataJsonTextEntities.size(), 1u);
    // The name stays as listed in the manifest, without the folder it was read from.
    EXPECT_EQ(loader.levelDataJsonTextEntities[0].TextAssets[0].Name, "S1/one.txt");
    const auto* pictures = loader.GetJigsawSpriteAssets(1);
    ASSERT_NE(pictures, nullptr);
    // An unknown sprite leaves a null in its slot and does not fail the load. The slots stay in
    // step with the names, so callers must expect null pieces.
    EXPECT_EQ(pictures->SpriteAssets, (std::vector<const Platform::Sprite*>{known, nullptr}));
    // The encrypted texts are checked only here; the manifest step before it just read them in.
    EXPECT_EQ(loader.LoadAllSeasonData(), 1);
    EXPECT_TRUE(LevelData::IsCompare(loader.GetLoadedLevelDatas(1)->at(0), FullLevel(1, 1)));
}

TEST(SeasonManifest, AMissingLevelFileIsNamedAndLeavesNoSeasons)
{
    LogCapture log;
    TempFolder folder;
    WriteText(folder.path / "a.txt", EncDec::Encrypt(FullLevel(1, 1).ToJson()));
    // The missing file belongs to the second season, so a.txt has already been named and can be
    // read when the failure occurs.
    WriteText(
        folder.path / "manifest.json",
        R"({"TextAssetsEntities": [{"Count": 1, "TextAssets": ["a.txt"]}, {"Count": 2, "TextAssets": ["gone.txt"]}]})");
    SeasonDataLoader loader;
    EXPECT_FALSE(loader.LoadManifest(folder.path / "manifest.json"));
    EXPECT_NE(loader.LastError().find("gone.txt: cannot read the level file"), std::string::npos) << loader.LastError();
    // Nothing of the readable first season is kept, so a partly read manifest cannot pass for a
    // shorter game.
    EXPECT_TRUE(loader.levelDataJsonTextEntities.empty());
    EXPECT_EQ(loader.LoadAllSeasonData(), -1); // start-up goes on with journey closed

    // A second loader, so the error checked next cannot be the one left by the missing level.
    SeasonDataLoader none;
    EXPECT_FALSE(none.LoadManifest(folder.path / "no-such-manifest.json"));
    // A missing manifest is worded differently from a missing level file, which tells the two
    // apart in LastError.
    EXPECT_NE(none.LastError().find("cannot read the file"), std::string::npos);
}

TEST(SeasonManifest, TheShippedSeasonsLoad)
{
    LevelPack::CheckReport report;
    // Reads from the source tree and not from the test data, so a bad edit to the real levels
    // fails here with the loader's reason.
    EXPECT_TRUE(
        LevelPack::Check(std::filesystem::path(PLORRIX_SOURCE_DIR) / "assets" / "levels" / "manifest.json", report))
        << report.Reason;
    // A lower bound only, so adding seasons does not require a change to this test.
    EXPECT_GE(report.HighestSeason, 1);
}
