/*
 * Turns a folder of level JSON files into encrypted assets with a manifest, checks such a pack by
 * loading it, and encrypts or decrypts single files. Pack works in two phases: it first reads and
 * checks every candidate file, gathering errors in the report and accepted levels in memory, and
 * starts writing only when there are no errors. The assets go out season by season and the
 * manifest last. Check goes the other way, from a manifest through SeasonDataLoader to the loaded
 * levels. Pack and Check both accept an optional hook that adds warnings and errors per level.
 */
#include "Entities/LevelPack.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <regex>

#include "Entities/LevelData.h"
#include "Entities/LevelValidation.h"
#include "Entities/SeasonDataLoader.h"
#include "Entities/SeasonManifest.h"
#include "Platform/TextFile.h"
#include "Utils/EncDec.h"
#include "Utils/JsonParser.h"

namespace DrennGames::LevelPack {

namespace fs = std::filesystem;

namespace {
// True only when the whole string is a number that fits an int. "007" gives 7, while an empty
// string, trailing characters or a value too large for int give false.
bool ToNumber(const std::string& digits, int& out)
{
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    return result.ec == std::errc{} && result.ptr == digits.data() + digits.size();
}

std::string SeasonFolder(int season) { return "Season" + std::to_string(season); }
// The path is relative to the output folder and serves both as the file's place and as its name in
// the manifest. Season 2, level 13 gives Season2/Season2_Level13.txt.
std::string AssetName(int season, int level)
{
    return SeasonFolder(season) + "/Season" + std::to_string(season) + "_Level" + std::to_string(level) + ".txt";
}

// Source is the path of the input file, kept so that a second file for the same level can be
// reported with the name of the first.
struct PackedLevel {
    std::string Source;
    std::string Json; // compact form
};
} // namespace

namespace {
// A level file's text as a level: JSON within the level limits that reads
// as LevelData. Else no level and `error` saying why (without the file name).
std::optional<LevelData> ReadLevelText(const std::string& text, std::string& error)
{
    // Parsing comes first so that a syntax or limit error is told apart from well-formed JSON that
    // is no level; only the latter gets the "not a level" wording. The comparison below depends on
    // the parser's exact message, so a change of that text would end the shortening here and in
    // EncryptFile.
    if (!JsonParser::Parse(text, JsonParser::LevelFile, error)) {
        if (error == "the text is not valid JSON") error = "not valid JSON";
        return std::nullopt;
    }
    auto data = LevelData::Read(text, error);
    if (!data) error = "not a level (" + error + ")";
    return data;
}
} // namespace

// Fills `out` only on success; on failure it returns false with the reason in `error`. AnyJson
// asks only for parseable JSON, the other mode for a level that passes the game's checks.
bool EncryptFile(const fs::path& file, std::string& out, std::string& error, EncryptInput input)
{
    const auto text = Platform::ReadTextFile(file, JsonParser::LevelFile.MaxBytes, error);
    if (!text) return false;
    // The game reads level text as UTF-8; anything else would ship an asset it refuses.
    if (const size_t at = EncDec::FirstInvalidUtf8(*text); at != std::string::npos) {
        error = file.string() + ": not UTF-8 text (byte " + std::to_string(at) + "), so not a level the game can read";
        return false;
    }
    if (input == EncryptInput::AnyJson) {
        if (!JsonParser::Parse(*text, JsonParser::LevelFile, error)) {
            error = file.string() + ": " + (error == "the text is not valid JSON" ? "not valid JSON" : error);
            return false;
        }
    } else {
        // An asset the game would refuse is better refused here, where it is made.
        const auto level = ReadLevelText(*text, error);
        if (!level) {
            error = file.string() + ": " + error + "; --raw encrypts any JSON";
            return false;
        }
        const auto problems = LevelValidation::Check(*level);
        // A bad season number and the validation problems go into one message, joined by
        // semicolons. Season 0 with problems A and B reads "season numbers start at 1; A; B"
        // inside the brackets.
        if (level->SeasonNumber < 1 || !problems.empty()) {
            error = file.string() + ": not a level the game can play (";
            if (level->SeasonNumber < 1)
                error += "season numbers start at 1" + std::string(problems.empty() ? "" : "; ");
            for (size_t i = 0; i < problems.size(); ++i) error += (i ? "; " : "") + problems[i];
            error += "); --raw encrypts any JSON";
            return false;
        }
    }
    // The file's own text is encrypted, with its spacing and any unknown members. Pack differs
    // here: it encrypts the compact form written anew from the level.
    out = EncDec::Encrypt(*text);
    return true;
}

// Tests run from the plainest cause to the least plain, so an empty file, text that is not Base64
// and a failed decryption each get their own reason. The decrypted text is returned without
// testing that it is a level.
bool DecryptFile(const fs::path& file, std::string& out, std::string& error)
{
    const auto text = Platform::ReadTextFile(file, LevelAssetMaxBytes, error);
    if (!text) return false;
    if (text->empty()) {
        error = file.string() + ": the file is empty";
        return false;
    }
    if (!EncDec::FromBase64(*text)) {
        error = file.string() + ": not Base64 text, so not an encrypted level";
        return false;
    }
    const auto plain = EncDec::Decrypt(*text);
    if (!plain) {
        error = file.string() + ": does not decrypt with the game's key (damaged or encrypted with another key)";
        return false;
    }
    out = *plain;
    return true;
}

bool WriteFile(const fs::path& file, const std::string& text, std::string& error)
{
    return Platform::WriteFileAtomically(file, text, error);
}

bool Pack(const fs::path& levelDir, const fs::path& outDir, PackReport& report, const LevelCheckHook& check)
{
    // Starts from an empty report, so a reused one carries nothing over from an earlier run.
    report = PackReport{};
    std::error_code ec;
    if (!fs::is_directory(levelDir, ec)) {
        report.Errors.push_back(levelDir.string() + ": not a folder");
        return false;
    }
    std::vector<fs::path> files;
    // With the error code passed in, a folder that cannot be opened yields an empty loop instead
    // of an exception; the test of `ec` after the loop tells that from a folder without files.
    for (const auto& entry : fs::directory_iterator(levelDir, ec)) {
        // Other extensions are passed over silently, and the match is case-sensitive, so a .JSON
        // file is ignored. A .json file with an unexpected name becomes an error further down.
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // A link may name a file of the folder, never one elsewhere.
        if (!Platform::IsInsideFolder(levelDir, entry.path())) {
            report.Errors.push_back(entry.path().string() + ": a link that leads outside " + levelDir.string());
            continue;
        }
        files.push_back(entry.path());
    }
    if (ec) {
        report.Errors.push_back(levelDir.string() + ": cannot list the folder (" + ec.message() + ")");
        return false;
    }
    // Directory order is unspecified. Sorting makes the order of messages repeatable, and also
    // which of two files for one level counts as the first.
    std::sort(files.begin(), files.end());

    static const std::regex pattern(R"(Season([0-9]+)_Level([0-9]+)\.json)");
    // Ordered by number, so level 2 comes before level 10 in the manifest, although the sorted
    // file names put Level10 before Level2.
    std::map<int, std::map<int, PackedLevel>> seasons;
    for (const auto& file : files) {
        const std::string name = file.filename().string();
        std::smatch match;
        int season = 0;
        int level = 0;
        // A number too large for int matches the pattern but fails in ToNumber, and is reported as
        // a bad name.
        if (!std::regex_match(name, match, pattern) || !ToNumber(match[1].str(), season) ||
            !ToNumber(match[2].str(), level)) {
            report.Errors.push_back(file.string() + ": the name is not SeasonN_LevelM.json");
            continue;
        }
        std::string error;
        const auto text = Platform::ReadTextFile(file, JsonParser::LevelFile.MaxBytes, error);
        if (!text) {
            report.Errors.push_back(error);
            continue;
        }
        const auto data = ReadLevelText(*text, error);
        if (!data) {
            report.Errors.push_back(file.string() + ": " + error);
            continue;
        }
        // The asset's name is built from the numbers in the file name, so a mismatch would store
        // the level under another level's name.
        if (data->SeasonNumber != season || data->LevelNumber != level) {
            report.Errors.push_back(file.string() + ": holds season " + std::to_string(data->SeasonNumber) + " level " +
                                    std::to_string(data->LevelNumber) + ", but the name says season " +
                                    std::to_string(season) + " level " + std::to_string(level));
            continue;
        }
        // Name and content agree by now, so this one test covers both.
        if (season < 1) {
            report.Errors.push_back(file.string() + ": season numbers start at 1");
            continue;
        }
        // The checks the game runs before it plays the level.
        if (const auto problems = LevelValidation::Check(*data); !problems.empty()) {
            for (const auto& problem : problems) report.Errors.push_back(file.string() + ": " + problem);
            continue;
        }
        // Warnings are recorded but let the level through; a single error keeps it out and,
        // through the report, stops the whole pack.
        if (check) {
            const CheckLines lines = check(*data);
            for (const auto& line : lines.Warnings) report.Warnings.push_back(file.string() + ": " + line);
            for (const auto& line : lines.Errors) report.Errors.push_back(file.string() + ": " + line);
            if (!lines.Errors.empty()) continue;
        }
        auto& slot = seasons[season];
        // Two names can mean the same level, since leading zeros are dropped: Season1_Level2.json
        // and Season01_Level02.json both give season 1, level 2.
        if (const auto seen = slot.find(level); seen != slot.end()) {
            report.Errors.push_back(file.string() + ": season " + std::to_string(season) + " level " +
                                    std::to_string(level) + " is already given by " + seen->second.Source);
            continue;
        }
        slot.emplace(level, PackedLevel{file.string(), data->ToJson()});
    }
    if (report.Errors.empty() && seasons.empty())
        report.Errors.push_back(levelDir.string() + ": no level files (SeasonN_LevelM.json) in the folder");
    // Up to here nothing has been written, so a pack with any faulty level leaves the output
    // folder as it was. All files have been looked at by then, and the report lists the problems
    // of each.
    if (!report.Errors.empty()) return false;

    SeasonManifest manifest;
    // What a killed pack left behind: its temporary files, never a named one.
    const auto removeLeftovers = [](const fs::path& folder) {
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(folder, ignored))
            if (Platform::IsAtomicWriteLeftover(entry.path())) fs::remove(entry.path(), ignored);
    };
    // The output folder may not exist yet. The error is then ignored and the loop has no entries;
    // create_directories makes the folder below.
    removeLeftovers(outDir);
    for (const auto& [season, levels] : seasons) {
        const fs::path folder = outDir / SeasonFolder(season);
        fs::create_directories(folder, ec);
        if (ec) {
            report.Errors.push_back(folder.string() + ": cannot create the folder (" + ec.message() + ")");
            return false;
        }
        removeLeftovers(folder);
        // Both lists get one name per level in the same step, so equal positions mean the same
        // level: Season2/Season2_Level3.txt goes with Season2_Jigsaw3.
        SeasonManifest::Entry texts{season, {}};
        SeasonManifest::Entry pictures{season, {}};
        for (const auto& [level, packed] : levels) {
            const std::string asset = AssetName(season, level);
            std::string error;
            // A failure here ends the pack with the earlier assets already in place;
            // report.Written lists them.
            if (!WriteFile(outDir / asset, EncDec::Encrypt(packed.Json), error)) {
                report.Errors.push_back(error);
                return false;
            }
            report.Written.push_back((outDir / asset).string());
            texts.Names.push_back(asset);
            pictures.Names.push_back("Season" + std::to_string(season) + "_Jigsaw" + std::to_string(level));
            ++report.LevelCount;
        }
        manifest.TextAssetsEntities.push_back(std::move(texts));
        manifest.SpriteAssetsEntities.push_back(std::move(pictures));
        ++report.SeasonCount;
    }
    // Written last, once every asset it names is in place. If an asset fails, no new manifest
    // appears, and one from an earlier pack stays untouched.
    const fs::path manifestFile = outDir / SeasonManifest::DefaultFileName;
    std::string error;
    if (!WriteFile(manifestFile, manifest.ToJsonIndented(), error)) {
        report.Errors.push_back(error);
        return false;
    }
    report.Written.push_back(manifestFile.string());
    return true;
}

