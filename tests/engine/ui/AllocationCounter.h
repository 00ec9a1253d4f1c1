#pragma once
// Counts heap allocations made by this test program (the replaced global operator new lives in
// AllocationCounter.cpp), so a test can check that a steady-state frame makes none.
//
//   engine::test::AllocationScope scope;
//   ... frames ...
//   EXPECT_EQ(scope.count(), 0u);

#include <cstddef>

namespace engine::test {

size_t AllocationCount();

class AllocationScope {
public:
    AllocationScope() : start_(AllocationCount()) {}
    size_t count() const { return AllocationCount() - start_; }

private:
    size_t start_;
};

}  // namespace engine::test
