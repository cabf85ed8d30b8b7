/*
 * Drives the sequencer click by click and keeps what the diagram needs between clicks. Each
 * cycle's picture updates the latches, captions and lit strokes, and comparing values around it
 * yields the changed fields.
 */
#include "session/DatapathSession.h"

#include <algorithm>

namespace kv4 {

DatapathSession::Cycle DatapathSession::nextCycle(TMachineState& s) {
    // Must be read before the click and the latch update, or there would be nothing to compare
    // with.
    const DatapathValues before = m_latches.values(s);
    Cycle cycle{m_sequencer.Button1Click(s), false};
    m_latches.apply(s, cycle.picture);
    m_changed = ChangedFields(before, m_latches.values(s));
    m_lit = cycle.picture.strokes;
    m_captions.apply(cycle.picture);

    const auto shows = [&](Picture p) {
        const auto& pictures = cycle.picture.pictures;
        return std::find(pictures.begin(), pictures.end(), p) != pictures.end();
    };
    // Fetch is tested before halt, so a halt shown in cycle 5 stops at a fetch in cycle 6, which
    // also clears the flag.
    if (shows(Picture::FetchIncrement)) {
        cycle.stopsAutomatic = m_haltSeen;
        m_haltSeen = false;
    }
    if (shows(Picture::HaltCycle))
        m_haltSeen = true;
    return cycle;
}

RequestPicture DatapathSession::keyboardRequest() {
    const RequestPicture request = m_sequencer.Button2Click();
    m_captions.apply(request);
    return request;
}

RequestPicture DatapathSession::screenRequest() {
    const RequestPicture request = m_sequencer.Button3Click();
    m_captions.apply(request);
    return request;
}

void DatapathSession::idle() {
    m_lit.clear();
    m_latches.idle();
}

bool DatapathSession::lit(const DiagramElement& e) const {
    return std::any_of(m_lit.begin(), m_lit.end(), [&](const Stroke& s) {
        if (e.kind == ElementKind::Signal)
            return s.kind == Stroke::Kind::Line && static_cast<int>(s.line) == e.index;
        if (e.kind != ElementKind::Bus || s.kind != Stroke::Kind::Path)
            return false;
        // The variant without the RI bar lights the same element as the full data bus.
        const BusPath path = s.path == BusPath::DataBusWithoutRIBar ? BusPath::DataBus : s.path;
        return static_cast<int>(path) == e.index;
    });
}

} // namespace kv4
