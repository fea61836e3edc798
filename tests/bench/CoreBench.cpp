// How long the order logic takes for one order: the totals computed when the buyer leaves the
// copies field, and the lines of the printed order form built when Print is pressed.
#include <benchmark/benchmark.h>

#include "core/OrderFormDocument.h"
#include "core/TotalsComputation.h"
#include "tests/support/Editions.h"
#include "tests/support/OrderSamples.h"

namespace zentrova {
namespace {

void BM_ComputeTotals(benchmark::State& state) {
    const Edition& edition = testing::FreeEdition();
    const OrderDetails order = testing::VisaOrder(edition);
    for (auto _ : state) {
        TotalsResult result = ComputeTotals(order.Text1, true, true, edition.Prices);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_ComputeTotals)->Unit(benchmark::kNanosecond);

void BM_BuildOrderFormLines(benchmark::State& state) {
    const Edition& edition = testing::FreeEdition();
    const OrderDetails order = testing::VisaOrder(edition);
    const OrderTotals totals = ComputeTotals(order.Text1, true, true, edition.Prices).totals;
    const CalendarDate today{2026, 12, 22};
    for (auto _ : state) {
        std::vector<std::string> lines = BuildOrderFormLines(order, totals, today, edition);
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_BuildOrderFormLines)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace zentrova

BENCHMARK_MAIN();
