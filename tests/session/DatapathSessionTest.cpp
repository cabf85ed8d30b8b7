#include <gtest/gtest.h>

#include <algorithm>

#include "session/DatapathSession.h"
#include "support/InstructionWords.h"
#include "support/MachineTest.h"

namespace kv4 {
namespace {

bool Shows(const ClickPicture& c, Picture p) {
    return std::find(c.pictures.begin(), c.pictures.end(), p) != c.pictures.end();
}

// A program of two instructions at 100: LD A,#5 then HALT.
class DatapathSessionTest : public MachineTest {
protected:
    void SetUp() override {
        placeWords(s, 100, {LdAImm(5), kHalt});
        s.CP = 100;
    }
    DatapathSession datapath;
};

// "automático" stops at the first fetch after a HALT cycle has been shown (the HALT's own
// fetch again, after its empty clicks), never before: not at the first instruction's fetch,
// nor at the HALT's.
TEST_F(DatapathSessionTest, AutomaticStopsAtTheFetchAfterAHalt) {
    bool haltShown = false;
    int fetches = 0;
    for (int click = 0; click < 400; ++click) {
        const DatapathSession::Cycle c = datapath.nextCycle(s);
        const bool fetch = Shows(c.picture, Picture::FetchIncrement);
        fetches += fetch;
        EXPECT_EQ(c.stopsAutomatic, fetch && haltShown) << "click " << click;
        if (c.stopsAutomatic)
            return;
        haltShown = haltShown || Shows(c.picture, Picture::HaltCycle);
    }
    FAIL() << "no stop after " << fetches << " fetches";
}

// A cycle's changed values are those that differ from before it, the strokes it lit stay lit
// until the next, and a plain paint leaves nothing lit.
TEST_F(DatapathSessionTest, ChangedValuesAndLitStrokesFollowEachCycle) {
    bool sawRAChange = false;
    for (int click = 0; click < 20; ++click) {
        const DatapathValues before = datapath.values(s);
        const DatapathSession::Cycle c = datapath.nextCycle(s);
        EXPECT_EQ(datapath.changed(), ChangedFields(before, datapath.values(s)));
        sawRAChange = sawRAChange || Has(datapath.changed(), ValueField::RA);
        EXPECT_EQ(datapath.litStrokes().size(), c.picture.strokes.size());
    }
    EXPECT_TRUE(sawRAChange) << "no cycle loaded RA";
    datapath.idle();
    EXPECT_TRUE(datapath.litStrokes().empty());
}

} // namespace
} // namespace kv4
