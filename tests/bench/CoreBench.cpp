// How long the order logic takes for one order: the totals computed when the buyer leaves the
// copies field, and the lines of the printed order form built when Print is pressed.
#include <benchmark/benchmark.h>

#include "core/OrderFormDocument.h"
#include "core/TotalsComputation.h"

namespace zentrova {
namespace {

// A MasterCard order on diskette, typed in full: the longest form an order from the window gives.
OrderDetails TypicalOrder() {
    OrderDetails d;
    d.Company = "Example Trading Company";
    d.FirstName = "Jane";
    d.LastName = "Buyer";
    d.CompuserveMem = "jane.buyer@example.com";
    d.Address = "42 Example Street";
    d.City = "Springfield";
    d.State = "NY";
    d.Zip = "12345";
    d.DayPhone = "(555) 010-2000";
    d.FaxPhone = "(555) 010-2001";
    d.Text1 = "3";
    d.Option1 = true;
    d.Option4[3] = true;
    d.CardName = "JANE BUYER";
    d.CardNum = "5555 5555 5555 4444";
    d.CardExp = "12/29";
    d.Original = "For Credit Card orders, Visit www.palvarin.example.com";
    d.Comments1 = "Please send the source code on the same diskette.";
    return d;
}

void BM_ComputeTotals(benchmark::State& state) {
    const OrderDetails order = TypicalOrder();
    for (auto _ : state) {
        TotalsResult result = ComputeTotals(order.Text1, true, true);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_ComputeTotals)->Unit(benchmark::kNanosecond);

void BM_BuildOrderFormLines(benchmark::State& state) {
    const OrderDetails order = TypicalOrder();
    const OrderTotals totals = ComputeTotals(order.Text1, true, true).totals;
    const CalendarDate today{2026, 12, 22};
    for (auto _ : state) {
        std::vector<std::string> lines = BuildOrderFormLines(order, totals, today);
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_BuildOrderFormLines)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace zentrova

BENCHMARK_MAIN();