// Returns false with report.Reason set when the manifest or the seasons do not load, or when the
// hook reports errors.
bool Check(const fs::path& manifestFile, CheckReport& report, const LevelCheckHook& check)
{
    report = CheckReport{};
    SeasonDataLoader loader;
    if (!loader.LoadManifest(manifestFile)) {
        report.Reason = loader.LastError();
        return false;
    }
    report.HighestSeason = loader.LoadAllSeasonData();
    // A highest season below 1 means that no season was loaded, and the loader's last error
    // becomes the reason.
    if (report.HighestSeason < 1) {
        report.Reason = loader.LastError();
        return false;
    }
    for (const auto& entity : loader.levelDataJsonTextEntities) {
        ++report.SeasonCount;
        // Counts the text assets the season lists, with or without a hook.
        report.LevelCount += static_cast<int>(entity.TextAssets.size());
        const auto* levels = check ? loader.GetLoadedLevelDatas(entity.Count) : nullptr;
        // Without a hook, or when the loader returns null, the loop runs over an empty list. The
        // conditional mixes a stored list with a temporary, so the levels are copied for the loop.
        for (const LevelData& level : levels ? *levels : std::vector<LevelData>{}) {
            CheckLines lines = check(level);
            report.Errors.insert(report.Errors.end(), lines.Errors.begin(), lines.Errors.end());
            report.Warnings.insert(report.Warnings.end(), lines.Warnings.begin(), lines.Warnings.end());
        }
    }
    // Errors from all seasons are gathered before this verdict, so the counts and both message
    // lists are complete even on failure. One error reads "1 mission error in the levels", three
    // read "3 mission errors in the levels".
    if (!report.Errors.empty()) {
        report.Reason = std::to_string(report.Errors.size()) + " mission error" +
                        (report.Errors.size() == 1 ? "" : "s") + " in the levels";
        return false;
    }
    return true;
}

} // namespace DrennGames::LevelPack
