/*
 * Holds the diagram's geometry and captions in constant tables and hands out references into them.
 * Labels and buttons are found by name, three shapes by their element text, and bus paths and
 * signal lines by using the enum value as a table index, so the order of those two tables is part
 * of the interface. The element and path names are also the keys under which Elements.cpp finds
 * its Spanish names, so a rename has to be made in both places. The tables are built during static
 * initialisation, so the accessors are meant for use after it.
 */
#include "datapath/Diagram.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace kv4 {

namespace {

constexpr FontSpec kFormFont{"Small Fonts", 9, true};
constexpr FontSpec kRiFont{"Tahoma", 13, true};
constexpr FontSpec kSmallBold{"Small Fonts", 8, true};
constexpr FontSpec kSmallRegular{"Small Fonts", 8, false};
constexpr FontSpec kSignalFont{"Small Fonts", 9, false};

// Opaque labels are the few that sit on a line or a band and must stay readable.
constexpr bool T = true;
// T and O fill the last column of kLabels, LabelSpec::transparent.
constexpr bool O = false;

// Captions are more than display text: ElementOfLabel compares a label's caption with the names in
// kSignalLines, so "eri" or "op-x" has to be spelt the same in both tables. The label names are
// keys too, used by FindLabel and by the caption targets in Elements.cpp. The order of the rows
// does not matter to either lookup as long as the names stay unique.
const std::vector<LabelSpec> kLabels = {
    {"Label1", "ALU", 81, 208, kFormFont, kBlack, T},
    {"Label3", "A", 48, 144, kFormFont, kBlack, T},
    {"Label4", "X", 136, 144, kFormFont, kBlack, T},
    {"Label5", "SECUENCIADOR", 208, 208, kFormFont, kBlack, T},
    {"Label6", "U E\\S", 512, 320, kFormFont, kBlack, T},
    {"Label7", "63", 352, 88, kFormFont, kBlack, T},
    {"Label9", "CP", 432, 168, kFormFont, kBlack, T},
    {"Label10", "MP", 520, 168, kFormFont, kBlack, T},
    {"Label19", "CO", 224, 272, kFormFont, kBlack, T},
    {"Label20", "R", 256, 272, kFormFont, kBlack, T},
    {"Label21", "I", 273, 272, kFormFont, kBlack, T},
    {"Label22", "J", 288, 272, kFormFont, kBlack, T},
    {"Label23", "CD", 328, 272, kFormFont, kBlack, T},
    {"Label26", "RA", 480, 16, kFormFont, kBlack, T},
    {"Label27", " SUM.", 224, 56, kFormFont, kBlack, T},
    {"Label28", "Z", 144, 184, kFormFont, kBlack, T},
    {"Label29", "estado", 512, 288, kFormFont, kBlack, T},
    {"Label30", "dato", 512, 304, kFormFont, kBlack, T},
    {"Label31", "estado", 512, 336, kFormFont, kBlack, T},
    {"Label32", "dato", 512, 352, kFormFont, kBlack, T},
    {"Label33", "BUS DIRECCIONES INTERNO", 264, 0, kFormFont, kBlack, T},
    {"Label34", "BUS DIRECCIONES", 520, 0, kFormFont, kBlack, T},
    {"Label35", "BUS DATOS", 152, 376, kFormFont, kBlack, T},
    {"Label36", "ESTADO:", 128, 416, kFormFont, kBlack, O},

    {"Label2", "RI", 192, 264, kRiFont, kBlack, T},
    {"Label8", "4000", 288, 88, kSmallBold, kBlack, T},
    {"Label13", "(0000)", 472, 104, kSmallBold, kNavy, T},
    {"Label14", "(4091)", 472, 240, kSmallBold, kNavy, T},
    {"Label15", "(4092)", 472, 288, kSmallBold, kNavy, T},
    {"Label16", "(4093)", 472, 304, kSmallBold, kNavy, O},
    {"Label17", "(4094)", 472, 336, kSmallBold, kNavy, T},
    {"Label18", "(4095)", 472, 352, kSmallBold, kNavy, O},
    {"Label25", "0|0|0|0|0|0", 328, 224, kSmallRegular, kBlack, T},
    {"Label24", "0|0|0|0|0|0", 328, 304, kSmallRegular, kBlack, T},

    {"Label38", "eri", 208, 280, kSignalFont, kBlack, T},
    {"Label39", "dinm", 320, 328, kSignalFont, kBlack, O},
    {"Label40", "scpdato", 400, 320, kSignalFont, kBlack, O},
    {"Label41", "dind", 360, 184, kSignalFont, kBlack, T},
    {"Label42", "ssdcp", 328, 40, kSignalFont, kBlack, T},
    {"Label43", "ecp", 472, 160, kSignalFont, kBlack, T},
    {"Label44", "rst", 472, 168, kSignalFont, kBlack, T},
    {"Label45", "icp", 472, 176, kSignalFont, kBlack, T},
    {"Label46", "era", 488, 48, kSignalFont, kBlack, T},
    {"Label47", "op-x", 168, 88, kSignalFont, kBlack, T},
    {"Label48", "op-a", 72, 88, kSignalFont, kBlack, T},
    {"Label49", "ereg", 88, 136, kSignalFont, kBlack, T},
    {"Label50", "ez", 168, 176, kSignalFont, kBlack, T},
    {"Label51", "sum1", 152, 200, kSignalFont, kBlack, T},
    {"Label52", "trafe1", 152, 208, kSignalFont, kBlack, T},
    {"Label53", "sub", 152, 216, kSignalFont, kBlack, T},
    {"Label54", "sdrs", 272, 40, kSignalFont, kBlack, T},
    {"Label55", "sum2", 216, 168, kSignalFont, kBlack, T},
    {"Label56", "trafe2", 232, 88, kSignalFont, kBlack, T},
    {"Label57", "sual", 40, 320, kSignalFont, kBlack, T},
    {"Label58", "write", 472, 216, kSignalFont, kBlack, T},
    {"Label59", "read", 472, 200, kSignalFont, kBlack, T},
    {"Label61", "scp", 400, 40, kSignalFont, kBlack, O},
    {"Label62", "ei", 472, 320, kSignalFont, kBlack, O},

    // Text outputs, written by the sequencer and the request buttons.
    {"Label37", "", 48, 16, kFormFont, kBlack, O},
    {"Label60", "", 192, 416, kFormFont, kBlack, O},
};

// The columns after the caption are left, top, width and height, unlike the shapes below, which
// give two corners. Button1 therefore spans x 456 to 544 and y 408 to 432, inside the 644 by 441
// diagram.
const std::vector<ButtonSpec> kButtons = {
    {"Button1", "ciclo siguiente", 456, 408, 89, 25},
    {"Button2", "Teclado", 576, 368, 57, 17},
    {"Button3", "Pantalla", 576, 280, 57, 17},
};

using K = ShapeKind;

// Order matters twice: the shapes are drawn from first to last, and ElementAt searches from last
// to first, so a shape that lies over another has to come after it. Rectangles and ellipses need
// exactly two points, left-top then right-bottom. Neighbouring boxes share an edge value without
// overlapping: the register 4092 box covers y 286 to 299 and the 4093 box starts at 300. The five
// RI fields join in the same way, at x 254, 270, 286 and 302.
const std::vector<ShapeSpec> kShapes = {
    {K::Polygon,
     "address adder",
     {{230, 50}, {250, 50}, {270, 90}, {250, 90}, {240, 70}, {230, 90}, {210, 90}}},
    {K::Polygon,
     "ALU",
     {{78, 200}, {112, 200}, {148, 244}, {112, 244}, {95, 226}, {78, 244}, {44, 244}, {78, 200}}},
    {K::Rectangle, "Z", {{140, 180}, {156, 196}}},
    {K::Rectangle, "MP", {{502, 102}, {566, 255}}},
    {K::Rectangle, "I/O register 4092", {{502, 286}, {566, 300}}},
    {K::Rectangle, "I/O register 4093", {{502, 300}, {566, 314}}},
    {K::Rectangle, "I/O unit band", {{502, 314}, {566, 338}}},
    {K::Rectangle, "I/O register 4094", {{502, 338}, {566, 352}}},
    {K::Rectangle, "I/O register 4095", {{502, 352}, {566, 366}}},
    {K::Polygon,
     "screen request arrow",
     {{566, 300}, {630, 300}, {630, 294}, {636, 314}, {630, 334}, {630, 328}}},
    {K::Polygon,
     "keyboard request arrow",
     {{566, 352}, {572, 332}, {572, 338}, {636, 338}, {572, 366}, {572, 370}}},
    {K::Rectangle, "sequencer", {{180, 180}, {320, 246}}},
    {K::Rectangle, "A", {{30, 140}, {86, 158}}},
    {K::Rectangle, "X", {{114, 140}, {168, 158}}},
    {K::Polygon, "op-a gate", {{46, 110}, {56, 92}, {66, 110}}},
    {K::Polygon, "op-x gate to the register loop", {{130, 110}, {140, 92}, {150, 110}}},
    {K::Polygon, "op-x gate to the adder", {{175, 130}, {175, 110}, {193, 120}}},
    {K::Polygon, "sual gate", {{10, 310}, {30, 310}, {20, 328}}},
    {K::Rectangle, "RI field CO", {{220, 268}, {254, 288}}},
    {K::Rectangle, "RI field R", {{254, 268}, {270, 288}}},
    {K::Rectangle, "RI field I", {{270, 268}, {286, 288}}},
    {K::Rectangle, "RI field J", {{286, 268}, {302, 288}}},
    {K::Rectangle, "RI field CD", {{302, 268}, {380, 288}}},
    {K::Polygon, "ssdcp gate", {{350, 64}, {360, 46}, {370, 64}}},
    {K::Polygon, "scp gate", {{418, 64}, {428, 46}, {438, 64}}},
    {K::Polygon, "sdrs gate", {{292, 64}, {302, 46}, {312, 64}}},
    {K::Rectangle, "63 box", {{340, 88}, {378, 98}}},
    {K::Rectangle, "4000 box", {{284, 88}, {320, 98}}},
    {K::Rectangle, "CP", {{410, 163}, {470, 182}}},
    {K::Rectangle, "RA", {{480, 0}, {496, 40}}},
    {K::Polygon, "left dind gate", {{342, 198}, {352, 180}, {362, 198}}},
    {K::Polygon, "right dind gate", {{386, 198}, {396, 180}, {406, 198}}},
    {K::Polygon, "scpdato gate", {{440, 328}, {430, 310}, {450, 310}}},
    {K::Polygon, "dinm gate", {{350, 348}, {340, 330}, {360, 330}}},
    {K::Rectangle, "upper zeros box", {{326, 225}, {370, 234}}},
    {K::Rectangle, "lower zeros box", {{326, 305}, {370, 314}}},
    {K::Ellipse, "dind junction dot", {{386, 189}, {390, 193}}},
    {K::Ellipse, "op-x junction dot", {{182, 111}, {186, 115}}},
    {K::Ellipse, "ereg junction dot", {{86, 147}, {90, 151}}},
};

// One unbroken polyline that draws its branches by going out and coming back over the same points:
// from (129,390) it runs up to (129,244) and returns to (129,390) before going on. Leaving out the
// way back would make the next segment cut diagonally across the diagram.
const std::vector<Point> kDataBus = {
    {20, 330},  {20, 390},  {129, 390}, {129, 244}, {129, 390}, {272, 390}, {272, 296}, {225, 290},
    {370, 290}, {272, 296}, {272, 390}, {350, 390}, {350, 350}, {350, 390}, {396, 390}, {396, 202},
    {396, 390}, {440, 390}, {440, 328}, {440, 390}, {460, 390}, {460, 267}, {526, 267}, {526, 255},
    {526, 267}, {460, 267}, {460, 390}, {532, 390}, {532, 366}, {532, 390}, {600, 390}};

// The RI bar is the three vertices after the first (272,296).
std::vector<Point> withoutRIBar(const std::vector<Point>& bus) {
    // Works on a copy, since kDataBus itself is still drawn with the bar.
    std::vector<Point> out = bus;
    // The result is used without a test for end(), so the bus passed in must contain (272,296)
    // with at least three vertices after it.
    const auto first = std::find(out.begin(), out.end(), Point{272, 296});
    // The end of the range is exclusive, so this removes (225,290), (370,290) and the second
    // (272,296). What remains is (272,390), (272,296), (272,390): the branch up to RI is kept and
    // just the bar goes. Adding or removing vertices around the bar in kDataBus means changing
    // these offsets as well.
    out.erase(first + 1, first + 4);
    return out;
}

// Rows stand in the order of the BusPath enumerators, because BusPathSpec indexes by their value.
// The sub-path comes last, at index 17, so loops that stop at kBusPathCount pass over it. The last
// row and the data bus row read kDataBus while this table is being built, which is why kDataBus
// has to be defined above it. Branches are drawn out and back here too, as in the internal address
// bus with its spurs at x 240, 302, 360 and 428.
const std::vector<PathSpec> kBusPaths = {
    {"internal address bus",
     {{240, 22},
      {240, 46},
      {240, 22},
      {302, 22},
      {302, 44},
      {302, 22},
      {360, 22},
      {360, 44},
      {360, 22},
      {428, 22},
      {428, 44},
      {428, 22},
      {453, 22},
      {453, 160},
      {453, 22},
      {476, 22}}},
    {"address bus",
     {{499, 22},
      {530, 22},
      {530, 100},
      {530, 22},
      {576, 22},
      {576, 267},
      {536, 267},
      {536, 285},
      {536, 267},
      {576, 267},
      {576, 22},
      {620, 22}}},
    {"63 stub", {{360, 67}, {360, 85}}},
    {"4000 stub", {{303, 67}, {303, 85}}},
    {"CP-to-data stub", {{439, 184}, {439, 308}}},
    {"CP-to-address stub", {{429, 68}, {429, 162}}},
    {"CD-to-dind stub", {{302, 266}, {375, 266}, {375, 215}, {358, 215}, {358, 202}}},
    {"upper zeros stub", {{349, 223}, {349, 202}}},
    {"lower zeros stub", {{347, 315}, {347, 328}}},
    {"CD-to-dinm stub", {{375, 290}, {375, 320}, {356, 320}, {356, 328}}},
    {"data bus", kDataBus},
    {"SUM right-input path",
     {{353, 178}, {353, 120}, {258, 120}, {258, 90}, {258, 120}, {396, 120}, {396, 178}}},
    {"SUM left-input path", {{196, 120}, {220, 120}, {220, 90}}},
    {"X stub", {{140, 138}, {140, 112}, {140, 120}, {174, 120}}},
    {"A stub", {{56, 112}, {56, 138}}},
    {"register loop",
     {{20, 308},
      {20, 276},
      {66, 276},
      {66, 244},
      {66, 276},
      {20, 276},
      {20, 70},
      {56, 70},
      {56, 88},
      {56, 70},
      {140, 70},
      {140, 88}}},
    {"ALU output path",
     {{93, 200}, {93, 172}, {56, 172}, {56, 159}, {56, 172}, {140, 172}, {140, 159}}},
    {"data bus without the RI bar", withoutRIBar(kDataBus)},
};

// Rows stand in the order of the SignalLine enumerators, and their number has to agree with
// kSignalLineCount. A line that serves two places is one polyline that doubles back: "read" runs
// from the sequencer's right edge at (320,210) to the MP box at (502,210), returns to x 494 and
// goes down to (502,320), the left edge of the I/O unit band. Moving the sequencer, which spans
// (180,180) to (320,246), means moving the line ends that touch it.
const std::vector<PathSpec> kSignalLines = {
    {"trafe2", {{240, 76}, {240, 180}}},
    {"sum2", {{230, 90}, {230, 180}}},
    {"icp", {{320, 180}, {320, 179}, {410, 179}}},
    {"rst", {{310, 180}, {310, 174}, {410, 174}}},
    {"ecp", {{300, 180}, {300, 165}, {410, 165}}},
    {"era", {{290, 180}, {290, 150}, {488, 150}, {488, 40}}},
    {"ssdcp", {{264, 180}, {264, 108}, {330, 108}, {330, 54}, {355, 54}}},
    {"scp", {{274, 180}, {274, 130}, {405, 130}, {405, 54}, {422, 54}}},
    {"sdrs", {{250, 180}, {250, 98}, {274, 98}, {274, 54}, {298, 54}}},
    {"op-x", {{210, 180}, {210, 100}, {145, 100}, {184, 100}, {184, 114}}},
    {"op-a", {{200, 180}, {200, 134}, {100, 134}, {100, 100}, {62, 100}}},
    {"ereg", {{190, 180}, {190, 160}, {100, 160}, {100, 149}, {88, 149}, {114, 149}}},
    {"dind", {{320, 200}, {375, 200}, {375, 190}, {358, 190}, {388, 190}}},
    {"read", {{320, 210}, {502, 210}, {494, 210}, {494, 320}, {502, 320}}},
    {"write", {{320, 222}, {502, 222}, {482, 222}, {482, 326}, {502, 326}}},
    {"scpdato", {{320, 242}, {420, 242}, {420, 319}, {435, 319}}},
    {"ei", {{320, 236}, {453, 236}, {453, 332}, {502, 332}}},
    {"eri", {{210, 246}, {210, 278}, {220, 278}}},
    {"dinm", {{200, 246}, {200, 339}, {346, 339}}},
    {"sual", {{190, 246}, {190, 319}, {24, 319}}},
    {"ALU-to-Z line", {{108, 200}, {108, 188}, {140, 188}}},
    {"ez", {{156, 188}, {180, 188}}},
    {"sum1", {{120, 208}, {180, 208}}},
    {"trafe1", {{126, 218}, {180, 218}}},
    {"sub", {{134, 228}, {180, 228}}},
    {"RI decode line b0", {{226, 246}, {226, 268}}},
    {"RI decode line b1", {{237, 246}, {237, 268}}},
    {"RI decode line b2", {{248, 246}, {248, 268}}},
    {"RI decode line R", {{262, 246}, {262, 268}}},
    {"RI decode line I", {{278, 246}, {278, 268}}},
    {"RI decode line J", {{294, 246}, {294, 268}}},
};

// Compares the characters, since the elements are C strings and == would compare pointers. The
// name must be one that kShapes contains, because the iterator is dereferenced without a test for
// the end; the three callers below pass literals from the table. The first match wins.
const ShapeSpec& shapeNamed(const char* element) {
    const auto it = std::find_if(kShapes.begin(), kShapes.end(), [&](const ShapeSpec& s) {
        return std::strcmp(s.element, element) == 0;
    });
    return *it;
}

} // namespace

