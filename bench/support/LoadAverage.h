#pragma once

#include <QString>

// The machine's load averages over 1, 5 and 15 minutes as /proc/loadavg gives them ("0.52 1.10
// 3.90"), for a hand-run program to print beside its figures; empty when it cannot be read.
QString LoadAverage();
