#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>

namespace kv4 {

// The keyboard of a running program: typed characters wait here in typing order until an
// interrupt takes them. The window program shows it as a console window; the terminal tool and
// the tests fill it from a string.
class Console {
public:
    explicit Console(std::size_t capacity = 64) : m_capacity(capacity) {}
    virtual ~Console() = default;

    // Checked after every instruction, so it must stay this cheap.
    bool keyPressed() const noexcept { return !m_keys.empty(); }

    // The code of the oldest waiting character; 0 when none waits.
    std::uint8_t readKey() {
        if (m_keys.empty())
            return 0;
        const std::uint8_t key = m_keys.front();
        m_keys.pop_front();
        return key;
    }

    // Queues a typed character; false when the queue is full and the character is dropped.
    bool typeKey(std::uint8_t key) {
        if (m_capacity != 0 && m_keys.size() >= m_capacity)
            return false;
        m_keys.push_back(key);
        return true;
    }

    // Puts a key that a step taken back had read at the front again, full queue or not: it was
    // waiting there before.
    void unreadKey(std::uint8_t key) { m_keys.push_front(key); }

    std::size_t waitingKeys() const noexcept { return m_keys.size(); }

    virtual void open(std::string_view title) { (void)title; }
    virtual void close() {}

    // Called by long runs every few thousand instructions: lets the windows react. A console
    // that dispatches window events reads the clock here and dispatches only every few ms.
    virtual void dispatch() {}

    // The key poll of the peripheral-routine trace, at every step: a console with a window shows
    // it if it is hidden (keeping its title) and lets the windows react at once.
    virtual void poll() { dispatch(); }

    // True once the user asked every run in progress to stop.
    virtual bool stopRequested() const { return false; }

private:
    std::size_t m_capacity; // 0: no limit
    std::deque<std::uint8_t> m_keys;
};

} // namespace kv4
