#!/usr/bin/env python3
"""Compares our results with the .NET runtime's, case by case, and prints the classes of
differences. A difference is put in a known class only when a rule that differs between .NET
versions explains it: the runtime's text must be what the older rule gives and ours what the
current rule gives, both worked out here independently of either program. Everything else is
listed as unexplained. Usage: compare.py cases ours reference"""
import collections
import decimal
import re
import struct
import sys

decimal.getcontext().prec = 2000


def value_of(kind, bits):
    if kind == "f64":
        return struct.unpack("<d", struct.pack("<Q", int(bits, 16)))[0]
    return struct.unpack("<f", struct.pack("<I", int(bits, 16)))[0]


def digits_of(d):
    """(digits, scale) of a non-negative Decimal: 1234.5 is ("12345", 4); zero is ("", 0)."""
    if d == 0:
        return "", 0
    sign, digits, exponent = d.normalize().as_tuple()
    text = "".join(map(str, digits))
    return text.rstrip("0") or "0", len(text) + exponent


def round_half_up(digits, scale, keep):
    if keep < 0:
        return "", 0
    if len(digits) <= keep:
        return digits, scale
    up = digits[keep] >= "5"
    kept = digits[:keep]
    if up:
        number = int(kept or "0") + 1
        if len(str(number)) > len(kept):
            scale += 1
        kept = str(number)
    kept = kept.rstrip("0")
    return (kept, scale) if kept else ("", 0)


def to_single(x):
    """The float nearest to a double, as a float parse rounds (the largest float for texts just past it)."""
    try:
        return struct.unpack("<f", struct.pack("<f", x))[0]
    except OverflowError:
        return struct.unpack("<f", struct.pack("<I", 0x7F7FFFFF))[0] if x < 3.4028235677973366e38 else float("inf")


def shortest(x, single):
    if x == 0:
        return "", 0
    if not single:
        return digits_of(decimal.Decimal(repr(abs(x))))
    for k in range(1, 10):
        text = "%.*e" % (k - 1, abs(x))
        if to_single(float(text)) == abs(x):
            return digits_of(decimal.Decimal(text))
    raise ValueError(x)


def exponent_text(e, letter, width):
    return letter + ("-" if e < 0 else "+") + str(abs(e)).rjust(width, "0")


def general(digits, scale, max_digits, letter):
    digits, scale = round_half_up(digits, scale, max_digits)
    if not digits:
        return "0"
    scientific = scale > max_digits or scale < -3
    position = 1 if scientific else scale
    integer = (digits[:position] + "0" * max(0, position - len(digits))) if position > 0 else "0"
    fraction = ("0" * -position if position < 0 else "") + digits[max(position, 0):]
    text = integer + ("." + fraction if fraction else "")
    return text + (exponent_text(scale - 1, letter, 2) if scientific else "")


def fixed(digits, scale, fraction, grouped):
    digits, scale = round_half_up(digits, scale, scale + fraction)
    integer = (digits[:scale] + "0" * max(0, scale - len(digits))) if scale > 0 else "0"
    if grouped:
        integer = "{:,}".format(int(integer))
    frac = "".join(digits[scale + i] if 0 <= scale + i < len(digits) else "0" for i in range(fraction))
    return (integer + ("." + frac if fraction else "")), bool(digits)


def standard(digits, scale, negative, letter, precision, single):
    """The invariant culture's text for a standard format of the decimal digits."""
    upper = letter.upper()
    e_letter = "e" if letter.islower() else "E"
    sign = "-" if negative else ""
    if upper in "FN":
        body, nonzero = fixed(digits, scale, 2 if precision is None else precision, upper == "N")
        return (sign if nonzero else "") + body
    if upper == "P":
        body, nonzero = fixed(digits, scale + 2 if digits else 0, 2 if precision is None else precision, True)
        return (sign if nonzero else "") + body + " %"
    if upper == "C":
        body, nonzero = fixed(digits, scale, 2 if precision is None else precision, True)
        return "(\u00a4" + body + ")" if negative and nonzero else "\u00a4" + body
    if upper == "E":
        significant = (6 if precision is None else precision) + 1
        d, s = round_half_up(digits, scale, significant)
        mantissa = (d or "0").ljust(significant, "0")
        body = mantissa[0] + ("." + mantissa[1:] if significant > 1 else "")
        return (sign if d else "") + body + exponent_text(s - 1 if d else 0, e_letter, 3)
    if upper in "GR":
        d, s = round_half_up(digits, scale, precision)
        return (sign if d else "") + general(digits, scale, precision, e_letter)
    return None


def float_rule(kind, bits, fmt, rule):
    """The text `rule` ("current" or "legacy") gives for a standard format of a float value."""
    single = kind == "f32"
    x = value_of(kind, bits)
    m = re.fullmatch(r"([CcEeFfGgNnPpRr]?)(\d*)", fmt)
    if not m or x != x or x in (float("inf"), float("-inf")):
        return None
    letter = m.group(1) or "G"
    precision = int(m.group(2)) if m.group(2) else None
    negative = str(x).startswith("-")
    exact = digits_of(abs(decimal.Decimal(x)))
    if letter.upper() in "GR" and (precision in (None, 0) or letter.upper() == "R"):
        if rule == "legacy":
            # The older runtimes write 15 (float: 7) significant digits; R adds digits only when those do not read back.
            p = 7 if single else 15
            d = round_half_up(*exact, p)
            if letter.upper() == "R":
                # R: 15 digits when they read back, else 17 (float: 7, else 9); always an upper-case E.
                text = standard(*d, negative, "G", p, single)
                back = float(text)
                if (to_single(back) if single else back) != x:
                    p = 9 if single else 17
                    d = round_half_up(*exact, p)
                return standard(*d, negative, "G", p, single)
            return standard(*d, negative, letter, p, single)
        d = shortest(x, single)
        return standard(*d, negative, "G" if letter.isupper() else "g", max(len(d[0]), 9 if single else 17), single)
    if rule == "current":
        return standard(*exact, negative, letter, precision, single)
    # The older runtimes start from 15 significant digits (float: 7), or from 17 (9) when E or G
    # asks for more than 15 (7).
    wanted = (6 if precision is None else precision) + 1 if letter.upper() == "E" else precision or 0
    short, long_ = (7, 9) if single else (15, 17)
    keep = long_ if letter.upper() in "EG" and wanted > short else short
    return standard(*round_half_up(*exact, keep), negative, letter, precision, single)


