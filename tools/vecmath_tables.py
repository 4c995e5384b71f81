#!/usr/bin/env python3
"""Writes the constant tables of the elementary functions to signal/vecmath/tables/. Needs mpmath."""

from pathlib import Path

import mpmath as mp
from mpmath import mpf

mp.mp.prec = 400  # the last window of 1/(2 pi) ends 201 bits after the point

FOLDER = Path(__file__).resolve().parent.parent / "signal" / "vecmath" / "tables"
COLUMNS = 120

# ---- Rounding and fitting ----


def to_bits(value, bits):
    """The nearest number with that many significant bits."""
    with mp.workprec(bits):
        return +mpf(value)


def single(value):
    return to_bits(value, 24)


def double(value):
    return to_bits(value, 53)


def to_multiple(value, exponent, whole=mp.nint):
    """A multiple of 2^exponent: the nearest, or the one that `whole` picks."""
    return mp.ldexp(whole(mp.ldexp(value, -exponent)), exponent)


def in_two_parts(value, high):
    return high, value - high


def log2(value):
    """Exact for a power of two."""
    fraction, exponent = mp.frexp(value)
    return exponent - 1 + mp.log(2 * fraction, 2)


def exp2(numerator, denominator):
    return mp.power(2, mpf(numerator) / denominator)


def fit(function, powers, low, high, weight=lambda x: 1):
    """The coefficients of those powers, by least squares at Chebyshev nodes, which comes close to minimax."""
    count = 16
    nodes = [(low + high + (high - low) * mp.cospi((k + mpf(0.5)) / count)) / 2 for k in range(count)]
    basis = mp.matrix([[x**power * weight(x) for power in powers] for x in nodes])
    values = mp.matrix([function(x) * weight(x) for x in nodes])
    return list(mp.lu_solve(basis, values))


# ---- C++ text ----


def double_text(value):
    value = mp.chop(value, 1e-60)  # what the working precision leaves of an exact zero
    significand, exponent = float(double(value)).hex().split("p")
    return f"{significand.rstrip('0').rstrip('.')}p{exponent}"


def float_text(value):
    return double_text(single(value)) + "F"


def word_text(value):
    return f"0x{value:08X}"


def table(comment, declaration, rows, text):
    """A row is a number or a tuple of numbers; `text` spells one number."""
    lines = [""]
    for row in rows:
        item = "{" + ", ".join(map(text, row)) + "}," if isinstance(row, tuple) else text(row) + ","
        for piece in [item] if len(item) < COLUMNS - 4 else item.split(" "):
            if lines[-1] and (len(lines[-1]) + len(piece) >= COLUMNS - 4 or (piece[0] == "{" and piece != item)):
                lines.append("")
            lines[-1] += " " + piece
    body = "".join(f"   {line}\n" for line in lines)
    heading = "".join(f"// {line}\n" for line in comment.split("\n"))
    return f"{heading}inline constexpr {declaration}[{len(rows)}] = {{\n{body}}};\n"


def write(name, *tables):
    opening = (
        "// Made by tools/vecmath_tables.py. Do not edit: change that script and run it with python3.\n"
        "// clang-format off\n"
        "#pragma once\n\n"
        '#include "signal/vecmath/table_rows.h"\n\n'
        "namespace teskvog::TESKVOG_BUILD {\n"
    )
    (FOLDER / name).write_text("\n".join([opening, *tables, "}  // namespace teskvog::TESKVOG_BUILD\n"]))


# ---- Logarithms ----


def ln_row(j):
    reciprocal = to_multiple(1 / (1 + mpf(j) / 64), -11)
    logarithm = -mp.log(reciprocal)
    return reciprocal, *in_two_parts(logarithm, to_multiple(logarithm, -42))


def log10_row(j):
    reciprocal = to_multiple(1 / (1 + mpf(j) / 64), -7)
    logarithm = -mp.log10(reciprocal)
    return reciprocal * mpf("111.1796875"), *in_two_parts(logarithm, to_multiple(logarithm, -18))


def write_logarithm():
    write(
        "logarithm.h",
        table("Row j: R, about 1 / (1 + j/64), and -ln R.",
              "LogarithmRow<double> vogLnTable", [ln_row(j) for j in range(65)], double_text),
        table("Row j: 111.1796875 R, with R about 1 / (1 + j/64), and -log10 R.",
              "LogarithmRow<float> vogLog10Table", [log10_row(j) for j in range(65)], float_text),
    )


# ---- Powers ----


def write_power():
    logarithms = [mp.log(mpf(512 if r <= 724 else 1024) / r) for r in range(512, 1025)]
    centring = mpf(0.9999999928394805)
    write(
        "power.h",
        table("Entry R - 512: ln(512 / R) up to R = 724, and ln(1024 / R) beyond.",
              "double vogPowLogTable", logarithms, double_text),
        table("Entry j: 2^(j/2048), lowered by 7.2e-9 of itself to centre the error of interpolating linearly.",
              "double vogPowExpTable", [centring * exp2(j, 2048) for j in range(2048)], double_text),
    )


