#!/usr/bin/env python3
"""Writes the differential cases, one per line, fields separated by tabs (see Reference.cs)."""
import random
import re
import struct
import sys

rng = random.Random(21)
out = []


def esc(text):
    return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")


def f64(x):
    return "%016x" % struct.unpack("<Q", struct.pack("<d", x))[0]


def f32(x):
    return "%08x" % struct.unpack("<I", struct.pack("<f", x))[0]


ints = [0, 1, -1, 7, 42, -42, 123, -123, 1000, 12345, -12345, 999999, 1234567, 2147483647, -2147483648]
ints += [rng.randint(-10 ** rng.randint(1, 9), 10 ** rng.randint(1, 9)) for _ in range(25)]
longs = [9223372036854775807, -9223372036854775808, 1234567890123456789, -987654321098765432, 10 ** 15, 10 ** 18]
ulongs = [18446744073709551615, 12345678901234567890]
doubles = [0.0, -0.0, 1.0, -1.0, 0.5, 0.05, 0.125, 2.5, -2.5, 1.005, 1.5, 0.1 + 0.2, 1 / 3, 2 / 3, 1e15, 1e16, 1e17,
           123456789012345680.0, 9007199254740993.0, 12345.6789, -12345.6789, 1234.5, 0.0001, 0.00001, 1e-7, 1e100,
           1.7976931348623157e308, 5e-324, 6.02214076e23, 299792458.0, 0.95, 0.995, 99.995, 1e21, 123456789.0]
for _ in range(40):
    digits = rng.randint(1, 8)
    doubles.append(round(rng.uniform(-1, 1) * 10 ** rng.randint(-6, 12), digits))
for _ in range(25):
    doubles.append(rng.uniform(-1, 1) * 10 ** rng.randint(-30, 30))
floats = [0.0, 1.0, 0.1, 0.5, 2.5, 1.005, 1e7, 1e8, 1e9, 123456789.0, 16777216.0, 3.4028235e38, 1e-45, 0.3333333,
          -7.25, 1234.5678, 0.01, 100.0]
for _ in range(20):
    floats.append(struct.unpack("<f", struct.pack("<f", rng.uniform(-1, 1) * 10 ** rng.randint(-8, 10)))[0])

standard = []
for letter in "CcDdEeFfGgNnPpRrXx":
    standard.append(letter)
    for precision in (0, 1, 2, 3, 5, 10, 17):
        standard.append(letter + str(precision))
custom = ["0", "00", "0.00", ".00", "0.", "#", "#.##", "##.#", "#,##0", "#,##0.00", "#,#", "#,##0,", "#,##0,,",
          "0,,", "0.0,", "0%", "0.0%", "#.##%", "0\u2030", "0.0\u2030", "0.0E+0", "0.0e-00", "0E0", "0.###E+000",
          "#E+0", "00.00e+0", "0;(0)", "0.00;(0.00);zero", "#;minus #;", "0;;nil", ";-0", "0;", "'abc'0",
          "\"x\"#", "\\#0", "0\\%", "abc", "[0]", "x#y#z", "0-0-0", "00-00", "#-#", "$#,##0.00", "0 m", "+0;-0;0",
          "##0.0'%'", "0.0\\E0", "E0", "0.00E", "0 'a;b' 0", "\\;0", "0.0000;0.00", "#,##0.###;(#,##0.###);'-'",
          "0000.0000", "#0.#0", "0.#0#", ",0", "0,.0", "#,0,0", "000,000", "#.#.#", "0..0"]
for value in ints:
    for fmt in standard + custom:
        if rng.random() < 0.35 or value in (0, -1, 1234567):
            out.append(["num", "i32", str(value), fmt])
for value in longs:
    for fmt in ["", "D", "E", "E20", "e3", "G", "G5", "N0", "X", "x16", "0.00", "#,##0", "P0", "R", "0.0E+0"]:
        out.append(["num", "i64", str(value), fmt])
for value in ulongs:
    for fmt in ["", "D25", "E19", "N", "X", "G3", "#,#"]:
        out.append(["num", "u64", str(value), fmt])
for value in doubles:
    for fmt in [""] + standard + custom:
        if fmt[:1] in "DdXx" and fmt:
            continue
        if rng.random() < 0.3 or fmt in ("", "R", "G", "F2", "N2", "P", "E", "0.00"):
            out.append(["num", "f64", f64(value), fmt])
for value in floats:
    for fmt in ["", "R", "G", "G9", "F2", "N1", "E", "e3", "P", "C", "0.00", "#,##0.#", "0.###E+0", "0.00%"]:
        out.append(["num", "f32", f32(value), fmt])

