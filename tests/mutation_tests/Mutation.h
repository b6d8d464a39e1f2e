// Seeded mutation of valid inputs, and the guard that turns a crash, a hang or a huge allocation
// inside a reader into a report naming the case's seed.
//
// Every case has its own seed, the run's base seed plus its index, so one failing case is rerun
// alone with TANDOR_MUTATION_SEED=<seed> TANDOR_MUTATION_ITERATIONS=1. The default run is short;
// TANDOR_MUTATION_SCALE multiplies every run's own count for a long one, and
// TANDOR_MUTATION_ITERATIONS sets one count for all runs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace MutationTests {

using Bytes = std::vector<std::uint8_t>;

/// Cases of a run: TANDOR_MUTATION_ITERATIONS when set, otherwise the run's own short count
/// times TANDOR_MUTATION_SCALE.
int Iterations(int shortRun);
/// TANDOR_MUTATION_SEED when set, otherwise a fixed seed so every run repeats.
std::uint64_t BaseSeed();

/// Damage a reader is likely to trip on: flipped bits, boundary integers written over lengths and
/// counts, cut, repeated and removed ranges, and for text, tokens and numbers that parse but mean
/// trouble. Several edits are stacked on one input.
class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : mRandom(seed) {}

    Bytes MutateBytes(std::span<const std::uint8_t> input);
    std::string MutateText(std::string_view input);
    /// One value somewhere in a JSON document swapped for one of another type or of an extreme
    /// size, or a member dropped or added; the document stays well-formed.
    std::string MutateJson(std::string_view json);

    int Below(int n) { return n <= 0 ? 0 : int(mRandom() % std::uint64_t(n)); }
    std::mt19937_64& Random() { return mRandom; }

private:
    void EditBytes(Bytes& data);
    void EditText(std::string& text);

    std::mt19937_64 mRandom;
};

/// Runs `cases` mutated cases of one reader. Each case is bounded in time (a hang aborts the
/// program with the case's seed) and no single allocation may exceed the cap. The first case that
/// fails an expectation ends the run and names its seed.
void RunCases(std::string_view label, int cases, const std::function<void(Mutator&)>& runCase);

/// Largest single allocation a reader may ask for while a case runs.
inline constexpr std::size_t kAllocationCap = std::size_t(256) << 20;

} // namespace MutationTests
