#include "cli/grade/Grading.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <sstream>
#include <string_view>
#include <thread>

#include "cli/Command.h"
#include "cli/Options.h"
#include "cli/ProgramLoader.h"
#include "cli/ProgramRun.h"
#include "core/TextForms.h"

namespace kv4::cli {

namespace {

std::uint16_t registerValue(const RunResult& r, Register reg) {
    switch (reg) {
    case Register::A:
        return r.A;
    case Register::X:
        return r.X;
    case Register::CP:
        return r.CP;
    case Register::Z:
        return r.Z;
    case Register::EI:
        return r.EI;
    case Register::TECL:
        return r.TECL;
    case Register::PANT:
        return r.PANT;
    }
    return 0;
}

void setRegister(TMachineState& s, Register reg, std::uint16_t value) {
    switch (reg) {
    case Register::A:
        s.A = value;
        break;
    case Register::X:
        s.X = value;
        break;
    case Register::Z:
        s.Z = static_cast<std::uint8_t>(value);
        break;
    case Register::EI:
        s.EI = static_cast<std::uint8_t>(value);
        break;
    case Register::TECL:
        s.TECL = value;
        break;
    case Register::PANT:
        s.PANT = value;
        break;
    case Register::CP:
        break; // the start address
    }
}

// A test's input data, as a failure shows it: " (con A=3, MP[100]=7)", or empty.
std::string givenText(const GradeTest& t) {
    std::string text;
    for (const auto& [reg, value] : t.givenRegisters)
        text += (text.empty() ? "" : ", ") + std::string(RegisterName(reg)) + "=" +
                std::to_string(value);
    for (const auto& [address, value] : t.givenMemory)
        text += (text.empty() ? "" : ", ") + std::string("MP[") + std::to_string(address) +
                "]=" + SignedDecimalText(value);
    return text.empty() ? text : " (con " + text + ")";
}

bool endsAsExpected(RunEnd end, Expect expect) {
    switch (expect) {
    case Expect::Halt:
        return end == RunEnd::Halted;
    case Expect::Stopped:
        return end == RunEnd::Stopped;
    case Expect::Outside:
        return end == RunEnd::OutsideMemory;
    }
    return false;
}

std::string differs(const std::string& what, const std::string& expected, const std::string& got) {
    return what + ": se esperaba " + expected + ", se obtuvo " + got;
}

std::string quoted(const std::string& text) {
    return '"' + text + '"';
}

// The first difference between what the test expects and what the run left; empty if none.
std::string firstDifference(const GradeTest& t, const RunResult& r, const TMachineState& s,
                            const RunPrinted& shown) {
    if (!endsAsExpected(r.end, t.expect)) {
        // The step limit is the test's own: say which, beside the run's status text.
        if (r.end == RunEnd::Stopped)
            return shown.status + ": no lleg\xC3\xB3 a HALT en " + std::to_string(t.maxSteps) +
                   " pasos";
        return shown.status;
    }
    for (const auto& [reg, expected] : t.registers)
        if (const std::uint16_t got = registerValue(r, reg); got != expected)
            return differs(RegisterName(reg), std::to_string(expected), std::to_string(got));
    for (const auto& [address, expected] : t.memory)
        if (const std::uint16_t got = PeekWord(s, address); got != expected)
            return differs("MP[" + std::to_string(address) + "]", SignedDecimalText(expected),
                           SignedDecimalText(got));
    if (t.screen && *t.screen != shown.screen)
        return differs("pantalla", quoted(*t.screen), quoted(shown.screen));
    return {};
}

// The message of a failed load, on one or more lines, without the final line feed and without
// the "kv4cli: " the loader puts before a file's message on standard error: in a report it is
// the file's message alone, as an assembler's message is.
std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    constexpr std::string_view kTool = "kv4cli: ";
    for (std::size_t line = 0; line < text.size();) {
        if (std::string_view(text).substr(line, kTool.size()) == kTool)
            text.erase(line, kTool.size());
        const std::size_t end = text.find('\n', line);
        line = end == std::string::npos ? text.size() : end + 1;
    }
    return text;
}

constexpr const char* kImageFromZero =
    "una imagen .ob4 no guarda la direcci\xC3\xB3n de comienzo: se ejecut\xC3\xB3 desde 0 "
    "(la dan image_start o start en el archivo de pruebas)";

} // namespace

const char* StatusName(TestStatus s) {
    switch (s) {
    case TestStatus::Pass:
        return "pass";
    case TestStatus::Fail:
        return "fail";
    case TestStatus::AsmError:
        return "asm-error";
    case TestStatus::NotGraded:
        return "not-graded";
    }
    return "";
}

bool SubmissionOutcome::failed() const {
    return std::any_of(tests.begin(), tests.end(),
                       [](const TestOutcome& t) { return t.status != TestStatus::Pass; });
}

