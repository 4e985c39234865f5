// The seasons' jigsaws are cut like real ones: every inner edge has a tab on
// one side and the matching blank on the other, the outer edges are straight,
// and a piece's picture reaches past its cell only where it has a tab.
#include <SDL.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Sdl/SvgRasterizer.h"
#include "SdlTestSupport.h"

namespace {

// The cut's grid and the room a piece's picture keeps for its tabs, in the
// picture's own units (one pixel each at the size the test draws it).
constexpr int Columns = 5, Rows = 4, Cell = 112, Margin = 30;
// How far from a cell's edge the test looks: well inside a tab's knob.
constexpr int Probe = 15;

class Piece {
public:
    Piece(int season, int index)
    {
        const std::string path = SdlTest::AssetsRoot() + "/sprites/Season" + std::to_string(season) + "_Jigsaw" +
                                 std::to_string(index + 1) + ".svg";
        std::string why;
        const auto svg = Platform::Sdl::SvgRasterizer::Load(path, &why);
        if (!svg) {
            error = path + ": " + why;
            return;
        }
        surface.reset(svg->Rasterize(Cell + 2 * Margin, Cell + 2 * Margin));
    }
    bool Ok() const { return surface != nullptr; }
    std::string error;
    // Whether the picture covers the point (x, y) of its cell (0..Cell; outside is its margin).
    bool Covers(int x, int y) const
    {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + (y + Margin) * surface->pitch);
        return (row[x + Margin] >> 24) > 200;
    }

private:
    struct Free {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, Free> surface;
};

TEST(JigsawArt, EveryInnerEdgeIsATabAgainstABlankAndTheBorderIsStraight)
{
    constexpr int Mid = Cell / 2;
    for (int season = 1; season <= 6; ++season) {
        std::vector<Piece> pieces;
        for (int i = 0; i < Columns * Rows; ++i) {
            pieces.emplace_back(season, i);
            ASSERT_TRUE(pieces.back().Ok()) << pieces.back().error;
        }
        int tabs = 0;
        for (int i = 0; i < Columns * Rows; ++i) {
            const Piece& p = pieces[static_cast<size_t>(i)];
            const int row = i / Columns, col = i % Columns;
            const std::string where = "season " + std::to_string(season) + " piece " + std::to_string(i + 1);
            EXPECT_TRUE(p.Covers(Mid, Mid)) << where;
            // Outer edges: nothing beyond them.
            if (row == 0) {
                EXPECT_FALSE(p.Covers(Mid, -Probe)) << where << " top";
            }
            if (row == Rows - 1) {
                EXPECT_FALSE(p.Covers(Mid, Cell + Probe)) << where << " bottom";
            }
            if (col == 0) {
                EXPECT_FALSE(p.Covers(-Probe, Mid)) << where << " left";
            }
            if (col == Columns - 1) {
                EXPECT_FALSE(p.Covers(Cell + Probe, Mid)) << where << " right";
            }
            // The edge with the right and the lower neighbour: exactly one of
            // the two pushes a tab across it, into the other's blank.
            if (col + 1 < Columns) {
                const Piece& q = pieces[static_cast<size_t>(i + 1)];
                const bool mine = p.Covers(Cell + Probe, Mid), theirs = q.Covers(-Probe, Mid);
                EXPECT_NE(mine, theirs) << where << " and its right neighbour";
                EXPECT_EQ(q.Covers(Probe, Mid), !mine) << where << ": the right neighbour's blank";
                EXPECT_EQ(p.Covers(Cell - Probe, Mid), !theirs) << where << ": its own blank on the right";
                tabs += mine ? 1 : 0;
            }
            if (row + 1 < Rows) {
                const Piece& q = pieces[static_cast<size_t>(i + Columns)];
                const bool mine = p.Covers(Mid, Cell + Probe), theirs = q.Covers(Mid, -Probe);
                EXPECT_NE(mine, theirs) << where << " and the piece below";
                EXPECT_EQ(q.Covers(Mid, Probe), !mine) << where << ": the lower neighbour's blank";
                EXPECT_EQ(p.Covers(Mid, Cell - Probe), !theirs) << where << ": its own blank below";
                tabs += mine ? 1 : 0;
            }
        }
        // Not all one way: the pieces differ.
        const int inner = (Columns - 1) * Rows + Columns * (Rows - 1);
        EXPECT_GT(tabs, inner / 4) << "season " << season;
        EXPECT_LT(tabs, inner * 3 / 4) << "season " << season;
    }
}

} // namespace
