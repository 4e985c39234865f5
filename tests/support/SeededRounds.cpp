// Every test starts its run from one fixed seed, so the rounds it deals are
// the same on every run and machine (the game itself deals fresh seeds when
// no --seed is given). A test that wants other rounds sets its own seed.
#include <gtest/gtest.h>

#include "Rules/RoundSeed.h"

namespace {

class SeededRounds : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { DrennGames::RoundSeed::SetRunSeed(0); }
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new SeededRounds);
    return true;
}();

} // namespace
