/*
 * Finds which diagram element lies under a point or belongs to a label, and builds the Spanish tip
 * text for it with its current value. ElementAt works from geometry and ElementOfLabel from names;
 * both yield a DiagramElement, a kind plus an index into that kind's diagram table. ElementName,
 * ElementValue and ElementTip take such an element to entryOf, which goes from the index to the
 * diagram's own name and from there to a row of the name tables. The link between the two files is
 * therefore text, and the keys must match exactly.
 */
#include "datapath/Elements.h"

#include <cstdlib>
#include <cstring>

#include "core/TextForms.h"

namespace kv4 {

namespace {

using F = ValueField;

// Spanish names of the diagram's own elements, found by the names the diagram tables give them.
struct NameEntry {
    // The element or path name exactly as the tables in Diagram.cpp spell it.
    const char* key;
    const char* name; // Windows-1252
    // Which of the datapath values the tip shows after the name; empty for an element that has
    // none to show, such as a gate.
    std::optional<ValueField> value;
};

// In the CO row the literal is split after \xF3 because a hexadecimal escape takes in as many hex
// digits as follow: joined up, the "d" of "digo" would become part of the escape. The same care is
// needed wherever an accented letter is followed by a digit or by a letter from a to f. The five
// RI fields share F::RI, and ElementTip picks out each one's bits by its key.
const NameEntry kShapeNames[] = {
    {"address adder", "sumador de direcciones (SUM.)", {}},
    {"ALU", "ALU (unidad aritm\xE9tico-l\xF3gica)", F::Alu},
    {"Z", "Z (indicador de cero)", F::Z},
    {"MP", "MP (memoria principal, 0000-4091): palabra en RA", F::Word},
    {"I/O register 4092", "registro de estado (4092): no guarda nada", {}},
    {"I/O register 4093", "TECL, dato de teclado (4093)", F::Tecl},
    {"I/O unit band", "U E\\S (unidad de entrada y salida)", F::EI},
    {"I/O register 4094", "registro de estado (4094): no guarda nada", {}},
    {"I/O register 4095", "PANT, dato de pantalla (4095)", F::Pant},
    {"screen request arrow", "solicitud de atenci\xF3n de pantalla (\"Pantalla\")", {}},
    {"keyboard request arrow", "solicitud de atenci\xF3n de teclado (\"Teclado\")", {}},
    {"sequencer", "SECUENCIADOR: ciclo mostrado", F::Cycle},
    {"A", "A (acumulador)", F::A},
    {"X", "X (registro \xEDndice)", F::X},
    {"op-a gate", "puerta op-a: A al bucle de registros", {}},
    {"op-x gate to the register loop", "puerta op-x: X al bucle de registros", {}},
    {"op-x gate to the adder", "puerta op-x: X a la entrada izquierda del sumador", {}},
    {"sual gate", "puerta sual: bucle de registros al bus de datos", {}},
    {"RI field CO",
     "RI, campo CO (c\xF3"
     "digo de operaci\xF3n)",
     F::RI},
    {"RI field R", "RI, bit R (registro: 0 A, 1 X)", F::RI},
    {"RI field I", "RI, bit I (indirecto)", F::RI},
    {"RI field J", "RI, bit J (indexado)", F::RI},
    {"RI field CD", "RI, campo CD (direcci\xF3n o valor inmediato)", F::RI},
    {"ssdcp gate", "puerta ssdcp: 63 al bus de direcciones interno", {}},
    {"scp gate", "puerta scp: CP al bus de direcciones interno", {}},
    {"sdrs gate", "puerta sdrs: 4000 al bus de direcciones interno", {}},
    {"63 box", "constante 63 (direcci\xF3n de retorno)", {}},
    {"4000 box", "constante 4000 (rutina de atenci\xF3n)", {}},
    {"CP", "CP (contador de programa)", F::CP},
    {"RA", "RA (registro de direcciones)", F::RA},
    {"left dind gate", "puerta dind: ceros y CD al sumador", {}},
    {"right dind gate", "puerta dind: bus de datos al sumador", {}},
    {"scpdato gate", "puerta scpdato: CP al bus de datos", {}},
    {"dinm gate", "puerta dinm: ceros y CD al bus de datos", {}},
    {"upper zeros box", "ceros: completan CD hasta 12 bits", {}},
    {"lower zeros box", "ceros: completan CD hasta 12 bits", {}},
    {"dind junction dot", "uni\xF3n de las dos puertas dind", {}},
    {"op-x junction dot", "uni\xF3n de las dos puertas op-x", {}},
    {"ereg junction dot", "ereg: carga A o X", {}},
};

// The sub-path "data bus without the RI bar" has no row; entryOf would name it by its key. The
// searches in this file stop at kBusPathCount and so do not produce it.
const NameEntry kBusNames[] = {
    {"internal address bus", "BUS DIRECCIONES INTERNO", F::Dirint},
    {"address bus", "BUS DIRECCIONES", F::Dir},
    {"63 stub", "de la constante 63 a su puerta", {}},
    {"4000 stub", "de la constante 4000 a su puerta", {}},
    {"CP-to-data stub", "de CP a la puerta scpdato", {}},
    {"CP-to-address stub", "de CP a la puerta scp", {}},
    {"CD-to-dind stub", "de CD de RI a la puerta dind", {}},
    {"upper zeros stub", "de los ceros a la puerta dind", {}},
    {"lower zeros stub", "de los ceros a la puerta dinm", {}},
    {"CD-to-dinm stub", "de CD de RI a la puerta dinm", {}},
    {"data bus", "BUS DATOS", F::Datos},
    {"SUM right-input path", "entrada derecha del sumador", {}},
    {"SUM left-input path", "entrada izquierda del sumador", {}},
    {"X stub", "salida de X a sus puertas", {}},
    {"A stub", "salida de A a su puerta", {}},
    {"register loop", "bucle de registros: A o X a la ALU y al bus de datos", {}},
    {"ALU output path", "salida de la ALU hacia A y X", F::Alu},
};

// Signals carry no value, so their tips consist of the name and, when active, the note about the
// current cycle.
const NameEntry kSignalNames[] = {
    {"trafe2", "trafe2: el sumador pasa su entrada derecha", {}},
    {"sum2", "sum2: el sumador suma sus entradas", {}},
    {"icp", "icp: incrementa CP", {}},
    {"rst", "rst: detiene el secuenciador (HALT)", {}},
    {"ecp", "ecp: carga CP", {}},
    {"era", "era: carga RA", {}},
    {"ssdcp", "ssdcp: abre la puerta del 63", {}},
    {"scp", "scp: CP al bus de direcciones interno", {}},
    {"sdrs", "sdrs: abre la puerta del 4000", {}},
    {"op-x", "op-x: abre las dos puertas de X", {}},
    {"op-a", "op-a: abre la puerta de A", {}},
    {"ereg", "ereg: carga A o X", {}},
    {"dind", "dind: abre las dos puertas de entrada al sumador", {}},
    {"read", "read: lectura de MP o de la U E\\S", {}},
    {"write", "write: escritura en MP o en la U E\\S", {}},
    {"scpdato", "scpdato: CP al bus de datos", {}},
    {"ei", "ei: habilita o inhibe las interrupciones", {}},
    {"eri", "eri: carga RI", {}},
    {"dinm", "dinm: valor inmediato al bus de datos", {}},
    {"sual", "sual: bucle de registros al bus de datos", {}},
    {"ALU-to-Z line", "de la ALU a Z", {}},
    {"ez", "ez: Z al secuenciador", {}},
    {"sum1", "sum1: la ALU suma", {}},
    {"trafe1", "trafe1: la ALU pasa su entrada derecha", {}},
    {"sub", "sub: la ALU resta", {}},
    {"RI decode line b0", "decodificaci\xF3n: bit 0 de CO al secuenciador", {}},
    {"RI decode line b1", "decodificaci\xF3n: bit 1 de CO al secuenciador", {}},
    {"RI decode line b2", "decodificaci\xF3n: bit 2 de CO al secuenciador", {}},
    {"RI decode line R", "decodificaci\xF3n: bit R al secuenciador", {}},
    {"RI decode line I", "decodificaci\xF3n: bit I al secuenciador", {}},
    {"RI decode line J", "decodificaci\xF3n: bit J al secuenciador", {}},
};

// The diagram draws RI as five separate field boxes and has no shape for the whole, so the whole
// register gets its name here and a kind of its own, ElementKind::Register.
constexpr const char* kRegisterRI = "RI (registro de instrucci\xF3n)";

// Captions that name a shape or a path other than by their own text.
const struct {
    // Name of the label in the diagram's label table, not its caption.
    const char* label;
    // Tells which diagram table the key belongs to; the rows use Shape and Bus.
    ElementKind kind;
    // Several labels may share a key: "Label10", "Label13" and "Label14" all lead to "MP".
    const char* key;
} kCaptionTargets[] = {
    {"Label1", ElementKind::Shape, "ALU"},
    {"Label3", ElementKind::Shape, "A"},
    {"Label4", ElementKind::Shape, "X"},
    {"Label5", ElementKind::Shape, "sequencer"},
    {"Label6", ElementKind::Shape, "I/O unit band"},
    {"Label7", ElementKind::Shape, "63 box"},
    {"Label8", ElementKind::Shape, "4000 box"},
    {"Label9", ElementKind::Shape, "CP"},
    {"Label10", ElementKind::Shape, "MP"},
    {"Label13", ElementKind::Shape, "MP"},
    {"Label14", ElementKind::Shape, "MP"},
    {"Label15", ElementKind::Shape, "I/O register 4092"},
    {"Label16", ElementKind::Shape, "I/O register 4093"},
    {"Label17", ElementKind::Shape, "I/O register 4094"},
    {"Label18", ElementKind::Shape, "I/O register 4095"},
    {"Label19", ElementKind::Shape, "RI field CO"},
    {"Label20", ElementKind::Shape, "RI field R"},
    {"Label21", ElementKind::Shape, "RI field I"},
    {"Label22", ElementKind::Shape, "RI field J"},
    {"Label23", ElementKind::Shape, "RI field CD"},
    {"Label24", ElementKind::Shape, "lower zeros box"},
    {"Label25", ElementKind::Shape, "upper zeros box"},
    {"Label26", ElementKind::Shape, "RA"},
    {"Label27", ElementKind::Shape, "address adder"},
    {"Label28", ElementKind::Shape, "Z"},
    {"Label29", ElementKind::Shape, "I/O register 4092"},
    {"Label30", ElementKind::Shape, "I/O register 4093"},
    {"Label31", ElementKind::Shape, "I/O register 4094"},
    {"Label32", ElementKind::Shape, "I/O register 4095"},
    {"Label33", ElementKind::Bus, "internal address bus"},
    {"Label34", ElementKind::Bus, "address bus"},
    {"Label35", ElementKind::Bus, "data bus"},
};

// Taking the array by reference lets the compiler deduce its length, so one function serves tables
// of different sizes. Returns null when no key matches, which entryOf turns into the fallback
// entry.
template <std::size_t N> const NameEntry* find(const NameEntry (&table)[N], const char* key) {
    for (const NameEntry& e : table)
        if (std::strcmp(e.key, key) == 0)
            return &e;
    return nullptr;
}

// Looked up by the diagram's own names, so the tables cannot drift apart unnoticed: an element
// without a name of its own is named by its key.
const NameEntry& entryOf(const DiagramElement& e) {
    // Static because the function returns a reference to it.
    static const NameEntry kRI{"RI", kRegisterRI, F::RI};
    const NameEntry* found = nullptr;
    const char* key = "RI";
    switch (e.kind) {
    case ElementKind::Shape:
        // The index is not checked here; it has to come from ElementAt or ElementOfLabel, or lie
        // within the shape table in some other way.
        key = DiagramShapes()[static_cast<std::size_t>(e.index)].element;
        found = find(kShapeNames, key);
        break;
    case ElementKind::Bus:
        key = BusPathSpec(static_cast<BusPath>(e.index)).name;
        found = find(kBusNames, key);
        break;
    case ElementKind::Signal:
        key = SignalLineSpec(static_cast<SignalLine>(e.index)).name;
        found = find(kSignalNames, key);
        break;
    case ElementKind::Register:
        return kRI;
    }
    // One fallback record per thread, so two threads do not overwrite each other's. The next
    // fallback on the same thread does overwrite it, so a caller must be done with the reference
    // by then.
    static thread_local NameEntry unnamed;
    if (found)
        return *found;
    // Keeping the bare pointer is fine, since key points to a string literal.
    unnamed = {key, key, {}};
    return unnamed;
}

// Gives the position in the shape table, which is what DiagramElement stores as its index, so an
// index is good for the current table order and should not be saved in place of the name.
std::optional<int> shapeIndex(const char* element) {
    const auto& shapes = DiagramShapes();
    for (std::size_t i = 0; i < shapes.size(); ++i)
        if (std::strcmp(shapes[i].element, element) == 0)
            return static_cast<int>(i);
    return std::nullopt;
}

// Takes long long so that the products in the ellipse test are formed in 64 bits.
long long squared(long long v) {
    return v * v;
}

// Squared distance from p to the segment a-b, in pixels.
double segmentDistance2(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // t is where the perpendicular from p meets the line, 0 at a and 1 at b. A segment of zero
    // length, such as the ALU polygon's closing edge, whose last vertex repeats the first, would
    // divide by zero and is treated as the point a.
    double t = len2 == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
    // Clamping makes the nearest end count when p lies beyond the segment: for (0,0)-(10,0) and p
    // (13,4), t falls from 1.3 to 1 and the result is 9 + 16 = 25.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    const double cx = a.x + t * dx - p.x, cy = a.y + t * dy - p.y;
    return cx * cx + cy * cy;
}

bool nearPath(Point p, const PathSpec& path, double reach) {
    const auto& v = path.vertices;
    // Written as i + 1 < size because size - 1 would wrap for an empty path; a path of fewer than
    // two vertices is near nothing.
    for (std::size_t i = 0; i + 1 < v.size(); ++i)
        if (segmentDistance2(p, v[i], v[i + 1]) <= reach * reach)
            return true;
    return false;
}

// Even-odd rule, with the outline counted inside as the pen draws it.
bool insidePolygon(Point p, const std::vector<Point>& poly) {
    bool inside = false;
    // j trails i by one and starts at the last vertex, so the closing edge is tested as well.
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        // The distance is squared, so 0.5 means within about 0.7 pixels of the edge.
        if (segmentDistance2(p, poly[i], poly[j]) <= 0.5)
            return true;
        // Counts the edges crossed to the right of p. The unequal comparison skips horizontal
        // edges, which keeps the division below from hitting zero, and counts a vertex shared by
        // two edges consistently. For the op-a gate and p (56,100), the left edge crosses at x
        // 51.6 and does not count, the right one at 60.4 does: one crossing, so p is inside.
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * double(p.y - poly[i].y) / (poly[j].y - poly[i].y) +
                      poly[i].x)
            inside = !inside;
    }
    return inside;
}

