// "RUTA DE DATOS" for the page: the diagram's own tables, which the page draws as SVG, and the
// datapath session the desktop window clicks, every text as UTF-8.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "PanelMachine.h"
#include "datapath/Diagram.h"
#include "datapath/Elements.h"
#include "datapath/Pictures.h"
#include "session/DatapathSession.h"
#include "session/ValuesRows.h"

using emscripten::val;

namespace kv4::web {
namespace {

// Builds a CSS colour in the form #rrggbb: each channel gives its high four bits and then its low
// four as one hex digit each. A channel of 200 (0xc8) adds "c8" and one of 5 adds "05", so leading
// zeros are kept and the length is always seven.
std::string Colour(Rgb c) {
    static const char* kHex = "0123456789abcdef";
    std::string s = "#";
    for (std::uint8_t v : {c.r, c.g, c.b}) {
        s += kHex[v >> 4];
        s += kHex[v & 15];
    }
    return s;
}

// Nests one two-element array per point, in path order: (3,7) and (9,7) become [[3,7],[9,7]]. An
// empty vector gives an empty array, not null.
val Points(const std::vector<Point>& points) {
    val out = val::array();
    int n = 0;
    for (const Point& p : points) {
        val xy = val::array();
        xy.set(0, p.x);
        xy.set(1, p.y);
        out.set(n++, xy);
    }
    return out;
}

// The cast turns an enum value into a plain number, which needs no embind registration of the enum
// and can index the busPaths and signalLines arrays.
template <typename T> val Indices(const std::vector<T>& items) {
    val out = val::array();
    int n = 0;
    for (T item : items)
        out.set(n++, static_cast<int>(item));
    return out;
}

// Finds the position by pointer distance, so the argument must refer into the DiagramShapes()
// storage itself; a copy of a ShapeSpec would give a meaningless number. Diagram() fills its
// shapes array in the same order, so the result indexes that array too.
int ShapeIndex(const ShapeSpec& shape) {
    return static_cast<int>(&shape - DiagramShapes().data());
}

// "path" and "line" are the same words nextCycle gives for its strokes, so the page can pick the
// table for either answer in one way.
const char* KindName(ElementKind k) {
    switch (k) {
    case ElementKind::Shape:
        return "shape";
    case ElementKind::Bus:
        return "path";
    case ElementKind::Signal:
        return "line";
    case ElementKind::Register:
        return "register";
    }
    return "";
}

// Every table of the diagram, as the desktop window paints it.
val Diagram() {
    // Takes nothing from a session, so the page can ask for the tables before it creates a panel.
    // Each call builds a new object.
    val d = val::object();
    d.set("width", kDiagramWidth);
    d.set("height", kDiagramHeight);
    d.set("busWidth", kBusWidth);
    d.set("signalWidth", kSignalWidth);
    val colours = val::object();
    colours.set("shapeLine", Colour(kBlue));
    colours.set("shapeFill", Colour(kAqua));
    colours.set("bus", Colour(kBlue));
    colours.set("signal", Colour(kWhite));
    colours.set("lit", Colour(kRed));
    colours.set("inhibited", Colour(kSilver));
    d.set("colours", colours);

    val labels = val::array();
    int n = 0;
    for (const LabelSpec& l : DiagramLabels()) {
        val o = val::object();
        o.set("name", l.name);
        // Captions are Windows-1252 and must be converted: a lone byte such as 0xF3 (ó) is not
        // valid UTF-8.
        o.set("caption", Utf8(l.caption));
        o.set("left", l.left);
        o.set("top", l.top);
        o.set("family", l.font.family);
        o.set("size", l.font.pixelSize);
        o.set("bold", l.font.bold);
        o.set("colour", Colour(l.colour));
        o.set("transparent", l.transparent);
        labels.set(n++, o);
    }
    d.set("labels", labels);

    val buttons = val::array();
    n = 0;
    for (const ButtonSpec& b : DiagramButtons()) {
        val o = val::object();
        o.set("name", b.name);
        o.set("caption", Utf8(b.caption));
        o.set("left", b.left);
        o.set("top", b.top);
        o.set("width", b.width);
        o.set("height", b.height);
        buttons.set(n++, o);
    }
    d.set("buttons", buttons);

    val shapes = val::array();
    // Here n is both the array position and the element index given to ElementName, so it must
    // restart at 0 and step only after the title is built.
    n = 0;
    for (const ShapeSpec& s : DiagramShapes()) {
        val o = val::object();
        o.set("kind", s.kind == ShapeKind::Polygon     ? "polygon"
                      : s.kind == ShapeKind::Rectangle ? "rectangle"
                                                       : "ellipse");
        o.set("element", s.element);
        o.set("points", Points(s.points));
        o.set("title", Utf8(ElementName({ElementKind::Shape, n})));
        shapes.set(n++, o);
    }
    d.set("shapes", shapes);
    d.set("sequencerBlock", ShapeIndex(SequencerBlock()));
    d.set("screenArrow", ShapeIndex(ScreenRequestArrow()));
    d.set("keyboardArrow", ShapeIndex(KeyboardRequestArrow()));

    // The catalogue's paths, then the sub-path that only a cycle draws.
    val paths = val::array();
    // The bound is inclusive, and the BusPath value is the array position, so a stroke's index or
    // an entry in a picture's paths finds its vertices directly.
    for (int i = 0; i <= static_cast<int>(BusPath::DataBusWithoutRIBar); ++i) {
        const PathSpec& p = BusPathSpec(static_cast<BusPath>(i));
        val o = val::object();
        o.set("name", p.name);
        o.set("vertices", Points(p.vertices));
        o.set("drawnIdle", i < kBusPathCount);
        // An entry at or past kBusPathCount takes DataBus's index for its title, so the page names
        // it as the whole bus.
        o.set("title",
              Utf8(ElementName(
                  {ElementKind::Bus, i < kBusPathCount ? i : static_cast<int>(BusPath::DataBus)})));
        paths.set(i, o);
    }
    d.set("busPaths", paths);
    val lines = val::array();
    for (int i = 0; i < kSignalLineCount; ++i) {
        const PathSpec& p = SignalLineSpec(static_cast<SignalLine>(i));
        val o = val::object();
        o.set("name", p.name);
        o.set("vertices", Points(p.vertices));
        o.set("title", Utf8(ElementName({ElementKind::Signal, i})));
        lines.set(i, o);
    }
    d.set("signalLines", lines);

    // What each picture lights, for register A and for X.
    val pictures = val::object();
    // Counts through the enum by value, which relies on Picture running from 0 without gaps up to
    // Const4000; a picture placed after that one would not be exported.
    for (int i = 0; i <= static_cast<int>(Picture::Const4000); ++i) {
        const auto p = static_cast<Picture>(i);
        val o = val::object();
        o.set("lines", Indices(PictureLines(p, true)));
        o.set("paths", Indices(PicturePaths(p, true)));
        o.set("linesX", Indices(PictureLines(p, false)));
        o.set("pathsX", Indices(PicturePaths(p, false)));
        pictures.set(PictureName(p), o);
    }
    d.set("pictures", pictures);
    return d;
}

val Captions(const DatapathCaptions& c) {
    val o = val::object();
    o.set("label37", Utf8(c.label37));
    o.set("label60", Utf8(c.label60));
    o.set("label5Colour", Colour(c.label5Colour));
    o.set("label6Colour", Colour(c.label6Colour));
    return o;
}

// Joins a machine it does not own to a datapath session it does. Calls that need machine values
// read the holder's current state each time, while the captions and lit elements come from
// m_datapath and carry over from one call to the next.
class DatapathPanel {
public:
    explicit DatapathPanel(SessionHolder& machine) : m_machine(machine) {}

