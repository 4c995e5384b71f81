// Every routine that takes or gives floating-point data runs under the caller's exception settings. On ordinary
// operands, with any one exception unmasked, no call traps, on one thread or on a team; with all of them masked, a call
// leaves on the calling thread the flags that its arithmetic earns, and no others. The precision flag is left out.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "teskvog.h"
#include "tests/signal/fft/real_fft.h"
#include "tests/support/exceptions.h"
#include "tests/support/samples.h"
#include "tests/support/settings.h"

namespace teskvog::test {
namespace {

// One call of an export on operands made beforehand, and the flags that its own arithmetic earns.
struct Call {
    std::string what;
    std::function<vogResult()> run;
    // A mask of exception flags. Zero, the default, means that the call must leave no flag behind;
    // a set flag also keeps the call out of the trap test for that exception.
    unsigned earned = 0;
};

// The tests report at most one failure per row and exception, so calls that should be reported
// apart belong in separate rows.
struct Row {
    std::string name;
    std::vector<Call> calls;
};

// The type of the numbers that an element holds: a complex element holds two.
template <class T>
struct ComponentOf {
    using type = T;
};

// Class types are taken to be complex structures with a member re, whose type decides what the
// pools and the random fill work with.
template <class T>
    requires std::is_class_v<T>
struct ComponentOf<T> {
    using type = decltype(T::re);
};

template <class T>
using Component = typename ComponentOf<T>::type;

// Finite normal numbers spread evenly over [-0.5, 1.5], none nearer to zero than 2^-20, and any bits for integers.
template <class T>
void fillOrdinary(T* values, size_t count, uint64_t seed) {
    Random random(seed);
    for (size_t i = 0; i < count; ++i) {
        // Integers need no care about their bits, since no integer pattern is a NaN or a denormal.
        if constexpr (std::is_integral_v<T>) {
            values[i] = random.ordinary<T>();
        } else {
            // Values too near zero are drawn again. With magnitudes of at least 2^-20, a product
            // of two is at least 2^-40, far above the smallest normal float, so simple arithmetic
            // on these operands does not underflow.
            double value = 0;
            do value = random.between(-1.0, 1.0) + 0.5;
            while (std::fabs(value) < 0x1p-20);
            values[i] = static_cast<T>(value);
        }
    }
}

struct FreeBlock {
    // The blocks come from std::aligned_alloc, which must be paired with free and not with delete.
    void operator()(void* block) const { std::free(block); }
};

using Block = std::unique_ptr<void, FreeBlock>;

// `count` ordinary values that start `offset` bytes past a 64-byte boundary.
template <class T>
Block ordinaryBlock(size_t count, size_t offset, uint64_t seed) {
    // The values are made in an aligned vector first and then copied as bytes, because the offset
    // may leave the final place misaligned for the type. Three complex floats make 3 * 8 / 4 = 6
    // components.
    std::vector<Component<T>> values(count * sizeof(T) / sizeof(Component<T>));
    fillOrdinary(values.data(), values.size(), seed);
    const size_t bytes = values.size() * sizeof(Component<T>);
    // std::aligned_alloc wants a size that is a multiple of the alignment. This rounds up past the
    // end of the data: an offset of 4 and 12 bytes give 64, an offset of 0 and 64 bytes give 128,
    // and a count of zero still gives 64.
    Block block(std::aligned_alloc(64, (offset + bytes + 64) / 64 * 64));
    std::memcpy(static_cast<char*>(block.get()) + offset, values.data(), bytes);
    return block;
}

// The operands of the calls, and the plans and states that they use, until the table goes. An array starts `offset`
// bytes past a 64-byte boundary, which need not be a multiple of its elements.
class Operands {
public:
    Operands() = default;
    // A copy would run every release a second time on the same plans and states, so copying is
    // ruled out.
    Operands(const Operands&) = delete;
    Operands& operator=(const Operands&) = delete;
    ~Operands() {
        // The body of the destructor runs before the members go, so plans and states are released
        // while the arrays they were made from still exist. Releases run in the order in which
        // they were registered.
        for (auto& release : releases_) release();
    }

    // An array of its own, for a call to write or to change in place.
    template <class T>
    T* fresh(size_t count, size_t offset = 0) {
        // The seed grows with each array, so no two arrays of one table start from the same seed,
        // and a table built in the same order gets the same data again. Inserting a call shifts
        // the seeds of those after it.
        blocks_.push_back(ordinaryBlock<T>(count, offset, ++seed_));
        // The pointer stays good as blocks_ grows, because growth moves the owning pointers and
        // not the memory they own.
        return reinterpret_cast<T*>(static_cast<char*>(blocks_.back().get()) + offset);
    }

    // An array that only calls that read it share. Its offset is a whole number of elements, or one byte.
    template <class T>
    static const T* shared(size_t count, size_t offset = 0) {
        // The size covers the longest request, the 2^20 + 2 numbers that an inverse FFT of order
        // 20 reads, with some room for offsets.
        static constexpr size_t poolComponents = (size_t{1} << 20) + 64;
        // Each element type has its own pools, filled on first use and kept until the program
        // ends, so they outlive the tables whose calls point into them. Seed 0 is left to the
        // pools, as fresh arrays start from 1.
        static const Block pool = ordinaryBlock<Component<T>>(poolComponents, 0, 0);
        // Holds the same values one byte further on. Reading the plain pool at an offset of 1
        // would splice bytes of neighbouring numbers into arbitrary bit patterns, among them NaNs
        // and denormals.
        static const Block skewedPool = ordinaryBlock<Component<T>>(poolComponents, 1, 0);
        // Compared in bytes, as T may hold two components. A routine that needs a longer operand
        // calls for a larger pool.
        EXPECT_LE(count * sizeof(T) + offset, poolComponents * sizeof(Component<T>));
        // For a component of one byte an offset is a whole number of elements, so bytes are read
        // from the plain pool.
        const bool skewed = offset % sizeof(Component<T>) != 0;
        EXPECT_TRUE(!skewed || offset == 1);
        return reinterpret_cast<const T*>(static_cast<const char*>((skewed ? skewedPool : pool).get()) + offset);
    }

    // What releases a plan or a state after the last call.
    void atEnd(std::function<void()> release) { releases_.push_back(std::move(release)); }

private:
    std::vector<Block> blocks_;
    // The functions hold raw plan and state pointers, so a plan that is registered here must not
    // be freed anywhere else.
    std::vector<std::function<void()>> releases_;
    uint64_t seed_ = 0;
};

// The lengths of the calls on vectors: on both sides of the widths of the vectors and blocks and of the lengths from
// which two threads or a team share the work, and long ones.
constexpr int lengths[] = {1, 3, 8, 13, 32, 63, 64, 257, 1000, 2048, 4095, 4096, 8200, 16384, 69999};

// An odd length lies one element past a vector boundary, so that the kernels start with their heads, and two lie a
// byte past one, which no element is aligned to.
size_t offsetFor(int len, size_t elementSize) {
    // These two lengths are odd as well, so they have to be caught before the general rule. With
    // floats, 13 gives an offset of 1, 257 gives 4 and 64 gives 0.
    if (len == 13 || len == 4095) return 1;
    return len % 2 ? elementSize : 0;
}

std::string describe(const char* what, std::span<const int> values) {
    // The numbers follow the text in order: "length, then" with 13 and 5 reads "length, then 13
    // 5".
    std::string text = what;
    for (const int value : values) text += " " + std::to_string(value);
    return text;
}

std::string number(double value) {
    // A stream keeps small numbers readable where std::to_string would print 1e-35 as 0.000000. It
    // shows six significant digits, so 0.4999999 appears as 0.5.
    std::ostringstream text;
    text << value;
    return text.str();
}

// The calls, grouped by export.
class Table {
public:
    Table();

    // The reference, and pointers to the rows and calls inside it, hold as long as the table
    // lives, since nothing is added after construction.
    [[nodiscard]] const std::vector<Row>& rows() const { return rows_; }

private:
    // One row. `add` takes the calls in turn.
    void row(std::string name, const std::function<void(const std::function<void(Call)>& add)>& build) {
        // The row is put together on the side and joins rows_ when build returns. Operands are
        // therefore made while the table is built, and the stored calls just use them.
        Row row{std::move(name), {}};
        build([&](Call call) { row.calls.push_back(std::move(call)); });
        rows_.push_back(std::move(row));
    }

