#pragma once

#include <ostream>
#include <streambuf>
#include <string>

namespace kv4::cli {

// Standard output through a buffer that keeps the first write error, so that a full disk or a
// broken pipe cannot pass for success, least of all for a report a grader reads.
class StandardOutput : private std::streambuf {
public:
    StandardOutput();
    std::ostream& stream() { return m_stream; }

    // Flushes and closes standard output. Returns `code` when everything written reached it,
    // else kExitUsage after "kv4cli: cannot write standard output: REASON" on `err`.
    int finish(int code, std::ostream& err);

private:
    int overflow(int c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;
    bool drain();

    char m_buffer[65536];
    int m_error = 0;
    bool m_lineBuffered;
    std::ostream m_stream;
};

// Standard error, one line at a time, made valid UTF-8: messages echo file names and --keys
// text as given, and their bytes need not be UTF-8.
class StandardError : private std::streambuf {
public:
    StandardError();
    ~StandardError() override;
    std::ostream& stream() { return m_stream; }

private:
    int overflow(int c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

    std::string m_line;
    std::ostream m_stream;
};

} // namespace kv4::cli
