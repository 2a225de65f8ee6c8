#pragma once

// The fixture shop of the statistics tests, written into the shop that the test opened: four
// receptions of three customers over the turn of the year 2025/2026, with releases,
// cancellations, claims and payments whose figures the tests work out by hand (see the .cpp).
namespace StatisticShop {
void Fill();
}
