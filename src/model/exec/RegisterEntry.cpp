#include "exec/RegisterEntry.h"

#include <optional>

#include "core/IntegerText.h"
#include "core/TextForms.h"

namespace kv4 {

namespace {

std::optional<std::uint16_t> inRange(std::int64_t value, std::uint16_t highest) {
    if (value < 0 || value > highest)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

// Decimal: all three boxes must be numbers before any register changes.
void takeDecimal(TMachineState& s, const RegisterBoxes& boxes, std::vector<std::string>& out) {
    const auto a = StrToInt(boxes.A);
    if (!a) {
        out.push_back(NotAnIntegerMessage(boxes.A));
        return;
    }
    const auto x = StrToInt(boxes.X);
    if (!x) {
        out.push_back(NotAnIntegerMessage(boxes.X));
        return;
    }
    const auto cp = StrToInt(boxes.CP);
    if (!cp) {
        out.push_back(NotAnIntegerMessage(boxes.CP));
        return;
    }
    const struct {
        std::int32_t value;
        std::uint16_t highest;
        std::uint16_t& target;
    } takes[] = {
        {*cp, kHighestEnteredCP, s.CP},
        {*a, kHighestEnteredRegister, s.A},
        {*x, kHighestEnteredRegister, s.X},
    };
    for (const auto& take : takes) {
        if (const auto v = inRange(take.value, take.highest))
            take.target = *v;
        else
            out.emplace_back(kDecimalRangeMessage);
    }
}

enum class OctalRead { Taken, OutOfRange, NotANumber };

// Every character of the box is one digit, each read by the integer conversion; a digit 8 or 9
// or a value above `highest` is out of range. A box shows up to six octal digits (a register
// above 7777), and the whole box is read.
OctalRead takeOctal(const std::string& text, std::uint16_t highest, std::uint16_t& target,
                    std::vector<std::string>& out) {
    std::int64_t value = 0;
    bool octal = true;
    for (const char c : text) {
        const std::string digitText(1, c);
        const auto digit = StrToInt(digitText);
        if (!digit) {
            out.push_back(NotAnIntegerMessage(digitText));
            return OctalRead::NotANumber;
        }
        if (*digit > 7)
            octal = false;
        if (value <= 0xFFFF)
            value = value * 8 + *digit;
    }
    const auto v = octal ? inRange(value, highest) : std::nullopt;
    if (!v) {
        out.emplace_back(kOctalRangeMessage);
        return OctalRead::OutOfRange;
    }
    target = *v;
    return OctalRead::Taken;
}

} // namespace

std::string RegisterText(std::uint16_t value, bool decimalMode) {
    return decimalMode ? UnsignedDecimalText(value) : OctalText4(value);
}

std::vector<std::string> TakeRegisters(TMachineState& s, const RegisterBoxes& boxes,
                                       bool decimalMode) {
    std::vector<std::string> messages;
    if (decimalMode) {
        takeDecimal(s, boxes, messages);
        return messages;
    }
    // Octal: one box after the other; registers taken before a non-number keep their values.
    if (takeOctal(boxes.CP, kHighestEnteredCP, s.CP, messages) == OctalRead::NotANumber)
        return messages;
    if (takeOctal(boxes.A, kHighestEnteredRegister, s.A, messages) == OctalRead::NotANumber)
        return messages;
    takeOctal(boxes.X, kHighestEnteredRegister, s.X, messages);
    return messages;
}

} // namespace kv4
