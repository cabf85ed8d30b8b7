#!/usr/bin/env python3
"""Writes the fuzzers' seeds (fuzz/corpus/TARGET) from small programs."""
import os
import struct

ST, LD, ADD, BR, BZ, LDI, SUB, SYS = range(8)
DIRECT, INDIRECT, INDEXED, INDIRECT_INDEXED = range(4)
HALT, EI, DI = 3700, 3712, 3840


def w(co, cd=0, x=False, mode=DIRECT):
    return co << 9 | int(x) << 8 | mode << 6 | cd


def write(target, name, data):
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def image(program):
    mem = [0] * 4092
    mem[4091] = HALT
    for addr, word in program.items():
        mem[addr] = word
    return b"".join(struct.pack("<H", v & 0xFFFF) for v in mem)


def seed(name, program, start, flags=0, cp=0, limit=2000, keys=b"", screen=b""):
    mem = [0] * 4092
    mem[4091] = HALT
    for addr, word in program.items():
        mem[addr] = word
    last = max(list(program) + [0]) + 1
    if last < 4092:
        mem = mem[:last]  # the rest keeps its start-up value
    data = struct.pack("<BHHH", flags, start, cp, limit)
    data += bytes([len(keys)]) + keys + bytes([len(screen)]) + screen
    data += b"".join(struct.pack("<H", v & 0xFFFF) for v in mem)
    write("machine", name, data)


def at(base, words):
    return {base + i: v for i, v in enumerate(words)}


seed("halt-at-10", {10: HALT}, 10)
countdown = {0: 5, **at(10, [w(LD), w(SUB, 1), w(ST), w(BZ, 15), w(BR, 10), HALT])}
seed("countdown", countdown, 10)
# A key taken by the interrupt routine, echoed to the screen, then halt.
echo = {61: 4095, 62: 4093, **at(10, [EI, w(BR, 11)]),
        **at(4000, [DI, w(LD, 62, mode=INDIRECT), w(ST, 61, mode=INDIRECT), HALT])}
seed("echo-key", echo, 10, keys=b"a")
# The routine returns through 63 and the loop counts keys until three have arrived.
counter = {0: 0, 61: 4095, 62: 4093,
           **at(10, [EI, w(LD), w(SUB, 3), w(BZ, 15), w(BR, 11), HALT]),
           **at(4000, [w(LD, 62, mode=INDIRECT), w(ST, 61, mode=INDIRECT), w(LD),
                       w(ADD, 1, mode=DIRECT), w(ST), EI, w(BR, 63, mode=INDIRECT)])}
counter[1] = 1
seed("count-keys", counter, 10, keys=b"xyz\r\x08")
hola = {20: 72, 21: 79, 22: 76, 23: 65, 30: 4095,
        **at(40, [w(LD, 20), w(ST, 30, mode=INDIRECT), w(LD, 21), w(ST, 30, mode=INDIRECT),
                  w(LDI, 13), w(ST, 30, mode=INDIRECT), w(LD, 22), w(ST, 30, mode=INDIRECT),
                  w(LDI, 8), w(ST, 30, mode=INDIRECT), w(LD, 23), w(ST, 30, mode=INDIRECT),
                  HALT])}
seed("screen-hola", hola, 40)
seed("screen-full-cr", {30: 4095, **at(40, [w(LDI, 13), w(ST, 30, mode=INDIRECT), HALT])}, 40,
     screen=b"x" * 79)
# X counts down through 0 and wraps, so indexed stores and loads sweep every address.
sweep = at(10, [w(LDI, 9), w(ST, 0, x=False, mode=INDEXED), w(LD, 63, x=False, mode=INDIRECT_INDEXED),
                w(ADD, 5, mode=INDEXED), w(SUB, 1, x=True), w(BR, 11)])
seed("indexed-sweep", sweep, 10, limit=9000)
seed("branch-outside", {5: 4093, 10: w(BR, 5, mode=INDIRECT)}, 10)
seed("start-outside", {}, 4094)
seed("run-off-end", {}, 4000, limit=200)
# A long loop that reaches the console's dispatch: stopped there, or a second run inside it.
loop = at(10, [w(SUB, 1), w(BR, 10)])
seed("stop-at-dispatch", loop, 10, flags=2, limit=9000)
seed("nested-run", {**countdown, **at(20, [w(BR, 20)])}, 10, flags=1, limit=9000)
seed("already-halted", countdown, 10, flags=4, cp=65535)
seed("trace-countdown", countdown, 10, flags=8, limit=40)
seed("trace-echo-key", echo, 10, flags=24, limit=20, keys=b"a")
seed("trace-nested-run", {**countdown, **at(20, [w(BR, 20)])}, 10, flags=25, limit=30)

# Object images: start-up memory, a program, a word above 12 bits, two records, a short file.
write("object", "startup.ob4", image({}))
write("object", "countdown.ob4", image(countdown))
write("object", "wide-words.ob4", image({0: 65535, 1: 4096, 4091: 0x8000}))
write("object", "two-records.ob4", image({}) + image(echo))
write("object", "one-byte-short.ob4", image(countdown)[:-1])