# Random custom patterns built from every character the pattern language gives a meaning to.
pieces = ["0", "0", "#", "#", ".", ",", ";", "%", "\u2030", "E+0", "e-00", "E0", "E", "'q;'", "\"x\"", "\\0", "\\",
          "-", " ", "a", "00", "##", ",,", "0.0", "#,##0"]
for _ in range(1500):
    pattern = "".join(rng.choice(pieces) for _ in range(rng.randint(1, 7)))
    if "{" in pattern or "}" in pattern or pattern[:1].isalpha() and pattern[1:].isdigit():
        continue
    kind = rng.choice(["i32", "f64", "f64"])
    if kind == "i32":
        value = str(rng.choice(ints + [0, 0, -1]))
    else:
        value = f64(rng.choice(doubles + [0.0, -0.0001, 0.0004, -1234.5]))
    out.append(["num", kind, value, pattern])

# Precisions past two digits.
for fmt in ["F100", "E120", "N100", "P100", "C100", "G100", "e101", "F001", "E007"]:
    for value in (32.5, -0.1, 1 / 3, 1e300):
        out.append(["num", "f64", f64(value), fmt])
for fmt in ["D120", "X100", "N100", "E100", "D001"]:
    for value in (5, -5, 2147483647):
        out.append(["num", "i32", str(value), fmt])

# Composite formats: alignment, braces and malformed items.
composites = ["{0}", "[{0,8}]", "[{0,-8}]", "[{0, 6 :F1}]", "{0,0}", "{0,000003}", "{{{0}}}", "{{0}}", "{0}}}",
              "{{{0}", "}{0}", "{0", "{0:}", "{0 }", "{ 0}", "{0,}", "{0,-}", "{0:0{0}", "{0:a}}b}", "{0:{{}",
              "{1}", "{0,1000000}", "{0,12345678}", "{0,-999999:0}", "{00}", "{0000001}", "{0:N2} of {0:P0}",
              "{0:X}{0:D3}", "a{0}b{0,3}c", "{0,3:D2}|{0,-3:D2}|", "{0:0.0;(0.0)}", "{0:;}", "{0:''}",
              "{0:\\}}", "{0:'}'}", "%{0:0%}", "{0,2}{{", "x}}y{0}", "{-1}", "{0:D}", "{0,5:}"]
for fmt in composites:
    for arg in (["i32", "42"], ["i32", "-7"], ["f64", f64(1234.5)], ["str", "text"]):
        if "1000000" in fmt and arg[0] == "str":
            continue
        out.append(["compose", arg[0], arg[1], fmt])

# Dates: years 1 to 9999 through every custom field and the standard formats.
date_formats = ["d", "D", "f", "F", "g", "G", "M", "m", "o", "O", "r", "R", "s", "t", "T", "u", "U", "y", "Y",
                "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.fff", "dd MMM yyyy", "dddd, MMMM d, yyyy",
                "ddd d MMM yy", "y yy yyy yyyy yyyyy", "h:mm tt", "hh:mm:ss t", "H:m:s", "HH:mm:ss.fffffff",
                "f ff fff ffff fffff ffffff fffffff", "F FF FFF FFFF FFFFF FFFFFF FFFFFFF", "ss.FFF", "ss.fff",
                "HH:mm:ss.FFFFFFF", "'Date:' yyyy/MM/dd", "\"at\" HH\\h mm", "%d", "%M", "%y", "%h", "MMMM",
                "dddd", "ddd", "MMM", "yyyy'T'HH", "g yyyy", "gg", "yyyyMMddHHmmss", "M/d/yyyy", "d/M/y",
                "hh tt", "K", "yyyy-MM-ddK", "%K", "'unclosed", "yyyy\\", "%", "%%", "fffffffff", "q", "i",
                "HH:mm:ss zzz", "zz", "%z"]
for _ in range(60):
    year = rng.choice([1, 2, 9, 10, 99, 100, 999, 1000, 1583, 1899, 1900, 1970, 1999, 2000, 2024, 2026, 2049,
                       2050, 2100, 2262, 2263, 3000, 9998, 9999, rng.randint(1, 9999)])
    month = rng.randint(1, 12)
    day = rng.randint(1, 28)
    ticks = rng.choice([0, 1, 10, 1230000, 5000000, 9999999, 1234567, rng.randint(0, 9999999)])
    fields = "%d %d %d %d %d %d %d %s" % (year, month, day, rng.randint(0, 23), rng.randint(0, 59),
                                          rng.randint(0, 59), ticks, rng.choice("UUUN"))
    for fmt in date_formats:
        if rng.random() < 0.4 or year in (1, 9999):
            if "z" in fmt and not fields.endswith("U"):
                continue  # offsets of local readings depend on the machine's zone history
            if fmt in ("K", "%K", "yyyy-MM-ddK", "o", "O") and fields.endswith("L"):
                continue
            out.append(["date", fields, fmt])

