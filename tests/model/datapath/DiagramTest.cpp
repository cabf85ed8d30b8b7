/*
 * Checks the fixed drawing data of the datapath diagram: paths, lines, shapes, labels, buttons and
 * picture names. Samples from each catalogue catch entries that have slipped against their
 * enumerators, and one test compares the two versions of the data bus point by point.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "datapath/Diagram.h"
#include "datapath/Pictures.h"

namespace kv4 {
namespace {

TEST(Diagram, DataBusWithoutTheRiBarLeavesOutExactlyTheBar) {
    const auto& whole = BusPathSpec(BusPath::DataBus).vertices;
    const auto& cut = BusPathSpec(BusPath::DataBusWithoutRIBar).vertices;
    ASSERT_EQ(whole.size(), cut.size() + 3);
    // The outline leaves the point (272, 296) for the bar and returns to it three vertices later.
    // Dropping those three keeps the rest connected, since the joint itself stays.
    const auto bar = std::find(whole.begin(), whole.end(), Point{272, 296}) - whole.begin();
    EXPECT_EQ(whole[bar + 1], (Point{225, 290}));
    EXPECT_EQ(whole[bar + 3], (Point{272, 296}));
    std::vector<Point> rebuilt(whole.begin(), whole.begin() + bar + 1);
    // Copying goes up to and including the joint, then resumes at bar + 4, after the return to the
    // same point.
    rebuilt.insert(rebuilt.end(), whole.begin() + bar + 4, whole.end());
    EXPECT_EQ(cut, rebuilt);
    EXPECT_EQ(std::count(cut.begin(), cut.end(), Point{225, 290}), 0);
}

TEST(Diagram, CataloguesInDrawingOrder) {
    EXPECT_EQ(std::string(BusPathSpec(BusPath::InternalAddressBus).name), "internal address bus");
    EXPECT_EQ(std::string(BusPathSpec(BusPath::AluOutput).name), "ALU output path");
    EXPECT_EQ(std::string(SignalLineSpec(SignalLine::Trafe2).name), "trafe2");
    EXPECT_EQ(std::string(SignalLineSpec(SignalLine::Sub).name), "sub");
    EXPECT_EQ(SignalLineSpec(SignalLine::RiDecode5).vertices,
              (std::vector<Point>{{294, 246}, {294, 268}}));

    // The position in this list is checked at both ends, so a new shape put first or last has to
    // be reflected here.
    const auto& shapes = DiagramShapes();
    EXPECT_EQ(std::string(shapes.front().element), "address adder");
    EXPECT_EQ(shapes.back().kind, ShapeKind::Ellipse);
    EXPECT_EQ(SequencerBlock().points, (std::vector<Point>{{180, 180}, {320, 246}}));
    EXPECT_EQ(KeyboardRequestArrow().points.front(), (Point{566, 352}));
    EXPECT_EQ(ScreenRequestArrow().points.back(), (Point{630, 328}));
}

TEST(Diagram, LabelsAndButtons) {
    struct {
        const char* name;
        const char* caption;
        int left, top;
        bool transparent;
    } cases[] = {
        {"Label6", "U E\\S", 512, 320, true},    {"Label27", " SUM.", 224, 56, true},
        {"Label36", "ESTADO:", 128, 416, false}, {"Label60", "", 192, 416, false},
        {"Label62", "ei", 472, 320, false},      {"Label2", "RI", 192, 264, true},
    };
    for (const auto& c : cases) {
        // The name is looked up as text and may give null, hence the assertion before the fields
        // are read.
        const LabelSpec* l = FindLabel(c.name);
        ASSERT_NE(l, nullptr) << c.name;
        EXPECT_STREQ(l->caption, c.caption);
        EXPECT_EQ(l->left, c.left);
        EXPECT_EQ(l->top, c.top);
        EXPECT_EQ(l->transparent, c.transparent) << c.name;
    }
    EXPECT_EQ(DiagramLabels().size(), 60u); // Label1 to Label62 but Label11 and Label12
    EXPECT_STREQ(FindButton("Button1")->caption, "ciclo siguiente");
    EXPECT_EQ(FindButton("Button3")->top, 280);
}

TEST(Pictures, EveryPictureHasItsOwnName) {
    // Each pair is compared once, with j below i. The loop ends at Const4000, so a picture added
    // with a higher value would escape the comparison unless this bound moves too.
    for (int i = 0; i <= static_cast<int>(Picture::Const4000); ++i)
        for (int j = 0; j < i; ++j)
            EXPECT_STRNE(PictureName(static_cast<Picture>(i)),
                         PictureName(static_cast<Picture>(j)));
    EXPECT_STREQ(PictureName(Picture::Const4000), "Const4000");
}

} // namespace
} // namespace kv4
