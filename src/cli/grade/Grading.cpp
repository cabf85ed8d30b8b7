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
#include "cli/ProgramLoader.h"

namespace kv4::cli {

namespace {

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

} // namespace

SubmissionOutcome GradeSubmission(const Submission& submission,
                                  const std::vector<const GradeTest*>& tests) {
    TMachineState loaded;
    // Half a megabyte of texts that nobody reads here: one per thread, not one per submission.
    thread_local MemoryGrid grid;
    std::ostringstream loadErrors;
    const bool ok = submission.notGraded.empty() &&
                    LoadProgram(submission.path, loaded, grid, loadErrors) == kExitDone;
    return GradeLoadedProgram(submission, ok ? &loaded : nullptr, IsObjectFileName(submission.path),
                              trimmed(loadErrors.str()), tests);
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
