// A benchmark case: one job, done by Teskvog and by its peers in the same run.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "teskvog.h"
#include "tests/support/samples.h"

namespace teskvog::bench {

// A set-up prepares operands and plans, and returns the job that is timed. It runs only if its case is selected.
using Job = std::function<void()>;
using SetUp = std::function<Job()>;

struct Peer {
    std::string name;
    SetUp setUp;
    int threads = 1;  // the library's thread count, for a peer that is the library itself
};

struct Contest {
    std::string group;  // the cases of a group share a geometric mean
    std::string name;
    SetUp ours;
    std::vector<Peer> peers;  // the fastest counts
    int threads = 1;
};

void add(Contest contest);

// Defined at namespace scope, it has a family's cases added before the run.
struct Family {
    explicit Family(void (*addCases)());
};

// Ends the run when a call that is being timed has failed.
void require(vogResult status);

// An aligned operand that a job captures by value; the copies share the elements.
template <class T>
class Array {
public:
    explicit Array(const std::vector<T>& values)
        : elements_(reinterpret_cast<T*>(Tesk_vogsMalloc_8u(static_cast<int>(values.size() * sizeof(T)))),
                    Tesk_vogsFree) {
        std::ranges::copy(values, elements_.get());
    }

    // Ordinary random values.
    explicit Array(size_t count) : Array(test::randomValues<T>(count, count)) {}

    [[nodiscard]] T* data() const { return elements_.get(); }

private:
    std::shared_ptr<T> elements_;
};

}  // namespace teskvog::bench
