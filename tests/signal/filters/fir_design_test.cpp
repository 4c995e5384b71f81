/*
 * Compares the windowed-sinc designs for four kinds of band with the textbook formula in long
 * double. A Design holds the arguments of one call: write passes them to the library, and formula
 * works out the same taps from idealAt, the response of the ideal filter, and weightAt, the
 * window. expectFormula sets the two side by side and also demands exact symmetry. The last test
 * checks which arguments are refused and that a refused or failed call writes nothing.
 */
#include <complex>
#include <numbers>

#include "tests/signal/filters/reference.h"

namespace teskvog::test {
namespace {

constexpr long double pi = std::numbers::pi_v<long double>;

enum Band { lowpass, highpass, bandpass, bandstop };
constexpr Band bands[] = {lowpass, highpass, bandpass, bandstop};

// The designs with one edge take the higher.
struct Design {
    Band band;
    // Edges are fractions of the sampling rate and must lie strictly between 0 and 0.5.
    double low, high;
    int len, window = vogWinHann, normalise = 0;

    vogResult write(double* taps) const {
        switch (band) {
            case lowpass: return Tesk_vogsFIRGenLowpass_64f(high, taps, len, window, normalise);
            case highpass: return Tesk_vogsFIRGenHighpass_64f(high, taps, len, window, normalise);
            case bandpass: return Tesk_vogsFIRGenBandpass_64f(low, high, taps, len, window, normalise);
            default: return Tesk_vogsFIRGenBandstop_64f(low, high, taps, len, window, normalise);
        }
    }

    // A symmetric filter of even length has no gain at half the sampling rate, just where a
    // highpass must pass, so such a design is antisymmetric.
    [[nodiscard]] bool antisymmetric() const { return band == highpass && len % 2 == 0; }

    // At the signed distance m from the centre.
    [[nodiscard]] long double idealAt(long double m) const {
        // At m == 0 the quotient would be 0 / 0, and its limit is 2 * f. The antisymmetric case
        // needs no such care: its length is even, so m is 0.5, 1.5 and so on.
        const auto below = [m](long double f) { return m == 0 ? 2 * f : std::sin(2 * pi * f * m) / (pi * m); };
        if (antisymmetric()) return -std::cos(2 * pi * high * m) / (pi * m);
        const long double passed = band == lowpass || band == highpass ? below(high) : below(high) - below(low);
        // below(0.5) passes everything. For odd lengths it is 1 at the centre and 0 elsewhere, but
        // for even ones m falls between the samples and it stays nonzero, about 0.637 at m = 0.5.
        return band == lowpass || band == bandpass ? passed : below(0.5) - passed;
    }

    [[nodiscard]] long double weightAt(int k) const {
        const long double angle = 2 * pi * k / (len - 1);
        // This alpha depends on the length and brings the weights next to both ends to zero, like
        // the ends themselves. With 5 taps it is -0.5 and the weights are 0, 0, 1, 0, 0.
        const long double alpha = -0.25 / std::pow(std::cos(pi / (len - 1)), 2);
        switch (window) {
            case vogWinBartlett: return 1 - std::fabs(angle / pi - 1);
            case vogWinBlackman: return (alpha + 1) / 2 - 0.5 * std::cos(angle) - alpha / 2 * std::cos(2 * angle);
            case vogWinHamming: return 0.54L - 0.46L * std::cos(angle);
            case vogWinHann: return 0.5 - 0.5 * std::cos(angle);
            default: return 1;
        }
    }

    [[nodiscard]] Exact formula() const {
        // Normalising sets the gain to 1 in the middle of what is passed: at 0 for lowpass and
        // bandstop, at half the sampling rate for highpass.
        const long double reference = band == bandpass ? (low + high) / 2 : band == highpass ? 0.5 : 0;
        Exact taps;
        std::complex<long double> gain;
        for (int k = 0; k < len; ++k) {
            taps.push_back(idealAt(k - (len - 1) / 2.0L) * weightAt(k));
            gain += taps[k] * std::polar(1.0L, 2 * pi * reference * k);
        }
        for (long double& tap : taps) tap /= normalise ? std::abs(gain) : 1;
        return taps;
    }
};

void expectFormula(const Design& design) {
    SCOPED_TRACE(testing::Message() << "band " << design.band << ", " << design.len << " taps, window "
                                    << design.window);
    const Guarded<double> written(design.len, {Placement::end, 1});
    ASSERT_EQ(design.write(written.data()), vogOk);
    const auto taps = written.values();
    EXPECT_TRUE(within(taps, design.formula(), 1e-12));
    // Mirrored taps must be equal exactly, not just within the tolerance.
    for (int i = 0; i < design.len; ++i)
        ASSERT_EQ(taps[design.len - 1 - i], design.antisymmetric() ? -taps[i] : taps[i]);
}

TEST(FirDesign, IsTheWindowedSinc) {
    for (const Band band : bands) {
        for (const int len : {5, 6, 7, 8, 33, 102}) {
            for (int window = -1; window <= 4; ++window) {
                expectFormula({band, 0.07, 0.2, len, window, 0});
                // Any nonzero normalise switches normalising on, even a negative one.
                expectFormula({band, 0.26, 0.41, len, window, -3});
            }
        }
    }
}

TEST(FirDesign, AStartPhaseMayRoundToAFullTurn) {
    for (const Band band : bands) {
        // In double 0.35 - 0.1 is one step below 0.25. A phase made from such an edge can round up
        // to 2 pi, which the sine generator refuses.
        expectFormula({band, 0.1, 0.35 - 0.1, 21});
        expectFormula({band, 0.35 - 0.1, 0.4, 21});
        expectFormula({band, 0.1, std::nextafter(0.5, 0), 20});
    }
}

TEST(FirDesign, BadArgumentsLeaveTheTapsAlone) {
    const Guarded<double> taps(5);
    for (const Band band : bands) {
        EXPECT_EQ((Design{band, 0, 0, 0}.write(nullptr)), vogErrNullPointer);
        EXPECT_EQ((Design{band, 0.1, 0.2, 4}.write(taps.data())), vogErrBadSize);
        // So many taps take 2^32 - 16 bytes. The refusal has the status of a failed allocation.
        EXPECT_EQ((Design{band, 0.1, 0.2, 536'870'910}.write(taps.data())), vogErrNullPointer);
        for (const double high : {0.0, 0.5, double{NAN}}) {
            EXPECT_EQ((Design{band, 0.1, high, 5}.write(taps.data())), vogErrBadSize);
        }
        const bool twoEdges = band == bandpass || band == bandstop;
        // Fails the first allocation and, for the designs with two edges, also the second, so a
        // failure after half of the work must leave the taps alone too.
        for (int failing = 1; failing <= 1 + twoEdges; ++failing) {
            const AllocationWatch watch(failing);
            EXPECT_EQ((Design{band, 0.1, 0.2, 5}.write(taps.data())), vogErrNullPointer);
        }
        if (!twoEdges) continue;
        for (const double low : {0.0, 0.2, 0.3, double{NAN}}) {
            EXPECT_EQ((Design{band, low, 0.2, 5}.write(taps.data())), vogErrBadSize);
        }
    }
    EXPECT_TRUE(taps.untouched());
}

}  // namespace
}  // namespace teskvog::test
