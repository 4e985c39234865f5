#pragma once
// Where a program finds the shipped game data. The program's own path comes
// from /proc/self/exe (argv[0] is a bare name when started from PATH):
//   1. --assets-dir DIR, else $PLORRIX_ASSETS_DIR, when given;
//   2. <program dir>/../share/plorrix (an installed program);
//   3. the source tree's assets/ for a program that still lives in its build tree.
// A folder holds the data when its shape catalogue, string table and sprites
// are there. Nothing found: one line that says where it looked and how to
// point elsewhere, and the program exits 1.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace PlorrixData {

namespace fs = std::filesystem;

inline constexpr const char* EnvironmentVariable = "PLORRIX_ASSETS_DIR";

struct Search {
    std::string given;   // --assets-dir, empty when not given
    std::string env;     // $PLORRIX_ASSETS_DIR, empty when unset
    fs::path program;    // the running program's own file
    fs::path buildTree;  // the build tree the program was made in (empty: none)
    fs::path sourceData; // the source tree's assets/
};

struct Found {
    std::optional<fs::path> folder;
    std::vector<fs::path> looked; // every folder tried, in order
};

inline bool HoldsData(const fs::path& folder)
{
    std::error_code ec;
    return fs::is_regular_file(folder / "resources" / "GlobalShapeList.json", ec) &&
           fs::is_regular_file(folder / "strings.json", ec) && fs::is_directory(folder / "sprites", ec);
}

inline bool IsInside(const fs::path& path, const fs::path& folder)
{
    if (folder.empty()) return false;
    std::error_code ec;
    const fs::path a = fs::weakly_canonical(path, ec);
    const fs::path b = fs::weakly_canonical(folder, ec);
    auto [end, _] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    return end == b.end();
}

inline Found Locate(const Search& search)
{
    Found found;
    auto tryFolder = [&found](const fs::path& folder) {
        found.looked.push_back(folder);
        if (HoldsData(folder)) found.folder = folder;
        return found.folder.has_value();
    };
    // A folder asked for by name is the only one tried: silently taking
    // another would hide the mistake.
    if (!search.given.empty()) {
        tryFolder(search.given);
        return found;
    }
    if (!search.env.empty()) {
        tryFolder(search.env);
        return found;
    }
    if (!search.program.empty()) {
        if (tryFolder(search.program.parent_path().parent_path() / "share" / "plorrix")) return found;
    }
    // Only a developer's build finds the source tree: an installed copy of the
    // same binary must not depend on the checkout it was built from.
    if (!search.sourceData.empty() && IsInside(search.program, search.buildTree)) tryFolder(search.sourceData);
    return found;
}

inline fs::path RunningProgram()
{
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self;
}

// The one line printed when no folder holds the data.
inline std::string NotFoundMessage(const std::string& program, const Found& found)
{
    std::string where;
    for (const fs::path& folder : found.looked) where += (where.empty() ? "" : ", ") + folder.string();
    if (where.empty()) where = "nowhere (the program's own path is unknown)";
    return program + ": no game data found (looked in " + where + "); install it there, or point to it with " +
           "--assets-dir DIR or " + EnvironmentVariable + "=DIR";
}

// The running program's search: its option, the environment, its own path
// and, for developer builds, the source tree (both set by the build).
inline Found LocateForProgram(const std::string& given)
{
    Search search;
    search.given = given;
    if (const char* env = std::getenv(EnvironmentVariable)) search.env = env;
    search.program = RunningProgram();
#ifdef PLORRIX_BUILD_TREE
    search.buildTree = PLORRIX_BUILD_TREE;
#endif
#ifdef PLORRIX_SOURCE_ASSETS
    search.sourceData = PLORRIX_SOURCE_ASSETS;
#endif
    return Locate(search);
}

} // namespace PlorrixData
