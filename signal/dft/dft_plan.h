// Plans for the DFT of any length. No export offers them; the Hilbert transform rests on them.
//
// A length falls into the first class that takes it: a fixed kernel (up to 16), the FFT (powers of two), mixed radix
// (small prime factors), the direct sum (up to 50), chirp-z. A real plan of even length that is in neither of the
// first two classes holds what the complex transform of half its length needs.
#pragma once

#include <cstdint>

#include "core/kind.h"
#include "teskvog.h"

struct vogsDFTDirectTable;
struct vogsDFTPlan_C_32fc;
struct vogsFFTPlan_C_32fc;

// One factor of a mixed-radix length. The last record runs first, on the input; record 0 writes the result.
struct vogsDFTStage {
    int32_t radix;
    int32_t count;   // the length of the transforms that the stage combines
    int32_t stride;  // how far apart the inputs of one of its results lie in the whole input
    int32_t blocks;  // the results that one call of its kernel makes
    vogsDFTDirectTable* directTable;
    vogComplex32f* twiddles;
};

// What a class does not use is zero.
struct vogsDFTPlan {
    static constexpr int mostStages = 20;

    // Each type of plan has a constant `family`, as the FFT plans do.
    struct Family {
        teskvog::Kind kind;
    };

    teskvog::Kind kind;
    int32_t length;
    int32_t forwardScaled, inverseScaled;
    float factor;
    vogHint hint;
    int32_t workSize;  // in bytes, with room for alignment
    int32_t powerOfTwo;
    int32_t oddReal;  // mixed radix on real data
    int32_t chirpLength;
    vogsDFTDirectTable* directTable;
    vogComplex32f* recombination;
    vogComplex32f* chirp;
    vogComplex32f* chirpSpectrum;
    union {
        vogsFFTPlan_C_32fc* complexFft;
        vogsFFTPlan_R_32f* realFft;
    };
    vogsDFTPlan_C_32fc* innerPlan;
    int32_t mixedRadix;
    int32_t stageCountLessTwo;  // which is the record of the first twiddle stage to run
    int32_t* digitReversal;
    vogsDFTStage stages[mostStages];
};

struct vogsDFTPlan_C_32fc : vogsDFTPlan {
    static constexpr Family family{teskvog::vogKindDFT_C_32fc};
};

struct vogsDFTPlan_R_32f : vogsDFTPlan {
    static constexpr Family family{teskvog::vogKindDFT_R_32f};
};

namespace teskvog::TESKVOG_BUILD {

inline constexpr int longestSmallLength = 16;
inline constexpr int longestDirectLength = 50;

// A failed creation leaves nothing allocated and *ppPlan as it was.
vogResult ownvogsDFTInitAlloc_C_32fc(vogsDFTPlan_C_32fc** ppPlan, int length, int flag, vogHint hint);
vogResult ownvogsDFTInitAlloc_R_32f(vogsDFTPlan_R_32f** ppPlan, int length, int flag, vogHint hint);

vogResult ownvogsDFTFree_C_32fc(vogsDFTPlan_C_32fc* pPlan);
vogResult ownvogsDFTFree_R_32f(vogsDFTPlan_R_32f* pPlan);

vogResult ownvogsDFTGetBufSize_C_32fc(const vogsDFTPlan_C_32fc* pPlan, int* pSize);
vogResult ownvogsDFTGetBufSize_R_32f(const vogsDFTPlan_R_32f* pPlan, int* pSize);

}  // namespace teskvog::TESKVOG_BUILD
