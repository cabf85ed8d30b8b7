#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/MachineState.h"
#include "datapath/Diagram.h"
#include "datapath/Pictures.h"

namespace kv4 {

// One red stroke of a cycle: a signal line (1 pixel) or a bus path (6 pixels).
struct Stroke {
    enum class Kind : std::uint8_t { Line, Path } kind;
    SignalLine line = SignalLine::Trafe2;
    BusPath path = BusPath::InternalAddressBus;
    bool operator==(const Stroke&) const = default;
};

// What one "ciclo siguiente" click shows, for the window to paint over the idle lines.
struct ClickPicture {
    std::uint8_t counterBefore = 0; // CycleCounter as the click found it
    std::uint8_t counterAfter = 0;
    std::vector<Picture> pictures; // in the order drawn
    std::vector<Stroke> strokes;   // red, in the order drawn
    bool silverBlock = false;      // sequencer block silver with a red outline
    std::string label37;           // Windows-1252
    std::optional<std::string> label60;
    std::optional<Rgb> label5Colour;
    std::optional<Rgb> label6Colour;
};

enum class RequestArrow : std::uint8_t { Keyboard, Screen };

// What a press of "Teclado" or "Pantalla" shows.
struct RequestPicture {
    RequestArrow arrow;
    std::string label60;
};

// The micro-cycle sequencer of the datapath window. It animates the instruction at CP and
// changes no machine field but CP and EI (and the decode results, by decoding at CP).
struct Sequencer {
    std::uint8_t CycleCounter = 0;
    bool PeripheralRequest = false;

    ClickPicture Button1Click(TMachineState& s);
    RequestPicture Button2Click(); // "Teclado"
    RequestPicture Button3Click(); // "Pantalla"
    void FormActivate() { CycleCounter = 0; }
};

// The texts and caption colours the window keeps between clicks.
struct DatapathCaptions {
    std::string label37;
    std::string label60;
    Rgb label5Colour = kBlack;
    Rgb label6Colour = kBlack;

    void apply(const ClickPicture& click);
    void apply(const RequestPicture& request) { label60 = request.label60; }
};

// Picture names joined by "+", or "-" for a click without a picture.
std::string PictureNames(const ClickPicture& click);

} // namespace kv4
