#pragma once
// `--version` of every program: its name and the project's one version.
#include <CLI/CLI.hpp>

#include <string>

#include "PlorrixVersion.h"

namespace PlorrixCli {

inline std::string VersionLine(const std::string& program) { return program + " " + PlorrixVersion::Text; }

inline void AddVersionFlag(CLI::App& app, const std::string& program)
{
    app.set_version_flag("--version", VersionLine(program), "Print the program's name and version, then exit");
}

} // namespace PlorrixCli