def careful_power_tables(prefix, real, text, factors, first_halved, log_grid, exp_high):
    """The three stages of the logarithm, and the exponential, for one precision."""

    def stage(number, comment, logarithm):
        rows = []
        for i, factor in enumerate(factors[number - 1]):
            value = logarithm(i, mpf(factor))
            rows.append((factor, *in_two_parts(value, to_multiple(value, log_grid, whole=int))))
        return table(comment, f"LogarithmRow<{real}> {prefix}Stage{number}", rows, text)

    scale = mpf(factors[2][0])
    powers = [exp2(j, 128) for j in range(128)]
    return [
        stage(1, f"T1 and L1 = log2(1 / T1), less 1 from row {first_halved} on.",
              lambda i, factor: -log2(factor) - (i >= first_halved)),
        stage(2, "T2 and L2 = log2(1 / T2).", lambda i, factor: -log2(factor)),
        stage(3, "T3 and L3 = log2(T3[0] / T3).", lambda i, factor: log2(scale / factor)),
        table("Row j: 2^(j/128).", f"TwoParts<{real}> {prefix}Exp2",
              [in_two_parts(power, exp_high(power)) for power in powers], text),
    ]


def write_careful_power():
    short_factors = [
        [to_multiple(1 / (1 + mpf(i) / 8), -7) for i in range(9)],
        [n / 64 for n in (64, 62, 60, 69, 68, 67, 66, 65, 64)],
        [n / 512 for n in (738, 735, 732, 729, 727, 754, 753, 751, 750, 748, 747, 745, 744, 742, 741, 739, 738)],
    ]
    scale = mpf(1.4426949024200439)
    long_factors = [
        [to_bits(1 / (1 + mpf(i) / 32), 15) for i in range(33)],
        [to_bits(1 / (1 + (mpf(i) / 512 if i <= 14 else mpf(i - 32) / 1024)), 15) for i in range(33)],
        [to_bits(scale / (1 + (mpf(i) / 32768 if i <= 60 else mpf(i - 128) / 65536)), 23) for i in range(129)],
    ]
    write(
        "power_special.h",
        *careful_power_tables("vogPow", "float", float_text, short_factors, 4, -17, lambda x: to_multiple(x, -22)),
        *careful_power_tables("vogPowx", "double", double_text, long_factors, 16, -42, double),
    )


# ---- Trigonometric functions ----


def reduction_row(exponent_field):
    window = int(mp.ldexp(1 / (2 * mp.pi), exponent_field - 54))
    return tuple(window >> shift & 0xFFFFFFFF for shift in (64, 32, 0))


def sine_row(j):
    sine, cosine = mp.sinpi(mpf(j) / 128), mp.cospi(mpf(j) / 128)
    # The nudge sends the four rows at exactly 1 / sqrt 2 to 1.
    step = cosine and mp.ldexp(mp.sign(cosine), int(mp.nint(log2(abs(cosine)) + 1e-30)))
    return cosine - step, *in_two_parts(sine, single(sine)), step


def tangent_row(i):
    point = mp.pi * i / 128
    pole = mp.pi * (64 - i) / 128
    weight = int(32 <= i <= 95)
    if pole:
        constant, slope = mp.tan(point) - weight / pole, mp.sec(point) ** 2 - weight / pole**2
    else:
        constant, slope = mpf(0), mpf(1) / 3
    step = min((0.25, 0.5, 1, 2), key=lambda power: abs(power - slope))

    def rest(y):
        return mp.tan(point + y) - weight / (pole - y) - constant - slope * y

    curve = fit(rest, (2, 3, 4), -mp.pi / 256, mp.pi / 256)
    return (*in_two_parts(pole, single(pole)), weight, *in_two_parts(constant, single(constant)), step, slope - step,
            *curve)


def write_trigonometric():
    write("trig_reduction.h",
          table("Row e: floor(2^(e - 54) / (2 pi)) mod 2^96.",
                "TurnWindow vogTrigReductionTable", [reduction_row(e) for e in range(256)], word_text))
    sines = [sine_row(j) for j in range(256)]
    write("sine.h",
          table("Row j: the sine around 2 pi j / 256.", "SineRow vogSinTable", sines, float_text),
          table("The same a quarter turn on.", "SineRow vogCosTable", sines[64:] + sines[:64], float_text))
    write("tangent.h",
          table("Row i: the tangent within pi/256 of pi i / 128. Rows 32 to 95 have a pole term.",
                "TangentRow vogTanTable", [tangent_row(i) for i in range(128)], float_text))
    write("inverse_tangent.h",
          table("Entry k: atan(k/4).",
                "double vogAtanTable", [mp.atan(mpf(k) / 4) for k in range(5)], double_text))


# ---- Hyperbolic functions ----


def tanh_row(k):
    def start(row):
        binade, sixteenths = divmod(row - 1, 16)
        return mp.ldexp(1 + mpf(sixteenths) / 16, binade - 5)

    if k == 0:
        return 0, *fit(mp.tanh, (1, 2, 3), 0, start(1), mp.coth)
    if k == 133:
        return 1, 0, 0, 0
    return tuple(fit(mp.tanh, (0, 1, 2, 3), start(k), start(k + 1), mp.coth))


def write_hyperbolic():
    powers = [exp2(k, 64) for k in range(65)]
    write(
        "hyperbolic.h",
        table("tanh below 1/32, then on each sixteenth of a binade up to 10, then from 10 on.",
              "CubicRow vogTanhTable", [tanh_row(k) for k in range(134)], double_text),
        table("Row k: 2^(k/64).",
              "TwoParts<double> vogExp2FracTable", [in_two_parts(x, double(x)) for x in powers], double_text),
    )


if __name__ == "__main__":
    write_logarithm()
    write_power()
    write_careful_power()
    write_trigonometric()
    write_hyperbolic()
