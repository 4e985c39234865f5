#pragma once
// IncludeRules: the layer check of the source tree. Reads the table of
// src/include-rules.txt (folder : what its files may not include), scans every
// .h/.cpp under a root for #include lines and reports each one the table
// forbids, and each folder no row covers. Kept apart from the tests so a
// fixture tree can show that the check itself bites.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace IncludeRules {

struct Table {
    // folder (relative to the root, '/'-separated) -> forbidden entries
    std::map<std::string, std::vector<std::string>> rows;
    std::vector<std::string> errors; // lines of the table that could not be read
};

inline std::string Trim(const std::string& text)
{
    const auto begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return {};
    const auto end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

inline Table ReadTable(const std::filesystem::path& file)
{
    Table table;
    std::ifstream in(file);
    if (!in) {
        table.errors.push_back(file.string() + ": cannot be read");
        return table;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string text = Trim(line.substr(0, line.find('#')));
        if (text.empty()) continue;
        const auto colon = text.find(':');
        const std::string folder = colon == std::string::npos ? "" : Trim(text.substr(0, colon));
        if (folder.empty()) {
            table.errors.push_back(file.string() + ":" + std::to_string(number) + ": expected 'folder : entries'");
            continue;
        }
        std::istringstream entries(text.substr(colon + 1));
        auto& row = table.rows[folder];
        for (std::string entry; entries >> entry;) row.push_back(entry);
    }
    return table;
}

// The row for a folder: its own, else the nearest folder above it that has one.
inline const std::vector<std::string>* RowFor(const Table& table, std::string folder)
{
    while (true) {
        if (auto it = table.rows.find(folder); it != table.rows.end()) return &it->second;
        const auto slash = folder.rfind('/');
        if (slash == std::string::npos) return nullptr;
        folder.resize(slash);
    }
}

inline bool IsUnder(const std::string& path, const std::string& folder)
{
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

struct Finding {
    std::string file; // relative to the root
    int line = 0;
    std::string include;
    std::string rule; // the table entry it breaks, empty for a folder without a row
};

inline std::string Describe(const Finding& f)
{
    if (f.rule.empty()) return f.file + ": its folder has no row in the include table";
    return f.file + ":" + std::to_string(f.line) + ": includes " + f.include + ", which its folder may not (" + f.rule +
           ")";
}

// Every forbidden include under root, in path order, and every file whose folder no row covers.
inline std::vector<Finding> Check(const std::filesystem::path& root, const Table& table)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());

    std::vector<Finding> findings;
    for (const fs::path& path : files) {
        const std::string relative = fs::relative(path, root).generic_string();
        const auto slash = relative.rfind('/');
        const std::string folder = slash == std::string::npos ? "" : relative.substr(0, slash);
        const std::vector<std::string>* row = RowFor(table, folder);
        if (!row) {
            findings.push_back({relative, 0, "", ""});
            continue;
        }
        std::ifstream in(path);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            const std::string text = Trim(line);
            if (text.rfind("#include", 0) != 0) continue;
            const std::string target = Trim(text.substr(8));
            if (target.size() < 3) continue;
            const bool isSystem = target.front() == '<';
            const std::string name = target.substr(1, target.find_first_of(">\"", 1) - 1);
            for (const std::string& entry : *row) {
                const bool hit = entry.front() == '<' ? isSystem && name.rfind(entry.substr(1), 0) == 0
                                                      : !isSystem && IsUnder(name, entry);
                if (hit) {
                    findings.push_back({relative, number, target, entry});
                    break;
                }
            }
        }
    }
    return findings;
}

} // namespace IncludeRules
