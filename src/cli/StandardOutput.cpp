/*
 * Provides two stream buffers: one collects standard output in a fixed block and remembers the
 * first write error, the other holds standard error text until a line is complete and repairs its
 * UTF-8. Output errors surface in finish(), which must come last because it closes the descriptor.
 */
#include "cli/StandardOutput.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <unistd.h>

#include "cli/Command.h"
#include "core/Charset.h"

namespace kv4::cli {

StandardOutput::StandardOutput() : m_lineBuffered(::isatty(1) == 1), m_stream(this) {
    setp(m_buffer, m_buffer + sizeof m_buffer);
}

// Continues after a partial write from where it stopped. Once m_error is set, the loop is skipped
// and later output is discarded, so the first reason is kept.
bool StandardOutput::drain() {
    const char* at = pbase();
    while (at < pptr() && m_error == 0) {
        const ssize_t n = ::write(1, at, static_cast<std::size_t>(pptr() - at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            m_error = n < 0 ? errno : EIO;
        else
            at += n;
    }
    // What could not be written is dropped: the first error decides the outcome.
    setp(m_buffer, m_buffer + sizeof m_buffer);
    return m_error == 0;
}

int StandardOutput::overflow(int c) {
    if (!drain())
        return traits_type::eof();
    if (c != traits_type::eof()) {
        *pptr() = static_cast<char>(c);
        pbump(1);
        if (m_lineBuffered && c == '\n' && !drain())
            return traits_type::eof();
    }
    return traits_type::not_eof(c);
}

// Copies in pieces that fit the buffer: 70000 bytes into an empty one go as 65536, a drain, then
// 4464. A short count tells the stream that writing failed.
std::streamsize StandardOutput::xsputn(const char* s, std::streamsize n) {
    std::streamsize done = 0;
    while (done < n) {
        if (pptr() == epptr() && !drain())
            return done;
        const std::streamsize room = epptr() - pptr();
        const std::streamsize part = n - done < room ? n - done : room;
        std::memcpy(pptr(), s + done, static_cast<std::size_t>(part));
        pbump(static_cast<int>(part));
        done += part;
    }
    // On a terminal each line shows as soon as it is complete, in order with standard error.
    if (m_lineBuffered && std::memchr(s, '\n', static_cast<std::size_t>(n)))
        drain();
    return done;
}

int StandardOutput::sync() {
    return drain() ? 0 : -1;
}

int StandardOutput::finish(int code, std::ostream& err) {
    // A stream already in a failed state may skip its flush, hence the direct drain() as well.
    // Closing is checked too, since some file systems report a failed write only then.
    m_stream.flush();
    drain();
    if (m_error == 0 && ::close(1) != 0)
        m_error = errno;
    if (m_error == 0)
        return code;
    err << "kv4cli: cannot write standard output: " << std::strerror(m_error) << '\n';
    return kExitUsage;
}

StandardError::StandardError() : m_stream(this) {}

StandardError::~StandardError() {
    // This class's own flush: no class derives from it.
    StandardError::sync();
}

// No put area is set, so single characters arrive here one by one.
int StandardError::overflow(int c) {
    if (c != traits_type::eof()) {
        m_line.push_back(static_cast<char>(c));
        if (c == '\n')
            sync();
    }
    return traits_type::not_eof(c);
}

std::streamsize StandardError::xsputn(const char* s, std::streamsize n) {
    m_line.append(s, static_cast<std::size_t>(n));
    if (std::memchr(s, '\n', static_cast<std::size_t>(n)))
        sync();
    return n;
}

int StandardError::sync() {
    if (m_line.empty())
        return 0;
    // Only whole lines are passed on, so a character split between two writes stays whole.
    const std::size_t end = m_line.rfind('\n');
    // For "ab\ncd" the line feed is at 2, so three bytes go out and "cd" waits. With no line feed,
    // as on an explicit flush or at destruction, all the text goes out.
    const std::size_t upTo = end == std::string::npos ? m_line.size() : end + 1;
    const std::string text = ReplaceInvalidUtf8(std::string_view(m_line).substr(0, upTo));
    m_line.erase(0, upTo);
    std::cerr.write(text.data(), static_cast<std::streamsize>(text.size()));
    std::cerr.flush();
    return 0;
}

} // namespace kv4::cli
