#include "session/Grading.h"

#include <algorithm>
#include <optional>

#include "core/Charset.h"
#include "core/Screen.h"
#include "core/TextForms.h"
#include "exec/Console.h"
#include "exec/RunToEnd.h"

namespace kv4 {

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

// What `kv4cli run` prints after a run, line by line.
struct RunPrinted {
    std::string registers; // "A=.. X=.. CP=.. Z=.. EI=.. TECL=.. PANT=.."
    std::string status;    // UTF-8
    std::string screen;    // UTF-8, what follows "SCREEN="
};

RunPrinted printedRun(const RunResult& r, const TMachineState& s) {
    return {"A=" + std::to_string(r.A) + " X=" + std::to_string(r.X) +
                " CP=" + std::to_string(r.CP) + " Z=" + std::to_string(unsigned(r.Z)) +
                " EI=" + std::to_string(unsigned(r.EI)) + " TECL=" + std::to_string(r.TECL) +
                " PANT=" + std::to_string(r.PANT),
            Cp1252ToUtf8(r.status), Cp1252ToUtf8(ScreenShownText(s.ScreenText))};
}

// The test's run as `kv4cli run` makes it, from the registers as they are (the given ones):
// the keys wait in the console; without a start, where "&Pppio. a fin" would start.
RunResult runTest(TMachineState& s, const GradeTest& t, std::optional<std::uint16_t> start) {
    Console console(0);
    for (char key : t.keys)
        console.typeKey(static_cast<std::uint8_t>(key));
    return RunToEnd(s, console, start.value_or(s.StartAddress),
                    {.maxSteps = t.maxSteps, .clearRegisters = false});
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

SubmissionOutcome GradeLoadedProgram(const Submission& submission, const TMachineState* loaded,
                                     bool image, const std::string& failure,
                                     const std::vector<const GradeTest*>& tests) {
    SubmissionOutcome outcome;
    outcome.submission = &submission;
    const bool graded = submission.notGraded.empty();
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
        if (loaded == nullptr) {
            o.status = TestStatus::AsmError;
            o.difference = failure;
            outcome.tests.push_back(std::move(o));
            continue;
        }
        TMachineState s = *loaded;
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
        const RunResult r = runTest(s, *t, start);
        const RunPrinted printed = printedRun(r, s);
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

} // namespace kv4
