/*
 * Runs all 4096 instruction words through both the executor and the animated sequencer and checks
 * that the pictures match the effects. Each word starts from the same prepared machine, once with
 * Z 0 and once with Z 1. What an instruction does is deduced from state before and after
 * execution, or from running it again with one input changed, so the expected pictures need no
 * second decoder here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/Execute.h"
#include "datapath/Sequencer.h"

// The sequencer animates what the executor does: for every instruction word, the pictures of one
// animated instruction must agree with the effects that ExecuteInstruction has on the same machine.

namespace kv4 {
namespace {

constexpr std::uint16_t kAt = 200;
constexpr std::uint16_t kPointer = 300;

// Registers and memory chosen so that every load, add and store changes what it touches.
TMachineState machine(std::uint16_t word, std::uint8_t z, std::uint16_t x = 1000,
                      std::uint16_t pointer = kPointer) {
    TMachineState s;
    InitialiseMachine(s);
    // The 64 addresses a word can name directly hold the pointer, and the rest hold 1. A is 4660
    // and X is 1000 or 2000, so no load or store finds the value it writes already there.
    for (int a = 0; a < kMemoryWords; ++a)
        s.MP[a] = a < 64 ? pointer : 1;
    s.MP[kAt] = word;
    s.CP = kAt;
    s.ExecAddr = kAt;
    s.A = 0x1234;
    s.X = x;
    s.Z = z;
    // EI starts opposite to Z, so the pair of runs also covers both states of EI: EI shows in the
    // run with Z 1 and DI in the run with Z 0.
    s.EI = z ? 0 : 1;
    return s;
}

// The state is taken by value, so the caller's machine is untouched and can serve for comparison.
TMachineState executed(TMachineState s) {
    ExecuteInstruction(s);
    return s;
}

struct Animation {
    std::vector<ClickPicture> clicks;
    TMachineState after;

    bool shows(Picture p) const { return count(p) > 0; }
    int count(Picture p) const {
        int n = 0;
        for (const ClickPicture& c : clicks)
            n += static_cast<int>(std::count(c.pictures.begin(), c.pictures.end(), p));
        return n;
    }
    // The path must be lit in a click that also shows the picture; the same path lit in another
    // click does not count.
    bool lights(Picture p, BusPath path) const {
        for (const ClickPicture& c : clicks)
            if (std::find(c.pictures.begin(), c.pictures.end(), p) != c.pictures.end())
                for (const Stroke& s : c.strokes)
                    if (s.kind == Stroke::Kind::Path && s.path == path)
                        return true;
        return false;
    }
};

// One instruction from its first fetch cycle to its end (18, or the halted sequencer).
Animation animate(TMachineState s) {
    Animation a;
    Sequencer seq;
    do {
        // The limit of 40 clicks ends the loop if the counter reaches neither end value, and the
        // test then reports that word.
        a.clicks.push_back(seq.Button1Click(s));
    } while (seq.CycleCounter != 18 && seq.CycleCounter != 31 && a.clicks.size() < 40);
    a.after = s;
    return a;
}

TEST(CoSimulation, EveryWordAnimatesWhatTheExecutorDoes) {
    for (unsigned word = 0; word < 4096; ++word) {
        const auto w = static_cast<std::uint16_t>(word);
        const Animation taken[2] = {animate(machine(w, 0)), animate(machine(w, 1))};
        const TMachineState runs[2] = {executed(machine(w, 0)), executed(machine(w, 1))};
        // A jump that happens with Z 1 but not with Z 0 is a conditional one. HALT is excluded
        // because it moves CP as well.
        const bool jumpsOnZero = runs[1].CP != kAt && !runs[1].Halted && runs[0].CP == kAt;
        const bool enables = runs[1].EI == 1;  // started with EI 0
        const bool disables = runs[0].EI == 0; // started with EI 1

        for (int z = 0; z < 2; ++z) {
            SCOPED_TRACE(testing::Message() << "word " << std::oct << word << " Z " << z);
            const TMachineState before = machine(w, static_cast<std::uint8_t>(z));
            const TMachineState& e = runs[z];
            const Animation& a = taken[z];

            ASSERT_LT(a.clicks.size(), 40u) << "the instruction never ends";

            const bool stored = e.MP != before.MP;
            const bool aChanged = e.A != before.A;
            const bool xChanged = e.X != before.X;
            // Z counts as changed if either run ends with a different Z. SUB A,#0 leaves A at 4660
            // and clears Z, so only the run that began with Z 1 reveals it.
            const bool zChanged = runs[0].Z != 0 || runs[1].Z != 1;
            // Branch targets here are 0 to 63, 300, 1000 to 1063 or 1300, never 200, so a jump
            // cannot be mistaken for staying in place.
            const bool jumped = e.CP != kAt && !e.Halted;

            EXPECT_EQ(a.shows(Picture::MemoryWrite), stored);
            EXPECT_EQ(a.shows(Picture::StoreOut), stored);
            if (aChanged || xChanged) {
                EXPECT_TRUE(a.lights(Picture::RegisterLoad, BusPath::AStub) == aChanged &&
                            a.lights(Picture::RegisterLoad, BusPath::XStub) == xChanged);
            }
            if (a.shows(Picture::RegisterLoad)) {
                EXPECT_TRUE(aChanged || xChanged || zChanged);
            }
            EXPECT_EQ(a.shows(Picture::LoadCP), jumped);
            EXPECT_EQ(a.shows(Picture::ZeroLines), z == 1 && jumpsOnZero);
            EXPECT_EQ(a.shows(Picture::HaltCycle), e.Halted);
            EXPECT_EQ(a.shows(Picture::Inhibited), e.Halted);
            EXPECT_EQ(a.after.EI, e.EI);
            EXPECT_EQ(a.shows(Picture::EnableCycle), enables);
            EXPECT_EQ(a.shows(Picture::DisableCycle), disables);

            // The effective address: which of X and the pointer word it depends on.
            const bool readsOperand = [&] {
                if (!IsMemoryAddress(e.EA) || stored || jumped)
                    return false;
                TMachineState other = before;
                // If adding 7 to the word at the effective address changes the resulting A or X,
                // the instruction read its operand from there.
                other.MP[e.EA] = static_cast<std::uint16_t>(other.MP[e.EA] + 7);
                const TMachineState o = executed(other);
                return o.A != e.A || o.X != e.X;
            }();
            if (stored || jumped || readsOperand) {
                // X is doubled to 2000, or the pointer moved from 300 to 400; if the effective
                // address moves with it, the instruction depends on that input.
                const bool viaX =
                    executed(machine(w, static_cast<std::uint8_t>(z), 2000)).EA != e.EA;
                const bool viaPointer =
                    executed(machine(w, static_cast<std::uint8_t>(z), 1000, 400)).EA != e.EA;
                EXPECT_EQ(a.shows(Picture::IndexIn), viaX);
                EXPECT_EQ(a.shows(Picture::PointerIn), viaPointer);
                // One read fetches the pointer and one the operand: LD A,(/10) needs two, LD A,/10
                // and ST A,(/10) one each.
                EXPECT_EQ(a.count(Picture::MemoryRead),
                          (viaPointer ? 1 : 0) + (readsOperand ? 1 : 0));
            } else if (!a.shows(Picture::AddrStart)) {
                // A BZ that is not taken has no effect but still forms an address, so it is left
                // out here by its AddrStart picture.
                EXPECT_FALSE(a.shows(Picture::MemoryRead));
            }

            // The animation changes nothing the instruction would: only CP and EI are its own.
            EXPECT_EQ(a.after.A, before.A);
            EXPECT_EQ(a.after.X, before.X);
            EXPECT_EQ(a.after.Z, before.Z);
            EXPECT_EQ(a.after.MP, before.MP);
            // CP still points at the instruction because it moves only with the click that starts
            // the next one.
            EXPECT_EQ(a.after.CP, kAt);
        }
    }
}

} // namespace
} // namespace kv4
