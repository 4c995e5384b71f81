// The eigenvalues of a real matrix: reduction to Hessenberg form by elimination, then double-shift QR sweeps.
#include <algorithm>
#include <cmath>

#include "signal/filters/small_matrix.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

using std::fabs;

constexpr double tolerance = 5e-14;

// Far more than any design needs. A block that outlasts them is split by force, so even NaNs come to an end.
constexpr int mostSweepsPerSplit = 500;

// Brings the largest entry of column m - 1, from row m down, into row m by a similarity transformation.
void raisePivot(Square h, int m) {
    int best = m;
    for (int i = m + 1; i < h.n; ++i) {
        if (fabs(h[i][m - 1]) > fabs(h[best][m - 1])) best = i;
    }
    if (best == m) return;
    for (int j = m - 1; j < h.n; ++j) std::swap(h[best][j], h[m][j]);
    for (int i = 0; i < h.n; ++i) std::swap(h[i][best], h[i][m]);
}

// Leaves the multipliers below the subdiagonal.
void reduceToHessenberg(Square h) {
    for (int m = 1; m < h.n - 1; ++m) {
        raisePivot(h, m);
        const double pivot = h[m][m - 1];
        if (pivot == 0) continue;
        for (int i = m + 1; i < h.n; ++i) {
            if (h[i][m - 1] == 0) continue;
            const double multiplier = h[i][m - 1] /= pivot;
            for (int j = m; j < h.n; ++j) h[i][j] -= multiplier * h[m][j];
            for (int j = 0; j < h.n; ++j) h[j][m] += multiplier * h[j][i];
        }
    }
}

double hessenbergNorm(Square h) {
    double norm = 0;
    for (int i = 0; i < h.n; ++i) {
        for (int j = std::max(i - 1, 0); j < h.n; ++j) norm += fabs(h[i][j]);
    }
    return norm;
}

// The rows and columns first to last, which no subdiagonal entry worth counting ties to those before them.
struct Block {
    int first, last;
};

Block blockEndingAt(Square h, int last, double norm) {
    int first = last;
    for (; first > 0; --first) {
        const double diagonal = fabs(h[first - 1][first - 1]) + fabs(h[first][first]);
        if (fabs(h[first][first - 1]) <= (diagonal == 0 ? norm : diagonal) * tolerance) break;
    }
    return {first, last};
}

// The eigenvalues of the 2 by 2 block that ends at `last`.
void solvePair(Square h, int last, double* re, double* im) {
    const double corner = h[last][last];
    const double cross = h[last][last - 1] * h[last - 1][last];
    const double halfGap = 0.5 * (h[last - 1][last - 1] - corner);
    const double discriminant = cross + halfGap * halfGap;
    const double root = std::sqrt(fabs(discriminant));
    if (discriminant >= 0) {
        const double larger = halfGap >= 0 ? halfGap + root : halfGap - root;
        re[last - 1] = corner + larger;
        re[last] = larger != 0 ? corner - cross / larger : re[last - 1];
        im[last - 1] = im[last] = 0;
    } else {
        re[last - 1] = re[last] = halfGap + corner;
        im[last - 1] = 0 - root;
        im[last] = root;
    }
}

// Three entries of a column, which a reflection turns into one.
struct Bulge {
    double p, q, r;

    // Divides by the sum of the magnitudes, unless that is 0, and returns it.
    double normalise() {
        const double size = (fabs(p) + fabs(q)) + fabs(r);
        if (size != 0) p /= size, q /= size, r /= size;
        return size;
    }
};

// The first column of (H - s1)(H - s2) as seen from row m, where s1 and s2 are the eigenvalues of the last 2 by 2
// block.
Bulge shiftedColumn(Square h, int m, int last) {
    // Otherwise the compiler computes p and q in the two lanes of one vector, and does the division that p needs in
    // q's lane as well, by whatever that lane holds. Where an exception may trap, it computes only what is asked.
#pragma clang fp exceptions(maytrap)
    const double toLast = h[last][last] - h[m][m];
    const double toPrevious = h[last - 1][last - 1] - h[m][m];
    const double cross = h[last][last - 1] * h[last - 1][last];
    Bulge bulge{(toLast * toPrevious - cross) / h[m + 1][m] + h[m][m + 1],
                ((h[m + 1][m + 1] - toLast) - toPrevious) - h[m][m], h[m + 2][m + 1]};
    bulge.normalise();
    return bulge;
}