date_pieces = ["d", "dd", "ddd", "dddd", "M", "MM", "MMM", "MMMM", "y", "yy", "yyy", "yyyy", "h", "hh", "H", "HH",
               "m", "mm", "s", "ss", "f", "ff", "fff", "fffffff", "F", "FF", "FFFFFFF", "t", "tt", "g", ":", "/",
               "'at'", "\"T\"", "\\h", " ", "-", ",", ".", "%d", "x", "K", "zzz"]
for _ in range(600):
    pattern = "".join(rng.choice(date_pieces) for _ in range(rng.randint(2, 6)))
    year = rng.choice([1, 9, 99, 999, 1999, 2026, 9999, rng.randint(1, 9999)])
    fields = "%d %d %d %d %d %d %d U" % (year, rng.randint(1, 12), rng.randint(1, 28), rng.randint(0, 23),
                                         rng.randint(0, 59), rng.randint(0, 59), rng.randint(0, 9999999))
    out.append(["date", fields, pattern])

parse_cases = [
    ("2026-12-26 09:05:07", "yyyy-MM-dd HH:mm:ss"), ("2026-1-5 9:5:7", "yyyy-M-d H:m:s"),
    ("2026-01-05 09:05:07", "yyyy-M-d H:m:s"), ("2026-1-5", "yyyy-MM-dd"), ("5/1/2026", "d/M/yyyy"),
    ("05/01/2026", "d/M/yyyy"), ("123/1/2026", "d/M/yyyy"), ("0001-01-01 00:00:00", "yyyy-MM-dd HH:mm:ss"),
    ("9999-12-31 23:59:59", "yyyy-MM-dd HH:mm:ss"), ("1600-02-29", "yyyy-MM-dd"), ("1900-02-29", "yyyy-MM-dd"),
    ("2026-12-26 24:00:00", "yyyy-MM-dd HH:mm:ss"), ("2026-13-01", "yyyy-MM-dd"), ("Sat, 26 Dec 2026", "ddd, dd MMM yyyy"),
    ("sat, 26 DEC 2026", "ddd, dd MMM yyyy"), ("Mon, 26 Dec 2026", "ddd, dd MMM yyyy"),
    ("Saturday 26 December 2026", "dddd dd MMMM yyyy"), ("26 dec 26", "dd MMM yy"), ("1 jan 49", "d MMM yy"),
    ("1 jan 50", "d MMM yy"), ("7 1 5", "d M y"), ("10:30 PM", "hh:mm tt"), ("12:30 am", "hh:mm tt"),
    ("1:30 P", "h:mm t"), ("13:30 PM", "h:mm tt"), ("13:30 AM", "H:mm tt"), ("2026-12-26T10:00:00.123", "yyyy-MM-dd'T'HH:mm:ss.fff"),
    ("2026-12-26T10:00:00.12", "yyyy-MM-dd'T'HH:mm:ss.fff"), ("2026-12-26T10:00:00.1234567", "yyyy-MM-dd'T'HH:mm:ss.fffffff"),
    ("2026-12-26T10:00:00", "yyyy-MM-dd'T'HH:mm:ss.FFF"), ("2026-12-26T10:00:00.5", "yyyy-MM-dd'T'HH:mm:ss.FFF"),
    ("2026/12/26", "yyyy/MM/dd"), ("2026-12-26", "yyyy/MM/dd"), ("Date: 2026", "'Date:' yyyy"),
    ("date: 2026", "'Date:' yyyy"), ("2026 ", "yyyy"), (" 2026", "yyyy"), ("20261226", "yyyyMMdd"),
    ("2026122", "yyyyMMdd"), ("12/26/2026 10:00:00", "G"), ("12/26/2026", "d"), ("2026-12-26T10:00:00", "s"),
    ("Sat, 26 Dec 2026 10:00:00 GMT", "r"), ("2026-12-26 10:00:00Z", "u"), ("December 26", "M"),
    ("2026 December", "y"), ("10:00", "t"), ("10:00:00", "T"), ("2026", "yyyy"), ("26", "%d"),
    ("A.D. 2026", "g yyyy"), ("2026-12-26 10:00:00", "q"), ("2026-02-30", "yyyy-MM-dd"),
    ("2026-2-3", "yyyy-M-d"), ("2026-002-3", "yyyy-M-d"), ("99999-01-01", "yyyyy-MM-dd"), ("0000-01-01", "yyyy-MM-dd"),
    ("2026-12-26 10:00:00.", "yyyy-MM-dd HH:mm:ss.FFF"), ("10h", "HH\\h"), ("x2026", "\\xyyyy"),
    ("12 12", "MM M"), ("12 11", "MM M"),
]
# Random readings written with a format, then read back, some of them damaged on the way.
import datetime
months = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
days = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]
parse_formats = ["yyyy-MM-dd HH:mm:ss", "yyyy-M-d H:m:s", "d/M/yyyy", "dd/MM/yy", "MMM d yyyy h:mm tt",
                 "ddd, dd MMM yyyy HH:mm:ss", "yyyyMMddHHmmss", "yyyy-MM-dd'T'HH:mm:ss.fff", "d MMM yy H:mm"]
