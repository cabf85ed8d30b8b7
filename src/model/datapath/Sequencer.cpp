/*
 * Turns each click into one step of a counter-driven animation: Button1Click decodes at CP, runs a
 * chain of rules on the counter and collects pictures, strokes and captions in a ClickPicture.
 * Counters 0 to 2 are the fetch, 3 to 15 the instruction, 16 and 17 the common tail, 18 the
 * request test and 19 to 23 the attention sequence; a halt goes on from 30 instead. Button2Click
 * and Button3Click raise the flag that the test at 18 reads. DatapathCaptions carries over what a
 * click leaves unset.
 */
#include "datapath/Sequencer.h"

#include "core/Decode.h"

namespace kv4 {

namespace {

// Appends, so a click with two pictures keeps the strokes of both, while the last picture that has
// a status or colour wins.
void draw(ClickPicture& out, Picture p, bool regIsA) {
    out.pictures.push_back(p);
    for (SignalLine l : PictureLines(p, regIsA))
        out.strokes.push_back({Stroke::Kind::Line, l, {}});
    for (BusPath b : PicturePaths(p, regIsA))
        out.strokes.push_back({Stroke::Kind::Path, {}, b});
    const PictureSpec& spec = PictureOf(p);
    if (spec.status)
        out.label60 = spec.status;
    switch (spec.effect) {
    case PictureEffect::None:
    case PictureEffect::ClearRequest:
        break; // the sequencer clears its own flag
    case PictureEffect::InterruptsOn:
        out.label6Colour = kGreen;
        break;
    case PictureEffect::InterruptsOff:
        out.label6Colour = kRed;
        break;
    case PictureEffect::Inhibit:
        out.silverBlock = true;
        out.label5Colour = kRed;
        break;
    case PictureEffect::ClearLabel37:
        out.label37.clear();
        break;
    }
}

} // namespace

ClickPicture Sequencer::Button1Click(TMachineState& s) {
    ClickPicture out;
    out.counterBefore = CycleCounter;

    // The end of an instruction with no request pending moves on to the next word.
    if (CycleCounter == 18 && !PeripheralRequest) {
        // CP moves before the decode, so this same click already decodes the new word and draws
        // FetchIncrement for it. The cast wraps 65535 to 0.
        s.CP = static_cast<std::uint16_t>(s.CP + 1);
        CycleCounter = 0;
    }

    // Past main memory the decode gives no flag and empty texts: only the fetch and tail
    // pictures follow, and nothing outside MP is read.
    DecodeInstruction(s);
    out.label37 = s.MnemonicText + s.OperandText;
    const bool outsideMemory = s.CP >= kMemoryWords;

    // EI changes from the first click on this instruction; only the caption colour waits for cycle
    // 3. The request test at the end of the same instruction thus sees the new value.
    if (s.ClassEI)
        s.EI = 1;
    if (s.ClassDI)
        s.EI = 0;

    // A working copy of the decoded flags, which the picture rules mark to borrow each other's
    // cycles.
    TDecodeFlags W = s;
    // N may jump within a click to reach a later rule. Setting it to 15 ends the instruction,
    // since the increment below then stores 16, the start of the tail.
    int N = CycleCounter;
    auto show = [&](Picture p) {
        draw(out, p, W.RegIsA);
        if (p == Picture::FetchRead)
            PeripheralRequest = false;
    };

    // The rules run in this order, each on N as the rules before it left it.
    if (N == 0)
        show(Picture::FetchIncrement);
    else if (N == 1)
        show(Picture::FetchRead);
    else if (N == 2)
        show(Picture::FetchDecode);

    if (W.ClassHALT) {
        if (N == 3) {
            show(Picture::HaltCycle);
            N = 15;
        } else if (N == 30) {
            show(Picture::Inhibited);
        }
    }
    if (W.ClassEI && N == 3) {
        show(Picture::EnableCycle);
        N = 15;
    }
    if (W.ClassDI && N == 3) {
        show(Picture::DisableCycle);
        N = 15;
    }
    // Runs through counters 3, 12 and 13: ImmediateIn is borrowed from SUB, which sets N to 11 so
    // that 12 is stored, and RegisterLoad from LD. The marks work because both rules are tested
    // further down.
    if (W.ClassLDImm) {
        if (N == 3)
            W.ClassSUB = true;
        else if (N == 12)
            show(Picture::AluTransfer);
        else if (N == 13)
            W.ClassLD = true;
    }
    if (W.ClassSUB) {
        if (N == 3) {
            show(Picture::ImmediateIn);
            N = 11;
        } else if (N == 12 || N == 14) {
            W.ClassADD = true;
        } else if (N == 13) {
            show(Picture::AluSub);
        }
    }
    // Needs three of the eight address pictures: 3 and 4 pass through, and 5 becomes 10, so the
    // table below gives its last LoadRA and 11 is stored.
    if (W.ModeDirect) {
        if (N == 3 || N == 4) {
            W.ModeIndirectIndexed = true;
        } else if (N == 5) {
            W.ModeIndirectIndexed = true;
            N = 10;
        }
    }
    if (W.ModeIndirect) {
        if (N >= 3 && N <= 7) {
            W.ModeIndirectIndexed = true;
        } else if (N == 8) {
            show(Picture::PointerTransfer);
        } else if (N == 9) {
            W.ModeIndirectIndexed = true;
            N = 10;
        }
    }
    if (W.ModeIndexed) {
        if (N == 3) {
            W.ModeIndirectIndexed = true;
        } else if (N == 4) {
            show(Picture::IndexIn);
        } else if (N == 5) {
            show(Picture::AddrSum);
        } else if (N == 6) {
            W.ModeIndirectIndexed = true;
            N = 10;
        }
    }
    // Must stand after the mode rules, which bring N to 10, and before the address path: N goes to
    // 11 and then 15, so LoadCP is drawn in place of LoadRA.
    if (W.ClassBR && N == 10) {
        W.ClassBZ = true;
        N = 11;
    }
    if (W.ClassBZ) {
        if (N == 10) {
            // With Z at 1, N stays 10, so LoadRA can still follow ZeroLines in this click and
            // LoadCP comes at 11. Otherwise 16 skips the load and NextAddress is drawn at once.
            if (s.Z == 1)
                show(Picture::ZeroLines);
            else
                N = 16;
        } else if (N == 11) {
            show(Picture::LoadCP);
            N = 15;
        }
    }
    if (W.ModeIndirectIndexed) {
        static constexpr Picture kAddressPath[] = {
            Picture::AddrStart, Picture::AddrTransfer, Picture::LoadRA,  Picture::MemoryRead,
            Picture::PointerIn, Picture::IndexIn,      Picture::AddrSum, Picture::LoadRA};
        if (N >= 3 && N <= 10)
            show(kAddressPath[N - 3]);
    }
    if (W.ClassST) {
        // A store reads no operand, so 11 becomes 12 and the ADD rule draws RegisterOut instead of
        // MemoryRead.
        if (N == 11) {
            W.ClassADD = true;
            N = 12;
        } else if (N == 13) {
            show(Picture::StoreOut);
        } else if (N == 14) {
            show(Picture::MemoryWrite);
            N = 15;
        }
    }
    if (W.ClassLD) {
        if (N == 11) {
            W.ClassADD = true;
        } else if (N == 12) {
            show(Picture::AluTransfer);
        } else if (N == 13) {
            show(Picture::RegisterLoad);
            N = 15;
        }
    }
    if (W.ClassADD) {
        if (N == 11) {
            show(Picture::MemoryRead);
        } else if (N == 12) {
            show(Picture::RegisterOut);
        } else if (N == 13) {
            show(Picture::AluAdd);
        } else if (N == 14) {
            show(Picture::RegisterLoad);
            N = 15;
        }
    }
    if (N == 16) {
        show(Picture::NextAddress);
    } else if (N == 17) {
        show(Picture::LoadRA);
        // Stored as 30, which bypasses the test at 18, so the next click shows Inhibited rather
        // than stepping CP or answering a request.
        if (W.ClassHALT)
            N = 29;
    }

    N = (N + 1) & 0xFF;

    // Reached from 18 with a request pending. With EI at 0 the request is dropped, CP steps and no
    // picture is drawn; the next click starts the fetch.
    if (N == 19) {
        if (s.EI == 1) {
            show(Picture::SaveCPOut);
        } else {
            PeripheralRequest = false;
            s.CP = static_cast<std::uint16_t>(s.CP + 1);
            N = 0;
        }
    }
    if (N == 20) {
        show(Picture::Const63);
    } else if (N == 21) {
        show(Picture::LoadRA);
    } else if (N == 22) {
        show(Picture::MemoryWrite);
    } else if (N == 23) {
        show(Picture::Const4000);
    } else if (N == 24) {
        show(Picture::LoadCP);
        PeripheralRequest = false;
        // Rejoins the common tail: the next clicks draw NextAddress and LoadRA, as after an
        // ordinary instruction.
        N = 16;
    }

    // Once the fetch has found no word past main memory, the status says so instead of
    // "busqueda" for the rest of the instruction; an attention sequence keeps its own.
    if (outsideMemory && out.counterBefore >= 2 && out.counterBefore <= 18 && !out.label60)
        out.label60 = kStatusOutsideMemory;

    CycleCounter = static_cast<std::uint8_t>(N);
    out.counterAfter = CycleCounter;
    return out;
}

RequestPicture Sequencer::Button2Click() {
    PeripheralRequest = true;
    return {RequestArrow::Keyboard, kStatusKeyboardRequest};
}

RequestPicture Sequencer::Button3Click() {
    PeripheralRequest = true;
    return {RequestArrow::Screen, kStatusScreenRequest};
}

// label37 is replaced on each click, even by an empty text; the other captions keep their last
// value unless the click sets one.
void DatapathCaptions::apply(const ClickPicture& click) {
    label37 = click.label37;
    if (click.label60)
        label60 = *click.label60;
    if (click.label5Colour)
        label5Colour = *click.label5Colour;
    if (click.label6Colour)
        label6Colour = *click.label6Colour;
}

// A taken branch can give "ZeroLines+LoadRA".
std::string PictureNames(const ClickPicture& click) {
    if (click.pictures.empty())
        return "-";
    std::string names;
    for (Picture p : click.pictures) {
        if (!names.empty())
            names += '+';
        names += PictureName(p);
    }
    return names;
}

} // namespace kv4
