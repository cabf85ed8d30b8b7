/*
 * Runs instructions in bulk by jumping from handler to handler through a table with one entry per
 * address. An entry starts at the decode stub, which picks a handler from the word on first use; a
 * store puts the stub back, so programs that change themselves are decoded again. Registers live
 * in locals and return to the machine state on the way out. What it cannot run is left to the
 * caller, with ExecAddr on that instruction. Decoding after branches is not done but noted in
 * DeferredDecode. Call revalidate or invalidate after memory or breakpoints change outside run.
 */
#include "exec/FastRun.h"

#include "core/Screen.h"

// Direct threading with labels as values: built with -fno-gcse -fno-crossjumping under GCC so
// every handler keeps its own indirect jump (see CMakeLists.txt).

namespace kv4 {

namespace {

constexpr int kEntries = 4096;

// A load from an address past main memory: the two I/O registers, or nothing.
std::uint32_t ReadIo(const TMachineState& s, std::uint32_t address) {
    // TECL and PANT are not among the values threaded keeps in locals, so s holds their current
    // contents.
    if (address == kTeclAddress)
        return s.TECL;
    if (address == kPantAddress)
        return s.PANT;
    return 0;
}

} // namespace

FastCode::FastCode(const StopMarks* marks)
    : m_storage(new Entry[kEntries + 1]), m_entries(m_storage.get() + 1), m_listed(kEntries, 0),
      m_marks(marks) {
    // Each address is listed at most once, so this capacity is enough and push_back does not
    // reallocate during a run.
    m_decoded.reserve(kEntries);
    if (m_marks)
        m_marksVersion = m_marks->version();
    // Label addresses can be taken only inside threaded, so this call just fetches the stub into
    // m_decode. It must precede resetAll, which copies m_decode into the entries.
    threaded(nullptr, nullptr, 0, false, true);
    resetAll();
}

FastCode::~FastCode() = default;

void FastCode::resetAll() {
    // Starts at -1 because m_entries points one entry into m_storage.
    for (int i = -1; i < kEntries; ++i)
        m_entries[i] = Entry{m_decode, 0, 0, 0};
}

// For a single word written outside run: the next visit decodes it again. Addresses past the table
// are ignored.
void FastCode::invalidate(std::uint16_t address) {
    if (address < kEntries)
        m_entries[address].handler = m_decode;
}

void FastCode::revalidate(const TMachineState& s) {
    // Whether an address has a breakpoint is baked into its handler at decode time, so a new
    // version of the marks makes every handler doubtful, not just those whose word changed.
    if (m_marks && m_marks->version() != m_marksVersion) {
        m_marksVersion = m_marks->version();
        resetAll();
        return;
    }
    // Only addresses decoded at some time can hold a stale handler, so the rest of memory is not
    // compared. The list survives resetAll; resetting such an entry again does no harm.
    for (const std::uint16_t a : m_decoded)
        if (m_entries[a].word != s.MP[a])
            m_entries[a].handler = m_decode;
}

std::uint32_t FastCode::run(TMachineState& s, DeferredDecode& d, std::uint32_t budget,
                            bool screenListener) {
    // threaded counts the budget down before testing it, so 0 would wrap to a huge count, and an
    // address outside memory must not index the table. A result of 0 tells the caller that nothing
    // ran.
    if (budget == 0 || !IsMemoryAddress(s.ExecAddr))
        return 0;
    return threaded(&s, &d, budget, screenListener, false);
}

std::uint32_t FastCode::threaded(TMachineState* state, DeferredDecode* deferred,
                                 const std::uint32_t budget0, const bool screenListener,
                                 const bool init) {
    // Handlers by the word's top six bits: operation (3), register (1), mode (2).
    static const void* const kHandlers[64] = {
        &&st_A_D,   &&st_A_I,   &&st_A_X,    &&st_A_IX,  &&st_X_D,   &&st_X_I,   &&st_X_X,
        &&st_X_IX,  &&ld_A_D,   &&ld_A_I,    &&ld_A_X,   &&ld_A_IX,  &&ld_X_D,   &&ld_X_I,
        &&ld_X_X,   &&ld_X_IX,  &&add_A_D,   &&add_A_I,  &&add_A_X,  &&add_A_IX, &&add_X_D,
        &&add_X_I,  &&add_X_X,  &&add_X_IX,  &&br_D,     &&br_I,     &&br_X,     &&br_IX,
        &&br_D,     &&br_I,     &&br_X,      &&br_IX,    &&bz_D,     &&bz_I,     &&bz_X,
        &&bz_IX,    &&bz_D,     &&bz_I,      &&bz_X,     &&bz_IX,    &&ldi_A_D,  &&ldi_A_I,
        &&ldi_A_X,  &&ldi_A_IX, &&ldi_X_D,   &&ldi_X_I,  &&ldi_X_X,  &&ldi_X_IX, &&subi_A_D,
        &&subi_A_I, &&subi_A_X, &&subi_A_IX, &&subi_X_D, &&subi_X_I, &&subi_X_X, &&subi_X_IX,
        &&exact,    &&exact,    &&exact,     &&exact,    &&exact,    &&exact,    &&exact,
        &&exact,
    };
    static const void* const kDecodeStub = &&decode;
    if (init) {
        // A label's address lives as long as the program, whatever GCC fears.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
        m_decode = kDecodeStub;
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        return 0;
    }

    TMachineState& s = *state;
    DeferredDecode& d = *deferred;
    Entry* const tbl = m_entries;
    std::uint16_t* const mp = s.MP.data();
    const void* const decodeLabel = kDecodeStub;
    const StopMarks* const marks = m_marks;

    // Held in 32 bits, so each handler that adds or subtracts masks its result to 16. The state's
    // own copies are out of date until outAt writes these back.
    std::uint32_t A = s.A, X = s.X, Z = s.Z;
    std::uint32_t budget = budget0;
    std::uint32_t cd = 0, ea = 0;
    // Budget values at the last branch, store and LD #n (0: none in this call), for the decode
    // results the plain loop would leave.
    std::uint32_t branchAt = 0, storeAt = 0, immediateAt = 0;
    // The budget counts down, so of two marks the smaller is the later one. It is at least 1 while
    // a handler runs, which leaves 0 free to mean none.
    std::uint32_t branchTarget = 0, immediateCd = 0;
    std::uint32_t pos = 0;
    Entry* e = tbl + s.ExecAddr;
    goto * e->handler;

// Counts the instruction just finished. By then e already points at the next one, so leaving here
// gives the address to resume from.
#define KV4_NEXT()                                                                                 \
    do {                                                                                           \
        if (--budget == 0)                                                                         \
            goto out;                                                                              \
        goto * e->handler;                                                                         \
    } while (0)
// Running on past the last word of memory needs no test: the entry there keeps the decode stub,
// which leaves.
#define KV4_SEQ()                                                                                  \
    do {                                                                                           \
        ++e;                                                                                       \
        KV4_NEXT();                                                                                \
    } while (0)
// ea is worked out even by handlers that do not use it, because the state's EA must end as single
// steps would leave it.
#define KV4_EA_D ea = cd
#define KV4_EA_I ea = mp[cd]
#define KV4_EA_X ea = (cd + X) & 0xFFFFu
#define KV4_EA_IX ea = (mp[cd] + X) & 0xFFFFu
// A taken branch to ea; an indirect or indexed one may leave main memory.
#define KV4_BRANCH(checked)                                                                        \
    do {                                                                                           \
        branchAt = budget;                                                                         \
        branchTarget = ea;                                                                         \
        if (checked && ea >= static_cast<std::uint32_t>(kMemoryWords)) {                           \
            pos = ea;                                                                              \
            --budget;                                                                              \
            goto outAt;                                                                            \
        }                                                                                          \
        e = tbl + ea;                                                                              \
        KV4_NEXT();                                                                                \
    } while (0)
// A load from any address: main memory, the two I/O registers, or nothing.
#define KV4_READ(ea) (ea < static_cast<std::uint32_t>(kMemoryWords) ? mp[ea] : ReadIo(s, ea))
// ADD reads the I/O addresses as 0, while LD goes through KV4_READ and sees the registers.
#define KV4_PEEK(ea) (ea < static_cast<std::uint32_t>(kMemoryWords) ? mp[ea] : 0u)

// A store resets only the target's handler. Its word and cd stay, and the exit code relies on the
// old word for a branch target overwritten since. With a screen listener, a store to PANT leaves
// before it is counted and before e moves, so the caller executes it. A store to an unmapped
// address changes nothing but still counts as a store.
#define KV4_REG_HANDLERS(R, M, checked)                                                            \
    st_##R##_##M : cd = e->cd;                                                                     \
    KV4_EA_##M;                                                                                    \
    if (!checked || ea < static_cast<std::uint32_t>(kMemoryWords)) {                               \
        mp[ea] = static_cast<std::uint16_t>(R);                                                    \
        tbl[ea].handler = decodeLabel;                                                             \
    } else if (ea == kTeclAddress) {                                                               \
        s.TECL = static_cast<std::uint16_t>(R);                                                    \
    } else if (ea == kPantAddress) {                                                               \
        if (screenListener)                                                                        \
            goto out;                                                                              \
        s.PANT = static_cast<std::uint16_t>(R);                                                    \
        ScreenOutput(s);                                                                           \
    }                                                                                              \
    storeAt = budget;                                                                              \
    KV4_SEQ();                                                                                     \
    ld_##R##_##M : cd = e->cd;                                                                     \
    KV4_EA_##M;                                                                                    \
    R = checked ? KV4_READ(ea) : mp[ea];                                                           \
    KV4_SEQ();                                                                                     \
    add_##R##_##M : cd = e->cd;                                                                    \
    KV4_EA_##M;                                                                                    \
    R = (R + (checked ? KV4_PEEK(ea) : mp[ea])) & 0xFFFFu;                                         \
    Z = R == 0;                                                                                    \
    KV4_SEQ();                                                                                     \
    ldi_##R##_##M : cd = e->cd;                                                                    \
    KV4_EA_##M;                                                                                    \
    R = cd;                                                                                        \
    immediateAt = budget;                                                                          \
    immediateCd = cd;                                                                              \
    KV4_SEQ();                                                                                     \
    subi_##R##_##M : cd = e->cd;                                                                   \
    KV4_EA_##M;                                                                                    \
    R = (R - cd) & 0xFFFFu;                                                                        \
    Z = R == 0;                                                                                    \
    KV4_SEQ();

// A branch outside memory leaves through outAt with its own pos, since e cannot point there; it
// has run, so the budget is lowered first. BZ without Z set goes on to the next word.
#define KV4_BRANCH_HANDLERS(M, checked)                                                            \
    br_##M : cd = e->cd;                                                                           \
    KV4_EA_##M;                                                                                    \
    KV4_BRANCH(checked);                                                                           \
    bz_##M : cd = e->cd;                                                                           \
    KV4_EA_##M;                                                                                    \
    if (Z)                                                                                         \
        KV4_BRANCH(checked);                                                                       \
    KV4_SEQ();

    // Direct mode passes false because its address is cd, at most 63 and so inside memory. The
    // other modes can reach any 16-bit address and keep the test.
    KV4_REG_HANDLERS(A, D, false)
    KV4_REG_HANDLERS(A, I, true)
    KV4_REG_HANDLERS(A, X, true)
    KV4_REG_HANDLERS(A, IX, true)
    KV4_REG_HANDLERS(X, D, false)
    KV4_REG_HANDLERS(X, I, true)
    KV4_REG_HANDLERS(X, X, true)
    KV4_REG_HANDLERS(X, IX, true)
    KV4_BRANCH_HANDLERS(D, false)
    KV4_BRANCH_HANDLERS(I, true)
    KV4_BRANCH_HANDLERS(X, true)
    KV4_BRANCH_HANDLERS(IX, true)

decode : {
    // First run of this word since it was last written: decode it. The four entries past main
    // memory stay here and leave.
    const auto address = static_cast<std::uint32_t>(e - tbl);
    if (address >= static_cast<std::uint32_t>(kMemoryWords))
        goto out;
    const std::uint16_t word = mp[address];
    const unsigned w = word & 0xFFFu;
    e->cd = static_cast<std::uint16_t>(w & 63u);
    // The whole 16-bit word is kept, though only its low twelve bits are decoded, because
    // revalidate compares it with memory as it stands.
    e->word = word;
    // A breakpoint takes the place of the real handler, so the instruction under it is not run
    // here.
    e->handler = marks && marks->anyBreak() && marks->breakAt(static_cast<std::uint16_t>(address))
                     ? &&exact
                     : kHandlers[w >> 6];
    if (!m_listed[address]) {
        m_listed[address] = 1;
        m_decoded.push_back(static_cast<std::uint16_t>(address));
    }
    // Jumps without touching the budget: decoding is not an instruction.
    goto * e->handler;
}

exact:
    // HALT, EI, DI and breakpoints: the caller executes them.
out:
    // Control arrives here with e on the next instruction to run, or on the one left to the
    // caller.
    pos = static_cast<std::uint32_t>(e - tbl);
outAt : {
    // From a budget of 100, three instructions and then a HALT leave 97, so 3 is returned and the
    // HALT is not counted.
    const std::uint32_t ran = budget0 - budget;
    s.A = static_cast<std::uint16_t>(A);
    s.X = static_cast<std::uint16_t>(X);
    s.Z = static_cast<std::uint8_t>(Z);
    s.ExecAddr = static_cast<std::uint16_t>(pos);
    // Nothing ran, so CD, EA and the decode notes stay as they were, even if a refused screen
    // store has already set cd and ea.
    if (ran == 0)
        return 0;
    s.CD = static_cast<std::uint16_t>(cd);
    s.EA = static_cast<std::uint16_t>(ea);
    if (branchAt != 0) {
        // The decode of the last branch target is owed, as the plain loop would have done it.
        s.CP = static_cast<std::uint16_t>(branchTarget);
        d.pending = true;
        d.inMemory = branchTarget < static_cast<std::uint32_t>(kMemoryWords);
        // The target's word as it was at the branch: nothing has overwritten it when the
        // branch ran last; otherwise its entry was decoded from it right after the branch.
        const bool branchLast = budget == branchAt - 1;
        d.word = !d.inMemory ? 0 : branchLast ? mp[branchTarget] : tbl[branchTarget].word;
        d.executed = !branchLast;
        // Only what came after the branch counts: with the branch at 7, a store at 5 is later and
        // noted, one at 9 is earlier and left out. The same goes for LD #n, whose value of at most
        // 63 fits the signed byte beside -1 for none.
        d.stored = storeAt != 0 && storeAt < branchAt;
        d.immediate = immediateAt != 0 && immediateAt < branchAt
                          ? static_cast<std::int8_t>(immediateCd)
                          : std::int8_t{-1};
    } else if (d.pending) {
        // No branch this time, but a decode is still owed from an earlier call: its word stays,
        // and this call's effects are added to the notes.
        d.executed = true;
        if (storeAt != 0)
            d.stored = true;
        if (immediateAt != 0)
            d.immediate = static_cast<std::int8_t>(immediateCd);
    } else {
        // With no decode owed, the effects go straight into the state, as ExecuteInstruction would
        // leave them.
        if (storeAt != 0)
            s.ClassST = true;
        if (immediateAt != 0)
            s.OperandText = detail::immediateText(immediateCd);
    }
    return ran;
}
#undef KV4_NEXT
#undef KV4_SEQ
#undef KV4_EA_D
#undef KV4_EA_I
#undef KV4_EA_X
#undef KV4_EA_IX
#undef KV4_BRANCH
#undef KV4_READ
#undef KV4_PEEK
#undef KV4_REG_HANDLERS
#undef KV4_BRANCH_HANDLERS
}

} // namespace kv4
