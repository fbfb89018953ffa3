/*
 * Gives 12 when the twelve-point class is one of the two fullest of the ranked classes, else 11.
 */
#include "convert/conversion_driver.h"

namespace vorelkaw {
namespace {

constexpr int16_t kRankedClasses = 15;  // 30- and 31-point text takes no part
constexpr int16_t kTwelvePointClass = 6;

}  // namespace

// A tie keeps the lower index: counts 3, 7, 7 give 1. With no count above zero the answer is 0.
int16_t IndexOfLargest(const int16_t* counts, int16_t n) {
  int16_t largest = 0;
  for (int16_t i = 0; i < n; ++i) {
    if (counts[i] > counts[largest]) largest = i;
  }
  return counts[largest] > 0 ? largest : 0;
}

int16_t ChooseSizeThreshold(std::array<int16_t, kSizeClasses>& histogram) {
  const int16_t first = IndexOfLargest(histogram.data(), kRankedClasses);
  // Cleared so that the second search finds the runner-up; the caller's histogram loses both
  // counts.
  histogram[static_cast<size_t>(first)] = 0;
  const int16_t second = IndexOfLargest(histogram.data(), kRankedClasses);
  histogram[static_cast<size_t>(second)] = 0;
  return first == kTwelvePointClass || second == kTwelvePointClass ? 12 : 11;
}

}  // namespace vorelkaw