// A sweep may start below the top of its block where that would disturb the column before it only negligibly.
int sweepStart(Square h, Block block) {
    int m = block.last - 2;
    for (; m > block.first; --m) {
        const auto [p, q, r] = shiftedColumn(h, m, block.last);
        const double disturbance = fabs(h[m][m - 1]) * (fabs(r) + fabs(q));
        const double diagonal = (fabs(h[m][m]) + fabs(h[m - 1][m - 1])) + fabs(h[m + 1][m + 1]);
        if (disturbance <= (fabs(p) * tolerance) * diagonal) break;
    }
    return m;
}

// Applies from both sides, at rows and columns k to k + 2, the reflection that takes the bulge to (-length, 0, 0).
void reflect(Square h, Block block, int k, Bulge bulge, double length) {
    const bool third = k + 2 <= block.last;
    const double lead = bulge.p + length;
    const double x = lead / length, y = bulge.q / length, z = bulge.r / length;
    const double q = bulge.q / lead, r = bulge.r / lead;
    for (int j = k; j <= block.last; ++j) {
        double projection = q * h[k + 1][j] + h[k][j];
        if (third) {
            projection += r * h[k + 2][j];
            h[k + 2][j] -= projection * z;
        }
        h[k + 1][j] -= projection * y;
        h[k][j] -= projection * x;
    }
    for (int i = block.first; i <= std::min(block.last, k + 3); ++i) {
        double projection = x * h[i][k] + y * h[i][k + 1];
        if (third) {
            projection += z * h[i][k + 2];
            h[i][k + 2] -= projection * r;
        }
        h[i][k + 1] -= projection * q;
        h[i][k] -= projection;
    }
}

// Starts a bulge with the two shifts and chases it off the bottom of the block.
void sweep(Square h, Block block) {
    const int start = sweepStart(h, block);
    Bulge bulge = shiftedColumn(h, start, block.last);
    for (int i = start + 2; i <= block.last; ++i) {
        h[i][i - 2] = 0;
        if (i > start + 2) h[i][i - 3] = 0;
    }
    for (int k = start; k < block.last; ++k) {
        double size = 0;
        if (k > start) {
            bulge = {h[k][k - 1], h[k + 1][k - 1], k + 2 <= block.last ? h[k + 2][k - 1] : 0};
            size = bulge.normalise();
        }
        const double magnitude = std::sqrt((bulge.r * bulge.r + bulge.q * bulge.q) + bulge.p * bulge.p);
        if (magnitude == 0) continue;
        const double length = bulge.p < 0 ? -magnitude : magnitude;
        if (k > block.first) h[k][k - 1] = 0 - (k > start ? size * length : h[k][k - 1]);
        reflect(h, block, k, bulge, length);
    }
}

}  // namespace

void ownvogsEigenValues_64f(double* pH, int n, double* pWr, double* pWi) {
    const Square h(pH, n);
    reduceToHessenberg(h);
    const double norm = hessenbergNorm(h);
    for (int last = n - 1; last >= 0;) {
        Block block = blockEndingAt(h, last, norm);
        for (int sweeps = 0; block.first < last - 1 && sweeps < mostSweepsPerSplit; ++sweeps) {
            sweep(h, block);
            block = blockEndingAt(h, last, norm);
        }
        if (block.first == last) {
            pWr[last] = h[last][last];
            pWi[last] = 0;
            last -= 1;
        } else {
            solvePair(h, last, pWr, pWi);
            last -= 2;
        }
    }
}

}  // namespace teskvog::TESKVOG_BUILD
