#pragma once

#include <vector>

#include "core/MachineState.h"
#include "datapath/Elements.h"
#include "datapath/Sequencer.h"
#include "datapath/Values.h"

namespace kv4 {

// What "RUTA DE DATOS" does to the machine and keeps between its clicks: the sequencer, the
// captions, the latched values and which strokes are red. A front end paints what a click
// returns; the rules of the animation (what changed, what is lit, where "automático" stops)
// live here once.
class DatapathSession {
public:
    // One "ciclo siguiente": the picture to paint, and whether "automático" stops here (at the
    // first fetch after a HALT cycle has been shown).
    struct Cycle {
        ClickPicture picture;
        bool stopsAutomatic = false;
    };
    Cycle nextCycle(TMachineState& s);

    // "Teclado" and "Pantalla": the request arrow to paint.
    RequestPicture keyboardRequest();
    RequestPicture screenRequest();

    // The window was activated: the next click starts a new instruction's cycles.
    void activate() { m_sequencer.FormActivate(); }
    // The plain diagram was painted again: no bus is in use.
    void idle();

    DatapathValues values(const TMachineState& s) const { return m_latches.values(s); }
    // The values the last cycle changed.
    ValueFields changed() const { return m_changed; }
    // The machine changed outside the cycles (a run, a step, an edit): no value counts as
    // changed by a cycle any more.
    void machineChanged() { m_changed = 0; }
    // Whether a signal line or bus of the diagram is red now.
    bool lit(const DiagramElement& e) const;
    const std::vector<Stroke>& litStrokes() const { return m_lit; }
    const DatapathCaptions& captions() const { return m_captions; }
    const Sequencer& sequencer() const { return m_sequencer; }

private:
    Sequencer m_sequencer;
    DatapathCaptions m_captions;
    DatapathLatches m_latches;
    ValueFields m_changed = 0;
    std::vector<Stroke> m_lit;
    bool m_haltSeen = false; // a HALT cycle has been shown since the last fetch
};

} // namespace kv4