bool insideShape(Point p, const ShapeSpec& s) {
    switch (s.kind) {
    case ShapeKind::Polygon:
        return insidePolygon(p, s.points);
    case ShapeKind::Rectangle:
        // The right and bottom edges are excluded, so adjoining boxes never both claim a pixel: y
        // 300 belongs to register 4093 and not to 4092.
        return p.x >= s.points[0].x && p.x < s.points[1].x && p.y >= s.points[0].y &&
               p.y < s.points[1].y;
    case ShapeKind::Ellipse: {
        // Twice the centre, and below the full axes in place of the half axes, keep the test in
        // whole numbers. For the dot from (386,189) to (390,193), cx2 is 776; p (389,191) gives 4
        // * 16 = 64, which is within 16 * 16 = 256.
        const long long cx2 = s.points[0].x + s.points[1].x, cy2 = s.points[0].y + s.points[1].y;
        const long long rx = s.points[1].x - s.points[0].x, ry = s.points[1].y - s.points[0].y;
        // (2x - cx2)^2 / rx^2 + (2y - cy2)^2 / ry^2 <= 1
        return squared(2LL * p.x - cx2) * squared(ry) + squared(2LL * p.y - cy2) * squared(rx) <=
               squared(rx) * squared(ry);
    }
    }
    return false;
}

