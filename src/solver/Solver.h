// Who can force a win from a position of the cube: depth-first proof-number search over the
// position's two masks, with a fixed-size transposition table and the forcing moves of
// four-in-a-line pruned in (a side that can complete a line wins at once; a single such box
// of the other side must be blocked; two of them lose). The search is bounded by a number of
// nodes, so it reads no clock, and it allocates nothing once the solver is built.
#pragma once

#include "solver/Lines.h"
#include "solver/Position.h"
#include "solver/Threats.h"

#include <array>
#include <cstdint>
#include <vector>

namespace ttt3d::solver {

enum class Verdict : std::uint8_t {
    moverWins, // the side to move can force a win
    otherWins, // the side not to move can force a win, whatever the side to move does
    draw,      // neither can: with best play the cube fills without a line
    unknown,   // not settled within the node budget
};

struct Answer {
    Verdict verdict = Verdict::unknown;
    // A box 1..64 for the side to move, 0 where there is none (the game is over, or unknown):
    // the winning move (moverWins), a move that keeps the draw (draw), the move that holds out
    // longest (otherWins).
    int box = 0;
    std::uint64_t nodes = 0; // nodes the answer took
};

// 2^21 entries of 32 bytes: 64 MiB.
inline constexpr int defaultTableBits = 21;

class Solver {
public:
    // A table of 2^tableBits entries (at least 2^2), allocated here once.
    explicit Solver(int tableBits = defaultTableBits);

    // The position's value for its side to move, within about nodeBudget nodes. A position in
    // which a side already holds a line is that side's win, with no box.
    Answer solve(const Position& position, std::uint64_t nodeBudget);

    // Forgets every position the table holds.
    void clear();

    std::uint64_t tableBytes() const { return table_.size() * sizeof(Entry); }

private:
    enum class Outcome : std::uint8_t { proven, disproven, unknown };
    struct Numbers {
        std::uint32_t pn, dn;
    };
    struct Entry {
        BoxMask x = 0, o = 0;
        std::uint32_t pn = 0, dn = 0;
        std::uint32_t work = 0; // nodes spent below the position, its worth in the table
        std::uint8_t attacker = 0;
        bool used = false;
    };
    struct Child {
        std::uint32_t pn, dn;
        std::int8_t box;
    };

    // Whether `attacker` can force a win; `box` the root's move that the answer names.
    Outcome attack(const Position& position, Side attacker, std::uint64_t nodeBudget, int& box);
    Numbers search(const Position& position, Side toMove, std::uint32_t pnLimit,
                   std::uint32_t dnLimit, int depth, int* box);

    // Whether a strategy of the defender's that needs no search keeps the attacker from every
    // line; `attackerOpen` counts the lines the attacker may still complete.
    bool defenderHolds(const Position& position, int attackerOpen) const;

    const Entry* find(const Position& position) const;
    void store(const Position& position, Numbers numbers, std::uint32_t work);
    std::size_t bucketOf(const Position& position) const;

    LineMasks masks_;
    // The boxes, those on the most lines first: the order in which children are tried.
    std::array<std::int8_t, cubeBoxes> boxOrder_{};
    std::vector<Entry> table_;
    std::size_t bucketMask_ = 0;
    // The children of each depth's node, so that a deep search needs no stack of its own.
    std::vector<Child> children_;
    // Each depth's threat sequence, kept here so that a node's visit need not clear a fresh one
    // of some 300 bytes.
    std::vector<ThreatSequence> sequences_;
    Side attacker_ = Side::x;
    std::uint64_t nodes_ = 0;
    std::uint64_t nodeLimit_ = 0;
};

} // namespace ttt3d::solver
