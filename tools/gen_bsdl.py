#!/usr/bin/env python3
"""Writes the demo BSDL files of data/bsdl/ (our own made-up parts).

Run from the repository root: python3 tools/gen_bsdl.py
Rerunning reproduces the files exactly. The manufacturer codes are entries of
the JEDEC JEP106 table (../shared/data/jep106.tsv); the parts are invented.
"""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "bsdl")


def idcode(version, part, bank, mfr_id):
    mfr = (bank << 7) | mfr_id
    return f"{version:04b}" + f"{part:016b}" + f"{mfr:011b}" + "1"


def write(name, lines):
    with open(os.path.join(OUT, name), "w", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")


def chunks(seq, n):
    for i in range(0, len(seq), n):
        yield seq[i:i + n]


def cells_text(cells, per_line, indent="   "):
    """Cells as "..." & lines, several to a line, the last one closed with ;."""
    out = []
    groups = list(chunks(cells, per_line))
    for g_index, g in enumerate(groups):
        last = g_index == len(groups) - 1
        text = ", ".join(g) + ("" if last else ",")
        out.append(f'{indent}"{text}"' + (";" if last else " &"))
    return out


# ---- TVX44: a 44-pin CPLD-like part, PLCC44 -----------------------------------

def tvx44():
    jtag = {"TDI": 14, "TMS": 15, "TCK": 16, "TDO": 17}
    power = {"VCC": [3, 23, 35, 43], "GND": [10, 22, 30, 42]}
    used = set(jtag.values()) | {p for v in power.values() for p in v}
    io_pins = [p for p in range(1, 45) if p not in used][:32]
    code = idcode(0x1, 0x4A44, 6, 0x16)
    lines = [
        "-- TVX44: 32-macrocell programmable logic device, 44-pin PLCC",
        "-- Demo part of the tavrin distribution (made-up device).",
        "",
        "entity TVX44 is",
        "",
        '   generic (PHYSICAL_PIN_MAP : string := "PLCC44");',
        "",
        "   port (",
        "      IO  : inout bit_vector(0 to 31);",
        "      TCK : in    bit;",
        "      TDI : in    bit;",
        "      TDO : out   bit;",
        "      TMS : in    bit;",
        "      VCC : linkage bit_vector(1 to 4);",
        "      GND : linkage bit_vector(1 to 4)",
        "   );",
        "",
        "   use STD_1149_1_2001.all;",
        "",
        '   attribute COMPONENT_CONFORMANCE of TVX44 : entity is "STD_1149_1_2001";',
        "   attribute PIN_MAP of TVX44 : entity is PHYSICAL_PIN_MAP;",
        "",
        "   constant PLCC44 : PIN_MAP_STRING :=",
    ]
    entries = ["IO:(" + ", ".join(str(p) for p in io_pins[:16]) + ",",
               ", ".join(str(p) for p in io_pins[16:]) + "),",
               "TCK:%d, TDI:%d, TDO:%d, TMS:%d," % (jtag["TCK"], jtag["TDI"], jtag["TDO"], jtag["TMS"]),
               "VCC:(" + ", ".join(map(str, power["VCC"])) + "),",
               "GND:(" + ", ".join(map(str, power["GND"])) + ")"]
    for i, e in enumerate(entries):
        lines.append(f'      "{e}"' + (";" if i == len(entries) - 1 else " &"))
    lines += [
        "",
        "   attribute TAP_SCAN_IN    of TDI : signal is true;",
        "   attribute TAP_SCAN_MODE  of TMS : signal is true;",
        "   attribute TAP_SCAN_OUT   of TDO : signal is true;",
        "   attribute TAP_SCAN_CLOCK of TCK : signal is (20.0e6, BOTH);",
        "",
        "   attribute INSTRUCTION_LENGTH of TVX44 : entity is 8;",
        "   attribute INSTRUCTION_OPCODE of TVX44 : entity is",
        '      "EXTEST (00000000), SAMPLE (00000001), PRELOAD (00000001), " &',
        '      "INTEST (00000010), IDCODE (00000011), HIGHZ (00000101), " &',
        '      "CLAMP (00000110), ISC_ENABLE (11101000), BYPASS (11111111)";',
        '   attribute INSTRUCTION_CAPTURE of TVX44 : entity is "XXXXXX01";',
        '   attribute INSTRUCTION_PRIVATE of TVX44 : entity is "ISC_ENABLE";',
        "",
        "   attribute IDCODE_REGISTER of TVX44 : entity is",
        f'      "{code[0:4]}" &              -- version',
        f'      "{code[4:20]}" &  -- part number',
        f'      "{code[20:31]}" &       -- manufacturer',
        '      "1";                  -- marker',
        "",
        "   attribute BOUNDARY_LENGTH of TVX44 : entity is 96;",
        "   attribute BOUNDARY_REGISTER of TVX44 : entity is",
        "   -- num  cell  port     function  safe  ccell  disval  rslt",
    ]
    cells = []
    for i in range(32):
        base = 3 * i
        cells.append(f"{base} (BC_1, IO({i}), INPUT, X)")
        cells.append(f"{base + 1} (BC_1, IO({i}), OUTPUT3, X, {base + 2}, 0, Z)")
        cells.append(f"{base + 2} (BC_1, *, CONTROL, 0)")
    lines += cells_text(cells, 3, "      ")
    lines += ["", "end TVX44;"]
    write("TVX44.bsd", lines)


# ---- TVM144: a microcontroller-like part, TQFP144 ------------------------------

def tvm144():
    # Four 16-bit ports PA..PD (downto vectors), each pin with an input and a
    # 3-state output cell; one control cell per group of eight pins.
    jtag = {"TRST_N": 105, "TCK": 106, "TMS": 107, "TDI": 108, "TDO": 109}
    power = {"VDD": [9, 27, 45, 63, 81, 99, 117, 135], "VSS": [10, 28, 46, 64, 82, 100, 118, 136]}
    misc = {"RESET_N": 1, "XTAL_IN": 2, "XTAL_OUT": 3, "BOOT0": 4, "NMI_N": 5}
    used = set(jtag.values()) | set(misc.values()) | {p for v in power.values() for p in v}
    free = [p for p in range(1, 145) if p not in used]
    ports = {}
    for k, name in enumerate(["PA", "PB", "PC", "PD"]):
        ports[name] = free[16 * k:16 * k + 16]
    analog = free[64:80]  # AIN(0 to 15), linkage
    rest = free[80:]
    nc = rest
    code = idcode(0x3, 0x0144, 9, 0x2A)
    lines = [
        "--------------------------------------------------------------------",
        "-- TVM144 32-bit microcontroller, 144-pin TQFP",
        "-- Demo part of the tavrin distribution (made-up device).",
        "--------------------------------------------------------------------",
        "entity TVM144 is",
        "   generic (PHYSICAL_PIN_MAP : string := \"TQFP144\");",
        "   port (",
    ]
    decls = [f"      {n} : inout bit_vector(15 downto 0);" for n in ports]
    decls += [f"      {n} : in bit;" for n in ("RESET_N", "XTAL_IN", "BOOT0", "NMI_N")]
    decls += ["      XTAL_OUT : linkage bit;",
              "      AIN : linkage bit_vector(0 to 15);",
              "      TRST_N, TCK, TMS, TDI : in bit;",
              "      TDO : out bit;",
              "      VDD, VSS : linkage bit_vector(1 to 8);",
              f"      NC : linkage bit_vector(1 to {len(nc)})"]
    lines += decls + ["   );", "",
                      "   use STD_1149_1_2001.all;",
                      "   use STD_1149_6_2003.all;", "",
                      "   attribute COMPONENT_CONFORMANCE of TVM144 : entity is",
                      '      "STD_1149_1_2001";', "",
                      "   attribute PIN_MAP of TVM144 : entity is PHYSICAL_PIN_MAP;", "",
                      "   constant TQFP144 : PIN_MAP_STRING :="]
    entries = []
    for n, pins in ports.items():
        # Listed from the left index (15) down, as a downto vector reads.
        entries.append(f"{n}:(" + ",".join(str(p) for p in reversed(pins)) + "),")
    entries.append("AIN:(" + ",".join(map(str, analog)) + "),")
    entries += [f"{n}:{p}," for n, p in misc.items()]
    entries += [f"{n}:{p}," for n, p in jtag.items()]
    entries.append("VDD:(" + ",".join(map(str, power["VDD"])) + "),")
    entries.append("VSS:(" + ",".join(map(str, power["VSS"])) + "),")
    entries.append("NC:(" + ",".join(map(str, nc)) + ")")
    for i, e in enumerate(entries):
        lines.append(f'      "{e}"' + (";" if i == len(entries) - 1 else " &"))
    lines += [
        "",
        "   attribute TAP_SCAN_RESET of TRST_N : signal is true;",
        "   attribute TAP_SCAN_IN of TDI : signal is true;",
        "   attribute TAP_SCAN_MODE of TMS : signal is true;",
        "   attribute TAP_SCAN_OUT of TDO : signal is true;",
        "   attribute TAP_SCAN_CLOCK of TCK : signal is (10.0e6, BOTH);",
        "",
        "   attribute INSTRUCTION_LENGTH of TVM144 : entity is",
        "      5;",
        "   attribute INSTRUCTION_OPCODE of TVM144 : entity is",
        '      "BYPASS  (11111)," &',
        '      "EXTEST  (00000)," &',
        '      "SAMPLE  (00001)," &',
        '      "PRELOAD (00001)," &',
        '      "IDCODE  (00010)," &',
        '      "CLAMP   (00100)," &',
        '      "HIGHZ   (00101)," &',
        '      "EXTEST_PULSE (00110)," &',
        '      "EXTEST_TRAIN (00111)," &',
        '      "DBG_ACCESS (01000, 01001)";',
        "   attribute INSTRUCTION_CAPTURE of TVM144 : entity is \"00001\";",
        '   attribute INSTRUCTION_PRIVATE of TVM144 : entity is "DBG_ACCESS";',
        "",
        "   attribute IDCODE_REGISTER of TVM144 : entity is",
        f'      "{code[0:4]}" &',
        f'      "{code[4:20]}" &',
        f'      "{code[20:31]}" &',
        '      "1";',
        "",
        "   attribute REGISTER_ACCESS of TVM144 : entity is",
        '      "BOUNDARY (EXTEST, SAMPLE, PRELOAD, EXTEST_PULSE, EXTEST_TRAIN), " &',
        '      "DEVICE_ID (IDCODE), BYPASS (CLAMP, HIGHZ, BYPASS)";',
        "",
        '   attribute COMPLIANCE_PATTERNS of TVM144 : entity is "(BOOT0, RESET_N) (01)";',
        "",
    ]
    cells = []
    n = 0
    ctl_of = {}
    for name, _pins in ports.items():
        for group in range(2):
            ctl = n
            cells.append(f"{n} (BC_1, *, CONTROL, 1)")
            n += 1
            for bit in range(group * 8, group * 8 + 8):
                cells.append(f"{n} (BC_1, {name}({bit}), OUTPUT3, X, {ctl}, 1, Z)")
                n += 1
                cells.append(f"{n} (BC_4, {name}({bit}), INPUT, X)")
                n += 1
    for name in ("RESET_N", "BOOT0", "NMI_N"):
        cells.append(f"{n} (BC_4, {name}, INPUT, X)")
        n += 1
    lines += ["   attribute BOUNDARY_LENGTH of TVM144 : entity is %d;" % n,
              "   attribute BOUNDARY_REGISTER of TVM144 : entity is"]
    lines += cells_text(cells, 1, "      ")
    lines += ["",
              "   attribute DESIGN_WARNING of TVM144 : entity is",
              '      "Keep BOOT0 low while the boundary register drives the pins, " &',
              '      "or the part may start its boot loader after a TAP reset.";',
              "",
              "end TVM144;"]
    write("TVM144.bsd", lines)


# ---- TVF256: an FPGA-like part, 16x16 ball grid FBGA256 --------------------------

def tvf256():
    rows = "ABCDEFGHJKLMNPRT"
    balls = [f"{r}{c}" for r in rows for c in range(1, 17)]
    jtag = {"TCK": "A1", "TMS": "A2", "TDI": "A3", "TDO": "A4"}
    cfg = {"DONE": "A5", "PROG_N": "A6", "INIT_N": "A7"}
    supply_balls = []
    for r in "GHJK":
        for c in (7, 8, 9, 10):
            supply_balls.append(f"{r}{c}")
    vcc = supply_balls[0::2]
    gnd = supply_balls[1::2]
    used = set(jtag.values()) | set(cfg.values()) | set(supply_balls)
    free = [b for b in balls if b not in used]
    io3 = free[:120]        # input + output3 + control
    iob = free[120:220]     # one bidir cell + control
    nc = free[220:]
    code = idcode(0x0, 0x7256, 11, 0x3D)
    lines = [
        "-- TVF256 field-programmable gate array, 256-ball fine-pitch BGA",
        "-- Demo part of the tavrin distribution (made-up device).",
        "entity TVF256 is generic (PHYSICAL_PIN_MAP : string := \"FBGA256\");",
        "port (",
    ]
    ports = [f"IO_{b}" for b in io3] + [f"IOB_{b}" for b in iob]
    for chunk in chunks(ports, 8):
        lines.append("   " + ", ".join(chunk) + " : inout bit;")
    lines += ["   DONE, INIT_N : inout bit; PROG_N : in bit;",
              "   TCK, TMS, TDI : in bit; TDO : out bit;",
              f"   VCCINT : linkage bit_vector(0 to {len(vcc) - 1});",
              f"   GND : linkage bit_vector(0 to {len(gnd) - 1});",
              f"   NC : linkage bit_vector(0 to {len(nc) - 1}));",
              "use STD_1149_1_2001.all; use STD_1532_2002.all;",
              "attribute COMPONENT_CONFORMANCE of TVF256 : entity is \"STD_1149_1_2001\";",
              "attribute PIN_MAP of TVF256 : entity is PHYSICAL_PIN_MAP;",
              "constant FBGA256 : PIN_MAP_STRING :="]
    entries = [f"IO_{b}:{b}" for b in io3] + [f"IOB_{b}:{b}" for b in iob]
    entries += [f"{n}:{b}" for n, b in cfg.items()] + [f"{n}:{b}" for n, b in jtag.items()]
    entries += ["VCCINT:(" + ",".join(vcc) + ")", "GND:(" + ",".join(gnd) + ")", "NC:(" + ",".join(nc) + ")"]
    groups = list(chunks(entries, 6))
    for i, g in enumerate(groups):
        last = i == len(groups) - 1
        text = ",".join(g) + ("" if last else ",")
        lines.append(f'   "{text}"' + (";" if last else " &"))
    lines += [
        "attribute TAP_SCAN_IN of TDI : signal is true; attribute TAP_SCAN_OUT of TDO : signal is true;",
        "attribute TAP_SCAN_MODE of TMS : signal is true; attribute TAP_SCAN_CLOCK of TCK : signal is (33.0e6, BOTH);",
        "attribute INSTRUCTION_LENGTH of TVF256 : entity is 10;",
        "attribute INSTRUCTION_OPCODE of TVF256 : entity is \"BYPASS (1111111111), EXTEST (0000001111), \" &",
        "   \"SAMPLE (0000000101), PRELOAD (0000000101), IDCODE (0000001001), USERCODE (0000001000), \" &",
        "   \"HIGHZ (0000001010), CLAMP (0000111010), INTEST (0000000111), \" &",
        "   \"ISC_ENABLE (0000010000), ISC_PROGRAM (0000010001), ISC_DISABLE (0000010110)\";",
        "attribute INSTRUCTION_CAPTURE of TVF256 : entity is \"XXXXXXXX01\";",
        "attribute INSTRUCTION_PRIVATE of TVF256 : entity is \"USERCODE\";",
        f"attribute IDCODE_REGISTER of TVF256 : entity is \"{code}\";",
        "attribute REGISTER_ACCESS of TVF256 : entity is",
        "   \"BOUNDARY (EXTEST, SAMPLE, PRELOAD, INTEST), DEVICE_ID (IDCODE), ISC_CONFIG[8] (ISC_PROGRAM)\";",
        "attribute ISC_PIN_BEHAVIOR of TVF256 : entity is \"HIGHZ\";",
        "attribute ISC_STATUS of TVF256 : entity is \"Implemented\";",
        "attribute ISC_BLANK_USERCODE of TVF256 : entity is \"11111111111111111111111111111111\";",
        "attribute ISC_FLOW of TVF256 : entity is",
        "   \"flow_enable initialize (ISC_ENABLE WAIT TCK 5, 1.0e-3), \" &",
        "   \"flow_disable initialize (ISC_DISABLE WAIT TCK 5, 1.0e-3)\";",
    ]
    cells = []
    n = 0
    # Internal cells first, as configuration logic often sits nearest TDO.
    for _ in range(40):
        cells.append(f"{n} (BC_4, *, INTERNAL, X)")
        n += 1
    for b in io3:
        cells.append(f"{n} (BC_2, *, CONTROL, 1)")
        cells.append(f"{n + 1} (BC_2, IO_{b}, OUTPUT3, X, {n}, 1, PULL0)")
        cells.append(f"{n + 2} (BC_2, IO_{b}, INPUT, X)")
        n += 3
    for b in iob:
        cells.append(f"{n} (BC_2, *, CONTROL, 1)")
        cells.append(f"{n + 1} (BC_7, IOB_{b}, BIDIR, X, {n}, 1, Z)")
        n += 2
    cells.append(f"{n} (BC_2, *, CONTROL, 1)")
    cells.append(f"{n + 1} (BC_7, DONE, BIDIR, X, {n}, 1, WEAK1)")
    cells.append(f"{n + 2} (BC_4, PROG_N, OBSERVE_ONLY, X)")
    cells.append(f"{n + 3} (BC_2, *, CONTROL, 1)")
    cells.append(f"{n + 4} (BC_7, INIT_N, BIDIR, X, {n + 3}, 1, WEAK1)")
    n += 5
    lines.append(f"attribute BOUNDARY_LENGTH of TVF256 : entity is {n};")
    lines.append("attribute BOUNDARY_REGISTER of TVF256 : entity is \"" + cells[0] + ", \" &")
    rest = cells[1:]
    for i, g in enumerate(list(chunks(rest, 4))):
        last = (i + 1) * 4 >= len(rest)
        lines.append("   \"" + ", ".join(g) + ("\";" if last else ", \" &"))
    lines += ["attribute AIO_PIN_BEHAVIOR of TVF256 : entity is \"\";",
              "attribute DESIGN_WARNING of TVF256 : entity is \"Configure the device before EXTEST \" &",
              "   \"or keep PROG_N high.\";",
              "end TVF256;"]
    write("TVF256.bsd", lines)


# ---- TVB100: a bus controller with an external memory bus, TQFP100 -----------------

def tvb100():
    # Every signal pin has an input cell 3k, a 3-state output cell 3k+1 and its
    # own control cell 3k+2 (disable value 0), k counting the pins in port
    # order: a flash on the bus is driven and read one pin at a time.
    signals = ([f"ADDR({i})" for i in range(24)] + [f"DATA({i})" for i in range(32)] +
               [f"CS_N({i})" for i in range(4)] + ["OE_N", "WE_N", "ALE", "BYTE_N", "FRST_N", "WP_N", "RDY"])
    jtag = {"TCK": 76, "TMS": 77, "TDI": 78, "TDO": 79}
    power = {"VDD": [13, 38, 63, 88], "VSS": [12, 37, 62, 87]}
    used = set(jtag.values()) | {p for v in power.values() for p in v}
    free = [p for p in range(1, 101) if p not in used]
    pins = dict(zip(signals, free))
    nc = free[len(signals):]
    code = idcode(0x2, 0xB100, 3, 0x05)
    lines = [
        "-- TVB100: bus controller with a 24-bit address and 32-bit data memory bus, 100-pin TQFP",
        "-- Demo part of the tavrin distribution (made-up device).",
        "",
        "entity TVB100 is",
        '   generic (PHYSICAL_PIN_MAP : string := "TQFP100");',
        "   port (",
        "      ADDR   : inout bit_vector(0 to 23);",
        "      DATA   : inout bit_vector(0 to 31);",
        "      CS_N   : inout bit_vector(0 to 3);",
        "      OE_N, WE_N, ALE, BYTE_N, FRST_N, WP_N, RDY : inout bit;",
        "      TCK, TMS, TDI : in bit;",
        "      TDO    : out bit;",
        "      VDD, VSS : linkage bit_vector(1 to 4);",
        f"      NC     : linkage bit_vector(1 to {len(nc)})",
        "   );",
        "",
        "   use STD_1149_1_2001.all;",
        "",
        '   attribute COMPONENT_CONFORMANCE of TVB100 : entity is "STD_1149_1_2001";',
        "   attribute PIN_MAP of TVB100 : entity is PHYSICAL_PIN_MAP;",
        "",
        "   constant TQFP100 : PIN_MAP_STRING :=",
    ]
    entries = []
    for vec, n in (("ADDR", 24), ("DATA", 32), ("CS_N", 4)):
        entries.append(f"{vec}:(" + ",".join(str(pins[f'{vec}({i})']) for i in range(n)) + "),")
    for name in ("OE_N", "WE_N", "ALE", "BYTE_N", "FRST_N", "WP_N", "RDY"):
        entries.append(f"{name}:{pins[name]},")
    entries += [f"{n}:{p}," for n, p in jtag.items()]
    entries.append("VDD:(" + ",".join(map(str, power["VDD"])) + "),")
    entries.append("VSS:(" + ",".join(map(str, power["VSS"])) + "),")
    entries.append("NC:(" + ",".join(map(str, nc)) + ")")
    for i, e in enumerate(entries):
        lines.append(f'      "{e}"' + (";" if i == len(entries) - 1 else " &"))
    lines += [
        "",
        "   attribute TAP_SCAN_IN    of TDI : signal is true;",
        "   attribute TAP_SCAN_MODE  of TMS : signal is true;",
        "   attribute TAP_SCAN_OUT   of TDO : signal is true;",
        "   attribute TAP_SCAN_CLOCK of TCK : signal is (25.0e6, BOTH);",
        "",
        "   attribute INSTRUCTION_LENGTH of TVB100 : entity is 4;",
        "   attribute INSTRUCTION_OPCODE of TVB100 : entity is",
        '      "EXTEST (0000), SAMPLE (0001), PRELOAD (0001), IDCODE (0010), " &',
        '      "CLAMP (0100), HIGHZ (0101), BYPASS (1111)";',
        '   attribute INSTRUCTION_CAPTURE of TVB100 : entity is "0001";',
        "",
        "   attribute IDCODE_REGISTER of TVB100 : entity is",
        f'      "{code[0:4]}" &',
        f'      "{code[4:20]}" &',
        f'      "{code[20:31]}" &',
        '      "1";',
        "",
        f"   attribute BOUNDARY_LENGTH of TVB100 : entity is {3 * len(signals)};",
        "   attribute BOUNDARY_REGISTER of TVB100 : entity is",
        "   -- num  cell  port  function  safe  ccell  disval  rslt",
    ]
    cells = []
    for k, name in enumerate(signals):
        cells.append(f"{3 * k} (BC_1, {name}, INPUT, X)")
        cells.append(f"{3 * k + 1} (BC_1, {name}, OUTPUT3, X, {3 * k + 2}, 0, Z)")
        cells.append(f"{3 * k + 2} (BC_1, *, CONTROL, 0)")
    lines += cells_text(cells, 3, "      ")
    lines += ["", "end TVB100;"]
    write("TVB100.bsd", lines)


def bypass():
    write("TVBYP5.bsd", [
        "-- TVBYP5: a part whose boundary register is not described; it is kept",
        "-- in BYPASS. Demo part of the tavrin distribution (made-up device).",
        "entity TVBYP5 is",
        "BYPASS_DEVICE",
        "attribute INSTRUCTION_LENGTH of TVBYP5 : entity is 5;",
        "end TVBYP5;",
    ])


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    tvx44()
    tvm144()
    tvf256()
    tvb100()
    bypass()
