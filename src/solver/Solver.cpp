#include "solver/Solver.h"

#include "solver/Pairing.h"
#include "solver/Threats.h"

#include <algorithm>
#include <bit>

namespace ttt3d::solver {

namespace {

// A proof or disproof number that stands for "never": the question is settled the other way.
constexpr std::uint32_t infinite = 1U << 30;
constexpr int smallestTableBits = 2;
constexpr std::size_t bucketSize = 4;
// A search descends one level a move; the root counts as one level too.
constexpr int levels = cubeBoxes + 1;
// The positions a search of the attacker's threes may look at for a defender's node: most
// sequences there are found within a few, and a larger budget costs more time than its
// sequences save.
constexpr int threatSearchBudget = 25;

std::uint32_t saturated(std::uint64_t number) {
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(number, infinite));
}

// The limit handed to the most promising child: a little beyond the second best's number, so
// that the search does not swap between two near-equal children at every node (the "1 + epsilon"
// of depth-first proof-number search).
std::uint32_t siblingLimit(std::uint32_t second) {
    const std::uint64_t wider = std::uint64_t{second} + second / 4 + 1;
    return saturated(wider);
}

} // namespace

Solver::Solver(int tableBits)
    : masks_(buildLineMasks()), table_(std::size_t{1} << std::max(tableBits, smallestTableBits)),
      children_(static_cast<std::size_t>(levels) * cubeBoxes), sequences_(levels) {
    bucketMask_ = (table_.size() - 1) & ~(bucketSize - 1);
    for (int i = 0; i < cubeBoxes; ++i) {
        boxOrder_[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(i + 1);
    }
    std::stable_sort(boxOrder_.begin(), boxOrder_.end(), [this](std::int8_t a, std::int8_t b) {
        return masks_.throughCount[static_cast<std::size_t>(a - 1)] >
               masks_.throughCount[static_cast<std::size_t>(b - 1)];
    });
}

void Solver::clear() {
    std::fill(table_.begin(), table_.end(), Entry{});
}

std::size_t Solver::bucketOf(const Position& position) const {
    std::uint64_t h = position.x * 0x9E3779B97F4A7C15ULL ^
                      (position.o + static_cast<std::uint64_t>(attacker_)) * 0xC2B2AE3D27D4EB4FULL;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 32;
    return static_cast<std::size_t>(h) & bucketMask_;
}

const Solver::Entry* Solver::find(const Position& position) const {
    const std::size_t first = bucketOf(position);
    const auto attacker = static_cast<std::uint8_t>(attacker_);
    for (std::size_t i = first; i < first + bucketSize; ++i) {
        const Entry& entry = table_[i];
        if (entry.used && entry.x == position.x && entry.o == position.o &&
            entry.attacker == attacker) {
            return &entry;
        }
    }
    return nullptr;
}

void Solver::store(const Position& position, Numbers numbers, std::uint32_t work) {
    const std::size_t first = bucketOf(position);
    const auto attacker = static_cast<std::uint8_t>(attacker_);
    Entry* slot = &table_[first];
    for (std::size_t i = first; i < first + bucketSize; ++i) {
        Entry& entry = table_[i];
        if (entry.used && entry.x == position.x && entry.o == position.o &&
            entry.attacker == attacker) {
            slot = &entry;
            work = saturated(std::uint64_t{work} + entry.work);
            break;
        }
        if (!entry.used || entry.work < slot->work) {
            slot = &entry;
        }
    }
    *slot = Entry{position.x, position.o, numbers.pn, numbers.dn, work, attacker, true};
}

Solver::Numbers Solver::search(const Position& position, Side toMove, std::uint32_t pnLimit,
                               std::uint32_t dnLimit, int depth, int* box) {
    // What the table knows of the position may already settle the question the limits ask.
    // The root is expanded whatever the table says, for the move its answer names.
    if (const Entry* entry = box == nullptr ? find(position) : nullptr;
        entry != nullptr && (entry->pn >= pnLimit || entry->dn >= dnLimit)) {
        return {entry->pn, entry->dn};
    }
    ++nodes_;
    const std::uint64_t startNodes = nodes_;
    const bool orNode = toMove == attacker_;
    const Side next = otherSide(toMove);
    const BoxMask own = position.marks(toMove);
    const BoxMask other = position.marks(next);
    // A searched position is never settled at once: the side to move completes no line and
    // faces at most one box that completes the other side's.
    const LineSummary lines = summarize(masks_, own, other);
    const BoxMask block = lines.otherWins;
    // An attacker without a line left to complete cannot win; nor can anyone once every free
    // box is dead. Short of that, a dead box is never better than a live one: it only passes,
    // and a mark more never harms its side.
    const BoxMask live = position.empty() & lines.live;
    // The root is settled so only when every box is dead, and then any box keeps the draw; a
    // strategy of the defender's is left to the root's children, so that its answer has a move.
    const int attackerOpen = orNode ? lines.ownOpen : lines.otherOpen;
    if (live == 0 || (box == nullptr && defenderHolds(position, attackerOpen))) {
        const Numbers settled{infinite, 0};
        store(position, settled, 1);
        if (box != nullptr) {
            *box = lowestBox(position.empty());
        }
        return settled;
    }
    const BoxMask moves = block != 0 ? block : live;
    const int freeAfter = cubeBoxes - 1 - position.markCount();
    const std::uint32_t liveAfter = std::max(1, std::popcount(live) - 1);

    // A move of the defender's closes at most a box's lines of the attacker's: short of that
    // few lines, no move of the defender's here reaches a position it holds without search.
    const bool childMayHold =
        !orNode && pairedBoxesPerLine * (attackerOpen - mostLinesThroughBox) <= freeAfter;
    // Where the attacker, were it to move now, would win by threes alone, that win still stands
    // after every move of the defender's that neither takes a box of it nor makes a three of
    // the defender's with its blocks: only the defender's moves in its zone need a search.
    ThreatSequence& sequence = sequences_[static_cast<std::size_t>(depth)];
    BoxMask zone = fullCube;
    const bool threatened =
        !orNode && block == 0 &&
        findThreatSequence(masks_, other, own, lines.otherMakesOne, threatSearchBudget, sequence);
    if (threatened) {
        zone = threatZone(masks_, other, own, lines.ownMakesOne, sequence);
    }
    Child* const children = &children_[static_cast<std::size_t>(depth) * cubeBoxes];
    int count = 0;
    for (const std::int8_t candidate : boxOrder_) {
        if ((moves & boxBit(candidate)) == 0) {
            continue;
        }
        const Position after = position.with(toMove, candidate);
        // The lines say at once whether the move makes two threes or none; the one box of a
        // single three is looked up on the lines through the move.
        const BoxMask bit = boxBit(candidate);
        const BoxMask threats =
            (lines.ownMakesTwo & bit) != 0 ? fullCube
            : (lines.ownMakesOne & bit) != 0
                ? winningBoxesThrough(masks_, candidate, after.marks(toMove), other)
                : 0;
        Child& child = children[count++];
        child.box = candidate;
        if (holdsTwoOrMore(threats)) {
            // The side to move has made two threats: the other side can block only one.
            child.pn = orNode ? 0 : infinite;
            child.dn = orNode ? infinite : 0;
            continue;
        }
        if (threatened &&
            ((zone & bit) == 0 ||
             sequenceStillWins(masks_, other, after.marks(toMove), candidate, sequence))) {
            child.pn = 0;
            child.dn = infinite;
            continue;
        }
        if (freeAfter == 0) {
            child.pn = infinite;
            child.dn = 0;
            continue;
        }
        // A move of the defender's that reaches a position it holds without search refutes the
        // attack here, before the search picks a child to descend into.
        if (childMayHold &&
            defenderHolds(after, attackerOpen - openLinesThrough(masks_, candidate, own))) {
            child.pn = infinite;
            child.dn = 0;
            continue;
        }
        // The child's number of moves is how many of them its side must refute or find.
        const std::uint32_t replies = threats != 0 ? 1 : liveAfter;
        child.pn = orNode ? replies : 1;
        child.dn = orNode ? 1 : replies;
    }

    Numbers numbers{};
    while (true) {
        // The other number is the largest of the children's and one more for each other child
        // not yet settled ("weak" proof numbers), where a sum would count a position reached by
        // several orders of the same moves once for each order, and so makes a disproof look
        // far dearer than it is in a cube full of such transpositions.
        std::uint32_t most = 0, unsettled = 0;
        std::uint32_t best = infinite + 1, second = infinite;
        int bestIndex = 0;
        for (int i = 0; i < count; ++i) {
            // At an OR node the proof number is the least of the children's; at an AND node
            // the disproof number is.
            const std::uint32_t least = orNode ? children[i].pn : children[i].dn;
            const std::uint32_t counted = orNode ? children[i].dn : children[i].pn;
            most = std::max(most, counted);
            unsettled += counted != 0 ? 1 : 0;
            if (least < best) {
                second = best;
                best = least;
                bestIndex = i;
            } else if (least < second) {
                second = least;
            }
        }
        second = std::min(second, infinite);
        const std::uint32_t weak = unsettled == 0 ? 0
                                   : most >= infinite
                                       ? infinite
                                       : saturated(std::uint64_t{most} + unsettled - 1);
        numbers = orNode ? Numbers{best, weak} : Numbers{weak, best};
        if (numbers.pn >= pnLimit || numbers.dn >= dnLimit || nodes_ >= nodeLimit_) {
            break;
        }
        Child& chosen = children[bestIndex];
        std::uint32_t childPn = 0, childDn = 0;
        if (orNode) {
            childPn = std::min(pnLimit, siblingLimit(second));
            childDn = saturated(std::uint64_t{dnLimit} - numbers.dn + chosen.dn);
        } else {
            childDn = std::min(dnLimit, siblingLimit(second));
            childPn = saturated(std::uint64_t{pnLimit} - numbers.pn + chosen.pn);
        }
        const Numbers result =
            search(position.with(toMove, chosen.box), next, childPn, childDn, depth + 1, nullptr);
        chosen.pn = result.pn;
        chosen.dn = result.dn;
    }
    store(position, numbers, saturated(nodes_ - startNodes + 1));
    if (box != nullptr) {
        *box = 0;
        std::uint32_t mostWork = 0;
        for (int i = 0; i < count; ++i) {
            const Child& child = children[i];
            const bool proven = numbers.pn == 0, disproven = numbers.dn == 0;
            if ((orNode && proven && child.pn == 0) || (!orNode && disproven && child.dn == 0)) {
                *box = child.box;
                break;
            }
            if (!orNode && proven) {
                // Every move loses: the one whose proof took the longest holds out longest.
                const Entry* entry = find(position.with(toMove, child.box));
                const std::uint32_t work = entry != nullptr ? entry->work + 1 : 0;
                if (*box == 0 || work > mostWork) {
                    *box = child.box;
                    mostWork = work;
                }
            }
        }
    }
    return numbers;
}

bool Solver::defenderHolds(const Position& position, int attackerOpen) const {
    if (attackerOpen == 0) {
        return true;
    }
    const BoxMask attacker = position.marks(attacker_);
    const BoxMask defender = position.marks(otherSide(attacker_));
    // Each test is tried only where the count of lines allows it.
    const bool pairable = pairedBoxesPerLine * attackerOpen <= std::popcount(position.empty());
    return pairable && pairingBlocks(masks_, attacker, defender);
}

Solver::Outcome Solver::attack(const Position& position, Side attacker, std::uint64_t nodeBudget,
                               int& box) {
    attacker_ = attacker;
    box = 0;
    const Side toMove = position.toMove();
    const BoxMask own = position.marks(toMove);
    const BoxMask other = position.marks(otherSide(toMove));
    const bool moverAttacks = toMove == attacker;
    if (const BoxMask wins = winningBoxes(masks_, own, other); wins != 0) {
        box = lowestBox(wins);
        return moverAttacks ? Outcome::proven : Outcome::disproven;
    }
    if (const BoxMask threats = winningBoxes(masks_, other, own); holdsTwoOrMore(threats)) {
        box = lowestBox(threats);
        return moverAttacks ? Outcome::disproven : Outcome::proven;
    }
    if (position.empty() == 0) {
        return Outcome::disproven;
    }
    nodeLimit_ = nodes_ + nodeBudget;
    const Numbers numbers = search(position, toMove, infinite, infinite, 0, &box);
    if (numbers.pn == 0) {
        return Outcome::proven;
    }
    if (numbers.dn == 0) {
        return Outcome::disproven;
    }
    box = 0;
    return Outcome::unknown;
}

Answer Solver::solve(const Position& position, std::uint64_t nodeBudget) {
    nodes_ = 0;
    const Side toMove = position.toMove();
    Answer answer;
    if (holdsLine(masks_, position.marks(toMove))) {
        answer.verdict = Verdict::moverWins;
        return answer;
    }
    if (holdsLine(masks_, position.marks(otherSide(toMove)))) {
        answer.verdict = Verdict::otherWins;
        return answer;
    }
    if (position.empty() == 0) {
        answer.verdict = Verdict::draw;
        return answer;
    }
    // Both questions in turns of a growing share of the budget, so that whichever side wins
    // soonest is found soon; the table keeps each search's numbers for its next turn.
    constexpr std::uint64_t firstShares = 4;
    Outcome mover = Outcome::unknown, other = Outcome::unknown;
    int moverBox = 0, otherBox = 0;
    for (std::uint64_t step = std::max<std::uint64_t>(nodeBudget / firstShares, 1);
         nodes_ < nodeBudget && (mover == Outcome::unknown || other == Outcome::unknown);
         step *= 2) {
        if (mover == Outcome::unknown) {
            mover = attack(position, toMove, std::min(step, nodeBudget - nodes_), moverBox);
            if (mover == Outcome::proven) {
                return Answer{Verdict::moverWins, moverBox, nodes_};
            }
        }
        if (other == Outcome::unknown && nodes_ < nodeBudget) {
            other =
                attack(position, otherSide(toMove), std::min(step, nodeBudget - nodes_), otherBox);
            if (other == Outcome::proven) {
                return Answer{Verdict::otherWins, otherBox, nodes_};
            }
        }
    }
    if (mover == Outcome::disproven && other == Outcome::disproven) {
        return Answer{Verdict::draw, otherBox, nodes_};
    }
    return Answer{Verdict::unknown, 0, nodes_};
}

} // namespace ttt3d::solver