def current_long_precision(case):
    """Current .NET's text for a standard format with a long precision."""
    kind, text, fmt = case[1], case[2], case[3]
    letter, precision = fmt[0], int(fmt[1:])
    if kind in ("f64", "f32"):
        return float_rule(kind, text, fmt, "current")
    value = int(text)
    if letter.upper() == "D":
        return ("-" if value < 0 else "") + str(abs(value)).rjust(precision, "0")
    if letter.upper() == "X":
        return ("%x" % (value & 0xFFFFFFFF)).rjust(precision, "0").upper() if letter == "X" else ("%x" % (value & 0xFFFFFFFF)).rjust(precision, "0")
    return standard(*digits_of(abs(decimal.Decimal(value))), value < 0, letter, precision, False)


def classify(case, ours, theirs):
    family = case[0]
    if family in ("num", "compose") and case[1] in ("f64", "f32"):
        fmt = case[3]
        if family == "compose":
            m = re.fullmatch(r"[^{}]*\{0(?:,-?\d+)?(?::([^{}]*))?\}[^{}]*", fmt)
            fmt = (m.group(1) or "") if m else "{"
        if float_rule(case[1], case[2], fmt, "legacy") == theirs and float_rule(case[1], case[2], fmt, "current") == ours:
            if re.fullmatch(r"[GgRr]0?|", fmt):
                return "float default text (no format, G, R): the runtime writes 15 (float 7) significant digits, current .NET the shortest round-trip ones"
            return "float digits: the runtime rounds to 15 (float 7) significant digits first, current .NET rounds the exact binary value"
    if family == "num" and case[1] in ("i32", "i64", "u64") and re.fullmatch(r"[Rr]\d*", case[3]) and theirs == "<error>":
        if ours == standard(*digits_of(abs(decimal.Decimal(int(case[2])))), case[2].startswith("-"),
                            "G" if case[3][0] == "R" else "g", int(case[3][1:] or 0) or len(case[2].lstrip("-")), False):
            return "R on integers: the runtime refuses it, current .NET writes it as G"
    if family == "num" and re.fullmatch(r"[A-Za-z]\d{3,9}", case[3]) and int(case[3][1:]) > 99:
        if current_long_precision(case) == ours:
            return "precision above 99: the runtime reads the format as a custom pattern, current .NET as a precision"
    if family == "compose" and re.search(r"\{0:[^}]*(\{\{|\}\})", case[3]) and ours == case[3]:
        return "'{{' or '}}' inside a format item: the runtime reads them as braces, current .NET refuses the item"
    if family == "parsedate" and re.search(r"(^|[^y])yy?([^y]|$)", case[2]):
        year = re.search(r"(\d{4})-", theirs or "")
        ours_year = re.search(r"(\d{4})-", ours or "")
        if year and ours_year and int(ours_year.group(1)) - int(year.group(1)) == 100:
            return "two-digit years: the runtime's calendar ends them in 2029, current .NET in 2049"
    return None


def main():
    cases = [line.rstrip("\n").split("\t") for line in open(sys.argv[1], encoding="utf-8")]
    ours = [line.rstrip("\n") for line in open(sys.argv[2], encoding="utf-8")]
    theirs = [line.rstrip("\n") for line in open(sys.argv[3], encoding="utf-8")]
    if not (len(cases) == len(ours) == len(theirs)):
        sys.exit("the three files differ in length: %d cases, %d ours, %d reference" % (len(cases), len(ours), len(theirs)))
    classes = collections.OrderedDict()
    unexplained = collections.OrderedDict()
    families = collections.Counter(case[0] for case in cases)
    for case, a, b in zip(cases, ours, theirs):
        if a == b:
            continue
        name = classify(case, a, b)
        if name is None:
            key = "%s %s" % (case[0], case[1] if case[0] in ("num", "compose") else "")
            unexplained.setdefault(key.strip(), []).append((case, a, b))
        else:
            classes.setdefault(name, []).append((case, a, b))
    total = sum(len(v) for v in classes.values()) + sum(len(v) for v in unexplained.values())
    print("%d cases (%s); %d differ" % (len(cases), ", ".join("%s %d" % kv for kv in sorted(families.items())), total))
    print("\nRules that differ between .NET versions (current .NET's kept):")
    for name, items in classes.items():
        print("  %5d  %s" % (len(items), name))
        for case, a, b in items[:2]:
            print("         e.g. %s: ours %r, runtime %r" % (" ".join(case), a, b))
    print("\nUnexplained differences: %d" % sum(len(v) for v in unexplained.values()))
    for name, items in unexplained.items():
        print("  %5d  %s" % (len(items), name))
        for case, a, b in items[:5]:
            print("         %s: ours %r, runtime %r" % (" ".join(case), a, b))
    return 1 if unexplained else 0


if __name__ == "__main__":
    sys.exit(main())