// The tables are constant, so references and pointers obtained from this and the other accessors
// stay valid for as long as the program runs normally.
const std::vector<LabelSpec>& DiagramLabels() {
    return kLabels;
}
const std::vector<ButtonSpec>& DiagramButtons() {
    return kButtons;
}
const std::vector<ShapeSpec>& DiagramShapes() {
    return kShapes;
}

// Needs an exact match, including case, and returns null for an unknown name, so callers have to
// test the result. ElementOfLabel does so before it reads the caption.
const LabelSpec* FindLabel(const std::string& name) {
    for (const LabelSpec& l : kLabels)
        if (name == l.name)
            return &l;
    return nullptr;
}

// Returns null for an unknown name, as FindLabel does.
const ButtonSpec* FindButton(const std::string& name) {
    for (const ButtonSpec& b : kButtons)
        if (name == b.name)
            return &b;
    return nullptr;
}

// No range check: the value must be a BusPath enumerator. BusPath::DataBus is 10 and finds the
// eleventh row, "data bus"; a row inserted in just the table or just the enum would shift each
// later path onto its neighbour's vertices.
const PathSpec& BusPathSpec(BusPath path) {
    return kBusPaths[static_cast<std::size_t>(path)];
}

// The same indexing rule as BusPathSpec: SignalLine::Read is 13 and finds the fourteenth row,
// "read".
const PathSpec& SignalLineSpec(SignalLine line) {
    return kSignalLines[static_cast<std::size_t>(line)];
}

// Searches by element text and not by position, so shapes can be inserted or reordered in kShapes
// without touching this function or the two below; renaming one of the three elements does need a
// change here.
const ShapeSpec& SequencerBlock() {
    return shapeNamed("sequencer");
}
const ShapeSpec& ScreenRequestArrow() {
    return shapeNamed("screen request arrow");
}
const ShapeSpec& KeyboardRequestArrow() {
    return shapeNamed("keyboard request arrow");
}

} // namespace kv4
