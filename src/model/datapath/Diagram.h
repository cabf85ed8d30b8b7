#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kv4 {

// The datapath diagram as constant data: every control, shape, bus path and signal line of the
// "RUTA DE DATOS" window, in client pixels. The window paints from these tables only.

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kAqua{0, 255, 255};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kSilver{192, 192, 192};
inline constexpr Rgb kGreen{0, 128, 0};
inline constexpr Rgb kNavy{0, 0, 128};

inline constexpr int kDiagramWidth = 644;
inline constexpr int kDiagramHeight = 441;
inline constexpr int kDiagramLeft = -6;
inline constexpr int kDiagramTop = 0;
inline constexpr int kSignalWidth = 1;
inline constexpr int kBusWidth = 6;

struct FontSpec {
    const char* family;
    int pixelSize;
    bool bold;
};

// Caption texts are Windows-1252 bytes.
struct LabelSpec {
    const char* name;
    const char* caption;
    int left;
    int top;
    FontSpec font;
    Rgb colour;
    bool transparent;
};

struct ButtonSpec {
    const char* name;
    const char* caption;
    int left;
    int top;
    int width;
    int height;
};

enum class ShapeKind : std::uint8_t { Polygon, Rectangle, Ellipse };

// A rectangle or ellipse is given by (left, top) and (right, bottom), the right and bottom
// edges lying outside it; a polygon by its vertices, closed and filled.
struct ShapeSpec {
    ShapeKind kind;
    const char* element;
    std::vector<Point> points;
};

enum class BusPath : std::uint8_t {
    InternalAddressBus,
    AddressBus,
    Stub63,
    Stub4000,
    CpToDataStub,
    CpToAddressStub,
    CdToDindStub,
    UpperZerosStub,
    LowerZerosStub,
    CdToDinmStub,
    DataBus,
    SumRightInput,
    SumLeftInput,
    XStub,
    AStub,
    RegisterLoop,
    AluOutput,
    // Named sub-path, not drawn by the idle picture: the data bus with the RI bar left out.
    DataBusWithoutRIBar,
};
inline constexpr int kBusPathCount = 17; // the catalogue proper, without sub-paths

enum class SignalLine : std::uint8_t {
    Trafe2,
    Sum2,
    Icp,
    Rst,
    Ecp,
    Era,
    Ssdcp,
    Scp,
    Sdrs,
    OpX,
    OpA,
    Ereg,
    Dind,
    Read,
    Write,
    Scpdato,
    Ei,
    Eri,
    Dinm,
    Sual,
    AluToZ,
    Ez,
    Sum1,
    Trafe1,
    Sub,
    RiDecode0,
    RiDecode1,
    RiDecode2,
    RiDecode3,
    RiDecode4,
    RiDecode5,
};
inline constexpr int kSignalLineCount = 31;

struct PathSpec {
    const char* name;
    std::vector<Point> vertices;
};

const std::vector<LabelSpec>& DiagramLabels();
const std::vector<ButtonSpec>& DiagramButtons();
const LabelSpec* FindLabel(const std::string& name);
const ButtonSpec* FindButton(const std::string& name);

// Shapes in drawing order.
const std::vector<ShapeSpec>& DiagramShapes();

const PathSpec& BusPathSpec(BusPath path);
const PathSpec& SignalLineSpec(SignalLine line);

// The shapes that the sequencer and the request buttons paint over again.
const ShapeSpec& SequencerBlock();
const ShapeSpec& ScreenRequestArrow();
const ShapeSpec& KeyboardRequestArrow();

} // namespace kv4
