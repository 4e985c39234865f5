// The game. The window comes with the SDL backend; until then this prints its version.
#include <CLI/CLI.hpp>
#include <cstdio>

int main(int argc, char** argv)
{
    CLI::App app{"Plorrix: a block-placement puzzle game"};
    CLI11_PARSE(app, argc, argv);
    std::puts("Plorrix 0.1.0");
    return 0;
}
