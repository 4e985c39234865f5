#pragma once
// The bench program's replaced global operator new counts every allocation
// (AllocationCount.cpp); a benchmark reads the count before and after the
// work it times.
namespace PlorrixBench {
long AllocationCount();
}