tokens = re.compile(r"yyyy|yy|MMM|MM|M|ddd|dd|d|HH|H|hh|h|mm|m|ss|s|fff|tt|'T'|.")
for _ in range(400):
    fmt = rng.choice(parse_formats)
    when = datetime.datetime(rng.randint(1, 9999), rng.randint(1, 12), rng.randint(1, 28), rng.randint(0, 23),
                             rng.randint(0, 59), rng.randint(0, 59), rng.randint(0, 999) * 1000)
    hour12 = when.hour % 12 or 12
    values = {"yyyy": "%04d" % when.year, "yy": "%02d" % (when.year % 100), "MMM": months[when.month - 1],
              "MM": "%02d" % when.month, "M": str(when.month), "ddd": days[when.weekday()], "dd": "%02d" % when.day,
              "d": str(when.day), "HH": "%02d" % when.hour, "H": str(when.hour), "hh": "%02d" % hour12,
              "h": str(hour12), "mm": "%02d" % when.minute, "m": str(when.minute), "ss": "%02d" % when.second,
              "s": str(when.second), "fff": "%03d" % (when.microsecond // 1000), "tt": "AM" if when.hour < 12 else "PM",
              "'T'": "T"}
    text = "".join(values.get(t, t) for t in tokens.findall(fmt))
    damage = rng.random()
    if damage < 0.15 and len(text) > 2:
        at = rng.randrange(len(text))
        text = text[:at] + text[at + 1:]
    elif damage < 0.3:
        text = text.upper() if rng.random() < 0.5 else text.lower()
    elif damage < 0.4:
        at = rng.randrange(len(text))
        text = text[:at] + rng.choice("0 9:-x") + text[at:]
    parse_cases.append((text, fmt))

for text, fmt in parse_cases:
    out.append(["parsedate", esc(text), esc(fmt)])

for text in ["0", "42", "-42", "+42", "+-1", "-+1", "--1", "++1", " 7 ", "\t7\n", "7a", "", " ", "1.0", "1e3",
             "2147483647", "2147483648", "-2147483648", "-2147483649", "00012", "-0", "+", "-", "0x10", "1 2",
             "\u00a012", "١٢"]:
    out.append(["int", esc(text)])
for text in ["0", "1.5", "-1.5", "+1.5", "+-1", "-+1.5", ".5", "5.", "1e10", "1E-5", "1e-38", "1e-45", "1e-46",
             "1e-50", "-1e-50", "1e-400", "1e38", "3.4028235e38", "3.5e38", "1e39", "1e400", " 2.5 ", "1,000",
             "1.2.3", "e5", "1e", "1e+", "Infinity", "-Infinity", "NaN", "inf", "nan", "0x1p3", "", "-", "-.5",
             "0.1", "16777217", "1.00000001", "7e-46", "1.4e-45"]:
    out.append(["float", esc(text)])
for text in ["", "QQ==", "QUI=", "QUJD", "QUJDRA==", "QQ", "QQ=", "Q===", "====", "QU=J", "QU==QUJD", "QUJD\nRA==",
             " QUJD ", "QUJD=", "QUJDRA", "QUJ\tDRA==", "QR==", "QUJ!", "QUJD====", "=QUJ", "QUJDRA=\n=",
             "AAAA", "////", "++++", "-_-_", "QUJDRA==\n", "Q\rU\nJ D"]:
    out.append(["base64", esc(text)])

for case in out:
    if case[0] in ("num", "compose"):
        case[3] = esc(case[3])
    elif case[0] == "date":
        case[2] = esc(case[2])
    sys.stdout.write("\t".join(case) + "\n")