SubmissionOutcome GradeSubmission(const Submission& submission,
                                  const std::vector<const GradeTest*>& tests) {
    SubmissionOutcome outcome;
    outcome.submission = &submission;
    TMachineState loaded;
    // Half a megabyte of texts that nobody reads here: one per thread, not one per submission.
    thread_local MemoryGrid grid;
    std::ostringstream loadErrors;
    const bool graded = submission.notGraded.empty();
    const bool image = IsObjectFileName(submission.path);
    const bool ok = graded && LoadProgram(submission.path, loaded, grid, loadErrors) == kExitDone;
    for (const GradeTest* t : tests) {
        outcome.maxScore += t->points;
        TestOutcome o;
        o.test = t;
        if (!graded) {
            o.status = TestStatus::NotGraded;
            o.difference = submission.notGraded;
            outcome.tests.push_back(std::move(o));
            continue;
        }
        if (!ok) {
            o.status = TestStatus::AsmError;
            o.difference = trimmed(loadErrors.str());
            outcome.tests.push_back(std::move(o));
            continue;
        }
        TMachineState s = loaded;
        // An image keeps no start address: without one from the tests file it runs from 0, as
        // `run` runs it, and the report says so.
        std::optional<std::uint16_t> start = t->start;
        if (image) {
            start = t->imageStart ? t->imageStart : t->start;
            if (!start)
                o.note = kImageFromZero;
        }
        // The test's input data, on the registers cleared as a run clears them.
        s.A = s.X = 0;
        s.Z = s.EI = 0;
        s.PANT = s.TECL = 0;
        for (const auto& [reg, value] : t->givenRegisters)
            setRegister(s, reg, value);
        for (const auto& [address, value] : t->givenMemory)
            s.MP[address] = value;
        const RunResult r = RunLoadedProgram(
            s, {.start = start, .keys = t->keys, .maxSteps = t->maxSteps}, nullptr, false);
        const RunPrinted printed = PrintedRun(r, s);
        o.registers = printed.registers;
        o.runStatus = printed.status;
        o.screen = printed.screen;
        o.steps = r.steps;
        o.difference = firstDifference(*t, r, s, printed);
        if (!o.difference.empty())
            o.difference += givenText(*t);
        o.status = o.difference.empty() ? TestStatus::Pass : TestStatus::Fail;
        if (o.status == TestStatus::Pass) {
            o.score = t->points;
            outcome.score += t->points;
        }
        outcome.tests.push_back(std::move(o));
    }
    return outcome;
}

bool GradeInOrder(const std::vector<const Submission*>& submissions,
                  const std::vector<const GradeTest*>& tests, unsigned jobs,
                  const std::function<bool(SubmissionOutcome&&)>& take) {
    const std::size_t count = submissions.size();
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    jobs = 1; // a WebAssembly build without threads
#endif
    const unsigned threads = std::max(1u, std::min<unsigned>(jobs, static_cast<unsigned>(count)));
    // One job is graded here, in order, with nothing to hand over between threads.
    if (threads == 1) {
        for (std::size_t i = 0; i < count; ++i) {
            if (!take(GradeSubmission(*submissions[i], tests)))
                return false;
        }
        return true;
    }
    // A submission is graded only when fewer than `window` outcomes wait before it, so a class of
    // any size keeps a few outcomes per thread in memory.
    const std::size_t window = std::max<std::size_t>(std::size_t{4} * threads, 16);
    std::vector<std::optional<SubmissionOutcome>> ready(window);
    std::mutex lock;
    std::condition_variable changed;
    std::size_t next = 0, handed = 0;
    bool stop = false;
    auto work = [&] {
        for (;;) {
            std::size_t i;
            {
                std::unique_lock held(lock);
                changed.wait(held, [&] { return stop || next >= count || next < handed + window; });
                if (stop || next >= count)
                    return;
                i = next++;
            }
            SubmissionOutcome outcome = GradeSubmission(*submissions[i], tests);
            {
                std::lock_guard held(lock);
                ready[i % window] = std::move(outcome);
            }
            changed.notify_all();
        }
    };
    std::vector<std::jthread> pool;
    for (unsigned k = 0; k < threads; ++k)
        pool.emplace_back(work);
    bool taken = true;
    for (std::size_t i = 0; i < count && taken; ++i) {
        SubmissionOutcome outcome;
        {
            std::unique_lock held(lock);
            changed.wait(held, [&] { return ready[i % window].has_value(); });
            outcome = std::move(*ready[i % window]);
            ready[i % window].reset();
        }
        taken = take(std::move(outcome));
        {
            std::lock_guard held(lock);
            ++handed;
            stop = !taken;
        }
        changed.notify_all();
    }
    pool.clear(); // joins
    return taken;
}

std::vector<SubmissionOutcome> GradeAll(const std::vector<const Submission*>& submissions,
                                        const std::vector<const GradeTest*>& tests, unsigned jobs) {
    std::vector<SubmissionOutcome> outcomes;
    outcomes.reserve(submissions.size());
    GradeInOrder(submissions, tests, jobs, [&](SubmissionOutcome&& o) {
        outcomes.push_back(std::move(o));
        return true;
    });
    return outcomes;
}

} // namespace kv4::cli