    // An argument of a routine whose first int is the length of every array. A const array is shared, any other is made
    // for the call; the ints after the length come from `ints`, and every floating-point scalar is 0.7.
    template <class Argument>
    Argument operand(int len, bool& lengthGiven, std::span<const int>& ints) {
        if constexpr (std::is_pointer_v<Argument>) {
            using Element = std::remove_pointer_t<Argument>;
            // The offset depends on the length and the element size alone, so arrays of one
            // element type start equally far from a boundary within a call, while arrays of
            // different types may not.
            const size_t offset = offsetFor(len, sizeof(Element));
            if constexpr (std::is_const_v<Element>) {
                return Operands::shared<std::remove_const_t<Element>>(len, offset);
            } else {
                return operands_.fresh<Element>(len, offset);
            }
        } else if constexpr (std::is_same_v<Argument, int>) {
            // The first int of the signature takes the length and sets the flag; later ints fall
            // through to the list.
            if (!std::exchange(lengthGiven, true)) return len;
            // A variant must hold as many numbers as the routine has ints after its length, since
            // front() on an empty span is undefined.
            const int value = ints.front();
            ints = ints.subspan(1);
            return value;
        } else {
            return static_cast<Argument>(0.7);
        }
    }

    // Calls at every length from `shortest` to `longest`, once with each list of the ints that follow the length.
    template <auto routine>
    void vectors(std::string name, std::vector<std::vector<int>> variants = {{}}, int shortest = 1,
                 int longest = INT_MAX) {
        row(std::move(name), [&](const auto& add) {
            for (const auto& variant : variants) {
                for (const int len : lengths) {
                    // Lengths outside the range are passed over, for routines that do not take
                    // them.
                    if (len < shortest || len > longest) continue;
                    // Called at once with the routine itself, this lambda deduces the argument
                    // types from its signature. An export with arrays, a length and scalars thus
                    // needs no code beyond its line in a list below.
                    [&]<class... Argument>(vogResult (*)(Argument...)) {
                        // Both are reset for each call, because operand() uses them up as it goes
                        // through the arguments.
                        bool lengthGiven = false;
                        std::span<const int> ints = variant;
                        // Braces matter here: they evaluate the pack from left to right, so the
                        // length goes to the first int and the rest of the list follows in order.
                        // Parentheses would leave that order open.
                        const std::tuple arguments{operand<Argument>(len, lengthGiven, ints)...};
                        std::vector<int> values{len};
                        values.insert(values.end(), variant.begin(), variant.end());
                        // The tuple is copied into the call, so running it allocates nothing and
                        // later table entries cannot alter its arguments.
                        add({describe(variant.empty() ? "length" : "length, then", values),
                             [=] { return std::apply(routine, arguments); }});
                    }(routine);
                }
            }
        });
    }

    void addVectorRows();
    template <class Sample>
    void addFftRows(const char* init, const char* forward, const char* inverse);
    void addFirRows();
    void addIirRows();
    void addWaveletRows();
    void addDftRows();
    void addVecmathRows();
    void addResizeRows();

