/*
 * Checks how a point or a caption of the diagram leads to an element, and how that element is
 * named and described to the user. Points are resolved to the topmost element, captions go through
 * a label lookup, and both give a kind with an index from which the name is made. The tip adds
 * register or bus values in decimal or octal and marks elements in use.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "datapath/Elements.h"

namespace kv4 {
namespace {

// A dash stands for a point where no element lies, so background points fit in the same table as
// the others.
std::string nameAt(int x, int y) {
    const auto e = ElementAt({x, y});
    return e ? ElementName(*e) : std::string("-");
}

TEST(Elements, PointsNameTheElementDrawnOnTop) {
    // Expected names use single-byte characters, with \xF3 for the accented o, so they must be
    // compared as bytes and not as UTF-8.
    const struct {
        Point at;
        const char* name;
    } cases[] = {
        {{340, 22}, "BUS DIRECCIONES INTERNO"},
        {{340, 24}, "BUS DIRECCIONES INTERNO"}, // within the 6-pixel width
        {{576, 100}, "BUS DIRECCIONES"},
        {{200, 390}, "BUS DATOS"},
        {{240, 291}, "BUS DATOS"}, // the RI bar is part of the data bus
        {{360, 179}, "icp: incrementa CP"},
        {{400, 150}, "era: carga RA"},
        {{510, 120}, "MP (memoria principal, 0000-4091): palabra en RA"},
        {{440, 170}, "CP (contador de programa)"},
        {{488, 8}, "RA (registro de direcciones)"},
        {{40, 150}, "A (acumulador)"},
        {{260, 195}, "SECUENCIADOR: ciclo mostrado"},
        {{56, 105}, "puerta op-a: A al bucle de registros"},
        {{181, 120}, "puerta op-x: X a la entrada izquierda del sumador"},
        {{335, 278}, "RI, campo CD (direcci\xF3n o valor inmediato)"},
        {{540, 325}, "U E\\S (unidad de entrada y salida)"},
        {{620, 318}, "solicitud de atenci\xF3n de pantalla (\"Pantalla\")"},
        {{100, 420}, "-"}, // the plain background below the data bus
        {{600, 200}, "-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nameAt(c.at.x, c.at.y), c.name) << c.at.x << "," << c.at.y;
}

// Every shape, bus path and signal line of the diagram can be pointed at somewhere, and each has
// a name of its own rather than its key.
TEST(Elements, EveryElementIsReachableAndNamed) {
    // Trying every pixel gathers each kind and index that is on top somewhere. An element missing
    // from this set is completely covered or cannot be hit.
    std::set<std::pair<int, int>> seen;
    for (int y = 0; y < kDiagramHeight; ++y)
        for (int x = 0; x < kDiagramWidth; ++x)
            if (const auto e = ElementAt({x, y}))
                seen.insert({static_cast<int>(e->kind), e->index});
    // The name must also differ from the catalogue key, which is how an entry without a Spanish
    // name would show up.
    auto check = [&](ElementKind kind, int index, const std::string& key) {
        const DiagramElement e{kind, index};
        // the junction dots of op-x and ereg lie under the lines they join, which name them
        if (key != "op-x junction dot" && key != "ereg junction dot") {
            EXPECT_TRUE(seen.count({static_cast<int>(kind), index})) << key << " is never on top";
        }
        EXPECT_NE(ElementName(e), key) << key << " has no name";
    };
    // This point lies on a junction dot exempted above and must be answered by the line over it.
    EXPECT_EQ(nameAt(184, 113), "op-x: abre las dos puertas de X");
    for (std::size_t i = 0; i < DiagramShapes().size(); ++i)
        check(ElementKind::Shape, static_cast<int>(i), DiagramShapes()[i].element);
    for (int i = 0; i < kBusPathCount; ++i)
        check(ElementKind::Bus, i, BusPathSpec(static_cast<BusPath>(i)).name);
    for (int i = 0; i < kSignalLineCount; ++i)
        check(ElementKind::Signal, i, SignalLineSpec(static_cast<SignalLine>(i)).name);
}

TEST(Elements, CaptionsNameTheirElement) {
    const struct {
        const char* label;
        const char* name;
    } cases[] = {
        {"Label9", "CP (contador de programa)"},
        {"Label46", "era: carga RA"},
        {"Label35", "BUS DATOS"},
        {"Label2", "RI (registro de instrucci\xF3n)"},
        {"Label23", "RI, campo CD (direcci\xF3n o valor inmediato)"},
        {"Label18", "PANT, dato de pantalla (4095)"},
    };
    for (const auto& c : cases) {
        const auto e = ElementOfLabel(c.label);
        // The assertion guards the dereference below, as a caption may lead to no element.
        ASSERT_TRUE(e) << c.label;
        EXPECT_EQ(ElementName(*e), c.name);
    }
    EXPECT_FALSE(ElementOfLabel("Label60")); // the status text names nothing
    EXPECT_FALSE(ElementOfLabel("Label37"));
    // every other caption of the diagram names an element
    for (const LabelSpec& l : DiagramLabels()) {
        const std::string name = l.name;
        // These three captions belong to the status display and not to a part of the datapath. A
        // new caption of that sort would have to be added here.
        if (name != "Label36" && name != "Label37" && name != "Label60") {
            EXPECT_TRUE(ElementOfLabel(name)) << name;
        }
    }
}

TEST(Elements, TipsShowRegistersAndBusesInTheChosenBase) {
    DatapathValues v;
    v.A = 65;
    v.RA = 10;
    // The octal literal splits into operation code 1, register and mode 0, and address 12 octal,
    // so the tips below show 1 for CO and 10 for CD in decimal.
    v.RI = 01012;
    v.RIText = "LD A,/10";
    v.Datos = 4095;
    auto tip = [&](const char* label, bool decimal, bool active = false) {
        // The values are captured by reference, so the reset of RA further down reaches later
        // tips. The label must name an element, because the result is dereferenced unchecked.
        return ElementTip(*ElementOfLabel(label), v, decimal, active);
    };
    EXPECT_EQ(tip("Label3", true), "A (acumulador): 65");
    // 65 is 101 in octal and is padded to four digits.
    EXPECT_EQ(tip("Label3", false), "A (acumulador): 0101");
    EXPECT_EQ(tip("Label35", true, true), "BUS DATOS: 4095 (en uso en este ciclo)");
    EXPECT_EQ(tip("Label35", false), "BUS DATOS: 7777");
    // The address bus was given no value above, which reads as free; a register without one reads
    // "sin valor" instead.
    EXPECT_EQ(tip("Label34", true), "BUS DIRECCIONES: libre");
    EXPECT_EQ(tip("Label2", false), "RI (registro de instrucci\xF3n): 1012 (LD A,/10)");
    EXPECT_EQ(tip("Label23", true), "RI, campo CD (direcci\xF3n o valor inmediato): 10");
    // The literal is split because d is a hexadecimal digit and would otherwise be taken into the
    // \xF3 escape.
    EXPECT_EQ(tip("Label19", true), "RI, campo CO (c\xF3"
                                    "digo de operaci\xF3n): 1");
    EXPECT_EQ(tip("Label46", true, true), "era: carga RA (en uso en este ciclo)");
    v.RA.reset();
    EXPECT_EQ(tip("Label26", true), "RA (registro de direcciones): sin valor");
}

} // namespace
} // namespace kv4