    // "ciclo siguiente": the strokes to paint red, the captions after it, and whether
    // "automático" stops here.
    val nextCycle() {
        // The cycle is kept in a local because c below refers into it. This step must also come
        // before the captions are read, since they are to show the diagram after the cycle.
        const DatapathSession::Cycle cycle = m_datapath.nextCycle(m_machine.session().state);
        const ClickPicture& c = cycle.picture;
        val o = val::object();
        val strokes = val::array();
        int n = 0;
        for (const Stroke& s : c.strokes) {
            val st = val::object();
            // The kind decides which of the stroke's two fields is read, and so whether index
            // points into signalLines or busPaths.
            const bool line = s.kind == Stroke::Kind::Line;
            st.set("kind", line ? "line" : "path");
            st.set("index", line ? static_cast<int>(s.line) : static_cast<int>(s.path));
            strokes.set(n++, st);
        }
        o.set("strokes", strokes);
        o.set("pictures", PictureNames(c));
        o.set("counterBefore", c.counterBefore);
        o.set("counterAfter", c.counterAfter);
        o.set("silverBlock", c.silverBlock);
        o.set("stopsAutomatic", cycle.stopsAutomatic);
        o.set("captions", Captions(m_datapath.captions()));
        return o;
    }
    // The session call is the argument, so it has finished before request() reads the captions.
    val keyboardRequest() { return request(m_datapath.keyboardRequest()); }
    val screenRequest() { return request(m_datapath.screenRequest()); }
    void activate() { m_datapath.activate(); }
    void idle() { m_datapath.idle(); }
    // PanelMachine has no link to this panel, so loading, assembling or setting registers there
    // does not reach m_datapath; the page has to pass the news on through this call.
    void machineChanged() { m_datapath.machineChanged(); }
    val captions() const { return Captions(m_datapath.captions()); }

