#pragma once
// The command-line conventions shared by plorrix, plorrix-sim and
// plorrix-levels: one table of exit codes, unknown commands and options
// named in the message, and ranges written the way people write them.
#include <CLI/CLI.hpp>

#include "common/InputFile.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>
#include <sstream>
#include <string>

namespace PlorrixCli {

// Exit codes of all three programs (also in --help and the README).
enum Exit : int {
    Done = 0,
    Failed = 1, // the work ran and failed: unreadable data, a check or a level that did not pass, no window
    Usage = 2,  // the command line is wrong: unknown command or option, a bad value, a missing input file
};

inline const char* ExitCodesFooter()
{
    return "Exit codes: 0 done; 1 the work failed (data that does not read, load or check, a level not "
           "cleared, a scenario that does not hold, no window); 2 the command line is wrong (unknown command "
           "or option, a value missing or out of range, an input file or folder that does not exist).";
}

// "at least 1", "1 to 8", "0 to 1": CLI11's own range text prints the type's
// limits in full (hundreds of digits for "positive").
template <class T>
CLI::Validator Between(T low, T high)
{
    std::ostringstream range;
    range << low << " to " << high;
    const std::string text = range.str();
    return CLI::Validator(
        [low, high, text](std::string& value) -> std::string {
            T parsed{};
            if (!CLI::detail::lexical_cast(value, parsed)) return "'" + value + "' is not a number";
            if (parsed < low || parsed > high) return "must be " + text + ", not " + value;
            return {};
        },
        text);
}

inline CLI::Validator AtLeast(int low)
{
    const std::string text = "at least " + std::to_string(low);
    return CLI::Validator(
        [low, text](std::string& value) -> std::string {
            long long parsed = 0;
            if (!CLI::detail::lexical_cast(value, parsed)) return "'" + value + "' is not a whole number";
            if (parsed < low) return "must be " + text + ", not " + value;
            if (parsed > INT_MAX) return "must be at most " + std::to_string(INT_MAX) + ", not " + value;
            return {};
        },
        text);
}

// An input file named on the command line: a regular file of at most
// `maxBytes`. Judged with stat alone, so a FIFO or a device never blocks.
inline CLI::Validator InputFileCheck(std::size_t maxBytes = MaxInputFileBytes)
{
    return CLI::Validator([maxBytes](std::string& path) { return InputFileProblem(path, maxBytes); }, "FILE");
}

// Parses the command line. Returns -1 to go on, else the code to exit with
// (0 after --help). A program with subcommands names what it did not know
// instead of CLI11's "A subcommand is required".
inline int Parse(CLI::App& app, int argc, char** argv)
{
    const bool hasCommands = !app.get_subcommands({}).empty();
    app.footer(ExitCodesFooter());
    for (CLI::App* command : app.get_subcommands({})) command->footer(ExitCodesFooter());
    if (hasCommands) {
        // Leftovers of the top level are examined below; the commands themselves stay strict.
        app.require_subcommand(0, 1);
        app.allow_extras();
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ValidationError& e) {
        // One line that names the option and why its value is refused.
        std::cerr << app.get_name() << ": " << e.what() << "\n";
        return Usage;
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return Usage;
    }
    if (!hasCommands) return -1;
    const std::vector<std::string> extras = app.remaining();
    std::string names;
    for (const CLI::App* command : app.get_subcommands({})) names += (names.empty() ? "" : ", ") + command->get_name();
    if (!extras.empty()) {
        const std::string& first = extras.front();
        const bool isOption = first.size() > 1 && first[0] == '-';
        std::cerr << app.get_name() << ": unknown " << (isOption ? "option " : "command ") << first
                  << (isOption ? "" : " (commands: " + names + ")") << "\nRun with --help for more information.\n";
        return Usage;
    }
    if (app.get_subcommands().empty()) {
        std::cerr << app.get_name() << ": a command is required: " << names
                  << "\nRun with --help for more information.\n";
        return Usage;
    }
    return -1;
}

namespace Detail {

inline const char*& ProgramName()
{
    static const char* name = "plorrix";
    return name;
}

// "program: what" on one line, written without allocating: it may report
// that memory ran out.
inline void FailureLine(const char* what)
{
    std::fputs(ProgramName(), stderr);
    std::fputs(": ", stderr);
    for (const char* c = what; *c; ++c) std::fputc(*c == '\n' || *c == '\r' ? ' ' : *c, stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

inline void ReportCurrentException()
{
    try {
        throw;
    } catch (const std::bad_alloc&) {
        FailureLine("out of memory");
    } catch (const std::exception& e) {
        FailureLine(e.what());
    } catch (...) {
        // Not one of ours: a library's (a Rust panic of the picture decoder
        // when memory runs out). Its runtime aborts if the catch ends, so the
        // program ends here.
        FailureLine("stopped by an error of a library it uses (memory may have run out)");
        std::fflush(stdout);
        std::_Exit(Failed);
    }
}

} // namespace Detail

// Runs a program's main body. Whatever it throws ends the program with one
// line on stderr and exit 1 instead of an abort; so does an exception that
// escapes where nothing can catch it (a thread, a destructor), unless the
// body installs its own handler for that (the game's crash reports).
template <class Body>
int Guarded(const char* program, Body&& body)
{
    Detail::ProgramName() = program;
    std::set_terminate([] {
        if (std::current_exception())
            Detail::ReportCurrentException();
        else
            Detail::FailureLine("stopped by an internal error");
        std::_Exit(Failed);
    });
    try {
        return body();
    } catch (...) {
        Detail::ReportCurrentException();
    }
    return Failed;
}

} // namespace PlorrixCli