    // Declared before rows_, so destroyed after it: the calls in the rows hold bare pointers into
    // these operands.
    Operands operands_;
    std::vector<Row> rows_;
};

// ---- Vectors ----

void Table::addVectorRows() {
    // The default variant list holds one empty list, not none, so routines without extra ints
    // still run once at every length.
    vectors<Tesk_vogsCopy_32f>("vogsCopy_32f");
    vectors<Tesk_vogsCopy_64f>("vogsCopy_64f");
    vectors<Tesk_vogsSet_32f>("vogsSet_32f");
    vectors<Tesk_vogsZero_32f>("vogsZero_32f");
    vectors<Tesk_vogsZero_64f>("vogsZero_64f");
    vectors<Tesk_vogsAdd_32f>("vogsAdd_32f");
    vectors<Tesk_vogsAdd_32f_I>("vogsAdd_32f_I");
    vectors<Tesk_vogsSub_32f>("vogsSub_32f");
    vectors<Tesk_vogsSub_32f_I>("vogsSub_32f_I");
    vectors<Tesk_vogsMul_32f>("vogsMul_32f");
    vectors<Tesk_vogsMul_32f_I>("vogsMul_32f_I");
    vectors<Tesk_vogsMul_64f_I>("vogsMul_64f_I");
    vectors<Tesk_vogsMul_64fc>("vogsMul_64fc");
    vectors<Tesk_vogsAddC_32f>("vogsAddC_32f");
    vectors<Tesk_vogsAddC_32f_I>("vogsAddC_32f_I");
    vectors<Tesk_vogsAddC_64f_I>("vogsAddC_64f_I");
    vectors<Tesk_vogsSubC_32f>("vogsSubC_32f");
    vectors<Tesk_vogsSubC_32f_I>("vogsSubC_32f_I");
    vectors<Tesk_vogsSubCRev_32f>("vogsSubCRev_32f");
    vectors<Tesk_vogsMulC_32f>("vogsMulC_32f");
    vectors<Tesk_vogsMulC_32f_I>("vogsMulC_32f_I");
    vectors<Tesk_vogsMulC_64f_I>("vogsMulC_64f_I");
    vectors<Tesk_vogsDivC_32f>("vogsDivC_32f");
    vectors<Tesk_vogsDivC_32f_I>("vogsDivC_32f_I");
    vectors<Tesk_vogsNormalize_32f>("vogsNormalize_32f");
    vectors<Tesk_vogsNormalize_64f>("vogsNormalize_64f");
    vectors<Tesk_vogsSqr_32f_I>("vogsSqr_32f_I");
    vectors<Tesk_vogsAbs_32f>("vogsAbs_32f");
    vectors<Tesk_vogsAbs_32f_I>("vogsAbs_32f_I");
    vectors<Tesk_vogsMaxEvery_32f_I>("vogsMaxEvery_32f_I");
    vectors<Tesk_vogsMinEvery_32f_I>("vogsMinEvery_32f_I");
    // The inner lists feed the int after the length, here the comparison, so this routine runs at
    // each length with both.
    vectors<Tesk_vogsThreshold_32f_I>("vogsThreshold_32f_I", {{vogCompareLess}, {vogCompareGreater}});
    vectors<Tesk_vogsThreshold_GTVal_32f>("vogsThreshold_GTVal_32f");
    vectors<Tesk_vogsThreshold_LTVal_32f>("vogsThreshold_LTVal_32f");
    vectors<Tesk_vogsThreshold_LTVal_32f_I>("vogsThreshold_LTVal_32f_I");
    vectors<Tesk_vogsConvert_16s32f>("vogsConvert_16s32f");
    vectors<Tesk_vogsConvert_32f64f>("vogsConvert_32f64f");
    vectors<Tesk_vogsConvert_16s64f_Sfs>("vogsConvert_16s64f_Sfs", {{0}, {15}, {-20}});
    vectors<Tesk_vogsConvert_64f32f>("vogsConvert_64f32f");
    // Scaled so that no value leaves the range of 32-bit integers, which the conversions do not promise to clamp.
    const std::vector<std::vector<int>> quantizations{{vogRoundTowardZero, 0}, {vogRoundNearestEven, -14},
                                                      {vogRoundHalfAway, -3},  {vogRoundNearestEven, 3},
                                                      {vogRoundHalfAway, 0},   {vogRoundTowardZero, -15}};
    vectors<Tesk_vogsConvert_32f16s_Sfs>("vogsConvert_32f16s_Sfs", quantizations);
    vectors<Tesk_vogsConvert_64f16s_Sfs>("vogsConvert_64f16s_Sfs", quantizations);
    row("vogsSplitScaled_16s32f_D2L", [&](const auto& add) {
        for (const int len : lengths) {
            // With one channel the routine reads just the first third of the samples, which are
            // laid out for three.
            for (const int channels : {1, 3}) {
                std::vector<float*> rows(channels);
                // Every channel gets an array of its own, with the offset that its length calls
                // for.
                for (auto& channel : rows) channel = operands_.fresh<float>(len, offsetFor(len, sizeof(float)));
                const int16_t* samples = Operands::shared<int16_t>(size_t{3} * len);
                // The vector of channel pointers is copied into the call, and rows.data() is taken
                // from that copy when the call runs. A pointer to the local vector would dangle by
                // then.
                add({describe("length and channels", std::vector{len, channels}),
                     [=] { return Tesk_vogsSplitScaled_16s32f_D2L(samples, rows.data(), channels, len); }});
            }
        }
    });
    vectors<Tesk_vogsDiv_32f>("vogsDiv_32f");
    vectors<Tesk_vogsDivCRev_32f>("vogsDivCRev_32f");
    vectors<Tesk_vogsDivCRev_32f_I>("vogsDivCRev_32f_I");
    // Quotients below the normal range of the refinement's correction, though well within that of the result.
    const auto smallQuotients = [&](const char* name, auto divide) {
        row(name, [&](const auto& add) {
            // The quotients run from about 6.7e-36 up to 1.4e-35, with 2^-125 and 2^-120 beside
            // them. They are all above 2^-126, the smallest normal float, so a correct result is
            // no reason for an underflow.
            for (const auto& quotient :
                 {std::pair{0x1p-125F, 1.0F}, {1e-35F, 0.7F}, {1e-35F, 1.0F}, {1e-35F, 1.5F}, {0x1p-100F, 0x1p+20F}}) {
                const float dividend = quotient.first;
                const float divisor = quotient.second;
                for (const int len : {1, 7, 8, 33, 4096, 4099, 70000}) {
                    float* dividends = operands_.fresh<float>(len);
                    float* divisors = operands_.fresh<float>(len);
                    // Constant arrays put the same small quotient into every lane, so vector
                    // bodies, heads and tails all meet it at each length.
                    std::fill_n(dividends, len, dividend);
                    std::fill_n(divisors, len, divisor);
                    float* dst = operands_.fresh<float>(len);
                    // All the operands are handed to divide, and the three adapters below drop
                    // what their routine does not take.
                    add({describe("length", std::vector{len}) + ", " + number(dividend) + " over " + number(divisor),
                         [=] { return divide(divisors, dividends, dst, len, dividend); }});
                }
            }
        });
    };
    smallQuotients("vogsDiv_32f of small quotients", [](auto divisors, auto dividends, auto dst, int len, float) {
        return Tesk_vogsDiv_32f(divisors, dividends, dst, len);
    });
    smallQuotients("vogsDivCRev_32f of small quotients", [](auto divisors, auto, auto dst, int len, float dividend) {
        return Tesk_vogsDivCRev_32f(divisors, dst, len, dividend);
    });
    // The quotients replace the divisors here, so the arrays serve a single run; both tests build
    // a table of their own.
    smallQuotients("vogsDivCRev_32f_I of small quotients", [](auto divisors, auto, auto, int len, float dividend) {
        return Tesk_vogsDivCRev_32f_I(divisors, len, dividend);
    });
    vectors<Tesk_vogsSqrt_32f>("vogsSqrt_32f");
    vectors<Tesk_vogsMagnitude_32fc>("vogsMagnitude_32fc");
    vectors<Tesk_vogsMagnitude_64fc>("vogsMagnitude_64fc");
    vectors<Tesk_vogsMagnitude_16sc_Sfs>("vogsMagnitude_16sc_Sfs", {{0}, {3}, {-2}});
    vectors<Tesk_vogsPhase_32fc>("vogsPhase_32fc");
    vectors<Tesk_vogsArctan_32f>("vogsArctan_32f");
    vectors<Tesk_vogsMax_32f>("vogsMax_32f");
    vectors<Tesk_vogsMax_64f>("vogsMax_64f");
    vectors<Tesk_vogsMin_32f>("vogsMin_32f");
    vectors<Tesk_vogsMinMax_32f>("vogsMinMax_32f");
    vectors<Tesk_vogsMaxIndx_32f>("vogsMaxIndx_32f");
    vectors<Tesk_vogsMinIndx_32f>("vogsMinIndx_32f");
    vectors<Tesk_vogsSum_16s32s_Sfs>("vogsSum_16s32s_Sfs", {{0}, {4}, {-3}});
    vectors<Tesk_vogsMean_16s_Sfs>("vogsMean_16s_Sfs", {{0}, {4}, {-3}});
    vectors<Tesk_vogsMean_32s_Sfs>("vogsMean_32s_Sfs", {{0}, {4}, {-3}});
    vectors<Tesk_vogsMean_32f>("vogsMean_32f", {{vogHintDefault}, {vogHintSpeed}, {vogHintPrecision}});
    vectors<Tesk_vogsMean_64f>("vogsMean_64f");
    // The 2 is the shortest length, which leaves out a single value. The window rows below start
    // at 3 in the same way.
    vectors<Tesk_vogsStdDev_32f>("vogsStdDev_32f", {{vogHintDefault}, {vogHintSpeed}}, 2);
    vectors<Tesk_vogsSumWindow_16s32f>("vogsSumWindow_16s32f", {{1}, {5}, {300}});
    vectors<Tesk_vogsZeroCrossing_32f>("vogsZeroCrossing_32f",
                                       {{vogZeroCrossProduct}, {vogZeroCrossSignBit}, {vogZeroCrossSignChange}});
    vectors<Tesk_vogsWinBartlett_32f_I>("vogsWinBartlett_32f_I", {{}}, 3);
    vectors<Tesk_vogsWinHann_32f_I>("vogsWinHann_32f_I", {{}}, 3);
    vectors<Tesk_vogsWinHamming_32f_I>("vogsWinHamming_32f_I", {{}}, 3);
    vectors<Tesk_vogsWinHamming_16s_I>("vogsWinHamming_16s_I", {{}}, 3);
    vectors<Tesk_vogsWinBlackmanStd_32f_I>("vogsWinBlackmanStd_32f_I", {{}}, 3);
    // The last number caps the length, so this row stops at 8200 and leaves out 16384 and 69999.
    // The peak search below drops just the latter.
    vectors<Tesk_vogsFilterMedian_32f_I>("vogsFilterMedian_32f_I", {{1}, {4}, {9}, {11}}, 1, 8200);
    vectors<Tesk_vogsSortAscend_32f_I>("vogsSortAscend_32f_I");
    vectors<Tesk_vogsSortAscend_64f_I>("vogsSortAscend_64f_I");
    vectors<Tesk_vogsSignChangeRate_Count0_32f>("vogsSignChangeRate_Count0_32f");
    vectors<Tesk_vogsCompensateOffset_32f>("vogsCompensateOffset_32f");
    vectors<Tesk_vogsCompensateOffset_32f_I>("vogsCompensateOffset_32f_I");
    vectors<Tesk_vogsFindPeaks_32f8u>("vogsFindPeaks_32f8u", {{3, 5}}, 1, 65535);
}

// ---- Power-of-two FFTs ----

template <class Sample>
void Table::addFftRows(const char* init, const char* forward, const char* inverse) {
    using Api = Fft<Sample>;
    // Fixed-point samples differ in three ways: they try all three hints, they stop at order 16,
    // and their transform takes a scale factor.
    constexpr bool fixedPoint = std::is_integral_v<Sample>;
    constexpr int orders[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 16, 19, 20};
    const std::vector<vogHint> hints = fixedPoint ? std::vector<vogHint>{vogHintDefault, vogHintSpeed, vogHintPrecision}
                                                  : std::vector<vogHint>{vogHintDefault};
    // A plan with the settings it was made from, for the transform rows to use and to describe.
    // The plan itself belongs to operands_.
    struct Planned {
        int order, flag;
        vogHint hint;
        typename Api::Plan* plan;
    };
    std::vector<Planned> plans;
    std::vector<Call> made;
    for (const int order : orders) {
        // An order is skipped when the sample type does not support it, so the list of orders can
        // serve all three types.
        if (order > Api::maxOrder || (fixedPoint && order > 16)) continue;
        for (const int flag : {vogFFTScaleForward, vogFFTScaleInverse, vogFFTScaleSqrt, vogFFTScaleNone}) {
            // The orders above 13 run with two of the four scalings, which limits the number of
            // large plans held at once.
            if (order > 13 && (flag == vogFFTScaleForward || flag == vogFFTScaleNone)) continue;
            for (const vogHint hint : hints) {
                const std::vector values{order, flag, hint};
                // This call makes a plan of its own and frees it again, so that planning itself
                // runs under the settings being tested. std::min passes on the lower status, so an
                // error code below vogOk from either step shows.
                made.push_back({describe("order, flag and hint", values), [=] {
                                    typename Api::Plan* plan = nullptr;
                                    const vogResult status = Api::make(&plan, order, flag, hint);
                                    return std::min(status, Api::free(plan));
                                }});
                // A second plan with the same settings is made now, while the table is built. The
                // transform rows can then run without planning, and a trap there points to the
                // transform.
                typename Api::Plan* plan = nullptr;
                EXPECT_EQ(Api::make(&plan, order, flag, hint), vogOk);
                operands_.atEnd([plan] { Api::free(plan); });
                plans.push_back({order, flag, hint, plan});
            }
        }
    }
    // The calls were gathered alongside the plans in one loop, so the row is added directly and
    // not through row().
    rows_.push_back({init, std::move(made)});

    // A transform without a work buffer allocates one; the odd orders are given one. The transforms of a row share
    // their destination and their buffer.
    const auto transforms = [&](const char* name, bool isForward) {
        row(name, [&](const auto& add) {
            // Both sizes are needed before the first call is stored, because the calls of the row
            // hold pointers to one destination and one buffer.
            size_t longest = 0, workBytes = 0;
            for (const Planned& planned : plans) {
                // A spectrum of 2^order real samples takes two numbers more than the signal: 8
                // samples have 5 complex bins, or 10 numbers. The forward transform writes that
                // many, and the inverse reads them.
                longest = std::max(longest, (size_t{1} << planned.order) + 2);
                workBytes = std::max(workBytes, Api::workBytes(planned.order));
            }
            Sample* dst = operands_.fresh<Sample>(longest);
            uint8_t* work = operands_.fresh<uint8_t>(workBytes);
            for (const Planned& planned : plans) {
                const int order = planned.order;
                const auto* plan = planned.plan;
                const size_t signal = size_t{1} << order;
                // The inverse reads ordinary numbers as its spectrum. They need not be the
                // transform of any real signal, since no result is compared here.
                const Sample* src = Operands::shared<Sample>(isForward ? signal : signal + 2);
                uint8_t* buffer = order % 2 ? work : nullptr;
                const std::vector values{order, planned.flag, planned.hint};
                std::function<vogResult()> run;
                // Decided at compile time, because the fixed-point routine has one more argument.
                // It ignores isForward, which is sound as the fixed-point rows pass no inverse.
                if constexpr (fixedPoint) {
                    // Scaled so that the spectrum stays within the range of 32-bit integers.
                    run = [=] { return Tesk_vogsFFTFwd_RToCCS_16s_Sfs(src, dst, plan, order / 2, buffer); };
                } else {
                    // The two directions share one signature, so the choice between them can be
                    // made when the call runs.
                    run = [=] { return (isForward ? Api::forward : Api::inverse)(src, dst, plan, buffer); };
                }
                add({describe("order, flag and hint", values), run});
            }
        });
    };
    transforms(forward, true);
    // A null name stands for a sample type without an inverse, and its row is left out.
    if (inverse) transforms(inverse, false);
}

// ---- Filters ----

// The FIR calls of one kind of state: made and released, filtering blocks of many lengths out of place and in place,
// and the accessors of its delay line. Each name heads its row.
template <class State, class Tap, class Sample>
struct FirKind {
    const char *filterName, *initName, *lineName;
    // A plain function pointer is enough where the exports of the four kinds have the same shape.
    // The filter is a std::function because one kind needs a scale factor worked out by a lambda.
    vogResult (*init)(State**, const Tap*, int, const Sample*);
    vogResult (*release)(State*);
    std::function<vogResult(const Sample*, Sample*, int, State*)> filter;
    // Null in a kind without accessors for its delay line; setLine and lineName are then null too.
    vogResult (*getLine)(const State*, Sample*);
    vogResult (*setLine)(State*, const Sample*);
};

void Table::addFirRows() {
    // The three types are deduced from the FirKind passed in, so each call below spells them once.
    const auto addKind = [this]<class State, class Tap, class Sample>(const FirKind<State, Tap, Sample>& kind) {
        constexpr int tapCounts[] = {1, 5, 53, 63, 64, 200};
        constexpr int blockLengths[] = {1, 13, 511, 512, 1601, 2112, 4231, 20000};
        row(kind.initName, [&](const auto& add) {
            for (const int taps : tapCounts) {
                // Covers both ways to start a filter: from a null delay line and from one with
                // ordinary history.
                for (const bool zeros : {false, true}) {
                    const Tap* values = Operands::shared<Tap>(taps);
                    const Sample* line = zeros ? nullptr : Operands::shared<Sample>(taps);
                    // The captures copy just the two function pointers. Naming kind inside the
                    // lambda would copy the whole structure, with its std::function, into every
                    // call.
                    add({describe("taps", std::vector{taps}), [=, init = kind.init, release = kind.release] {
                             State* state = nullptr;
                             const vogResult status = init(&state, values, taps, line);
                             return std::min(status, release(state));
                         }});
                }
            }
        });
        row(kind.filterName, [&](const auto& add) {
            for (const int taps : tapCounts) {
                for (const bool inPlace : {false, true}) {
                    // One state serves all block lengths of its row section, so its delay line
                    // carries over from block to block as it would in a stream. What a call
                    // computes thus depends on the blocks run before it.
                    State* state = nullptr;
                    EXPECT_EQ(kind.init(&state, Operands::shared<Tap>(taps), taps, Operands::shared<Sample>(taps)),
                              vogOk);
                    operands_.atEnd([state, release = kind.release] { release(state); });
                    for (const int len : blockLengths) {
                        const size_t offset = offsetFor(len, sizeof(Sample));
                        Sample* dst = operands_.fresh<Sample>(len, offset);
                        // In place the source is the destination itself, filled with ordinary
                        // values when it was made.
                        const Sample* src = inPlace ? dst : Operands::shared<Sample>(len, offset);
                        add({describe(inPlace ? "in place, taps and length" : "taps and length",
                                      std::vector{taps, len}),
                             [=, filter = kind.filter] { return filter(src, dst, len, state); }});
                    }
                }
            }
        });
        // This return leaves addKind alone; the other rows of the kind have been added by now.
        if (!kind.getLine) return;
        row(kind.lineName, [&](const auto& add) {
            constexpr int taps = 63;
            State* state = nullptr;
            // The state starts from a null line and is used by the three calls below in their
            // order: its line is read, then replaced, then cleared.
            EXPECT_EQ(kind.init(&state, Operands::shared<Tap>(taps), taps, nullptr), vogOk);
            operands_.atEnd([state, release = kind.release] { release(state); });
            Sample* line = operands_.fresh<Sample>(taps);
            const Sample* newLine = Operands::shared<Sample>(taps);
            add({"get", [=, get = kind.getLine] { return get(state, line); }});
            add({"set", [=, set = kind.setLine] { return set(state, newLine); }});
            add({"set zeros", [=, set = kind.setLine] { return set(state, nullptr); }});
        });
    };
    addKind(FirKind<vogsFIRFilter_32f, float, float>{"vogsFIR_32f", "vogsFIRInitAlloc_32f and vogsFIRFree_32f",
                                                     "vogsFIRGetDlyLine_32f and vogsFIRSetDlyLine_32f",
                                                     Tesk_vogsFIRInitAlloc_32f, Tesk_vogsFIRFree_32f, Tesk_vogsFIR_32f,
                                                     Tesk_vogsFIRGetDlyLine_32f, Tesk_vogsFIRSetDlyLine_32f});
    addKind(FirKind<vogsFIRFilter_64f, double, double>{
        "vogsFIR_64f", "vogsFIRInitAlloc_64f and vogsFIRFree_64f", "vogsFIRGetDlyLine_64f and vogsFIRSetDlyLine_64f",
        Tesk_vogsFIRInitAlloc_64f, Tesk_vogsFIRFree_64f, Tesk_vogsFIR_64f, Tesk_vogsFIRGetDlyLine_64f,
        Tesk_vogsFIRSetDlyLine_64f});
    // Here the taps are double and the samples float, so Tap and Sample have to be separate
    // parameters of FirKind.
    addKind(FirKind<vogsFIRFilter64f_32f, double, float>{
        "vogsFIR64f_32f", "vogsFIRInitAlloc64f_32f and vogsFIRFree64f_32f",
        "vogsFIRGetDlyLine64f_32f and vogsFIRSetDlyLine64f_32f", Tesk_vogsFIRInitAlloc64f_32f, Tesk_vogsFIRFree64f_32f,
        Tesk_vogsFIR64f_32f, Tesk_vogsFIRGetDlyLine64f_32f, Tesk_vogsFIRSetDlyLine64f_32f});
    // The scale factor goes from 0 to 6 with the length of the block.
    addKind(FirKind<vogsFIRFilter64f_16s, double, int16_t>{
        "vogsFIR64f_16s_Sfs", "vogsFIRInitAlloc64f_16s and vogsFIRFree64f_16s", nullptr, Tesk_vogsFIRInitAlloc64f_16s,
        Tesk_vogsFIRFree64f_16s,
        [](auto src, auto dst, int len, auto state) { return Tesk_vogsFIR64f_16s_Sfs(src, dst, len, state, len % 7); },
        nullptr, nullptr});
    row("vogsFIRGetTaps_32f", [&](const auto& add) {
        vogsFIRFilter_32f* state = nullptr;
        EXPECT_EQ(Tesk_vogsFIRInitAlloc_32f(&state, Operands::shared<float>(64), 64, nullptr), vogOk);
        operands_.atEnd([state] { Tesk_vogsFIRFree_32f(state); });
        // The capture makes the array while the table is built, as for the other operands, and not
        // when the call runs.
        add({"64 taps", [state, taps = operands_.fresh<float>(64)] { return Tesk_vogsFIRGetTaps_32f(state, taps); }});
    });

    // Up factor, up phase, down factor, down phase, taps and iterations.
    constexpr int rates[][6] = {{1, 0, 1, 0, 7, 1000},
                                {3, 1, 2, 0, 64, 500},
                                {2, 0, 5, 3, 31, 300},
                                {1, 0, 4, 2, 200, 2000},
                                {4, 3, 1, 0, 1, 70}};
    // Tap and Sample do not appear in the parameters, so callers name them through operator(). The
    // inPlace flag makes the source and the destination one array.
    const auto multiRate = [&]<class Tap, class Sample>(const char* name, bool inPlace, auto call) {
        row(name, [&](const auto& add) {
            for (const auto& rate : rates) {
                const int up = rate[0], upPhase = rate[1], down = rate[2], downPhase = rate[3], taps = rate[4],
                          iterations = rate[5];
                // An iteration takes `down` samples and gives `up`. The second set of rates, 3 up
                // and 2 down over 500 iterations, reads 1000 samples and writes 1500.
                const int inputs = iterations * down;
                // In place, one array must hold the longer of input and output. At 2 up and 5 down
                // over 300 iterations the input needs 1500 samples while the output needs 600.
                Sample* dst = operands_.fresh<Sample>(std::max(iterations * up, inPlace ? inputs : 0));
                const Sample* src = inPlace ? dst : Operands::shared<Sample>(inputs);
                const Tap* values = Operands::shared<Tap>(taps);
                // The delay line holds the taps divided by the up factor, rounded up: 64 taps at 3
                // up need (64 + 3 - 1) / 3 = 22 samples.
                Sample* line = operands_.fresh<Sample>((taps + up - 1) / up);
                add({describe("rates, phases, taps and iterations", rate),
                     [=] { return call(src, dst, iterations, values, taps, up, upPhase, down, downPhase, line); }});
            }
        });
    };
    multiRate.operator()<double, float>("vogsFIRMR64f_Direct_32f", false, Tesk_vogsFIRMR64f_Direct_32f);
    // The in-place export has no source parameter, so the adapter drops the first argument, which
    // equals the destination.
    multiRate.operator()<double, float>("vogsFIRMR64f_Direct_32f_I", true,
                                        [](auto, auto... rest) { return Tesk_vogsFIRMR64f_Direct_32f_I(rest...); });
    // The scale factor goes from 0 to 7 with the number of iterations.
    multiRate.operator()<float, int16_t>(
        "vogsFIRMR32f_Direct_16s_Sfs", false, [](auto src, auto dst, int iterations, auto... rest) {
            return Tesk_vogsFIRMR32f_Direct_16s_Sfs(src, dst, iterations, rest..., iterations % 8);
        });

    const auto design = [&](const char* name, auto call) {
        row(name, [&](const auto& add) {
            for (const int len : {5, 6, 31, 64, 255}) {
                // The named windows are converted to int so that the list has one type and can
                // also hold -1, which is none of them.
                for (const int window :
                     {int{vogWinBartlett}, int{vogWinBlackman}, int{vogWinHamming}, int{vogWinHann}, -1}) {
                    for (const int normal : {0, 1}) {
                        // The designs with one cutoff use the first number of the pair, and the
                        // band designs use both. A pair must rise, as with 0.48 and 0.49.
                        for (const auto& band : {std::pair{0.02, 0.3}, {0.25, 0.45}, {0.48, 0.49}}) {
                            const double low = band.first;
                            const double high = band.second;
                            double* taps = operands_.fresh<double>(len);
                            // The description names the lower cutoff only, which is enough to tell
                            // the three bands apart.
                            add({describe("taps, window and normalisation", std::vector{len, window, normal}) + " at " +
                                     number(low),
                                 [=] { return call(low, high, taps, len, window, normal); }});
                        }
                    }
                }
            }
        });
    };
    // The adapters give the designs with one cutoff the same shape as those for bands by ignoring
    // the upper one.
    design("vogsFIRGenLowpass_64f",
           [](double low, double, auto... rest) { return Tesk_vogsFIRGenLowpass_64f(low, rest...); });
    design("vogsFIRGenHighpass_64f",
           [](double low, double, auto... rest) { return Tesk_vogsFIRGenHighpass_64f(low, rest...); });
    design("vogsFIRGenBandpass_64f", Tesk_vogsFIRGenBandpass_64f);
    design("vogsFIRGenBandstop_64f", Tesk_vogsFIRGenBandstop_64f);
}

void Table::addIirRows() {
    const auto generate = [&](const char* name, auto design) {
        row(name, [&](const auto& add) {
            for (int order = 1; order <= 12; ++order) {
                for (const int type : {vogIIRButterworth, vogIIRChebyshevI}) {
                    // The frequencies crowd both ends of the range from 0 to 0.5, where poles move
                    // close to the unit circle and coefficients become extreme. In a report the
                    // last one reads 0.5, as number() rounds it.
                    for (const double frequency : {1e-6, 0.001, 0.05, 0.25, 0.45, 0.499, 0.4999999}) {
                        // Room for two polynomials with order + 1 coefficients each, so order 12
                        // takes 26 numbers.
                        double* taps = operands_.fresh<double>(2 * order + 2);
                        add({describe("order and type", std::vector{order, type}) + " at " + number(frequency),
                             [=] { return design(frequency, 0.5, order, taps, type); }});
                    }
                }
            }
        });
    };
    generate("vogsIIRGenLowpass_64f", Tesk_vogsIIRGenLowpass_64f);
    generate("vogsIIRGenHighpass_64f", Tesk_vogsIIRGenHighpass_64f);

    // Stable designs, among them one whose poles lie so near the unit circle that it runs the plain recursion.
    struct Design {
        int order;
        double frequency;
    };
    constexpr Design designs[] = {{1, 0.1}, {2, 0.0005}, {2, 0.2}, {3, 0.1}, {4, 0.3}, {8, 0.15}, {12, 0.25}};
    struct Filter {
        // Pairs a design with its computed coefficients. The array belongs to operands_, so
        // copying a Filter into a call is cheap and leaves one owner.
        Design design;
        const double* taps;
    };
    std::vector<Filter> filters;
    // The coefficients must be computed now, since the rows below hand them to the filters. Random
    // taps would not do: a recursion with poles outside the unit circle grows until it overflows,
    // which would raise flags that have nothing to do with the kernel.
    for (const Design& design : designs) {
        for (const bool low : {true, false}) {
            double* taps = operands_.fresh<double>(2 * design.order + 2);
            const auto generator = low ? Tesk_vogsIIRGenLowpass_64f : Tesk_vogsIIRGenHighpass_64f;
            // Lowpass designs are Butterworth and highpass ones Chebyshev, so the seven designs
            // give 14 filters that cover both types and both directions.
            EXPECT_EQ(generator(design.frequency, 0.5, design.order, taps, low ? vogIIRButterworth : vogIIRChebyshevI),
                      vogOk);
            filters.push_back({design, taps});
        }
    }
    row("vogsIIRInitAlloc_64f and vogsIIRFree_64f", [&](const auto& add) {
        for (const Filter& filter : filters) {
            // The delay line passed to the filter has as many values as its order.
            const double* line = Operands::shared<double>(filter.design.order);
            const int order = filter.design.order;
            add({describe("order", std::vector{order}) + " at " + number(filter.design.frequency), [=] {
                     vogsIIRFilter_64f* state = nullptr;
                     const vogResult status = Tesk_vogsIIRInitAlloc_64f(&state, filter.taps, order, line);
                     return std::min(status, Tesk_vogsIIRFree_64f(state));
                 }});
        }
    });
    row("vogsIIR_64f", [&](const auto& add) {
        for (const Filter& filter : filters) {
            const Design& design = filter.design;
            for (const bool inPlace : {false, true}) {
                // The two modes have separate states, so the blocks filtered in place do not
                // continue the signal of the others. Within a mode the state runs on through the
                // lengths.
                vogsIIRFilter_64f* state = nullptr;
                EXPECT_EQ(Tesk_vogsIIRInitAlloc_64f(&state, filter.taps, design.order, nullptr), vogOk);
                operands_.atEnd([state] { Tesk_vogsIIRFree_64f(state); });
                for (const int len : {1, 4, 5, 100, 1024, 1025, 5000}) {
                    const size_t offset = offsetFor(len, sizeof(double));
                    double* dst = operands_.fresh<double>(len, offset);
                    const double* src = inPlace ? dst : Operands::shared<double>(len, offset);
                    add({describe(inPlace ? "in place, order and length" : "order and length",
                                  std::vector{design.order, len}) +
                             " at " + number(design.frequency),
                         [=] { return Tesk_vogsIIR_64f(src, dst, len, state); }});
                }
            }
        }
    });
}

void Table::addWaveletRows() {
    // Lengths and offsets of the two bands.
    constexpr int banks[][4] = {{2, 0, 2, 0}, {4, -1, 4, 1}, {9, 3, 7, 2}, {1, 0, 1, -1}, {20, 5, 11, 0}};
    // Serves both directions of the transform. State tells them apart and is named by the caller,
    // since it cannot be deduced from the other parameters.
    const auto bank = [&]<class State>(const char* name, auto init, auto release, auto transform, auto get, auto set) {
        row(std::string(name) + " InitAlloc and Free", [&](const auto& add) {
            for (const auto& shape : banks) {
                const int lenLow = shape[0], offsLow = shape[1], lenHigh = shape[2], offsHigh = shape[3];
                const float* low = Operands::shared<float>(lenLow);
                // The high band starts one float further into the pool than the low band, so the
                // two filters have different taps and different alignment.
                const float* high = Operands::shared<float>(lenHigh, sizeof(float));
                add({describe("lengths and offsets", shape), [=] {
                         State* state = nullptr;
                         const vogResult status = init(&state, low, lenLow, offsLow, high, lenHigh, offsHigh);
                         return std::min(status, release(state));
                     }});
            }
        });
        row(name, [&](const auto& add) {
            for (const auto& shape : banks) {
                const int lenLow = shape[0], offsLow = shape[1], lenHigh = shape[2], offsHigh = shape[3];
                State* state = nullptr;
                EXPECT_EQ(init(&state, Operands::shared<float>(lenLow), lenLow, offsLow,
                               Operands::shared<float>(lenHigh, sizeof(float)), lenHigh, offsHigh),
                          vogOk);
                // Captures the state and the release function by value, since both locals are gone
                // when the table is destroyed.
                operands_.atEnd([=] { release(state); });
                for (const int len : {1, 3, 64, 1001, 5000}) {
                    // The full signal is twice as long as a band: a length of 1001 goes with 2002
                    // samples and two bands of 1001.
                    const float* whole = Operands::shared<float>(2 * len, sizeof(float));
                    // The bands are written by the forward transform and read by the inverse one,
                    // so they are made fresh and filled for either use.
                    float* lowBand = operands_.fresh<float>(len, offsetFor(len, sizeof(float)));
                    float* highBand = operands_.fresh<float>(len);
                    float* out = operands_.fresh<float>(2 * len);
                    std::vector values{len};
                    values.insert(values.end(), std::begin(shape), std::end(shape));
                    add({describe("length, band lengths and offsets", values), [=] {
                             // The forward routine takes the signal first and the inverse one
                             // takes it after the length. The choice must be made at compile time,
                             // as the other argument order would not compile.
                             if constexpr (std::is_same_v<State, vogsWTFwdFilter_32f>) {
                                 return transform(whole, lowBand, highBand, len, state);
                             } else {
                                 return transform(lowBand, highBand, len, out, state);
                             }
                         }});
                }
                // The delay lines are at most as long as a band's taps and offset together.
                const int longest = std::max(lenLow + std::abs(offsLow), lenHigh + std::abs(offsHigh));
                // For the bank with lengths 9 and 7 and offsets 3 and 2, the longer is 9 + 3 = 12
                // samples. Both lines get that size, which is enough for either band.
                float* lowLine = operands_.fresh<float>(longest);
                float* highLine = operands_.fresh<float>(longest);
                const float* newLine = Operands::shared<float>(longest);
                // C++ does not fix which argument of std::min is evaluated first. Either order
                // works, because set reads newLine and not what get has written.
                add({describe("lines of the bank", shape),
                     [=] { return std::min(get(state, lowLine, highLine), set(state, newLine, newLine)); }});
            }
        });
    };
    // The typed parameters of the adapter make lowBand and highBand arrive as the pointers that
    // the forward export writes to.
    bank.operator()<vogsWTFwdFilter_32f>(
        "vogsWTFwd_32f", Tesk_vogsWTFwdInitAlloc_32f, Tesk_vogsWTFwdFree_32f,
        [](const float* whole, float* low, float* high, int len, auto state) {
            return Tesk_vogsWTFwd_32f(whole, low, high, len, state);
        },
        Tesk_vogsWTFwdGetDlyLine_32f, Tesk_vogsWTFwdSetDlyLine_32f);
    bank.operator()<vogsWTInvFilter_32f>(
        "vogsWTInv_32f", Tesk_vogsWTInvInitAlloc_32f, Tesk_vogsWTInvFree_32f,
        [](const float* low, const float* high, int len, float* dst, auto state) {
            return Tesk_vogsWTInv_32f(low, high, len, dst, state);
        },
        Tesk_vogsWTInvGetDlyLine_32f, Tesk_vogsWTInvSetDlyLine_32f);

    row("vogsSampleDown_32f and vogsSampleUp_32f", [&](const auto& add) {
        for (const int len : {1, 8, 1001}) {
            for (const int factor : {1, 2, 3}) {
                const float* src = Operands::shared<float>(len);
                // Long enough for upsampling by 3, the largest factor. Both directions write here,
                // one after the other.
                float* dst = operands_.fresh<float>(size_t{3} * len);
                int* count = operands_.fresh<int>(1);
                add({describe("length and factor", std::vector{len, factor}), [=] {
                         // The phase is a local of the call, so each run starts from the last
                         // phase the factor allows. Its address goes to both routines, and what
                         // the first leaves in it is what the second starts from.
                         int phase = factor - 1;
                         const vogResult down = Tesk_vogsSampleDown_32f(src, len, dst, count, factor, &phase);
                         return std::min(down, Tesk_vogsSampleUp_32f(src, len, dst, count, factor, &phase));
                     }});
            }
        }
    });
}

// ---- Transforms of any length, convolution and correlation ----

void Table::addDftRows() {
    // Powers of two stand beside small composites and primes such as 31, 127 and 5003, which do
    // not split into smaller transforms.
    constexpr int hilbertLengths[] = {1,  2,   3,   4,    5,    7,    8,    12,   16,   31,
                                      64, 100, 127, 1000, 1024, 3000, 4096, 5003, 65536};
    row("vogsHilbertInitAlloc_32f32fc and vogsHilbertFree_32f32fc", [&](const auto& add) {
        for (const int length : hilbertLengths) {
            add({describe("length", std::vector{length}), [=] {
                     vogsHilbertPlan_32f32fc* plan = nullptr;
                     const vogResult status = Tesk_vogsHilbertInitAlloc_32f32fc(&plan, length, vogHintDefault);
                     return std::min(status, Tesk_vogsHilbertFree_32f32fc(plan));
                 }});
        }
    });
    row("vogsHilbert_32f32fc", [&](const auto& add) {
        for (const int length : hilbertLengths) {
            vogsHilbertPlan_32f32fc* plan = nullptr;
            EXPECT_EQ(Tesk_vogsHilbertInitAlloc_32f32fc(&plan, length, vogHintDefault), vogOk);
            // The plan outlives the row, since the call that uses it runs long after this loop has
            // ended.
            operands_.atEnd([plan] { Tesk_vogsHilbertFree_32f32fc(plan); });
            // The signal starts one float past a boundary at every length, while the destination
            // starts on one.
            const float* src = Operands::shared<float>(length, sizeof(float));
            vogComplex32f* dst = operands_.fresh<vogComplex32f>(length);
            add({describe("length", std::vector{length}), [=] { return Tesk_vogsHilbert_32f32fc(src, dst, plan); }});
        }
    });
    row("vogsConv_32f", [&](const auto& add) {
        // The pairs include both orders of a long and a short operand, such as 600 with 70 and 70
        // with 600.
        constexpr int pairs[][2] = {{1, 1},    {3, 8},      {63, 64},     {64, 64},     {600, 70},
                                    {70, 600}, {5000, 100}, {4097, 1300}, {13000, 100}, {20000, 1000}};
        for (const auto& pair : pairs) {
            const int len1 = pair[0], len2 = pair[1];
            const float* src1 = Operands::shared<float>(len1);
            const float* src2 = Operands::shared<float>(len2, sizeof(float));
            // A full convolution has len1 + len2 - 1 values, so 5000 and 100 give 5099.
            float* dst = operands_.fresh<float>(len1 + len2 - 1);
            add({describe("lengths", std::vector{len1, len2}),
                 [=] { return Tesk_vogsConv_32f(src1, len1, src2, len2, dst); }});
        }
    });
    row("vogsConvBiased_32f", [&](const auto& add) {
        constexpr int shapes[][4] = {{64, 64, 64, 0},       {31, 110, 80, 30}, {16, 56, 40, 16},
                                     {200, 1500, 100, 199}, {5, 300, 50, -20}, {4, 45, 41, 4}};
        for (const auto& shape : shapes) {
            // The array is padded by the size of the bias on both sides. A bias of 30 puts the
            // pointer at sample 60 and the start of the signal at 30; a bias of -20 puts the
            // pointer at 0 and the start at 20.
            const int len1 = shape[0], len2 = shape[1], dstLen = shape[2], bias = shape[3];
            const float* taps = Operands::shared<float>(len1);
            // The signal starts `bias` samples before pSrc2.
            const float* signal =
                Operands::shared<float>(len2 + 2 * std::abs(bias), sizeof(float)) + std::abs(bias) + bias;
            float* dst = operands_.fresh<float>(dstLen);
            add({describe("lengths and bias", shape),
                 [=] { return Tesk_vogsConvBiased_32f(taps, len1, signal, len2, dst, dstLen, bias); }});
        }
    });
    row("vogsConvCyclic8x8_32f", [&](const auto& add) {
        const float* src1 = Operands::shared<float>(8);
        const float* src2 = Operands::shared<float>(8, sizeof(float));
        add({"8", [=, dst = operands_.fresh<float>(8)] { return Tesk_vogsConvCyclic8x8_32f(src1, src2, dst); }});
    });
    row("vogsCrossCorr_32f", [&](const auto& add) {
        // The last two numbers are the length of the result and its lowest lag, so 6000 from -3000
        // covers the lags up to 2999, past the overlap of the two signals.
        constexpr int shapes[][4] = {{1, 1, 1, 0},
                                     {100, 100, 50, -20},
                                     {500, 2000, 1500, 0},
                                     {3000, 3000, 6000, -3000},
                                     {2000, 400, 2500, -100}};
        for (const auto& shape : shapes) {
            const int len1 = shape[0], len2 = shape[1], dstLen = shape[2], lowLag = shape[3];
            const float* src1 = Operands::shared<float>(len1, sizeof(float));
            const float* src2 = Operands::shared<float>(len2);
            float* dst = operands_.fresh<float>(dstLen);
            add({describe("lengths and lag", shape),
                 [=] { return Tesk_vogsCrossCorr_32f(src1, len1, src2, len2, dst, dstLen, lowLag); }});
        }
    });
    row("vogsAutoCorr_32f", [&](const auto& add) {
        // The last shape asks for more lags than the signal has samples, so part of its result has
        // nothing to sum.
        constexpr int shapes[][2] = {{1, 1}, {100, 50}, {1000, 1000}, {2000, 900}, {900, 2000}};
        for (const auto& shape : shapes) {
            const int srcLen = shape[0], dstLen = shape[1];
            const float* src = Operands::shared<float>(srcLen);
            // The destination is off the boundary here and the source on it, the reverse of the
            // cross-correlation above.
            float* dst = operands_.fresh<float>(dstLen, sizeof(float));
            add({describe("lengths", std::vector{srcLen, dstLen}),
                 [=] { return Tesk_vogsAutoCorr_32f(src, srcLen, dst, dstLen); }});
        }
    });
}

// ---- Elementary functions, whose calls mask every exception and clear the flags that they raise ----

void Table::addVecmathRows() {
    // These rows give no earned flags, so an exception raised inside a kernel counts as a failure
    // if it is still visible after the call.
    vectors<Tesk_vogsCeil_32f>("vogsCeil_32f");
    vectors<Tesk_vogsFloor_32f>("vogsFloor_32f");
    vectors<Tesk_vogsExp_32f>("vogsExp_32f");
    vectors<Tesk_vogsExp_32f_A11>("vogsExp_32f_A11");
    // The operands reach down to -0.5, where a logarithm does not exist. Such elements run the
    // special cases of the kernel, and the status may then be a warning, which the masked test
    // accepts as long as it is not below vogOk.
    vectors<Tesk_vogsLn_32f>("vogsLn_32f");
    vectors<Tesk_vogsLn_32f_A11>("vogsLn_32f_A11");
    vectors<Tesk_vogsLog10_32f_A11>("vogsLog10_32f_A11");
    vectors<Tesk_vogsLog10_32f_A21>("vogsLog10_32f_A21");
    vectors<Tesk_vogsPow_32f_A11>("vogsPow_32f_A11");
    vectors<Tesk_vogsPow_32f_A24>("vogsPow_32f_A24");
    vectors<Tesk_vogsPowx_32f_A11>("vogsPowx_32f_A11");
    vectors<Tesk_vogsPowx_32f_A24>("vogsPowx_32f_A24");
    vectors<Tesk_vogsSin_32f_A11>("vogsSin_32f_A11");
    vectors<Tesk_vogsCos_32f_A11>("vogsCos_32f_A11");
    vectors<Tesk_vogsTan_32f_A11>("vogsTan_32f_A11");
    vectors<Tesk_vogsSinh_32f_A11>("vogsSinh_32f_A11");
    vectors<Tesk_vogsCosh_32f_A11>("vogsCosh_32f_A11");
    vectors<Tesk_vogsTanh_32f_A11>("vogsTanh_32f_A11");
    // Operands up to 1.5 leave the domain of the arcsine and the arccosine, so these two run their
    // special cases as well.
    vectors<Tesk_vogsAsin_32f_A11>("vogsAsin_32f_A11");
    vectors<Tesk_vogsAcos_32f_A11>("vogsAcos_32f_A11");
    vectors<Tesk_vogsAtan_32f_A11>("vogsAtan_32f_A11");
    vectors<Tesk_vogsAtan2_32f_A11>("vogsAtan2_32f_A11");
}

// ---- Resizing ----

struct Geometry {
    vogImageSize src;
    double xFactor, yFactor, xShift, yShift;
    // Has an effect for integer pixels only; a float or double image ignores it.
    bool darkToo = false;  // resizes a dark picture of bytes as well
};

// Factors and shifts are given for each axis. Super-sampling skips the entries in which either
// factor is above 1.
constexpr Geometry geometries[] = {
    {{7, 7}, 0.125, 0.2, 0, 0},        // destination centres on source centres
    {{64, 64}, 1.7, 1.3, 0, 0, true},  // an enlargement that the team shares
    {{256, 256}, 0.5, 0.3, 0.25, -0.5}, {{40, 30}, 1.0 / 3, 0.75, 0.3, 0.2}, {{100, 90}, 2.5, 0.8, -1, 0.5},
    {{33, 17}, 3.7, 5.2, 0.5, -0.25},   {{256, 256}, 1.0 / 16, 0.125, 0, 0},  // boxes of whole pixels
    {{256, 200}, 0.013, 0.02, 0.1, 0},                                        // wide boxes, and many taps
};

constexpr std::pair<int, const char*> modes[] = {
    {vogInterpNearest, "nearest"},      {vogInterpLinear, "linear"},          {vogInterpCubic, "cubic"},
    {vogInterpBSpline, "B-spline"},     {vogInterpCatmullRom, "Catmull-Rom"}, {vogInterpB05C03, "B05C03"},
    {vogInterpSuper, "super-sampling"}, {vogInterpLanczos, "Lanczos"},
};

// A flag is combined with a mode by a bitwise or, and its text is appended to the name of the
// mode, so a description names both.
constexpr std::pair<int, const char*> resizeFlags[] = {{0, ""},
                                                       {vogResizeAntialias, " antialiased"},
                                                       {vogResizeEdgeCoverage, " covering"},
                                                       {vogResizeEdgeBlend, " blending"}};

// Calls resize(src, srcSize, srcStep, srcRoi, dst, dstStep, dstRoi or its size, geometry, interpolation) in every
// mode and with every flag. Bytes take every value; a dark picture of them holds many zeros besides.
template <class Pixel, int channels>
void resizeCalls(Operands& operands, const auto& add, auto resize) {
    for (const Geometry& geometry : geometries) {
        const auto [width, height] = geometry.src;
        const vogImageRect srcRoi{0, 0, width, height};
        // Two pixels more than the scaled image on each axis: 64 at 1.7 gives 109 + 2 = 111. The
        // calls thus also meet destination pixels that the scaled source does not reach.
        const vogImageSize dstSize{static_cast<int>(std::ceil(width * geometry.xFactor)) + 2,
                                   static_cast<int>(std::ceil(height * geometry.yFactor)) + 2};
        const int srcStep = width * channels * static_cast<int>(sizeof(Pixel));
        const int dstStep = dstSize.width * channels * static_cast<int>(sizeof(Pixel));
        // Starting from a size_t makes the whole product a size_t, which an int product would not
        // be.
        const size_t srcCount = size_t{1} * width * height * channels;
        std::vector<std::pair<const Pixel*, bool>> sources{{Operands::shared<Pixel>(srcCount), false}};
        if (std::is_integral_v<Pixel> && geometry.darkToo) {
            Pixel* dark = operands.fresh<Pixel>(srcCount);
            // Every seventh element becomes zero, starting with the first, and the rest keep their
            // random values.
            for (size_t i = 0; i < srcCount; i += 7) dark[i] = 0;
            sources.emplace_back(dark, true);
        }
        for (const auto& [src, dark] : sources) {
            for (const auto& [mode, modeName] : modes) {
                // Super-sampling is for reduction, so a geometry that enlarges along either axis
                // is left out for it.
                if (mode == vogInterpSuper && (geometry.xFactor > 1 || geometry.yFactor > 1)) continue;
                for (const auto& [flag, flagName] : resizeFlags) {
                    Pixel* dst = operands.fresh<Pixel>(size_t{1} * dstSize.width * dstSize.height * channels);
                    const std::string what = std::string(modeName) + flagName + (dark ? " of a dark " : " of ") +
                                             std::to_string(width) + " x " + std::to_string(height) + " by " +
                                             number(geometry.xFactor) + ", " + number(geometry.yFactor);
                    // Next to a zero, the filtered rows hold values near 2e-15, and the sums down multiply them by
                    // weights near 1e-30, as a scalar sum would.
                    const bool tinyProducts = dark && mode == vogInterpLanczos && flag == vogResizeAntialias;
                    // The resize parameter does not resize here. It returns the function that
                    // will, so the whole argument list is fixed while the table is built.
                    add({what, resize(src, geometry.src, srcStep, srcRoi, dst, dstStep, dstSize, geometry, mode | flag),
                         tinyProducts ? unsigned{_MM_EXCEPT_UNDERFLOW | _MM_EXCEPT_DENORM} : 0U});
                }
            }
        }
    }
}

void Table::addResizeRows() {
    // The calls of a row share one work buffer, made as large as the largest of them asks once the row is complete.
    const auto squarePixels = [&]<class Pixel, int channels>(const char* name, auto resize, auto query) {
        row(name, [&](const auto& add) {
            // A shared slot for a pointer that is not known yet. The calls copy the slot and read
            // the pointer when they run, by which time the buffer has been made; copying the
            // pointer itself now would store null.
            const auto buffer = std::make_shared<uint8_t*>();
            int largest = 0;
            resizeCalls<Pixel, channels>(
                operands_, add,
                [&](const Pixel* src, vogImageSize srcSize, int srcStep, vogImageRect srcRoi, Pixel* dst, int dstStep,
                    vogImageSize dstSize, const Geometry& g, int interpolation) {
                    const vogImageRect dstRoi{0, 0, dstSize.width, dstSize.height};
                    int bytes = 0;
                    // The size depends on the regions and the mode, so it is queried for each
                    // call. A warning is accepted, but an error would leave the size unusable.
                    EXPECT_GE(query(srcRoi, dstRoi, channels, interpolation, &bytes), vogOk);
                    largest = std::max(largest, bytes);
                    // Captures by value throughout, including a copy of the geometry, because the
                    // parameters are gone when the call runs.
                    return std::function<vogResult()>([=] {
                        return resize(src, srcSize, srcStep, srcRoi, dst, dstStep, dstRoi, g.xFactor, g.yFactor,
                                      g.xShift, g.yShift, interpolation, *buffer);
                    });
                });
            *buffer = operands_.fresh<uint8_t>(largest);
        });
    };
    squarePixels.operator()<uint8_t, 1>("vogiResizeSqrPixel_8u_C1R", Tesk_vogiResizeSqrPixel_8u_C1R,
                                        Tesk_vogiResizeGetBufSize);
    squarePixels.operator()<uint8_t, 4>("vogiResizeSqrPixel_8u_C4R", Tesk_vogiResizeSqrPixel_8u_C4R,
                                        Tesk_vogiResizeGetBufSize);
    squarePixels.operator()<float, 1>("vogiResizeSqrPixel_32f_C1R", Tesk_vogiResizeSqrPixel_32f_C1R,
                                      Tesk_vogiResizeGetBufSize);
    // Double images have their own size query, which must be the one paired with them.
    squarePixels.operator()<double, 1>("vogiResizeSqrPixel_64f_C1R", Tesk_vogiResizeSqrPixel_64f_C1R,
                                       Tesk_vogiResizeGetBufSize_64f);

    // These exports take the size of the destination in place of a region and have neither shifts
    // nor a work buffer, so the shifts of the geometry go unused.
    const auto plain = [&]<class Pixel, int channels>(const char* name, auto resize) {
        row(name, [&](const auto& add) {
            resizeCalls<Pixel, channels>(
                operands_, add,
                [&](const Pixel* src, vogImageSize srcSize, int srcStep, vogImageRect srcRoi, Pixel* dst, int dstStep,
                    vogImageSize dstSize, const Geometry& g, int interpolation) {
                    return std::function<vogResult()>([=] {
                        return resize(src, srcSize, srcStep, srcRoi, dst, dstStep, dstSize, g.xFactor, g.yFactor,
                                      interpolation);
                    });
                });
        });
    };
    plain.operator()<uint8_t, 1>("vogiResize_8u_C1R", Tesk_vogiResize_8u_C1R);
    plain.operator()<uint8_t, 4>("vogiResize_8u_C4R", Tesk_vogiResize_8u_C4R);
    plain.operator()<float, 1>("vogiResize_32f_C1R", Tesk_vogiResize_32f_C1R);
}

// The order of these steps fixes the seeds of the fresh arrays, so moving a group changes the
// operands of the groups after it. The building itself runs plans and filter designs, and so must
// come before any exception is unmasked.
Table::Table() {
    addVectorRows();
    addFftRows<float>("vogsFFTInitAlloc_R_32f and vogsFFTFree_R_32f", "vogsFFTFwd_RToCCS_32f", "vogsFFTInv_CCSToR_32f");
    addFftRows<double>("vogsFFTInitAlloc_R_64f and vogsFFTFree_R_64f", "vogsFFTFwd_RToCCS_64f",
                       "vogsFFTInv_CCSToR_64f");
    addFftRows<int16_t>("vogsFFTInitAlloc_R_16s and vogsFFTFree_R_16s", "vogsFFTFwd_RToCCS_16s_Sfs", nullptr);
    addFirRows();
    addIirRows();
    addWaveletRows();
    addDftRows();
    addVecmathRows();
    addResizeRows();
}

std::string flagNames(unsigned flags) {
    std::string names;
    // Flags that are not in trappableExceptions are not named, so a mask holding nothing else
    // reads as "none".
    for (const auto& exception : trappableExceptions) {
        if (flags & exception.flag) names += (names.empty() ? "" : ", ") + std::string(exception.name);
    }
    return names.empty() ? "none" : names;
}

// The parameter is the exception to unmask and the number of threads.
class Unmasked : public testing::TestWithParam<std::tuple<Exception, int>> {};

// Each child walks the table from where the last one trapped, so that every export is tried.
TEST_P(Unmasked, NoCallTraps) {
    const Exception exception = std::get<0>(GetParam());
    const int threads = std::get<1>(GetParam());
    const ScopedThreads team(threads);
    const Table table;
    // The rows are flattened so that one index names a call. The row pointer beside each call
    // shows where the next export begins.
    std::vector<std::pair<const Row*, const Call*>> calls;
    for (const Row& row : table.rows()) {
        for (const Call& call : row.calls) calls.emplace_back(&row, &call);
    }
    for (size_t next = 0; next < calls.size();) {
        // The result is the index of the call that trapped, or the number of calls when the rest
        // of the table ran through. The walk starts again after a trap, so the loop makes one pass
        // per failing export and a last one.
        const size_t trapped = firstTrapFrom(exception.mask, next, calls.size(), [&](size_t index) {
            const Call& call = *calls[index].second;
            // A call that earns this exception would rightly trap, so it is passed over, but it
            // still runs for the other exceptions.
            if (!(call.earned & exception.flag)) call.run();
        });
        if (trapped == calls.size()) break;
        const auto& [row, call] = calls[trapped];
        ADD_FAILURE() << row->name << " traps on " << exception.name << " on " << threads
                      << (threads == 1 ? " thread" : " threads") << ", first on " << call->what;
        // Skips the other calls of the export that trapped, as one report is enough. It moves on
        // by at least one call, since calls[trapped] itself belongs to the row, so the loop ends.
        next = trapped;
        while (next < calls.size() && calls[next].first == row) ++next;
    }
}

INSTANTIATE_TEST_SUITE_P(Exceptions, Unmasked,
                         testing::Combine(testing::ValuesIn(trappableExceptions), testing::Values(1, 8)),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param).name;
                             // GoogleTest accepts just letters, digits and underscores in the name
                             // of a parameterised test, so a hyphen in an exception's name has to
                             // go.
                             std::ranges::replace(name, '-', '_');
                             return name + "_on_" + std::to_string(std::get<1>(info.param));
                         });

