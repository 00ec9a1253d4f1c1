#pragma once
// Heap allocations made by the whole program so far (operator new is replaced in this bench).

long AllocationCount();