    // The "valores" panel's rows, and the values as `kv4cli cycles --values` prints them.
    val values(bool decimal) const {
        // Taken once, so that the rows and the line below describe the same moment.
        const DatapathValues v = m_datapath.values(m_machine.session().state);
        val rows = val::array();
        int n = 0;
        for (const ValuesRow& r : ValuesPanelRows(v, m_datapath.changed(), decimal)) {
            val o = val::object();
            o.set("name", r.name);
            o.set("caption", Utf8(r.caption));
            o.set("text", Utf8(r.text));
            o.set("emphasised", r.emphasised);
            rows.set(n++, o);
        }
        val o = val::object();
        o.set("rows", rows);
        // The line does not depend on the decimal flag; only the rows do.
        o.set("line", Utf8(ValuesLine(v)));
        return o;
    }

    // The tooltip at a point of the diagram (at 100 %), or over a caption: empty where there
    // is nothing to name.
    val tipAt(int x, int y, const std::string& labelName, bool decimal) const {
        std::optional<DiagramElement> e;
        // A caption wins over the point. If its name belongs to no element, e stays empty and the
        // point is tried next.
        if (!labelName.empty())
            e = ElementOfLabel(labelName);
        // The right and bottom edges are excluded: x equal to kDiagramWidth is already outside. A
        // caller with only a label can pass -1 for x and y to skip this test.
        if (!e && x >= 0 && y >= 0 && x < kDiagramWidth && y < kDiagramHeight)
            e = ElementAt({x, y});
        val o = val::object();
        if (!e)
            return val::null();
        o.set("kind", KindName(e->kind));
        o.set("index", e->index);
        // Built from the current values and lit state, so the same element can give a different
        // text after a cycle; the page should ask again rather than keep it.
        o.set("text", Utf8(ElementTip(*e, m_datapath.values(m_machine.session().state), decimal,
                                      m_datapath.lit(*e))));
        return o;
    }

private:
    val request(const RequestPicture& r) {
        val o = val::object();
        o.set("arrow", r.arrow == RequestArrow::Keyboard ? "keyboard" : "screen");
        o.set("captions", Captions(m_datapath.captions()));
        return o;
    }

    // Only a reference: the holder must outlive the panel, so the page must delete the panel
    // first.
    SessionHolder& m_machine;
    DatapathSession m_datapath;
};

} // namespace
} // namespace kv4::web

EMSCRIPTEN_BINDINGS(kv4_datapath) {
    using kv4::web::DatapathPanel;
    emscripten::function("datapathDiagram", &kv4::web::Diagram);
    // The constructor takes any bound class that names SessionHolder as its embind base, which is
    // how a PanelMachine can be passed here.
    emscripten::class_<DatapathPanel>("DatapathPanel")
        .constructor<kv4::web::SessionHolder&>()
        .function("nextCycle", &DatapathPanel::nextCycle)
        .function("keyboardRequest", &DatapathPanel::keyboardRequest)
        .function("screenRequest", &DatapathPanel::screenRequest)
        .function("activate", &DatapathPanel::activate)
        .function("idle", &DatapathPanel::idle)
        .function("machineChanged", &DatapathPanel::machineChanged)
        .function("captions", &DatapathPanel::captions)
        .function("values", &DatapathPanel::values)
        .function("tipAt", &DatapathPanel::tipAt);
}