std::string field(std::uint16_t ri, const char* key, bool decimal) {
    // With the upper four bits masked off, w >> 9 is at most 7 and stays a single digit.
    const unsigned w = ri & 0xFFFu;
    if (std::strcmp(key, "RI field CO") == 0)
        return std::string(1, static_cast<char>('0' + (w >> 9)));
    if (std::strcmp(key, "RI field R") == 0)
        return std::string(1, static_cast<char>('0' + ((w >> 8) & 1u)));
    if (std::strcmp(key, "RI field I") == 0)
        return std::string(1, static_cast<char>('0' + ((w >> 7) & 1u)));
    if (std::strcmp(key, "RI field J") == 0)
        return std::string(1, static_cast<char>('0' + ((w >> 6) & 1u)));
    return ValueInBase(static_cast<std::uint16_t>(w & 63u), decimal);
}

} // namespace

// Signals are tried first, then buses, then shapes: the thin lines run across the larger elements
// and could not be reached there if the larger ones were tested first. Within each table the
// search goes backwards, so the element drawn later wins. A signal is hit within 2 pixels, wider
// than its drawn line, and a bus within 3.5, half its width plus a small margin.
std::optional<DiagramElement> ElementAt(Point p) {
    for (int i = kSignalLineCount - 1; i >= 0; --i)
        if (nearPath(p, SignalLineSpec(static_cast<SignalLine>(i)), 2.0))
            return DiagramElement{ElementKind::Signal, i};
    for (int i = kBusPathCount - 1; i >= 0; --i)
        if (nearPath(p, BusPathSpec(static_cast<BusPath>(i)), kBusWidth / 2.0 + 0.5))
            return DiagramElement{ElementKind::Bus, i};
    const auto& shapes = DiagramShapes();
    // The size is cast to int before subtracting, so that i can reach -1 and end the loop.
    for (int i = static_cast<int>(shapes.size()) - 1; i >= 0; --i)
        if (insideShape(p, shapes[static_cast<std::size_t>(i)]))
            return DiagramElement{ElementKind::Shape, i};
    return std::nullopt;
}

