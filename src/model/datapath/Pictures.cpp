/*
 * Keeps the constant table of what each micro-cycle lights and changes, and looks rows up in it.
 * The sequencer gets a picture's strokes through PictureLines and PicturePaths, which choose
 * between the A and X lists by the register flag, and reads status and effect straight from
 * PictureOf. Effects are only named here: draw in the sequencer carries them out, apart from
 * ClearRequest, which Button1Click handles itself by testing for FetchRead.
 */
#include "datapath/Pictures.h"

namespace kv4 {

namespace {

using L = SignalLine;
using P = BusPath;
using E = PictureEffect;

// Table order follows the Picture enumeration.
const std::vector<PictureSpec> kPictures = {
    {"FetchIncrement", {L::Icp}, {}, {}, {}, kStatusFetch, E::None},
    {"FetchRead", {L::Read}, {P::DataBus, P::AddressBus}, {}, {}, nullptr, E::ClearRequest},
    {"FetchDecode",
     {L::Eri, L::RiDecode0, L::RiDecode1, L::RiDecode2, L::RiDecode3, L::RiDecode4, L::RiDecode5},
     {P::CdToDindStub},
     {},
     {},
     nullptr,
     E::None},
    {"AddrStart", {L::Dind}, {P::SumRightInput}, {}, {}, kStatusExecute, E::None},
    {"PointerIn", {L::Dind}, {P::SumRightInput}, {}, {}, nullptr, E::None},
    {"AddrTransfer", {L::Trafe2}, {P::InternalAddressBus}, {}, {}, nullptr, E::None},
    {"PointerTransfer",
     {L::Trafe2},
     {P::InternalAddressBus, P::SumRightInput},
     {},
     {},
     nullptr,
     E::None},
    {"IndexIn", {L::OpX}, {P::SumLeftInput, P::XStub}, {}, {}, nullptr, E::None},
    {"AddrSum", {L::Sum2}, {P::InternalAddressBus}, {}, {}, nullptr, E::None},
    {"LoadRA", {L::Era}, {P::AddressBus}, {}, {}, nullptr, E::None},
    {"MemoryRead", {L::Read}, {P::DataBusWithoutRIBar, P::AddressBus}, {}, {}, nullptr, E::None},
    {"MemoryWrite", {L::Write}, {P::DataBusWithoutRIBar, P::AddressBus}, {}, {}, nullptr, E::None},
    {"ZeroLines", {L::AluToZ, L::Ez}, {}, {}, {}, nullptr, E::None},
    {"LoadCP", {L::Ecp}, {}, {}, {}, nullptr, E::None},
    {"AluTransfer", {L::Trafe1}, {P::AluOutput}, {}, {}, nullptr, E::None},
    {"AluAdd", {L::Sum1}, {P::AluOutput}, {}, {}, nullptr, E::None},
    {"AluSub", {L::Sub}, {P::AluOutput}, {}, {}, nullptr, E::None},
    {"RegisterOut",
     {L::OpA},
     {P::AStub, P::RegisterLoop},
     {L::OpX},
     {P::XStub, P::RegisterLoop},
     nullptr,
     E::None},
    {"RegisterLoad", {L::Ereg}, {P::AStub}, {L::Ereg}, {P::XStub}, nullptr, E::None},
    {"StoreOut", {L::Sual}, {P::DataBusWithoutRIBar}, {}, {}, nullptr, E::None},
    {"ImmediateIn",
     {L::Dinm},
     {P::DataBusWithoutRIBar, P::LowerZerosStub, P::CdToDinmStub},
     {},
     {},
     kStatusExecute,
     E::None},
    {"HaltCycle", {L::Rst}, {}, {}, {}, kStatusExecute, E::None},
    {"EnableCycle", {L::Ei}, {}, {}, {}, kStatusExecute, E::InterruptsOn},
    {"DisableCycle", {L::Ei}, {}, {}, {}, kStatusExecute, E::InterruptsOff},
    {"NextAddress",
     {L::Scp},
     {P::CpToAddressStub, P::InternalAddressBus},
     {},
     {},
     nullptr,
     E::None},
    {"Inhibited", {}, {}, {}, {}, kStatusInhibited, E::Inhibit},
    {"SaveCPOut",
     {L::Scpdato},
     {P::CpToDataStub, P::AddressBus},
     {},
     {},
     kStatusAttention,
     E::ClearLabel37},
    {"Const63", {L::Ssdcp}, {P::Stub63, P::InternalAddressBus}, {}, {}, nullptr, E::None},
    {"Const4000", {L::Sdrs}, {P::Stub4000, P::InternalAddressBus}, {}, {}, nullptr, E::None},
};

// Only the register pictures give X lines or paths of their own.
bool hasOwnX(const PictureSpec& spec) {
    // One filled X list is enough to switch both, so a picture with X lines but no X paths would
    // light no path at all for X instead of falling back on the A paths. RegisterOut and
    // RegisterLoad therefore fill both.
    return !spec.linesX.empty() || !spec.pathsX.empty();
}

} // namespace

// The enumerator's value is the row number and is not range-checked, so a new picture needs its
// row at the matching position; a row out of place would shift the pictures after it. FetchDecode
// has value 2 and reads the third row.
const PictureSpec& PictureOf(Picture p) {
    return kPictures[static_cast<std::size_t>(p)];
}

const char* PictureName(Picture p) {
    return PictureOf(p).name;
}

// For X, RegisterOut gives OpX instead of OpA, while LoadRA gives its one list whatever regIsA
// says. The result refers into the table, so nothing is copied.
const std::vector<SignalLine>& PictureLines(Picture p, bool regIsA) {
    const PictureSpec& spec = PictureOf(p);
    return regIsA || !hasOwnX(spec) ? spec.lines : spec.linesX;
}

const std::vector<BusPath>& PicturePaths(Picture p, bool regIsA) {
    const PictureSpec& spec = PictureOf(p);
    return regIsA || !hasOwnX(spec) ? spec.paths : spec.pathsX;
}

} // namespace kv4
