/*
 * Executes instructions from a table holding one predecoded entry per memory word, where each
 * entry names the code that carries it out. Entries start at a decode stub; the first visit to a
 * word picks its handler, and later visits jump straight there until a store, a changed word or a
 * new set of stop marks sends the entry back to the stub. The registers live in local variables
 * while the loop runs, and the exit code at the end writes them to the machine together with the
 * decode results, part of which may stay owed in the DeferredDecode. The entry table outlives a
 * call, so code that alters memory or marks between calls has to go through invalidate or
 * revalidate before the next run.
 */
#include "exec/FastRun.h"

#include "core/InstructionSet.h"
#include "core/Screen.h"

// Direct threading with labels as values: built with -fno-gcse -fno-crossjumping under GCC so
// every handler keeps its own indirect jump (see CMakeLists.txt). Without labels as values the
// same handlers are cases of one switch that every handler jumps back to.

namespace kv4 {

namespace {

// A power of two above the size of main memory: the few entries past the last word never receive a
// handler other than the decode stub, so running off the end of memory lands on an entry that
// leaves the loop.
constexpr int kEntries = 4096;

// Every handler of the threaded loop, by its label.
#define KV4_REG_NAMES(F, R, M)                                                                     \
    F(st_##R##_##M) F(ld_##R##_##M) F(add_##R##_##M) F(ldi_##R##_##M) F(subi_##R##_##M)
// Branches have no register in their names because BR and BZ ignore the register bit; the handler
// table lists the same label for both of its values.
#define KV4_BRANCH_NAMES(F, M) F(br_##M) F(bz_##M)
// A new handler has to be added to these lists as well as written as a label: the switch build
// takes its numbers and its cases from them. The 61 names listed now fit the 8-bit Handler of that
// build.
#define KV4_PAIR_NAMES(F, R) F(subi_bz_##R) F(ld_subi_##R) F(st_bz_##R) F(add_st_##R)
// clang-format off
#define KV4_HANDLER_NAMES(F)                                                                       \
    KV4_REG_NAMES(F, A, D) KV4_REG_NAMES(F, A, I) KV4_REG_NAMES(F, A, X) KV4_REG_NAMES(F, A, IX)    \
    KV4_REG_NAMES(F, X, D) KV4_REG_NAMES(F, X, I) KV4_REG_NAMES(F, X, X) KV4_REG_NAMES(F, X, IX)    \
    KV4_BRANCH_NAMES(F, D) KV4_BRANCH_NAMES(F, I) KV4_BRANCH_NAMES(F, X) KV4_BRANCH_NAMES(F, IX)    \
    KV4_PAIR_NAMES(F, A) KV4_PAIR_NAMES(F, X) F(bz_br) F(ld_st_A) F(ldix_stix_A) F(decode) F(exact)
// clang-format on
#define KV4_HANDLER_ID(name) h_##name,
#define KV4_HANDLER_CASE(name)                                                                     \
    case h_##name:                                                                                 \
        goto name;

// A load from an address past main memory: the two I/O registers, or nothing.
std::uint32_t ReadIo(const TMachineState& s, std::uint32_t address) {
    if (address == kTeclAddress)
        return s.TECL;
    if (address == kPantAddress)
        return s.PANT;
    // Loading from any other address outside main memory gives 0 instead of touching the array.
    return 0;
}

} // namespace

// One extra entry sits in front, and m_entries points just after it, so the "entry before" of
// address 0 is real storage that can be written without a test. It is never run.
FastCode::FastCode(const StopMarks* marks)
    : m_storage(new Entry[kEntries + 1]), m_entries(m_storage.get() + 1), m_listed(kEntries, 0),
      m_marks(marks) {
    // Each address enters the list at most once, guarded by m_listed, so this capacity is never
    // exceeded and push_back does not reallocate inside the loop.
    m_decoded.reserve(kEntries);
    if (m_marks)
        m_marksVersion = m_marks->version();
    resetAll(); // pointed at the decode stub once the threaded loop first runs and knows it
}

FastCode::~FastCode() = default;

void FastCode::resetAll() {
    // Starts at -1 to cover the extra entry too. The list of decoded addresses is kept: a listed
    // entry that is back at the stub only costs revalidate a comparison.
    for (int i = -1; i < kEntries; ++i)
        m_entries[i] = Entry{m_decode, 0, 0, 0, 0};
}

void FastCode::invalidate(std::uint16_t address) {
    if (address < kEntries) {
        // Only the handler is replaced. The other fields keep their old values until the stub
        // fills them again, and the exit code of the threaded loop still reads the old word from
        // there.
        m_entries[address].handler = m_decode;
        m_entries[address - 1].handler = m_decode; // a pair that ends there
    }
}

void FastCode::revalidate(const TMachineState& s) {
    // Breakpoints and watches are consulted only while decoding and are then built into the chosen
    // handler, so a new version of the marks makes every entry doubtful, even where no word
    // changed.
    if (m_marks && m_marks->version() != m_marksVersion) {
        m_marksVersion = m_marks->version();
        resetAll();
        return;
    }
    for (const std::uint16_t a : m_decoded) {
        // The word after the last one counts as 0, just as in the decode stub, so the last entry
        // compares equal while its own word is unchanged. The next word is compared for single
        // instructions too, since the choice between single and pair depended on it.
        const std::uint16_t next = IsMemoryAddress(a + 1u) ? s.MP[a + 1u] : 0;
        if (m_entries[a].word != s.MP[a] || m_entries[a].word2 != next)
            m_entries[a].handler = m_decode;
    }
}

std::uint32_t FastCode::run(TMachineState& s, DeferredDecode& d, std::uint32_t budget,
                            ScreenListener* screen) {
    // Both tests protect the loop. It counts down before comparing with 0, so a budget of 0 would
    // wrap round to a huge count, and an ExecAddr beyond main memory, which can be as high as
    // 65535, would point outside the entry table.
    if (budget == 0 || !IsMemoryAddress(s.ExecAddr))
        return 0;
    return threaded(s, d, budget, screen);
}

std::uint32_t FastCode::threaded(TMachineState& s, DeferredDecode& d, const std::uint32_t budget0,
                                 ScreenListener* const screen) {
#if KV4_LABELS_AS_VALUES
// A label's address and a computed jump: neither takes parentheses around the whole.
#define KV4_H(name) &&name             // NOLINT(bugprone-macro-parentheses)
#define KV4_GO(handler) goto*(handler) // NOLINT(bugprone-macro-parentheses)
#else
#define KV4_H(name) h_##name
// Stores the handler's number and jumps to the one switch. The do-while wrapper makes it a single
// statement, so it can stand as the body of an if without braces.
#define KV4_GO(handler)                                                                            \
    do {                                                                                           \
        next = (handler);                                                                          \
        goto dispatch;                                                                             \
    } while (0)
    enum : Handler { KV4_HANDLER_NAMES(KV4_HANDLER_ID) };
    Handler next = 0;
#endif
    // Handlers by the word's top six bits: operation (3), register (1), mode (2), in the
    // instruction set's order of codes.
    static_assert(CodeOf(InstructionClass::ST) == 0 && CodeOf(InstructionClass::LD) == 1 &&
                  CodeOf(InstructionClass::ADD) == 2 && CodeOf(InstructionClass::BR) == 3 &&
                  CodeOf(InstructionClass::BZ) == 4 && CodeOf(InstructionClass::LDImm) == 5 &&
                  CodeOf(InstructionClass::SUB) == 6 && CodeOf(InstructionClass::HALT) == 7);
    // Indexed by bits 11 to 6 of the word. For example, index 8 is binary 001 0 00: operation 1
    // (LD), register A, direct mode, hence ld_A_D. Index 13 is 001 1 01, hence ld_X_I. The order
    // of the rows must follow the codes asserted above; operation 7 goes to the exact path in all
    // eight combinations.
    static const Handler kHandlers[64] = {
        KV4_H(st_A_D),    KV4_H(st_A_I),    KV4_H(st_A_X),   KV4_H(st_A_IX),  KV4_H(st_X_D),
        KV4_H(st_X_I),    KV4_H(st_X_X),    KV4_H(st_X_IX),  KV4_H(ld_A_D),   KV4_H(ld_A_I),
        KV4_H(ld_A_X),    KV4_H(ld_A_IX),   KV4_H(ld_X_D),   KV4_H(ld_X_I),   KV4_H(ld_X_X),
        KV4_H(ld_X_IX),   KV4_H(add_A_D),   KV4_H(add_A_I),  KV4_H(add_A_X),  KV4_H(add_A_IX),
        KV4_H(add_X_D),   KV4_H(add_X_I),   KV4_H(add_X_X),  KV4_H(add_X_IX), KV4_H(br_D),
        KV4_H(br_I),      KV4_H(br_X),      KV4_H(br_IX),    KV4_H(br_D),     KV4_H(br_I),
        KV4_H(br_X),      KV4_H(br_IX),     KV4_H(bz_D),     KV4_H(bz_I),     KV4_H(bz_X),
        KV4_H(bz_IX),     KV4_H(bz_D),      KV4_H(bz_I),     KV4_H(bz_X),     KV4_H(bz_IX),
        KV4_H(ldi_A_D),   KV4_H(ldi_A_I),   KV4_H(ldi_A_X),  KV4_H(ldi_A_IX), KV4_H(ldi_X_D),
        KV4_H(ldi_X_I),   KV4_H(ldi_X_X),   KV4_H(ldi_X_IX), KV4_H(subi_A_D), KV4_H(subi_A_I),
        KV4_H(subi_A_X),  KV4_H(subi_A_IX), KV4_H(subi_X_D), KV4_H(subi_X_I), KV4_H(subi_X_X),
        KV4_H(subi_X_IX), KV4_H(exact),     KV4_H(exact),    KV4_H(exact),    KV4_H(exact),
        KV4_H(exact),     KV4_H(exact),     KV4_H(exact),    KV4_H(exact),
    };
    static const Handler kDecodeStub = KV4_H(decode);
    // The labels are known only inside this function, so the constructor could fill the entries
    // with nothing better than an empty Handler, which must not be jumped to. This refill happens
    // before the first jump of the first call.
    if (!m_ready) [[unlikely]] {
        // A label's address lives as long as the program, whatever GCC fears.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
        m_decode = kDecodeStub;
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        m_ready = true;
        resetAll();
    }

    Entry* const tbl = m_entries;
    std::uint16_t* const mp = s.MP.data();
    const Handler decodeLabel = kDecodeStub;
    const StopMarks* const marks = m_marks;
    // While the loop runs, s holds old values of A, X, Z and ExecAddr. A listener that reads the
    // machine therefore cannot be called from a handler, and a store to the screen leaves the loop
    // before it takes effect.
    const bool screenExits = screen && !screen->onlyNotes();
    // A listener that only notes is told at the first screen store of this call: it looks at the
    // machine when events are next dispatched, which is after this call.
    ScreenListener* noted = screenExits ? nullptr : screen;

    std::uint32_t A = s.A, X = s.X, Z = s.Z;
    // Counts down once per instruction, so it doubles as a clock: a smaller value means later.
    // With a budget of 10 the third instruction runs at 8. The value is at least 1 during any
    // instruction, which frees 0 to mean "none" in the marks below.
    std::uint32_t budget = budget0;
    std::uint32_t cd = 0, ea = 0;
    // Budget values at the last branch, store and LD #n (0: none in this call), for the decode
    // results the plain loop would leave.
    std::uint32_t branchAt = 0, storeAt = 0, immediateAt = 0;
    std::uint32_t branchTarget = 0, immediateCd = 0;
    // Exit address, kept apart from e because a branch may lead to an address that has no entry,
    // such as 50000.
    std::uint32_t pos = 0;
    bool linesOwed = false;
    // e serves as the program counter: the address is its distance from tbl. The first jump needs
    // no budget check, because run has refused a budget of 0.
    Entry* e = tbl + s.ExecAddr;
    KV4_GO(e->handler);
#if !KV4_LABELS_AS_VALUES
dispatch:
    switch (next) { KV4_HANDLER_NAMES(KV4_HANDLER_CASE) }
    goto out; // not reached: every handler has its case
#endif

// Counts the instruction just finished. e must already point at the following one, so that leaving
// here with the budget used up reports the right ExecAddr.
#define KV4_NEXT()                                                                                 \
    do {                                                                                           \
        if (--budget == 0)                                                                         \
            goto out;                                                                              \
        KV4_GO(e->handler);                                                                        \
    } while (0)
// Needs no bounds check: after the last word of main memory, e reaches an entry still at the
// decode stub, which leaves.
#define KV4_SEQ()                                                                                  \
    do {                                                                                           \
        ++e;                                                                                       \
        KV4_NEXT();                                                                                \
    } while (0)
// Between the two halves of a pair: the first counted, the second's CD from the pair's entry.
#define KV4_HALF()                                                                                 \
    ++e;                                                                                           \
    if (--budget == 0)                                                                             \
        goto out;                                                                                  \
    cd = e[-1].cd2
// CD is six bits wide, 0 to 63, so direct addresses and the pointer word read by the indirect
// modes are within main memory. Indexed sums wrap at 16 bits: CD 2 with X = 0xFFFF gives address
// 1, so X can act as a negative index.
#define KV4_EA_D ea = cd
#define KV4_EA_I ea = mp[cd]
#define KV4_EA_X ea = (cd + X) & 0xFFFFu
#define KV4_EA_IX ea = (mp[cd] + X) & 0xFFFFu
#define KV4_IN_MEMORY(a) ((a) < static_cast<std::uint32_t>(kMemoryWords))
// A store into main memory drops the entry of its word and that of the pair ending there.
#define KV4_STORE(a, R)                                                                            \
    mp[a] = static_cast<std::uint16_t>(R);                                                         \
    tbl[a].handler = decodeLabel;                                                                  \
    (tbl + (a))[-1].handler = decodeLabel;                                                         \
    storeAt = budget
// A taken branch to ea; an indirect or indexed one may leave main memory.
#define KV4_BRANCH(checked)                                                                        \
    do {                                                                                           \
        branchAt = budget;                                                                         \
        branchTarget = ea;                                                                         \
        if ((checked) && !KV4_IN_MEMORY(ea)) {                                                     \
            pos = ea;                                                                              \
            --budget;                                                                              \
            goto outAt;                                                                            \
        }                                                                                          \
        e = tbl + ea;                                                                              \
        KV4_NEXT();                                                                                \
    } while (0)

// The instruction bodies, with CD in cd: they set ea and do the operation.
#define KV4_ST(R, M, checked)                                                                      \
    KV4_EA_##M;                                                                                    \
    if (!(checked) || KV4_IN_MEMORY(ea)) {                                                         \
        KV4_STORE(ea, R);                                                                          \
    } else {                                                                                       \
        if (ea == kTeclAddress) {                                                                  \
            s.TECL = static_cast<std::uint16_t>(R);                                                \
        } else if (ea == kPantAddress) {                                                           \
            if (screenExits)                                                                       \
                goto out;                                                                          \
            s.PANT = static_cast<std::uint16_t>(R);                                                \
            /* A full screen takes nothing but a backspace. */                                     \
            if (s.ScreenText.size() != kScreenCapacity || s.PANT == 8)                             \
                ScreenOutputLinesOwed(s, linesOwed);                                               \
            if (noted) {                                                                           \
                noted->screenWritten();                                                            \
                noted = nullptr;                                                                   \
            }                                                                                      \
        }                                                                                          \
        storeAt = budget;                                                                          \
    }
// Leaves Z alone; among these instruction bodies only ADD and SUBI set it.
#define KV4_LD(R, M, checked)                                                                      \
    KV4_EA_##M;                                                                                    \
    (R) = !(checked) || KV4_IN_MEMORY(ea) ? mp[ea] : ReadIo(s, ea)
// An operand outside main memory adds 0, and the I/O registers are not read here. The sum wraps at
// 16 bits: 0xFFFF + 1 gives 0 and sets Z.
#define KV4_ADD(R, M, checked)                                                                     \
    KV4_EA_##M;                                                                                    \
    (R) = ((R) + (!(checked) || KV4_IN_MEMORY(ea) ? mp[ea] : 0u)) & 0xFFFFu;                       \
    Z = (R) == 0
// The value loaded is CD itself, whatever the mode. The effective address is still worked out
// because EA is among the results written back at the exit.
#define KV4_LDI(R, M)                                                                              \
    KV4_EA_##M;                                                                                    \
    (R) = cd;                                                                                      \
    immediateAt = budget;                                                                          \
    immediateCd = cd
// Subtracts CD itself, wrapping at 16 bits: 3 - 3 gives 0 and sets Z, while 0 - 1 gives 0xFFFF and
// clears it.
#define KV4_SUBI(R, M)                                                                             \
    KV4_EA_##M;                                                                                    \
    (R) = ((R)-cd) & 0xFFFFu;                                                                      \
    Z = (R) == 0

#define KV4_REG_HANDLERS(R, M, checked)                                                            \
    st_##R##_##M : cd = e->cd;                                                                     \
    KV4_ST(R, M, checked);                                                                         \
    KV4_SEQ();                                                                                     \
    ld_##R##_##M : cd = e->cd;                                                                     \
    KV4_LD(R, M, checked);                                                                         \
    KV4_SEQ();                                                                                     \
    add_##R##_##M : cd = e->cd;                                                                    \
    KV4_ADD(R, M, checked);                                                                        \
    KV4_SEQ();                                                                                     \
    ldi_##R##_##M : cd = e->cd;                                                                    \
    KV4_LDI(R, M);                                                                                 \
    KV4_SEQ();                                                                                     \
    subi_##R##_##M : cd = e->cd;                                                                   \
    KV4_SUBI(R, M);                                                                                \
    KV4_SEQ();

// KV4_BRANCH jumps away on every path, so the KV4_SEQ at the end of bz runs only when Z is clear.
#define KV4_BRANCH_HANDLERS(M, checked)                                                            \
    br_##M : cd = e->cd;                                                                           \
    KV4_EA_##M;                                                                                    \
    KV4_BRANCH(checked);                                                                           \
    bz_##M : cd = e->cd;                                                                           \
    KV4_EA_##M;                                                                                    \
    if (Z)                                                                                         \
        KV4_BRANCH(checked);                                                                       \
    KV4_SEQ();

// Pairs of direct-mode instructions that programs run one after the other (loops, counters).
#define KV4_PAIR_HANDLERS(R)                                                                       \
    subi_bz_##R : cd = e->cd;                                                                      \
    KV4_SUBI(R, D);                                                                                \
    KV4_HALF();                                                                                    \
    KV4_EA_D;                                                                                      \
    if (Z)                                                                                         \
        KV4_BRANCH(false);                                                                         \
    KV4_SEQ();                                                                                     \
    ld_subi_##R : cd = e->cd;                                                                      \
    KV4_LD(R, D, false);                                                                           \
    KV4_HALF();                                                                                    \
    KV4_SUBI(R, D);                                                                                \
    KV4_SEQ();                                                                                     \
    st_bz_##R : cd = e->cd;                                                                        \
    KV4_ST(R, D, false);                                                                           \
    KV4_HALF();                                                                                    \
    KV4_EA_D;                                                                                      \
    if (Z)                                                                                         \
        KV4_BRANCH(false);                                                                         \
    KV4_SEQ();                                                                                     \
    add_st_##R : cd = e->cd;                                                                       \
    KV4_ADD(R, D, false);                                                                          \
    KV4_HALF();                                                                                    \
    KV4_ST(R, D, false);                                                                           \
    KV4_SEQ();

    // The last argument asks for the test against main memory. Direct mode passes false because
    // its address is CD, at most 63; the other modes can form any 16-bit address and must pass
    // true.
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
    KV4_PAIR_HANDLERS(A)
    KV4_PAIR_HANDLERS(X)

bz_br:
    cd = e->cd;
    KV4_EA_D;
    if (Z)
        KV4_BRANCH(false);
    // The BZ was not taken, so it counts as one instruction and the BR follows. If the budget ends
    // between them, e is already at the BR and the next call resumes there with the BR's own
    // entry.
    KV4_HALF();
    KV4_EA_D;
    KV4_BRANCH(false);

ld_st_A:
    cd = e->cd;
    KV4_LD(A, D, false);
    KV4_HALF();
    KV4_ST(A, D, false);
    // The next handler is fetched after the store, so a store onto the very next instruction has
    // already sent its entry to the decode stub and the new word is what runs.
    KV4_SEQ();

ldix_stix_A:
    // The copy loop's pair; a store out of main memory is left to the store's own handler.
    cd = e->cd;
    KV4_LD(A, IX, true);
    KV4_HALF();
    // The load is already done and counted, and e points at the store, so its single handler can
    // finish the work, including a write to an I/O register. The pair's own store below may then
    // write to memory without a test.
    if (!KV4_IN_MEMORY((mp[cd] + X) & 0xFFFFu))
        KV4_GO(e->handler);
    KV4_EA_IX;
    KV4_STORE(ea, A);
    KV4_SEQ();

decode : {
    // First run of this word since it or the next one was last written: decode it, as one
    // of a pair where the two words allow. The four entries past main memory stay here and
    // leave.
    const auto address = static_cast<std::uint32_t>(e - tbl);
    if (!KV4_IN_MEMORY(address))
        goto out;
    const std::uint16_t word = mp[address];
    // The top four bits do not take part in decoding, but the entry keeps all sixteen, so
    // revalidate also notices a change in those.
    const unsigned w = word & 0xFFFu;
    const bool hasNext = KV4_IN_MEMORY(address + 1);
    const std::uint16_t nextWord = hasNext ? mp[address + 1] : 0;
    e->cd = static_cast<std::uint16_t>(w & 63u);
    e->word = word;
    e->cd2 = static_cast<std::uint16_t>(nextWord & 63u);
    e->word2 = nextWord;
    const bool breaks = marks && marks->anyBreak();
    const bool watches = marks && marks->anyWatch();
    // With watches, a store whose word may be watched takes the exact step, which stops there.
    const auto watchedStore = [&](std::uint16_t iw) {
        // A direct store always hits the address in its CD, so one lookup settles it. In the other
        // modes the address depends on memory or X at run time and may differ on each pass, so
        // with any watch set these stores all take the exact path.
        return watches && IsStore(iw) &&
               (ModeOf(iw) != AddressMode::Direct || marks->watchAt(iw & 63u));
    };
    if ((breaks && marks->breakAt(static_cast<std::uint16_t>(address))) || watchedStore(word)) {
        e->handler = KV4_H(exact);
    } else {
        e->handler = kHandlers[w >> 6];
        // The second half of a pair runs without a look at its own entry. A breakpoint or a
        // possibly watched store there would be passed over, so such a word keeps the two
        // instructions separate.
        if (hasNext && !(breaks && marks->breakAt(static_cast<std::uint16_t>(address + 1))) &&
            !watchedStore(nextWord)) {
            using IC = InstructionClass;
            const auto pair = [&](IC first, IC second) {
                return OperationCodeOf(word) == CodeOf(first) &&
                       OperationCodeOf(nextWord) == CodeOf(second);
            };
            const auto both = [&](AddressMode mode) {
                return ModeOf(word) == mode && ModeOf(nextWord) == mode;
            };
            const bool direct = both(AddressMode::Direct);
            const bool x = NamesX(word);
            const bool sameReg = x == NamesX(nextWord);
            // BZ has no register of its own, so SUB followed by BZ needs no register match; the
            // pairs that carry a value from one instruction to the next do.
            if (direct && pair(IC::SUB, IC::BZ))
                e->handler = x ? KV4_H(subi_bz_X) : KV4_H(subi_bz_A);
            else if (direct && pair(IC::LD, IC::SUB) && sameReg)
                e->handler = x ? KV4_H(ld_subi_X) : KV4_H(ld_subi_A);
            else if (direct && pair(IC::ST, IC::BZ) && (w & 63u) != address + 1)
                e->handler = x ? KV4_H(st_bz_X) : KV4_H(st_bz_A);
            else if (direct && pair(IC::ADD, IC::ST) && sameReg)
                e->handler = x ? KV4_H(add_st_X) : KV4_H(add_st_A);
            else if (direct && pair(IC::BZ, IC::BR))
                e->handler = KV4_H(bz_br);
            else if (direct && pair(IC::LD, IC::ST) && sameReg && !x)
                e->handler = KV4_H(ld_st_A);
            else if (both(AddressMode::IndirectIndexed) && pair(IC::LD, IC::ST) && sameReg && !x)
                e->handler = KV4_H(ldix_stix_A);
        }
    }
    if (!m_listed[address]) {
        m_listed[address] = 1;
        m_decoded.push_back(static_cast<std::uint16_t>(address));
    }
    // Runs the same entry again through its new handler. Decoding is not an instruction, so the
    // budget is untouched.
    KV4_GO(e->handler);
}

exact:
    // HALT, EI, DI, breakpoints and stores that may hit a watch: the caller executes them.
out:
    // Arrivals here have not run the instruction at e, so ExecAddr names it as the next one. A
    // branch out of main memory sets pos itself and enters below.
    pos = static_cast<std::uint32_t>(e - tbl);
outAt : {
    // For example, a budget of 100 with 97 left means that 3 ran. An instruction that was refused
    // was not counted down, so the caller still has to run it.
    const std::uint32_t ran = budget0 - budget;
    // Both exits pass through here, so screen lines owed by the handlers are settled before the
    // caller sees the machine.
    SettleScreenLines(s, linesOwed);
    s.A = static_cast<std::uint16_t>(A);
    s.X = static_cast<std::uint16_t>(X);
    s.Z = static_cast<std::uint8_t>(Z);
    s.ExecAddr = static_cast<std::uint16_t>(pos);
    // Nothing ran, so cd and ea do not belong to a finished instruction, and CD, EA and d must
    // keep what earlier calls left.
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
        // The clock runs backwards, so "less than" means after the branch: with the branch at 8, a
        // store at 5 counts and one at 9 does not. The same comparison selects the immediate
        // below, where -1 stands for none, outside the 0 to 63 a CD can hold.
        d.stored = storeAt != 0 && storeAt < branchAt;
        d.immediate = immediateAt != 0 && immediateAt < branchAt
                          ? static_cast<std::int8_t>(immediateCd)
                          : std::int8_t{-1};
    } else if (d.pending) {
        // No branch in this call, but the decode of an earlier call's target is still owed. At
        // least one instruction has run since, so the debt is brought up to date: a store is added
        // to it, and a newer immediate replaces the older one.
        d.executed = true;
        if (storeAt != 0)
            d.stored = true;
        if (immediateAt != 0)
            d.immediate = static_cast<std::int8_t>(immediateCd);
    } else {
        // With no decode owed, the effects of a store or an immediate load go directly into the
        // machine's own decode results.
        if (storeAt != 0)
            s.ClassST = true;
        if (immediateAt != 0)
            s.OperandText = detail::immediateText(immediateCd);
    }
    return ran;
}
#undef KV4_NEXT
#undef KV4_SEQ
#undef KV4_HALF
#undef KV4_IN_MEMORY
#undef KV4_STORE
#undef KV4_ST
#undef KV4_LD
#undef KV4_ADD
#undef KV4_LDI
#undef KV4_SUBI
#undef KV4_PAIR_HANDLERS
#undef KV4_EA_D
#undef KV4_EA_I
#undef KV4_EA_X
#undef KV4_EA_IX
#undef KV4_BRANCH
#undef KV4_REG_HANDLERS
#undef KV4_BRANCH_HANDLERS
#undef KV4_H
#undef KV4_GO
}

} // namespace kv4