// Tries RI, then the fixed caption targets, then the signal names. A label that matches none of
// them, such as "Label36", yields an empty result.
std::optional<DiagramElement> ElementOfLabel(const std::string& labelName) {
    // "Label2" is the caption "RI"; Register has a single element, so its index is 0.
    if (labelName == "Label2")
        return DiagramElement{ElementKind::Register, 0};
    for (const auto& t : kCaptionTargets) {
        if (labelName != t.label)
            continue;
        if (t.kind == ElementKind::Shape)
            if (const auto i = shapeIndex(t.key))
                return DiagramElement{ElementKind::Shape, *i};
        // Reached by Bus targets, and by a Shape target if its key were not in the shape table.
        for (int i = 0; i < kBusPathCount; ++i)
            if (std::strcmp(BusPathSpec(static_cast<BusPath>(i)).name, t.key) == 0)
                return DiagramElement{ElementKind::Bus, i};
    }
    // A signal's caption is its name.
    if (const LabelSpec* label = FindLabel(labelName))
        for (int i = 0; i < kSignalLineCount; ++i)
            if (std::strcmp(SignalLineSpec(static_cast<SignalLine>(i)).name, label->caption) == 0)
                return DiagramElement{ElementKind::Signal, i};
    return std::nullopt;
}

// Returns its own copy of the text, so it stays valid when entryOf reuses its fallback record.
std::string ElementName(const DiagramElement& e) {
    return entryOf(e).name;
}