class Masked : public testing::TestWithParam<int> {};

// A team's other threads keep their own flags, so with several only those of the calling thread's share are seen.
TEST_P(Masked, CallsLeaveTheFlagsTheyEarn) {
    const int threads = GetParam();
    const ScopedThreads team(threads);
    const Table table;
    for (const Row& row : table.rows()) {
        for (const Call& call : row.calls) {
            vogResult status = vogOk;
            // The status is carried out through the captured variable, since the return value is
            // taken up by the flags.
            const unsigned raised = flagsRaisedBy([&] { status = call.run(); });
            EXPECT_GE(status, vogOk) << row.name << ", " << call.what;
            // On one thread the flags must match exactly, so an earned flag that is missing fails
            // too. With several, the arithmetic that earns it may fall to another thread, so just
            // the unexpected flags count.
            if (threads == 1 ? raised != call.earned : (raised & ~call.earned) != 0) {
                ADD_FAILURE() << row.name << " leaves " << flagNames(raised) << " where it earns "
                              << flagNames(call.earned) << ", first on " << call.what;
                // Ends this row after its first wrong call and goes on with the next, so one
                // faulty export does not flood the report.
                break;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Exceptions, Masked, testing::Values(1, 8),
                         [](const auto& info) { return "on_" + std::to_string(info.param); });

}  // namespace
}  // namespace teskvog::test