COUNTDOWN = """; cuenta atr\u00e1s desde 5
        .ORG 10;
CONT    .DATA 5;
INICIO: LD A,/CONT;
        SUB A,#1;
        ST A,/CONT;
        BZ /FIN;
        BR /INICIO;
FIN:    HALT;
        .END;
"""
ECHO = """TECL    .DATA 4093;
PANT    .DATA 4095;
        EI;
LAZO:   BR /LAZO;
        .SUBR 4000;
        LD A,(/TECL);
        ST A,(/PANT);
        LD X,#3;
        LD A,/0 (.X);
        ADD A,(/1) (.X);
        HALT;
        .FINSUBR;
        .END;
"""
# One line each that the reader refuses, and some it accepts.
LINES = """LD A, #5;
SUB A,#  5;
LD A,#64;
LD A,#+7;
LD A,/5(.X);
LD A,(/5 );
LD A ,/5;
ABCDEFGHI: HALT;
VAL .DATA 4096;
K .EQU 63;
R .RESW 3;
.FINSUBR;
.ORG INICIO;
NOP ;
X;
\t  ;
"""

def crlf(text):
    return text.replace("\n", "\r\n")

for name, text in [("countdown", COUNTDOWN), ("echo", ECHO), ("lines", LINES)]:
    write("asm", name + ".kv4", crlf(text).encode("cp1252"))
    write("source", name + "-crlf.kv4", b"\x00" + crlf(text).encode("cp1252"))
write("source", "countdown-lf.kv4", b"\x00" + COUNTDOWN.encode("utf-8"))
write("source", "countdown-cr.kv4", b"\x00" + COUNTDOWN.replace("\n", "\r").encode("cp1252"))
write("source", "countdown-bom.kv4", b"\x00\xef\xbb\xbf" + COUNTDOWN.encode("utf-8"))
write("source", "nul-inside.kv4", b"\x00" + ECHO.encode("cp1252").replace(b"EI;", b"EI\x00;"))
write("source", "mixed-ends.kv4", b"\x00HALT;\r\n\n\r\r\n\xe1\x80\x9f\xc3\xa1;\r")
write("source", "near-32k.kv4", b"\x88" + crlf(ECHO).encode("cp1252"))
write("source", "over-32k.kv4", b"\x8f" + COUNTDOWN.encode("utf-8"))


def sequencer(name, cp, words, actions=b"", ei=0, z=0):
    words = (list(words) + [0] * 16)[:16]
    data = struct.pack("<HBB", cp, ei, z) + b"".join(struct.pack("<H", v) for v in words)
    write("sequencer", name, data + actions)


# Every class and mode once, then requests with interrupts off and on.
sequencer("countdown", 10, [w(LD), w(SUB, 1), w(ST), w(BZ, 15), w(BR, 10), HALT], z=1)
sequencer("modes", 20, [w(LD, 5, mode=m) for m in range(4)] + [w(ADD, 3, x=True, mode=m)
                                                                 for m in range(4)]
          + [w(LDI, 9, x=True), w(ST, 7, mode=INDIRECT_INDEXED), w(BZ, 2, mode=INDEXED)])
sequencer("request-refused", 30, [w(LD), w(LDI, 4)], bytes([0, 0, 1, 0x08, 0x08, 0x08, 2]))
sequencer("request-taken", 40, [EI, w(LD), w(ST, 1)], bytes([0x08, 0, 1, 0x08, 0x08, 0x08, 3]))
sequencer("request-during-ei", 40, [EI, DI], bytes([0, 0, 1]) + bytes([0x08] * 6))
sequencer("halt", 50, [HALT], bytes([0x08] * 8 + [3, 0x08]))
sequencer("end-of-memory", 4089, [w(LD), w(BR, 2), HALT])
sequencer("edited-under-animation", 60, [w(ST, 9, mode=INDEXED)],
          bytes([0, 0, 0, 0x80]) + struct.pack("<H", HALT) + bytes([0x40]) +
          struct.pack("<H", 65535) + bytes([0x0c]))


# Tests files of kv4cli grade: the worked example, every key, refusals, nesting near the bound.
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
with open(os.path.join(ROOT, "examples", "curso", "eco.toml"), "rb") as f:
    write("tests", "eco.toml", f.read())
write("tests", "every-key.toml", """[defaults]
max_steps = 500
points = 2
registers = { A = 1 }

[[test]]
name = "uno"

[[test]]
name = "dos"
points = 0
hidden = true
start = 10
keys = 'a\\r\\x41\\b\\e\\\\'
expect = "outside"
screen = \"\"\"a
b\"\"\"
registers = { X = "0o17", PANT = 65535, CP = 4091, Z = 1, EI = 0, TECL = 13 }
memory = { "4095" = 7, "0o10" = "0o7777" }

[test.extra]
"100" = 1
""".encode("utf-8"))
write("tests", "refusals.toml", b'[[test]]\nname = "a"\n[[test]]\nname = "a"\ncolor = 1\n'
      b'points = -1\nstart = 4092\n')
write("tests", "syntax.toml", b'[[test]\nname = "a\nkeys = \'\\q\'\n')
write("tests", "nested.toml", b'[[test]]\nname = "a"\n[a.b.c.d.e.f.g.h.i.j.k.l.m.n.o]\n'
      b'p = [[[{q = {r = 1}}]]]\n')
write("tests", "texts.toml", b'# [a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a]\n[[test]]\n'
      b'name = "[[[{{{"\nscreen = \'\'\'x.y.z.\'\'\'\'\'\nkeys = "\\"."\n')