std::optional<ValueField> ElementValue(const DiagramElement& e) {
    return entryOf(e).value;
}

// The one place where the number base is chosen for tips: 65 becomes "65" or "0101".
std::string ValueInBase(std::uint16_t value, bool decimal) {
    return decimal ? UnsignedDecimalText(value) : OctalText4(value);
}

// Starts from the element's name, appends the value its table row asks for and, if active, the
// note about the cycle. With A at 8 in octal the tip reads "A (acumulador): 0010".
std::string ElementTip(const DiagramElement& e, const DatapathValues& v, bool decimal,
                       bool active) {
    const NameEntry& entry = entryOf(e);
    std::string tip = entry.name;
    // Appends to tip directly. The second argument is the text shown when there is no value, for
    // instance "libre" for a bus that carries nothing.
    auto number = [&](std::optional<std::uint16_t> n, const char* none) {
        tip += ": ";
        tip += n ? ValueInBase(*n, decimal) : none;
    };
    if (entry.value) {
        switch (*entry.value) {
        case F::A:
            number(v.A, "");
            break;
        case F::X:
            number(v.X, "");
            break;
        case F::CP:
            number(v.CP, "");
            break;
        case F::RA:
            number(v.RA, "sin valor");
            break;
        case F::RI:
            // A field box shows just its own bits. The whole register goes to the branch below,
            // and so does a field while RI is empty, so both then say "sin valor".
            if (e.kind == ElementKind::Shape && v.RI) {
                tip += ": " + field(*v.RI, entry.key, decimal);
            } else {
                number(v.RI, "sin valor");
                // RIText goes in parentheses after the number, and is left out when there is no
                // text for it.
                if (v.RI && !v.RIText.empty())
                    tip += " (" + v.RIText + ")";
            }
            break;
        case F::Z:
            // Z and EI are written with to_string because the choice of octal or decimal does not
            // apply to them.
            tip += ": " + std::to_string(v.Z);
            break;
        case F::EI:
            // The element is named after the I/O unit, so the tip has to say that the number is
            // EI.
            tip += ", EI: " + std::to_string(v.EI);
            break;
        case F::Word:
            number(v.Word, "sin valor");
            break;
        case F::Datos:
            number(v.Datos, "libre");
            break;
        case F::Dir:
            number(v.Dir, "libre");
            break;
        case F::Dirint:
            number(v.Dirint, "libre");
            break;
        case F::Alu:
            number(v.Alu, "libre");
            break;
        case F::Tecl:
            number(v.TECL, "");
            break;
        case F::Pant:
            number(v.PANT, "");
            break;
        case F::Cycle:
        case F::Counter:
            // A blank is enough here, because the sequencer's name already ends in "ciclo
            // mostrado": the tip reads "SECUENCIADOR: ciclo mostrado 3" for cycle 3.
            tip += ' ' + std::to_string(v.Cycle);
            break;
        }
    }
    // The caller decides whether the element is in use; nothing here derives it from the values.
    if (active)
        tip += " (en uso en este ciclo)";
    return tip;
}

} // namespace kv4
